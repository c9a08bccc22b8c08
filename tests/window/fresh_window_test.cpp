// The very first input of a fresh window is a middle-button drag.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"

#include "app/viewer.h"
#include "support/reference.h"

namespace {

TEST(FreshWindow, MiddleDragRotatesFromTheTopLeftCorner) {
    ViewerWindow& window = ViewerWindow::open();
    window.pressAt(2, 300, 200);
    window.moveTo(310, 200);
    window.release(2);
    EXPECT_EQ(viewer.updateCount, 1);
    // The anchor never set: (0, 0), the window's top-left corner.
    const reference::Quat expected =
        reference::trackballStep(-1.0, 1.0, (2.0 * 310 - 512) / 512, (512 - 2.0 * 200) / 512);
    reference::expectNear(viewer.orientation, expected, 1e-6);
}

}  // namespace
