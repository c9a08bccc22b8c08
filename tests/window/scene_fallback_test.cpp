// With no display list to be had, the scene is still drawn, and recorded as
// soon as a list can be had.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"
#include "support/probe.h"

#include "scene/scene.h"

#include <GL/gl.h>
#include <dlfcn.h>

// Stands in for the driver's: has no list to give the first time it is asked.
extern "C" GLuint glGenLists(GLsizei range) {
    static int calls = 0;
    if (calls++ == 0) {
        return 0;
    }
    using GenLists = GLuint (*)(GLsizei);
    static const auto driver = reinterpret_cast<GenLists>(dlsym(RTLD_NEXT, "glGenLists"));
    return driver(range);
}

namespace {

TEST(SceneWithoutDisplayList, IsDrawnDirectlyThenRecordedOnTheNextFrame) {
    ViewerWindow& window = ViewerWindow::open();
    const Image& first = window.firstFrame();
    EXPECT_EQ(sceneListPending, 1);
    EXPECT_EQ(sceneList, 0U);
    EXPECT_TRUE(probeColour(first, 60, 256, {0, 0, 90}, 20)) << "left face";
    EXPECT_TRUE(probeColour(first, 256, 256, {255, 255, 255}, 20)) << "icosahedron";

    const Image second = window.redraw();
    EXPECT_EQ(sceneListPending, 0);
    EXPECT_NE(sceneList, 0U);
    EXPECT_TRUE(second == first) << "kept as " << saveForInspection(second, "recorded-late");
    EXPECT_TRUE(window.redraw() == first);
}

}  // namespace
