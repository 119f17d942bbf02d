// Fontconfig's set-up run beside other start-up work (internal to platform/qt/).
#pragma once

namespace qtplatform {

// Starts fontconfig's set-up (reading its configuration and font caches) on a thread of its
// own. Call it only while nothing uses a font yet; the process's locale may change meanwhile.
void startFontSetUp();
// Waits for that set-up, if one was started: called before the first text is measured or
// drawn (by every device context as it is made), so Qt's font database never sets fontconfig
// up a second time beside it.
void finishFontSetUp();

}  // namespace qtplatform
