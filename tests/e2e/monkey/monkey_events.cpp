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

std::string text(int value) { return std::to_string(value); }

}  // namespace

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
    if (roll < 58) return key(scene);
    if (roll < 66) return mnemonic(scene);
    if (roll < 84) return typeText(scene);
    if (roll < 92) return plot(scene);
    return closeWindow(scene);
}

// An open menu: Escape, another menu, a safe letter, or a click in its upper part (E&xit is
// the last item of the File menu, so the lowest fifth of a menu is never clicked).
Event EventGenerator::inMenu(const Scene& scene) {
    const TopWindow& menu = scene.popups.back();
    const int roll = below(100);
    if (roll < 25) return Event{"menu", {input({"key", "Escape"})}};
    if (roll < 40) return Event{"menu", {input({"key", chance(50) ? "Left" : "Right"})}, true};
    if (roll < 65) return Event{"menu", {input({"key", pick(safeMenuLetters)})}};
    Rect upper = menu.rect;
    upper.height = std::max(1, upper.height * 4 / 5 - 4);
    auto [x, y] = pointIn(upper);
    return Event{"menu", {input({"mousemove", text(x), text(y), "click", "--delay", "10", "1"})}};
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
    const bool shift = roll >= 80;
    const std::string button = roll < 60 || shift ? "1" : "2";
    std::vector<std::string> arguments = {"mousemove", text(x0), text(y0)};
    if (shift) arguments.insert(arguments.end(), {"keydown", "shift"});
    arguments.insert(arguments.end(), {"mousedown", button});
    const int moves = between(2, 6);
    for (int i = 1; i <= moves; ++i) {
        arguments.insert(arguments.end(), {"sleep", "0.02", "mousemove", text(x0 + (x1 - x0) * i / moves), text(y0 + (y1 - y0) * i / moves)});
    }
    // Now and then Escape in the middle of the drag, which cancels it.
    if (chance(10)) arguments.insert(arguments.end(), {"key", "Escape"});
    arguments.insert(arguments.end(), {"mouseup", button});
    if (shift) arguments.insert(arguments.end(), {"keyup", "shift"});
    return Event{"drag", {input(arguments)}};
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

// A click into one of the fields, then text typed over its content or after it.
Event EventGenerator::typeText(const Scene& scene) {
    const Rect& main = scene.main.rect;
    const int clientWidth = main.width, clientHeight = main.height - menuBarHeight;
    const int half = clientWidth / 2;
    const int field = chance(50) ? below(fixedFieldCount) : fixedFieldCount + below(2);
    Rect box;
    if (field < fixedFieldCount) box = Rect{fixedFields[field].x, fixedFields[field].y, fixedFields[field].width, fixedFields[field].height};
    else if (field == fixedFieldCount) box = Rect{half, 255, half - 20, clientHeight - 270};  // function box
    else box = Rect{20, 255, half - 40, clientHeight - 300};                                  // comparison box
    // Inside the box, clear of its border and scroll bars.
    Rect inner{main.x + box.x + 4, main.y + menuBarHeight + box.y + 4, std::max(1, box.width - 24), std::max(1, box.height - 8)};
    auto [x, y] = pointIn(inner);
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
