// The connection displayAvailable opened to the X server, kept open until the application has
// connected too (internal to platform/qt/).
#pragma once

// Closes it; nothing when none is held.
void releaseDisplayProbe();
