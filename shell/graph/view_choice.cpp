#include "shell/graph/view_choice.h"

#include "document/view_preferences.h"

namespace {
ViewOptions current;
}  // namespace

const ViewOptions& currentViewOptions() { return current; }

void loadViewOptions() { current = readViewPreferences(); }

void changeViewOptions(const ViewOptions& view) {
    if (view == current) return;
    current = view;
    writeViewPreferences(view);
}
