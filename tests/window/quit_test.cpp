// The three ways out of the running program, judged by its exit status.
#include "support/program.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

class Quit : public testing::Test {
protected:
    void SetUp() override {
        window = program.waitForWindow(x.display());
        ASSERT_NE(window, 0UL) << program.whyNoWindow();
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

TEST_F(Quit, ApplicationQuitInTheRightButtonMenuEndsWithStatusZero) {
    ASSERT_TRUE(chooseApplicationQuit(x.display()));
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
