// The ways out of the running program, judged by its exit status, and the
// right-button menu worked as people work a desktop's menus.
#include <gtest/gtest.h>

#include "harness/program.h"
#include "support/menu.h"

#include <X11/keysym.h>

#include <ostream>
#include <string>

namespace {

class Quit : public testing::Test {
protected:
    void SetUp() override {
        window = program.waitForWindow(x.display());
        ASSERT_NE(window, 0UL) << program.whyNoWindow();
        // Keys go to the window under the pointer; the menu opens at it.
        at = screenPosition(x.display(), window);
        movePointer(x.display(), at.x + 200, at.y + 200);
    }

    XConnection x;
    RunningProgram program;
    Window window = 0;
    Point at;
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

class MenuQuit : public Quit, public testing::WithParamInterface<MenuUse> {};

// Clicked open and clicked to choose (the menu stays open after the first
// click, or the submenu would never open), or pressed, dragged and released
// on it.
TEST_P(MenuQuit, ApplicationQuitEndsWithStatusZero) {
    ASSERT_TRUE(chooseApplicationQuit(x.display(), GetParam()));
    EXPECT_EQ(program.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuQuit, testing::Values(MenuUse::click, MenuUse::drag),
                         [](const testing::TestParamInfo<MenuUse>& info) {
                             return std::string(info.param == MenuUse::click ? "ClickAndClick"
                                                                             : "PressDragRelease");
                         });

// With the button held, "Quit (Q)" lights up under the pointer and the
// submenu looks exactly as it does between two clicks.
TEST_F(Quit, HeldOverQuitTheSubmenuLooksAsBetweenClicks) {
    QuitEntry held;
    ASSERT_TRUE(pointAtApplicationQuit(x.display(), MenuUse::drag, held));
    EXPECT_FALSE(held.unlit == held.lit);
    releaseButton(x.display(), 3);
    ASSERT_EQ(program.waitForExit(), 0);

    RunningProgram again;
    ASSERT_NE(again.waitForWindow(x.display()), 0UL) << again.whyNoWindow();
    movePointer(x.display(), at.x + 200, at.y + 200);
    QuitEntry clicked;
    ASSERT_TRUE(pointAtApplicationQuit(x.display(), MenuUse::click, clicked));
    EXPECT_TRUE(held.unlit == clicked.unlit) << "kept as " << saveForInspection(held.unlit, "held-unlit")
                                             << " and " << saveForInspection(clicked.unlit, "clicked-unlit");
    EXPECT_TRUE(held.lit == clicked.lit) << "kept as " << saveForInspection(held.lit, "held-lit") << " and "
                                         << saveForInspection(clicked.lit, "clicked-lit");
    pressButton(x.display(), 3);
    releaseButton(x.display(), 3);
    EXPECT_EQ(again.waitForExit(), 0);
}

class MenuDragOff : public Quit, public testing::WithParamInterface<OffEveryEntry> {};

// The menu closes, nothing is chosen, and the program goes on: a right
// click opens the menu again.
TEST_P(MenuDragOff, ReleaseClosesTheMenuAndChoosesNothing) {
    QuitEntry quit;
    ASSERT_TRUE(pointAtApplicationQuit(x.display(), MenuUse::drag, quit));
    const Point off = placeOf(GetParam(), quit.centre, at);
    movePointer(x.display(), off.x, off.y);
    releaseButton(x.display(), 3);
    EXPECT_TRUE(waitUntil([&] { return !menuShown(x.display()); }))
        << "the menu stayed open after the release at (" << off.x << ", " << off.y << "); saw "
        << windowTitles(x.display());
    movePointer(x.display(), at.x + 200, at.y + 200);
    pressButton(x.display(), 3);
    releaseButton(x.display(), 3);
    EXPECT_TRUE(waitUntil([&] { return menuShown(x.display()); })) << "saw " << windowTitles(x.display());
    EXPECT_TRUE(program.running());
    // Keys go to the viewer beside the menu.
    movePointer(x.display(), at.x + 100, at.y + 100);
    tapKey(x.display(), XK_q);
    EXPECT_EQ(program.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuDragOff, testing::ValuesIn(offEveryEntry),
                         [](const testing::TestParamInfo<OffEveryEntry>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
