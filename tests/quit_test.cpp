// The three ways out of the running program, judged by its exit status.
#include "support/program.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Quit : public testing::Test {
protected:
    void SetUp() override {
        window = program.waitForWindow(x.display());
        ASSERT_NE(window, 0UL) << "saw " << windowTitles(x.display());
        // Keys go to the window under the pointer.
        const Point at = screenPosition(x.display(), window);
        movePointer(x.display(), at.x + 200, at.y + 200);
    }

    XConnection x;
    RunningProgram program;
    Window window = 0;
};

TEST_F(Quit, LowerCaseQEndsWithStatusZero) {
    tapKey(x.display(), XK_q);
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(Quit, UpperCaseQEndsWithStatusZero) {
    pressKey(x.display(), XK_Shift_L);
    tapKey(x.display(), XK_q);
    releaseKey(x.display(), XK_Shift_L);
    EXPECT_EQ(program.waitForExit(), 0);
}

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

TEST_F(Quit, ApplicationQuitInTheRightButtonMenuEndsWithStatusZero) {
    // A right click opens the menu at the pointer, and it stays open.
    pressButton(x.display(), 3);
    releaseButton(x.display(), 3);
    std::optional<Point> application;
    ASSERT_TRUE(waitUntil([&] { return (application = newMenu(x.display(), {})).has_value(); }))
        << "no menu opened";
    const std::vector<Window> topMenu = mappedWindows(x.display(), "freeglut menu");

    // Resting on "Application" opens its submenu beside it.
    movePointer(x.display(), application->x, application->y);
    std::optional<Point> quit;
    ASSERT_TRUE(waitUntil([&] { return (quit = newMenu(x.display(), topMenu)).has_value(); }))
        << "no submenu opened";

    movePointer(x.display(), quit->x, quit->y);
    pressButton(x.display(), 3);
    releaseButton(x.display(), 3);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
