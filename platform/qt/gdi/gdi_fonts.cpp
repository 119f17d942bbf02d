// CreateFontIndirectA: LOGFONT to QFont. Fixed-pitch requests get DejaVu Sans Mono, roman
// ones DejaVu Serif, the rest DejaVu Sans (all in fonts-dejavu-core). Sizes are pixel sizes,
// which Qt keeps in device pixels on every device, printers included.
#include <QFontMetrics>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/qt/gdi/gdi_fonts.h"
#include "platform/qt/gdi/gdi_recorder.h"
#include "platform/qt/text_encoding.h"

namespace qtplatform {
namespace {

// Character height of lfHeight 0 on a 96 dpi device; it grows with the resolution.
constexpr int kDefaultCharacterHeight = 13;

bool wantsFixedPitch(BYTE pitchAndFamily) {
    return (pitchAndFamily & 0xF0) == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH;
}

QFont baseFont(const LOGFONTA& lf) {
    QFont font;
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);  // a full field need not end in NUL
    if (wantsFixedPitch(lf.lfPitchAndFamily)) {
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) {
        font.setFamily(QStringLiteral("DejaVu Serif"));
        font.setStyleHint(QFont::Serif);
    } else {
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
    }
    if (face[0]) font.setFamilies({fromProgramText(face), font.family()});
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : (lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Whole-pixel character widths, and extents that are their sum, as on Win32: a text of n
    // characters in a fixed-pitch font is exactly n times tmAveCharWidth wide.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// lfHeight > 0 asks for a cell height (ascent + descent): find the pixel size that gives it.
int pixelSizeForCellHeight(QFont font, int cellHeight) {
    font.setPixelSize(cellHeight);
    int height = QFontMetrics(font).height();
    int size = height > 0 ? static_cast<int>(std::lround(double(cellHeight) * cellHeight / height))
                          : cellHeight;
    if (size < 1) size = 1;
    for (int tries = 0; tries < 3 && size > 1; ++tries) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) break;
        --size;
    }
    return size;
}

// Keeps the pixel size inside what the font engine takes; absurd requests get the limit.
int clampPixelSize(long long size) {
    return size < 1 ? 1 : (size > 16384 ? 16384 : int(size));
}

LOGFONTA stockLogfont(int height, int weight, BYTE pitchAndFamily) {
    LOGFONTA lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    return lf;
}

}  // namespace

HFONT makeStockFont(StockFont which) {
    switch (which) {
        case StockFont::System: {
            // The condensed face (fonts-dejavu-extra) keeps the help texts' tab columns: they
            // were laid out for a narrower system font than DejaVu Sans Bold.
            HFONT font = new HFONT__(stockLogfont(13, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
            font->font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
            font->scalesWithDpi = true;
            return font;
        }
        case StockFont::DefaultGui: {
            HFONT font = new HFONT__(stockLogfont(11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
            font->scalesWithDpi = true;
            return font;
        }
        case StockFont::AnsiFixed: {
            HFONT font = new HFONT__(stockLogfont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
            font->scalesWithDpi = true;
            return font;
        }
        case StockFont::AnsiVariable: break;
    }
    HFONT font = new HFONT__(stockLogfont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    font->scalesWithDpi = true;
    return font;
}

}  // namespace qtplatform

using namespace qtplatform;

HFONT__::HFONT__(const LOGFONTA& lf)
    : GdiObject(GdiKind::Font), logfont(lf), scalesWithDpi(lf.lfHeight == 0), font(baseFont(lf)) {
    if (lf.lfHeight < 0) {
        font.setPixelSize(clampPixelSize(-static_cast<long long>(lf.lfHeight)));
    } else if (lf.lfHeight > 0) {
        font.setPixelSize(pixelSizeForCellHeight(font, clampPixelSize(lf.lfHeight)));
    } else {
        font.setPixelSize(kDefaultCharacterHeight);
    }
    rotationTenths = lf.lfEscapement % 3600;
    if (rotationTenths < 0) rotationTenths += 3600;
}

const QFont& HFONT__::fontForDpi(int dpi) {
    if (!scalesWithDpi || dpi == 96 || dpi <= 0) return font;
    if (scaledDpi != dpi) {
        scaledFont = font;
        scaledFont.setPixelSize(clampPixelSize(std::lround(font.pixelSize() * dpi / 96.0)));
        scaledDpi = dpi;
    }
    return scaledFont;
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logfont) {
    if (!logfont) return nullptr;
    HFONT font = new HFONT__(*logfont);
    registerGdiObject(font, font);
    if (recording()) {
        char text[160];
        std::snprintf(text, sizeof text, "CreateFontIndirectA(h=%ld,w=%ld,pf=0x%02X,esc=%ld",
                      long(logfont->lfHeight), long(logfont->lfWeight),
                      unsigned(logfont->lfPitchAndFamily), long(logfont->lfEscapement));
        std::string line = text;
        if (logfont->lfOrientation != logfont->lfEscapement)
            line += ",ori=" + std::to_string(logfont->lfOrientation);
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, logfont->lfFaceName, LF_FACESIZE);
        if (face[0]) line += ",face=" + quotedText(face, int(std::strlen(face)));
        line += ")";
        recordObjectCreated(
            font, line,
            {int(logfont->lfHeight), int(logfont->lfWeight), int(logfont->lfPitchAndFamily),
             int(logfont->lfEscapement), int(logfont->lfOrientation)});
    }
    return font;
}
