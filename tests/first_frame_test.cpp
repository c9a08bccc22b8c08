// The first picture the viewer shows, read back from its real window, and the
// display list that every later frame replays.
#include "support/viewer_window.h"

#include "app/viewer.h"
#include "scene/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

constexpr Rgb unlit{0, 0, 0};
constexpr Rgb litBlue{0, 0, 90};  // the box where its normals face the light
constexpr Rgb brightWhite{255, 255, 255};
constexpr int tolerance = 20;

// Points of a 512 by 512 frame, in window pixels from the top left.
struct Probe {
    const char* what;
    int x;
    int y;
    Rgb colour;
};

constexpr Probe firstFrameProbes[] = {
    {"background, top left", 10, 10, unlit},
    {"background, bottom right", 500, 500, unlit},
    {"background above the open top", 256, 25, unlit},
    {"background right of the open side", 490, 256, unlit},
    {"left face near its front edge", 60, 256, litBlue},
    {"bottom face near its front edge", 256, 452, litBlue},
    // The back face is drawn, but its normals point away from the light.
    {"back face beside the icosahedron", 400, 110, unlit},
    {"icosahedron in the middle", 256, 256, brightWhite},
};

void expectProbes(const Image& frame, const char* name) {
    bool allMatch = true;
    for (const Probe& p : firstFrameProbes) {
        const testing::AssertionResult result = probeColour(frame, p.x, p.y, p.colour, tolerance);
        EXPECT_TRUE(result) << p.what;
        allMatch = allMatch && result;
    }
    if (!allMatch) {
        ADD_FAILURE() << "picture kept as " << saveForInspection(frame, name);
    }
}

TEST(FirstFrame, ShowsTheOpenBoxAndIcosahedronUnrotated) {
    const Image& frame = ViewerWindow::open().firstFrame();
    ASSERT_EQ(frame.width, 512);
    ASSERT_EQ(frame.height, 512);
    expectProbes(frame, "first-frame");
}

TEST(FirstFrame, BoxIsBlueOnTheVeryFirstFrame) {
    const Image& frame = ViewerWindow::open().firstFrame();
    const PixelRegion whitish = regionOf(frame, [](Rgb c) { return c.r > 0 && c.r == c.g && c.g == c.b; });
    const PixelRegion bluePixels = regionOf(frame, isBlue);
    // Painted in the icosahedron's material, the box would be grey and the
    // unlit back face would show its ambient grey around the icosahedron.
    EXPECT_GT(bluePixels.count, 10000) << "blue pixels";
    EXPECT_TRUE(probeColour(frame, 400, 110, unlit, 4)) << "back face";
    EXPECT_GT(whitish.left, 90) << "grey reaches out to the box: the box is not blue";
}

TEST(FirstFrame, IsCentredAndFillsMostOfTheHeight) {
    const Image& frame = ViewerWindow::open().firstFrame();
    const PixelRegion icosahedron = regionOf(frame, isWhitish);
    EXPECT_NEAR(icosahedron.centreX, 255.5, 1.0);
    EXPECT_NEAR(icosahedron.centreY, 255.5, 1.0);
    // Its top and bottom vertices, (0, +-b, a), seen from 4 units with a 20
    // degree field of view: 2 * b / (4 - a) / tan(10 degrees) * 256 pixels.
    EXPECT_NEAR(icosahedron.height(), 330.5, 3);
}

TEST(DisplayList, IsRecordedOnceAndReplayedToTheSamePicture) {
    ViewerWindow& window = ViewerWindow::open();
    ASSERT_EQ(sceneListPending, 0);
    const unsigned int recorded = sceneList;
    ASSERT_NE(recorded, 0U);
    EXPECT_EQ(glIsList(recorded), GL_TRUE);
    for (int frame = 2; frame <= 4; ++frame) {
        const Image again = window.redraw();
        EXPECT_EQ(sceneList, recorded) << "frame " << frame;
        EXPECT_TRUE(again == window.firstFrame())
            << "frame " << frame << " differs; kept as " << saveForInspection(again, "replayed-frame");
    }
    EXPECT_EQ(glIsList(recorded + 1), GL_FALSE) << "a second list was made";
}

}  // namespace
