// What a drag does to the picture in the real window.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"
#include "support/probe.h"

#include "app/viewer.h"

namespace {

constexpr unsigned int left = 1;

class DragPicture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.reset()); }
    void TearDown() override { EXPECT_TRUE(window.reset()); }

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

// A turn shows at both edges of the icosahedron's outline. Its nearest
// vertices, which make the outline in perspective, move with the front of the
// model, so the leading edge shifts the way the pointer went. What the
// trailing edge, on the side the pointer came from, does depends on the box.
// Where a face lies on that side (left and below), the face swings round with
// its front edge in front of the icosahedron and hides part of it, so the
// trailing edge moves far the way the pointer went. Where the box is open
// (right and above), nothing swings in, and the outline alone moves it, a few
// pixels either way.
// One edge of the box around a region.
using Edge = int PixelRegion::*;

struct Turn {
    const char* name;
    int dx;  // the drag from the centre, in pixels, y counted down
    int dy;
    Edge leadingEdge;         // the edge on the side the pointer went to
    int leadingShift;         // at least this far, in the direction of the drag
    Edge trailingEdge;        // the edge on the side the pointer came from
    int trailingShift;        // at least this far, in the direction of the drag
    int trailingShiftAtMost;  // and at most this far (either bound below 0: against it)
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

// Measured here: 9 and 18 pixels at the leading edge; 42 and 55 where a face
// swings in; 5 and -9 where the box is open.
constexpr int faceSwingsIn = 20;
constexpr int openSide = 15;
constexpr int anyShift = 512;

class DragTurns : public DragPicture, public testing::WithParamInterface<Turn> {};

TEST_P(DragTurns, MovesBothEdgesOfTheOutlineTheWayThePointerWent) {
    const Turn& turn = GetParam();
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(turn.dx, turn.dy);
    const PixelRegion after = regionOf(turned, isWhitish);
    const int sign = turn.dx + turn.dy > 0 ? 1 : -1;
    const int leading = sign * (after.*turn.leadingEdge - before.*turn.leadingEdge);
    const int trailing = sign * (after.*turn.trailingEdge - before.*turn.trailingEdge);
    EXPECT_GE(leading, turn.leadingShift)
        << "the leading edge did not follow; kept as " << saveForInspection(turned, turn.name);
    EXPECT_GE(trailing, turn.trailingShift)
        << "the trailing edge moved too little; kept as " << saveForInspection(turned, turn.name);
    EXPECT_LE(trailing, turn.trailingShiftAtMost)
        << "the trailing edge moved too far; kept as " << saveForInspection(turned, turn.name);
}

INSTANTIATE_TEST_SUITE_P(Table, DragTurns,
                         testing::Values(Turn{"DraggedRightTurnsRight", 60, 0, &PixelRegion::right, 6,
                                              &PixelRegion::left, faceSwingsIn, anyShift},
                                         Turn{"DraggedLeftTurnsLeft", -60, 0, &PixelRegion::left, 6,
                                              &PixelRegion::right, -openSide, openSide},
                                         Turn{"DraggedUpTurnsUpward", 0, -60, &PixelRegion::top, 12,
                                              &PixelRegion::bottom, faceSwingsIn, anyShift},
                                         Turn{"DraggedDownTurnsDownward", 0, 60, &PixelRegion::bottom, 12,
                                              &PixelRegion::top, -openSide, openSide}),
                         [](const testing::TestParamInfo<Turn>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DragPicture, ShiftDragUpEnlargesAndDownShrinks) {
    const int startHeight = regionOf(upright, isWhitish).height();
    const Image larger = afterDrag(0, -64, true);
    const int largerHeight = regionOf(larger, isWhitish).height();
    EXPECT_NEAR(largerHeight, startHeight * 1.125, 4) << "kept as " << saveForInspection(larger, "zoomed-in");

    ASSERT_TRUE(window.reset());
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
