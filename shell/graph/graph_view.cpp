#include "shell/graph/graph_view.h"

#include <map>
#include <memory>

namespace {
// Keyed by window: a replaced graph window may still get messages while the new one is made.
std::map<HWND, std::unique_ptr<GraphView>>& views() {
    static std::map<HWND, std::unique_ptr<GraphView>> all;
    return all;
}
}  // namespace

GraphView* graphViewOf(HWND window) {
    auto found = views().find(window);
    return found == views().end() ? nullptr : found->second.get();
}

GraphView& openGraphView(HWND window) {
    auto& slot = views()[window];
    slot = std::make_unique<GraphView>();
    return *slot;
}

void closeGraphView(HWND window) { views().erase(window); }
