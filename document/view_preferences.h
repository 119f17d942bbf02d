// The preferences file: the user's view options between runs, in a small text file of the
// program's own under the user's configuration folder, one "key=value" a line:
//   curve-colours=on   smooth-lines=off   line-width=2   light-grid=off
// It is a file of the user's, not of a graph: graph files never hold these options.
#pragma once

#include <string>
#include <string_view>

#include "document/slider_ranges.h"
#include "document/view_options.h"

// $XDG_CONFIG_HOME/quorvantigraph/view.conf, or $HOME/.config/quorvantigraph/view.conf when
// XDG_CONFIG_HOME is unset, empty or not an absolute path. Empty when there is no place.
std::string viewPreferencesPath();

// The options in the preferences file; the classic look (all off) when the file is missing,
// cannot be read or is damaged. Never shows a message.
ViewOptions readViewPreferences();

// Writes the file whole (making its folders), replacing the old one only once the new one is
// on the disk; the slider ranges it holds stay. False when it could not be written; nothing is
// shown.
bool writeViewPreferences(const ViewOptions& view);
// The same with the slider ranges to keep (document/slider_ranges.h), after the view options.
bool writePreferencesFile(const ViewOptions& view, const SliderRanges& ranges);

// The file's text for the options.
std::string viewPreferencesText(const ViewOptions& view);
// Reads a file's text into view; false, with view untouched, when the text is damaged: a line
// that is not key=value, a known key with a value it does not take, a NUL byte, or more text
// than such a file can hold. Blank lines and lines starting with "#" are skipped, and keys
// of other versions ignored.
bool parseViewPreferences(std::string_view text, ViewOptions& view);
