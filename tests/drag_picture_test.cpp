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
// outline's leading edge shifts the way the pointer went. And on the side the
// pointer came from, the box face swings round with its front edge in front
// of the icosahedron and hides part of it (there is no such face above or to
// the right, where the box is open, so the trailing edge moves less there).
struct Turn {
    const char* name;
    int dx;  // the drag from the centre, in pixels, y counted down
    int dy;
    int PixelRegion::*leadingEdge;
    int leadingShift;                // at least this far, with the sign of the drag
    int PixelRegion::*trailingEdge;  // none where no face trails
    int trailingShift;
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

class DragTurns : public DragPicture, public testing::WithParamInterface<Turn> {};

TEST_P(DragTurns, TheFrontOfTheModel) {
    const Turn& turn = GetParam();
    const PixelRegion before = regionOf(upright, isWhitish);
    const Image turned = afterDrag(turn.dx, turn.dy);
    const PixelRegion after = regionOf(turned, isWhitish);
    const int sign = turn.dx + turn.dy > 0 ? 1 : -1;
    EXPECT_GE(sign * (after.*turn.leadingEdge - before.*turn.leadingEdge), turn.leadingShift)
        << "outline did not follow; kept as " << saveForInspection(turned, turn.name);
    if (turn.trailingEdge != nullptr) {
        EXPECT_GE(sign * (after.*turn.trailingEdge - before.*turn.trailingEdge), turn.trailingShift)
            << "the face behind did not swing in; kept as " << saveForInspection(turned, turn.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DragTurns,
    testing::Values(Turn{"DraggedRightTurnsRight", 60, 0, &PixelRegion::right, 4, &PixelRegion::left, 20},
                    Turn{"DraggedLeftTurnsLeft", -60, 0, &PixelRegion::left, 4, &PixelRegion::right, 1},
                    Turn{"DraggedUpTurnsUpward", 0, -60, &PixelRegion::top, 4, &PixelRegion::bottom, 20},
                    Turn{"DraggedDownTurnsDownward", 0, 60, &PixelRegion::bottom, 4, &PixelRegion::bottom,
                         4}),
    [](const testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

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
