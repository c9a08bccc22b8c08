// The first picture the viewer shows, read back from its real window, and the
// display list that every later frame replays.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"
#include "support/first_frame.h"
#include "support/probe.h"

#include "app/viewer.h"
#include "scene/scene.h"

#include <GL/gl.h>

namespace {

constexpr Rgb unlit{0, 0, 0};

TEST(FirstFrame, ShowsTheOpenBoxAndIcosahedronUnrotated) {
    EXPECT_TRUE(showsTheFirstFrame(ViewerWindow::open().firstFrame(), "first-frame"));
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
