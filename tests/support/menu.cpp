// Working the right-button menu and checking what it shows.
#include "support/menu.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The centre of the newest menu window on screen that is not `besides`.
std::optional<Point> newMenu(Display* display, const std::vector<Window>& besides) {
    for (const Window menu : mappedWindows(display, "freeglut menu")) {
        if (std::find(besides.begin(), besides.end(), menu) != besides.end()) {
            continue;
        }
        XWindowAttributes attributes;
        XGetWindowAttributes(display, menu, &attributes);
        const Point at = screenPosition(display, menu);
        return Point{at.x + attributes.width / 2, at.y + attributes.height / 2};
    }
    return std::nullopt;
}

// Where the pointer is on the screen.
Point pointerPosition(Display* display) {
    Window root = 0;
    Window child = 0;
    Point at;
    Point inWindow;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &at.x, &at.y, &inWindow.x, &inWindow.y,
                  &buttons);
    return at;
}

// Moves the pointer from where it is to `to` in steps, as a hand does.
void glidePointer(Display* display, Point to) {
    constexpr int steps = 8;
    const Point from = pointerPosition(display);
    for (int step = 1; step <= steps; ++step) {
        movePointer(display, from.x + (to.x - from.x) * step / steps,
                    from.y + (to.y - from.y) * step / steps);
    }
}

// Whether a menu window at `at` on the screen shows the menu: not one
// colour, as a window drawn for another size does (black), and not what the
// screen showed there before the menus opened, as a window not yet drawn
// does.
bool drawnMenu(const Image& menu, const Image& screenBefore, Point at) {
    bool oneColour = true;
    bool asBefore = true;
    for (int y = 0; y < menu.height; ++y) {
        for (int x = 0; x < menu.width; ++x) {
            oneColour = oneColour && menu.at(x, y) == menu.at(0, 0);
            const int screenX = at.x + x;
            const int screenY = at.y + y;
            const bool onScreen =
                screenX >= 0 && screenY >= 0 && screenX < screenBefore.width && screenY < screenBefore.height;
            asBefore = asBefore && onScreen && menu.at(x, y) == screenBefore.at(screenX, screenY);
        }
    }
    return !oneColour && !asBefore;
}

// Waits for the menu window to show the menu and hold still; `now` is the
// last picture seen.
bool waitForDrawnMenu(Display* display, Window menu, const Image& screenBefore, const Image& other,
                      Image& now) {
    const Point at = screenPosition(display, menu);
    Image previous;
    return waitUntil([&] {
        previous = std::move(now);
        now = capture(display, menu);
        return drawnMenu(now, screenBefore, at) && !(now == other) && now == previous;
    });
}

}  // namespace

testing::AssertionResult pointAtApplicationQuit(Display* display, MenuUse use, QuitEntry& quit) {
    // What a menu window shows before it is drawn.
    const Image screenBefore = capture(display, DefaultRootWindow(display));
    // The menu opens at the pointer on the press; a click leaves it open,
    // though the hand wavers a pixel between press and release.
    pressButton(display, 3);
    if (use == MenuUse::click) {
        const Point at = pointerPosition(display);
        movePointer(display, at.x + 1, at.y + 1);
        releaseButton(display, 3);
    }
    const char* held = use == MenuUse::drag ? " with the right button held" : "";
    std::optional<Point> application;
    waitUntil([&] { return (application = newMenu(display, {})).has_value(); });
    if (!application) {
        return testing::AssertionFailure()
               << "waited for the menu after a right " << (use == MenuUse::drag ? "press" : "click")
               << ": none was mapped; saw " << windowTitles(display);
    }
    const std::vector<Window> topMenu = mappedWindows(display, "freeglut menu");

    // Resting on "Application" opens its submenu beside it.
    glidePointer(display, *application);
    std::optional<Point> entry;
    waitUntil([&] { return (entry = newMenu(display, topMenu)).has_value(); });
    if (!entry) {
        return testing::AssertionFailure()
               << "waited for the submenu with the pointer on \"Application\"" << held
               << ": none was mapped beside the menu; saw " << windowTitles(display);
    }
    quit.centre = *entry;
    for (const Window menu : mappedWindows(display, "freeglut menu")) {
        if (std::find(topMenu.begin(), topMenu.end(), menu) == topMenu.end()) {
            quit.submenu = menu;
        }
    }
    if (!waitForDrawnMenu(display, quit.submenu, screenBefore, Image{}, quit.unlit)) {
        return testing::AssertionFailure()
               << "the submenu was never drawn with the pointer on \"Application\"" << held << "; kept as "
               << saveForInspection(quit.unlit, "submenu-unlit");
    }
    glidePointer(display, quit.centre);
    if (!waitForDrawnMenu(display, quit.submenu, screenBefore, quit.unlit, quit.lit)) {
        return testing::AssertionFailure()
               << "\"Quit (Q)\" never lit up with the pointer on it" << held << "; the submenu kept as "
               << saveForInspection(quit.lit, "submenu-lit");
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult chooseApplicationQuit(Display* display, MenuUse use) {
    QuitEntry quit;
    const testing::AssertionResult pointed = pointAtApplicationQuit(display, use, quit);
    if (!pointed) {
        return pointed;
    }
    if (use == MenuUse::click) {
        pressButton(display, 3);
    }
    releaseButton(display, 3);
    return testing::AssertionSuccess();
}

bool menuShown(Display* display) { return !mappedWindows(display, "freeglut menu").empty(); }

void PrintTo(const OffEveryEntry& off, std::ostream* out) { *out << off.name; }

const std::array<OffEveryEntry, 3> offEveryEntry{{
    {"InTheWindowWhereItsCoordinatesAreTheEntrys", From::entryPlusWindow, 0, 0},
    {"InTheWindowBelowEveryEntry", From::entry, 0, 120},
    {"OutsideTheWindow", From::window, 600, 20},
}};

Point placeOf(const OffEveryEntry& off, Point quit, Point window) {
    Point base{quit.x + window.x, quit.y + window.y};
    if (off.from == From::entry) {
        base = quit;
    } else if (off.from == From::window) {
        base = window;
    }
    return Point{base.x + off.dx, base.y + off.dy};
}
