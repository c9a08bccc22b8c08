// What a drag does to the picture in the real window.
#include "support/viewer_window.h"

#include "app/viewer.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned int left = 1;

class DragPicture : public testing::Test {
protected:
    void SetUp() override { window.reset(); }
    void TearDown() override { window.reset(); }

    // One drag step from the centre, by (dx, dy) pixels, y counted down.
    Image afterDrag(int dx, int dy, bool shift = false) {
        window.pressAt(left, 256, 256, shift);
        window.moveTo(256 + dx, 256 + dy);
        window.release(left);
        return window.picture();
    }

    ViewerWindow& window = ViewerWindow::open();
    const Image upright = window.picture();
};

// A turn shows in two ways. The icosahedron's nearest vertices, which make
// its outline in perspective, move with the front of the model, so the
// outline shifts the way the pointer went. And the box face on the side the
// pointer came from swings round with its front edge in front of the
// icosahedron, hiding part of it.

TEST_F(DragPicture, DraggingRightTurnsTheFrontToTheRight) {
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(60, 0);
    const PixelRegion after = regionOf(turned, isWhitish);
    EXPECT_GT(after.right, before.right + 3)
        << "outline did not follow; kept as " << saveForInspection(turned, "dragged-right");
    EXPECT_GT(after.left, before.left + 20)
        << "left face did not swing in front; kept as " << saveForInspection(turned, "dragged-right");
}

TEST_F(DragPicture, DraggingLeftTurnsTheFrontToTheLeft) {
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(-60, 0);
    const PixelRegion after = regionOf(turned, isWhitish);
    EXPECT_LT(after.left, before.left - 3)
        << "outline did not follow; kept as " << saveForInspection(turned, "dragged-left");
    EXPECT_LT(after.right, before.right) << "kept as " << saveForInspection(turned, "dragged-left");
}

TEST_F(DragPicture, DraggingUpTurnsTheFrontUpward) {
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(0, -60);
    const PixelRegion after = regionOf(turned, isWhitish);
    EXPECT_LT(after.top, before.top - 3)
        << "outline did not follow; kept as " << saveForInspection(turned, "dragged-up");
    EXPECT_LT(after.bottom, before.bottom - 20)
        << "bottom face did not swing in front; kept as " << saveForInspection(turned, "dragged-up");
}

TEST_F(DragPicture, DraggingDownTurnsTheFrontDownward) {
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(0, 60);
    const PixelRegion after = regionOf(turned, isWhitish);
    EXPECT_GT(after.bottom, before.bottom + 3)
        << "outline did not follow; kept as " << saveForInspection(turned, "dragged-down");
}

TEST_F(DragPicture, ShiftDragUpEnlargesAndDownShrinks) {
    const int startHeight = regionOf(upright, isWhitish).height();
    const Image larger = afterDrag(0, -64, true);
    const int largerHeight = regionOf(larger, isWhitish).height();
    EXPECT_NEAR(largerHeight, startHeight * 1.125, 4) << "kept as " << saveForInspection(larger, "zoomed-in");

    window.reset();
    const Image smaller = afterDrag(0, 128, true);
    EXPECT_NEAR(regionOf(smaller, isWhitish).height(), startHeight * 0.75, 4)
        << "kept as " << saveForInspection(smaller, "zoomed-out");
}

TEST_F(DragPicture, ZoomJumpingBelowTheWindowShrinksUprightAndComesBack) {
    window.pressAt(left, 256, 0, true);
    window.moveTo(256, 600);
    window.release(left);
    const Image tiny = window.picture();
    EXPECT_FLOAT_EQ(viewer.zoomScale, 0.1f);
    EXPECT_NEAR(regionOf(tiny, isWhitish).height(), regionOf(upright, isWhitish).height() / 10.0, 3)
        << "kept as " << saveForInspection(tiny, "zoomed-to-a-tenth");
    // Mirrored, the scene would turn its normals away from the light and go dark.
    EXPECT_TRUE(probeColour(tiny, 256, 256, {255, 255, 255}, 20, 1))
        << "kept as " << saveForInspection(tiny, "zoomed-to-a-tenth");

    for (int i = 0; i < 3; ++i) {
        window.pressAt(left, 256, 500, true);
        window.moveTo(256, -12);  // up by the full height: doubles
        window.release(left);
    }
    window.pressAt(left, 256, 300, true);
    window.moveTo(256, 172);  // up by a quarter of the height: times 1.25
    window.release(left);
    EXPECT_NEAR(viewer.zoomScale, 1.0f, 1e-6f);
    const Image back = window.redraw();
    EXPECT_EQ(regionOf(back, isWhitish).height(), regionOf(upright, isWhitish).height())
        << "kept as " << saveForInspection(back, "zoomed-back");
}

}  // namespace
