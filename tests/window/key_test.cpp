// Keys other than q and Q, typed into the real window, and menu values other
// than quit: the viewer goes on as it was.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"

#include "app/viewer.h"

#include <X11/keysym.h>

namespace {

TEST(Keys, OtherThanQLeaveTheViewerRunningAndThePictureAsItWas) {
    ViewerWindow& window = ViewerWindow::open();
    window.moveTo(256, 256);
    const Image before = window.picture();
    const ViewerState state = viewer;
    const unsigned long keys[] = {XK_Escape, XK_space, XK_Return, XK_a,         XK_w,
                                  XK_Z,      XK_0,     XK_9,      XK_Left,      XK_Up,
                                  XK_F1,     XK_F12,   XK_Tab,    XK_BackSpace, XK_Delete};
    for (const unsigned long key : keys) {
        tapKey(window.input(), key);
        window.pump();
        // Had a key quit, this process would have ended here.
        EXPECT_EQ(viewer.updateCount, state.updateCount) << XKeysymToString(key);
        EXPECT_EQ(viewer.zoomScale, state.zoomScale) << XKeysymToString(key);
        EXPECT_EQ(viewer.orientation.w, state.orientation.w) << XKeysymToString(key);
    }
    const Image after = window.redraw();
    EXPECT_TRUE(after == before) << "kept as " << saveForInspection(after, "after-other-keys");
}

TEST(Menu, ValuesOtherThanQuitDoNothing) {
    ViewerWindow& window = ViewerWindow::open();
    const Image before = window.picture();
    for (const int value : {0, 2, -1, 81, 113}) {
        onMenu(value);
        onTopMenu(value);
    }
    EXPECT_TRUE(window.redraw() == before);
}

}  // namespace
