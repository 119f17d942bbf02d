#include "document/view_preferences.h"

#include <cstdlib>

#include "document/file_reading.h"
#include "platform/win32.h"

namespace {

constexpr size_t preferencesSizeLimit = 4096;
constexpr char folderName[] = "quorvantigraph";
constexpr char fileName[] = "view.conf";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool readSwitch(std::string_view value, bool& on) {
    if (value == "on") on = true;
    else if (value == "off") on = false;
    else return false;
    return true;
}

// The configuration folder: $XDG_CONFIG_HOME, else ~/.config. Empty when neither is usable.
std::string configurationFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

// Makes the folder and those above it that are missing; true when it is there.
bool makeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

std::string viewPreferencesPath() {
    std::string folder = configurationFolder();
    if (folder.empty()) return {};
    return folder + "/" + folderName + "/" + fileName;
}

std::string viewPreferencesText(const ViewOptions& view) {
    std::string text = "# Quorvantigraph view options\n";
    text += std::string("curve-colours=") + (view.curveColours ? "on" : "off") + "\n";
    text += std::string("smooth-lines=") + (view.smoothLines ? "on" : "off") + "\n";
    text += "line-width=" + std::to_string(view.curveWidth) + "\n";
    text += std::string("light-grid=") + (view.lightGrid ? "on" : "off") + "\n";
    text += std::string("exact-curves=") + (view.exactCurves ? "on" : "off") + "\n";
    return text;
}

bool parseViewPreferences(std::string_view text, ViewOptions& view) {
    if (text.size() > preferencesSizeLimit || text.find('\0') != std::string_view::npos) return false;
    ViewOptions read;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        bool known = true;
        if (key == "curve-colours") known = readSwitch(value, read.curveColours);
        else if (key == "smooth-lines") known = readSwitch(value, read.smoothLines);
        else if (key == "light-grid") known = readSwitch(value, read.lightGrid);
        else if (key == "exact-curves") known = readSwitch(value, read.exactCurves);
        else if (key == "line-width") {
            if (value.size() != 1 || value[0] < '0' + minimumCurveWidth || value[0] > '0' + maximumCurveWidth) return false;
            read.curveWidth = value[0] - '0';
        } else if (key.empty()) {
            return false;
        }
        if (!known) return false;
    }
    view = read;
    return true;
}

ViewOptions readViewPreferences() {
    ViewOptions view;
    std::string path = viewPreferencesPath();
    if (path.empty()) return view;
    std::string text;
    if (readWholeFile(path.c_str(), preferencesSizeLimit, text) != FileReadOutcome::Read) return view;
    parseViewPreferences(text, view);
    return view;
}

bool writeViewPreferences(const ViewOptions& view) {
    return writePreferencesFile(view, readSliderRanges());
}

bool writePreferencesFile(const ViewOptions& view, const SliderRanges& ranges) {
    std::string path = viewPreferencesPath();
    if (path.empty()) return false;
    if (!makeFolders(path.substr(0, path.rfind('/')))) return false;
    std::string text = viewPreferencesText(view) + sliderRangesText(ranges);
    return WriteWholeFileA(path.c_str(), text.data(), text.size()) != FALSE;
}
