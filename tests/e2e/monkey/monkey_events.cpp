#include "tests/e2e/monkey/monkey_events.h"

#include <algorithm>

namespace monkey {

namespace {

// The main window's edit controls in its client area (x, y, width, height), below a menu bar of
// about menuBarHeight pixels. The last two, the comparison and function boxes, grow with the
// window and are computed from its size.
constexpr int menuBarHeight = 19;
struct FieldSpot {
    int x, y, width, height;
    enum Text { Title, Number, Count, Sweep, Expression } text;
};
constexpr FieldSpot fixedFields[] = {
    {20, 30, 150, 20, FieldSpot::Title},    {20, 75, 110, 20, FieldSpot::Title},   {140, 75, 105, 20, FieldSpot::Title},
    {20, 120, 110, 20, FieldSpot::Number},  {140, 120, 110, 20, FieldSpot::Count}, {260, 120, 110, 20, FieldSpot::Number},
    {20, 165, 110, 20, FieldSpot::Number},  {140, 165, 110, 20, FieldSpot::Count}, {260, 165, 110, 20, FieldSpot::Number},
    {20, 210, 50, 20, FieldSpot::Number},   {80, 210, 50, 20, FieldSpot::Sweep},   {140, 210, 50, 20, FieldSpot::Number},
    {200, 210, 50, 20, FieldSpot::Number},  {260, 210, 50, 20, FieldSpot::Number}, {320, 210, 50, 20, FieldSpot::Number},
};
constexpr int fixedFieldCount = sizeof fixedFields / sizeof fixedFields[0];

const std::vector<std::string> titles = {
    "X-Y Graph", "Ratio 1:2", "Cost in $", "Preis in €", "温度", "", " ", "a$b:c", "$", ":",
    "A long title that runs on and on past the end of the box it is typed into, and further",
};
const std::vector<std::string> numbers = {
    "-10", "10", "0", "1", "-1", "0.5", "2.5", "100", "-100", "1E-300", "1E300", "-1E308", "1E+006",
    "abc", "", "1e3", "0.001", "-0", "3.14159", "99999999999999999999", "-5", "5", "nan", "inf",
};
const std::vector<std::string> counts = {"0", "1", "2", "4", "10", "-3", "", "x", "50", "100000"};
// Sweep steps stay few: a drawing costs items x steps x 1000 evaluations.
const std::vector<std::string> sweeps = {"0", "1", "2", "3", "5", "-1", "", "k"};
const std::vector<std::string> pieces = {
    "x", "^2", "-10", "sin(x)", "cos(k*x)", "tan(x)", "sqrt(x)", "sqrt(-1)", "ln(x)", "ln(0)", "log(x)",
    "gamma(x)", "x!", "3'4", "2\\x", "%3", "1E300", "=", "@", ",", "1,2\n3,4\n", "-5,5,5,5,5,-7\n",
    "{c}", "/*c*/", "//c\n", "sym a 5 ", "define b=x^2 ", "a", "b", "sn(x,0.5)", "cn(x,2)", "K(0.5)",
    "ei(x)", "asin(2)", "acos(x)", "abs(", "(", ")", "*", "/", "+", "-", "pi", "k2", "k", ".", "E", "e",
    "1e3,5", "Function=", "c=sin(x)", "\n", " ", "exp(x*x)", "lt(x,0)", "hyp(x,1)", "isinh(x)",
    "icosh(x)", "atwo(x,1)", "F(x,0.5)", "ec(0.5)", "9999", "1/0", "0^0", "(-8)^(1/3)", "x^x",
};
// Keys for whatever window has the focus.
const std::vector<std::string> keys = {
    "Escape", "Escape", "Return", "Return", "BackSpace", "BackSpace", "Tab", "shift+Tab", "Left", "Right",
    "Up", "Down", "Delete", "Home", "End", "Page_Up", "Page_Down", "space", "ctrl+a", "ctrl+c", "ctrl+v",
    "ctrl+x", "ctrl+z", "ctrl+s", "ctrl+i", "ctrl+t", "shift+Home", "shift+End", "F1", "F10", "Menu",
};
// The mnemonics of every menu item but E&xit: in an open menu no letter can end the program.
const std::vector<std::string> safeMenuLetters = {"o", "r", "d", "s", "a", "p", "c", "u", "l", "i", "f"};
const std::vector<std::string> menuBarMnemonics = {"alt+f", "alt+e", "alt+g", "alt+h"};

Step input(std::vector<std::string> arguments) { return Step{Step::Kind::Input, std::move(arguments), 0}; }
Step focusOn(std::uint32_t window) { return Step{Step::Kind::Focus, {}, window}; }
Step toFront(std::uint32_t window) { return Step{Step::Kind::Front, {}, window}; }

std::string text(int value) { return std::to_string(value); }

// The menus as the toolkit draws them on the test's display: every item 22 pixels high, every
// separator 2, no margin above or below. A popup of another height is no menu the monkey knows.
constexpr int menuItemHeight = 22, menuSeparatorHeight = 2;
// The menu bar's menus come first, in the bar's order, with their mnemonics.
const std::vector<std::string> barMenuKeys = {"alt+f", "alt+e", "alt+g", "alt+h"};
enum KnownMenu { FileMenu, EditMenu, GraphTypeMenu, HelpMenu, ContextMenu, ViewMenu, AnalysisMenu };
// The context menu's items that open the submenus, by their place among its items.
constexpr int viewItemPlace = 5, analysisItemPlace = 6;

int menuHeight(const MenuShape& menu) {
    int height = 0;
    for (const std::string& item : menu.items) height += item.empty() ? menuSeparatorHeight : menuItemHeight;
    return height;
}

// Items, not separators, of a menu: their indices in MenuShape::items.
std::vector<int> itemIndices(const MenuShape& menu) {
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
        if (!menu.items[static_cast<size_t>(i)].empty()) indices.push_back(i);
    }
    return indices;
}

// xdotool's arguments for a key pressed n times, nothing for none.
std::vector<std::string> pressed(const std::string& key, int n) {
    if (n <= 0) return {};
    std::vector<std::string> arguments = {"key", "--delay", "30"};
    for (int i = 0; i < n; ++i) arguments.push_back(key);
    return arguments;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The sweep count field (# k) and the function box, for the long drawings.
constexpr int sweepCountField = 10;
// Functions slow enough that a drawing of a thousand sweep steps runs for over a second in the
// sanitized program: its progress shows after a quarter of a second.
const std::vector<std::string> slowFunctions = {
    "Function=F(x,0.5)*F(x,0.3)*F(k*x,0.2)*F(k*x,0.7)*F(x,0.9)",
    "Function=sn(x,0.5)*cn(x,0.3)*sn(k*x,0.2)*cn(k*x,0.7)*F(x,0.5)*ei(x)",
};
const std::vector<std::string> longSweeps = {"999", "1000"};

}  // namespace

const std::vector<MenuShape>& knownMenus() {
    static const std::vector<MenuShape> menus = {
        {"File", {"Open", "Open CSV File", "Revert", "Reset Default", "Save", "Save As", "Print", "", "Exit"}},
        {"Edit", {"Copy", "Cut", "Paste", "", "Select All", "Clear Function"}},
        {"Graph Type", {"Linear", "LogY", "LogX", "Log Log"}},
        {"Help", {"Instructions", "Functions", "", "About"}},
        {"Graph", {"Zoom Back", "Zoom Reset", "Zoom to Nice Limits", "", "Save Image As", "Copy Image", "", "View", "Analysis"}},
        {"View", {"Curve Colours", "Smooth Lines", "", "Line Width 1", "Line Width 2", "Line Width 3", "", "Light Grid"}},
        {"Analysis", {"Points of Interest", "Table of Values", "", "Derivative Curves", "Integral Curves", "Tangent at Pointer",
                      "Area Under Curve"}},
    };
    return menus;
}

std::vector<std::string> everyMenuItem() {
    std::vector<std::string> names;
    for (const MenuShape& menu : knownMenus()) {
        for (const std::string& item : menu.items) {
            if (!item.empty()) names.push_back(menu.name + " > " + item);
        }
    }
    return names;
}

std::string menuItemAt(const TopWindow& popup, int y) {
    for (const MenuShape& menu : knownMenus()) {
        if (menuHeight(menu) != popup.rect.height) continue;
        int top = popup.rect.y;
        for (const std::string& item : menu.items) {
            const int height = item.empty() ? menuSeparatorHeight : menuItemHeight;
            if (y < top + height) return menu.name + " > " + (item.empty() ? "(separator)" : item);
            top += height;
        }
        return menu.name + " > (below the items)";
    }
    return "";
}

int EventGenerator::below(int n) {
    // Plain modulo of the engine's output: the same sequence with every standard library.
    return n <= 1 ? 0 : static_cast<int>(random() % static_cast<std::uint32_t>(n));
}

int EventGenerator::between(int low, int high) { return low + below(high - low + 1); }

std::pair<int, int> EventGenerator::pointIn(const Rect& rect) {
    return {rect.x + below(std::max(rect.width, 1)), rect.y + below(std::max(rect.height, 1))};
}

const TopWindow& EventGenerator::someWindow(const Scene& scene) {
    const int roll = below(100);
    if (scene.graph && roll < 35) return *scene.graph;
    if (!scene.helps.empty() && roll >= 35 && roll < 45) return pick(scene.helps);
    return scene.main;
}

Event EventGenerator::next(const Scene& scene) {
    if (!scene.popups.empty()) return inMenu(scene);
    if (!scene.boxes.empty() && chance(75)) return answerBox(scene.boxes.back());
    const int roll = below(100);
    if (roll < 22) return click(scene);
    if (roll < 32) return drag(scene);
    if (roll < 40) return wheel(scene);
    if (roll < 55) return key(scene);
    if (roll < 62) return mnemonic(scene);
    if (roll < 68) return menuWalk(scene);
    if (roll < 83) return typeText(scene);
    if (roll < 85) return longDrawing(scene);
    if (roll < 93) return plot(scene);
    return closeWindow(scene);
}

// An open menu: Escape, another menu or submenu, the arrow keys and Return, a safe letter, or a
// click anywhere in it (now and then File, Exit too: the driver answers its question, and the
// program is started again for the events left).
Event EventGenerator::inMenu(const Scene& scene) {
    const TopWindow& menu = scene.popups.back();
    const int roll = below(100);
    if (roll < 20) return Event{"menu", {input({"key", "Escape"})}};
    if (roll < 32) return Event{"menu", {input({"key", chance(50) ? "Left" : "Right"})}, true};
    if (roll < 42) return Event{"menu", {input({"key", chance(60) ? "Down" : "Up"})}, true};
    if (roll < 47) return Event{"menu", {input({"key", "Return"})}};
    if (roll < 62) return Event{"menu", {input({"key", pick(safeMenuLetters)})}};
    auto [x, y] = pointIn(menu.rect);
    // Exit ends the program, and the memory is measured over a whole session: a click on it
    // mostly goes to the rest of the menu instead.
    if (menuItemAt(menu, y) == "File > Exit" && !chance(20)) y = menu.rect.y + below(std::max(1, menu.rect.height * 4 / 5));
    Event event{"menu", {input({"mousemove", text(x), text(y), "click", "--delay", "10", "1"})}};
    event.reached = menuItemAt(menu, y);
    if (event.reached.empty()) event.reached = "a menu of unknown height " + text(menu.rect.height);
    return event;
}

// A walk with the keys to one item of a menu, chosen among them all alike, and Return: the bar's
// menus open with their mnemonic and the first item lit; the graph window's context menu opens
// with a right-click and no item lit, its submenus with Right and their first item lit. Exit
// ends the program, so it is walked to a quarter as often as the others.
Event EventGenerator::menuWalk(const Scene& scene) {
    const std::vector<MenuShape>& menus = knownMenus();
    int menu = below(static_cast<int>(menus.size()));
    if (menu >= ContextMenu && !scene.graph) return plot(scene);  // the graph window's menus need one
    const MenuShape& shape = menus[static_cast<size_t>(menu)];
    std::vector<int> items = itemIndices(shape);
    if (menu == ContextMenu) items.resize(viewItemPlace);  // the submenus' items are walks of their own
    auto nameAt = [&](int at) { return shape.items[static_cast<size_t>(items[static_cast<size_t>(at)])]; };
    int place = below(static_cast<int>(items.size()));
    if (menu == FileMenu && nameAt(place) == "Exit" && !chance(25)) place = below(place);
    Event event{"walk", {}, false, shape.name + " > " + nameAt(place)};
    std::vector<std::string> keys;
    if (menu < ContextMenu) {
        event.steps.push_back(toFront(scene.main.id));
        keys = {"key", barMenuKeys[static_cast<size_t>(menu)], "sleep", "0.2"};
        // Down from the first item, or Up round from it to the last.
        const int count = static_cast<int>(items.size());
        append(keys, chance(70) || place == 0 ? pressed("Down", place) : pressed("Up", count - place));
    } else {
        const Rect& graph = scene.graph->rect;
        event.steps.push_back(toFront(scene.graph->id));
        auto [x, y] = pointIn(Rect{graph.x + 30, graph.y + 30, std::max(1, graph.width - 60), std::max(1, graph.height - 60)});
        keys = {"mousemove", text(x), text(y), "click", "--delay", "10", "3", "sleep", "0.2"};
        if (menu == ContextMenu) {
            append(keys, pressed("Down", place + 1));
        } else {
            const int parent = menu == ViewMenu ? viewItemPlace : analysisItemPlace;
            // Analysis is the last item: Up from none lit reaches it too.
            append(keys, menu == AnalysisMenu && chance(50) ? pressed("Up", 1) : pressed("Down", parent + 1));
            append(keys, {"key", "Right", "sleep", "0.15"});
            append(keys, pressed("Down", place));
        }
    }
    append(keys, {"sleep", "0.05", "key", "Return"});
    event.steps.push_back(input(keys));
    return event;
}

// A drawing that runs for seconds (a slow function over a thousand sweep steps), stopped with
// Escape in the graph window while it shows its progress; the sweep count is set back to a few
// steps afterwards, so that the next drawings are short again.
Event EventGenerator::longDrawing(const Scene& scene) {
    const Rect& main = scene.main.rect;
    auto [kx, ky] = pointInField(scene, sweepCountField);
    auto [fx, fy] = pointInField(scene, fixedFieldCount);
    auto [px, py] = pointIn(Rect{main.x + 50, main.y + main.height - 33, 90, 20});
    Event event{"long drawing", {toFront(scene.main.id)}, false, "Escape in a long drawing"};
    event.steps.push_back(input({"mousemove", text(kx), text(ky), "click", "--delay", "10", "1", "key", "ctrl+a", "type", "--delay", "4", "--",
                                 pick(longSweeps), "mousemove", text(fx), text(fy), "click", "--delay", "10", "1", "key", "ctrl+a", "type",
                                 "--delay", "4", "--", pick(slowFunctions), "mousemove", text(px), text(py), "click", "--delay", "10", "1",
                                 "sleep", "0." + text(between(3, 7))}));
    event.steps.push_back(Step{Step::Kind::FocusGraph, {}, 0});
    event.steps.push_back(input({"key", "Escape", "sleep", "0.3"}));
    event.steps.push_back(toFront(scene.main.id));
    event.steps.push_back(input({"mousemove", text(kx), text(ky), "click", "--delay", "10", "1", "key", "ctrl+a", "type", "--delay", "4", "--",
                                 pick(std::vector<std::string>{"0", "1", "2", "3"})}));
    return event;
}

Event EventGenerator::answerBox(const TopWindow& box) {
    const int roll = below(100);
    Event event{"answer", {focusOn(box.id)}};
    if (roll < 40) event.steps.push_back(input({"key", "Escape"}));
    else if (roll < 80) event.steps.push_back(input({"key", "Return"}));
    else if (roll < 85) event.steps.push_back(input({"key", "space"}));
    else {
        auto [x, y] = pointIn(box.rect);
        event.steps.push_back(input({"mousemove", text(x), text(y), "click", "--delay", "10", "1"}));
    }
    return event;
}

Event EventGenerator::click(const Scene& scene) {
    auto [x, y] = chance(12) ? pointIn(scene.screen) : pointIn(someWindow(scene).rect);
    const int roll = below(100);
    const std::string button = roll < 80 ? "1" : roll < 92 ? "3" : "2";
    Event event{"click", {}};
    // A click on the menu bar opens a menu.
    const Rect& main = scene.main.rect;
    event.opensMenu = button == "1" && x >= main.x && x < main.x + main.width && y >= main.y && y < main.y + menuBarHeight;
    if (chance(15)) event.steps.push_back(input({"mousemove", text(x), text(y), "click", "--repeat", "2", "--delay", "60", button}));
    else event.steps.push_back(input({"mousemove", text(x), text(y), "click", "--delay", "10", button}));
    return event;
}

Event EventGenerator::drag(const Scene& scene) {
    const TopWindow& window = scene.graph && chance(70) ? *scene.graph : someWindow(scene);
    auto [x0, y0] = pointIn(window.rect);
    auto [x1, y1] = chance(15) ? pointIn(scene.screen) : pointIn(window.rect);
    const int roll = below(100);
    // Shift and Ctrl drags with the left button (a zoom box, an area under the curve), the rest
    // plain, with the left or the middle button.
    const std::string modifier = roll >= 85 ? "shift" : roll >= 65 ? "ctrl" : "";
    const std::string button = roll < 50 || !modifier.empty() ? "1" : "2";
    std::vector<std::string> arguments = {"mousemove", text(x0), text(y0)};
    if (!modifier.empty()) arguments.insert(arguments.end(), {"keydown", modifier});
    arguments.insert(arguments.end(), {"mousedown", button});
    const int moves = between(2, 6);
    for (int i = 1; i <= moves; ++i) {
        arguments.insert(arguments.end(), {"sleep", "0.02", "mousemove", text(x0 + (x1 - x0) * i / moves), text(y0 + (y1 - y0) * i / moves)});
    }
    // Now and then Escape in the middle of the drag, which cancels it.
    if (chance(10)) arguments.insert(arguments.end(), {"key", "Escape"});
    arguments.insert(arguments.end(), {"mouseup", button});
    if (!modifier.empty()) arguments.insert(arguments.end(), {"keyup", modifier});
    Event event{"drag", {input(arguments)}};
    if (modifier == "ctrl" && scene.graph && window.id == scene.graph->id) event.reached = "Ctrl+drag on the graph";
    return event;
}

Event EventGenerator::wheel(const Scene& scene) {
    const TopWindow& window = scene.graph && chance(75) ? *scene.graph : someWindow(scene);
    auto [x, y] = pointIn(window.rect);
    return Event{"wheel", {input({"mousemove", text(x), text(y), "click", "--repeat", text(between(1, 5)), "--delay", "30",
                                  chance(50) ? "4" : "5"})}};
}

Event EventGenerator::key(const Scene& scene) {
    const TopWindow& window = someWindow(scene);
    return Event{"key", {focusOn(window.id), input({"key", pick(keys)})}};
}

Event EventGenerator::mnemonic(const Scene& scene) {
    return Event{"mnemonic", {focusOn(scene.main.id), input({"key", pick(menuBarMnemonics)})}, true};
}

std::string EventGenerator::textFor(int field) {
    if (field < fixedFieldCount) {
        switch (fixedFields[field].text) {
        case FieldSpot::Title: return pick(titles);
        case FieldSpot::Number: return pick(numbers);
        case FieldSpot::Count: return pick(counts);
        case FieldSpot::Sweep: return pick(sweeps);
        case FieldSpot::Expression: break;
        }
    }
    std::string typed;
    for (int n = between(1, 4); n > 0; --n) typed += pick(pieces);
    return typed;
}

// A point inside one of the fields (past the fixed ones: the function box, then the comparison
// box), clear of its border and scroll bars.
std::pair<int, int> EventGenerator::pointInField(const Scene& scene, int field) {
    const Rect& main = scene.main.rect;
    const int clientWidth = main.width, clientHeight = main.height - menuBarHeight;
    const int half = clientWidth / 2;
    Rect box;
    if (field < fixedFieldCount) box = Rect{fixedFields[field].x, fixedFields[field].y, fixedFields[field].width, fixedFields[field].height};
    else if (field == fixedFieldCount) box = Rect{half, 255, half - 20, clientHeight - 270};  // function box
    else box = Rect{20, 255, half - 40, clientHeight - 300};                                  // comparison box
    return pointIn(Rect{main.x + box.x + 4, main.y + menuBarHeight + box.y + 4, std::max(1, box.width - 24), std::max(1, box.height - 8)});
}

// A click into one of the fields, then text typed over its content or after it.
Event EventGenerator::typeText(const Scene& scene) {
    const int field = chance(50) ? below(fixedFieldCount) : fixedFieldCount + below(2);
    auto [x, y] = pointInField(scene, field);
    return Event{"type", {focusOn(scene.main.id), input({"mousemove", text(x), text(y), "click", "--delay", "10", "1", "key", chance(50) ? "ctrl+a" : "ctrl+End",
                                                         "type", "--delay", "4", "--", textFor(field)})}};
}

Event EventGenerator::plot(const Scene& scene) {
    const Rect& main = scene.main.rect;
    if (chance(60)) {
        auto [x, y] = pointIn(Rect{main.x + 50, main.y + main.height - 33, 90, 20});
        return Event{"plot", {input({"mousemove", text(x), text(y), "click", "--delay", "10", "1"})}};
    }
    // Right or Down with the main window itself focused.
    return Event{"plot", {focusOn(scene.main.id), input({"key", chance(50) ? "Right" : "Down"})}};
}

Event EventGenerator::closeWindow(const Scene& scene) {
    std::vector<std::uint32_t> closable;
    if (scene.graph) closable.push_back(scene.graph->id);
    for (const TopWindow& help : scene.helps) closable.push_back(help.id);
    if (closable.empty()) return plot(scene);
    return Event{"close", {Step{Step::Kind::Close, {}, pick(closable)}}};
}

}  // namespace monkey
