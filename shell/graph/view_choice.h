// The view options the program draws with: the user's, read from the preferences file at
// start and written to it at every change. The graph window, its printing and its image
// export all draw with them.
#pragma once

#include "document/view_options.h"

// The classic look until loadViewOptions has run.
const ViewOptions& currentViewOptions();
// Takes the options from the preferences file (the classic look when it has none).
void loadViewOptions();
// Makes these the options and writes them to the preferences file (silently, whether or not
// it can be written).
void changeViewOptions(const ViewOptions& view);
