// The recording DC behind platform/recorder_dc.h (internal to platform/qt/). The GDI calls
// check dc->recorder first and hand a recorder DC's calls here instead of drawing.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qt/gdi/gdi_objects.h"
#include "platform/recorder_dc.h"

namespace qtplatform {

class GdiRecorder {
  public:
    GdiRecorder(HDC dc, const recorder_dc::RecorderSettings& settings);
    ~GdiRecorder();

    const recorder_dc::RecorderSettings& settings() const { return settings_; }
    const std::vector<recorder_dc::GdiCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // Appends the call with what the recorder's DC has selected at this moment.
    void record(recorder_dc::GdiCall call);
    void problem(std::string text) { problems_.push_back(std::move(text)); }
    const std::vector<std::string>& problems() const { return problems_; }

    // Naming: objects created while the recorder lives get kind#N.
    void noteCreated(const GdiObject* object);
    void noteDeleted(const GdiObject* object);
    std::string nameOf(const GdiObject* object) const;
    std::string nameOfHandle(HGDIOBJ handle) const;
    std::vector<std::string> undeleted() const;

  private:
    HDC dc_;
    recorder_dc::RecorderSettings settings_;
    std::vector<recorder_dc::GdiCall> calls_;
    std::vector<std::string> problems_;
    int nextNumber_ = 1;
    std::unordered_map<uint64_t, std::string> names_;  // serial -> kind#N
    std::vector<uint64_t> alive_;  // serials created here and not deleted, in order
};

// True while any recorder exists: the object calls then build their log lines.
bool recording();

// Object calls are not tied to a DC: they are logged by every recorder alive.
void recordObjectCreated(const GdiObject* object, std::string text,
                         std::initializer_list<int> numbers = {});
void recordStockObjectCall(int index);
void recordObjectDeleted(HGDIOBJ handle, const GdiObject* object);

// Log text pieces.
std::string colorText(COLORREF color);  // RGB(r,g,b)
std::string quotedText(const char* text, int length);
std::string penCreationText(int style, int width, COLORREF color);
std::string brushCreationText(COLORREF color);

// The metrics the recorder answers for a font (recorder_dc::recorderTextMetrics).
TEXTMETRICA recorderMetricsOf(HFONT font);

// A call with integer arguments: name(a,b,...).
recorder_dc::GdiCall numericCall(const char* name, std::initializer_list<int> numbers);

// A call with a list of points: name(count: (x,y) ...), the points kept too.
recorder_dc::GdiCall pointListCall(const char* name, const POINT* points, int count);

}  // namespace qtplatform
