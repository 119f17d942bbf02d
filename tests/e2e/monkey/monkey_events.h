// The monkey's user events, drawn from a seeded generator: clicks and drags anywhere (Ctrl and
// Shift drags on the graph among them), the wheel, keys (menu mnemonics, Escape, Return,
// Backspace among them), text typed into the fields, Plot, walks through the menus with the
// arrow keys to any item, long drawings stopped with Escape, and closing the graph and help
// windows. Each event is a few steps that the driver carries out with xdotool (input) or by
// itself (focus, close). The generator looks at what is on the screen: while a menu is open it
// clicks anywhere in it or uses its keys, and while a message box waits it mostly answers it.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/monkey/x_display.h"

namespace monkey {

// The program's windows on the screen, sorted by what they are.
struct Scene {
    Rect screen;
    TopWindow main;
    std::optional<TopWindow> graph;  // the frontmost graph window
    int graphCount = 0;
    std::vector<TopWindow> helps;   // the Instructions, Functions and Points of Interest windows
    std::vector<TopWindow> popups;  // open menus (override-redirect windows)
    std::vector<TopWindow> boxes;   // message boxes and whatever else the program shows
};

struct Step {
    // Front: raised above the other windows and focused, so that clicks reach it where windows
    // overlap; FocusGraph: the graph window on the screen when the step is carried out.
    enum class Kind { Input, Focus, Front, FocusGraph, Close };
    Kind kind = Kind::Input;
    std::vector<std::string> xdotool;  // Input: xdotool's arguments
    std::uint32_t window = 0;          // Focus, Front, Close
};

struct Event {
    std::string kind;  // for the tally: "click", "drag", "key", ...
    std::vector<Step> steps;
    bool opensMenu = false;  // the driver waits for the menu before the next event
    std::string reached = {};  // what the event reached, for the coverage report ("File > Open", ...)
};

// The program's menus as the monkey knows them, items in order, "" for a separator: the menu bar's
// four, the graph window's context menu and its View and Analysis submenus.
struct MenuShape {
    std::string name;
    std::vector<std::string> items;
};
const std::vector<MenuShape>& knownMenus();
// Every item that a walk or a click can reach, as the coverage report names it ("View > Light Grid").
std::vector<std::string> everyMenuItem();
// Which known menu an open popup is, from its height, and the item at a height inside it: "" when
// the popup is none of them; "MENU > (separator)" on a separator.
std::string menuItemAt(const TopWindow& popup, int y);

class EventGenerator {
public:
    explicit EventGenerator(std::uint32_t seed) : random(seed) {}
    Event next(const Scene& scene);
    Event answerBox(const TopWindow& box);  // Escape, Return, space or a click in it

private:
    int below(int n);  // 0 to n - 1
    int between(int low, int high);
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<size_t>(below(static_cast<int>(items.size())))]; }

    Event inMenu(const Scene& scene);
    Event menuWalk(const Scene& scene);
    Event longDrawing(const Scene& scene);
    Event click(const Scene& scene);
    Event drag(const Scene& scene);
    Event wheel(const Scene& scene);
    Event key(const Scene& scene);
    Event mnemonic(const Scene& scene);
    Event typeText(const Scene& scene);
    Event plot(const Scene& scene);
    Event closeWindow(const Scene& scene);

    const TopWindow& someWindow(const Scene& scene);
    std::pair<int, int> pointIn(const Rect& rect);
    std::string textFor(int field);
    std::pair<int, int> pointInField(const Scene& scene, int field);

    std::mt19937 random;
};

}  // namespace monkey
