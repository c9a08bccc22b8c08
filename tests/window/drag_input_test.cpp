// Dragging in the real window: X input through XTest, handled by GLUT, and
// the viewer's state read back after every event.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"

#include "app/viewer.h"
#include "support/reference.h"

#include <X11/keysym.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Real button presses and pointer moves go to one viewer window, and the global viewer state they
// leave is compared with results computed here. Tests share the window, so the fixture resets it
// before and after each one, and the order in which tests run does not matter. A left drag
// rotates: expectedAfter replays the same points through the reference trackball for comparison.
// With Shift down at the press the drag zooms instead, and updateCount, which counts rotation
// steps, stays put.
constexpr unsigned int left = 1;
constexpr unsigned int middle = 2;
constexpr unsigned int right = 3;

using Points = std::vector<std::pair<int, int>>;

// The orientation after rotation steps through the points, on a 512 by 512
// window: each step composed after the ones before, in double precision.
reference::Quat expectedAfter(const Points& points) {
    reference::Quat q;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Maps pixels to -1..1 across the window with y turned upward: (256, 256) gives (0, 0) and
        // (0, 0) gives (-1, 1). Nothing is clamped, so x = 560 gives 1.1875, outside the range.
        const auto norm = [](int x, int y) {
            return std::pair{(2.0 * x - 512) / 512, (512 - 2.0 * y) / 512};
        };
        const auto [x1, y1] = norm(points[i - 1].first, points[i - 1].second);
        const auto [x2, y2] = norm(points[i].first, points[i].second);
        q = reference::hamilton(q, reference::trackballStep(x1, y1, x2, y2));
    }
    return q;
}

// Compares floating-point fields exactly, with no tolerance, because its callers claim that an
// event changed nothing at all.
bool sameState(const ViewerState& a, const ViewerState& b) {
    const auto same = [](Quaternion p, Quaternion q) {
        return p.w == q.w && p.x == q.x && p.y == q.y && p.z == q.z;
    };
    return a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight && a.zoomMode == b.zoomMode &&
           a.zoomScale == b.zoomScale && a.lastX == b.lastX && a.lastY == b.lastY &&
           same(a.orientation, b.orientation) && same(a.increment, b.increment) &&
           a.updateCount == b.updateCount;
}

class Drag : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a window that
    // did not reset.
    void SetUp() override { ASSERT_TRUE(window.reset()); }
    void TearDown() override { EXPECT_TRUE(window.reset()); }
    ViewerWindow& window = ViewerWindow::open();
};

TEST_F(Drag, OrientationFollowsTheTrackballStepByStep) {
    // Steps inside the window, across its edge and well outside it.
    const Points path{{256, 256}, {270, 256}, {290, 240}, {330, 200}, {400, 150}, {480, 90},
                      {560, 40},  {640, 30},  {600, 300}, {500, 420}, {256, 500}, {100, 480},
                      {20, 300},  {-60, 250}, {40, 100},  {180, 180}, {250, 260}};
    window.pressAt(left, path[0].first, path[0].second);
    for (std::size_t i = 1; i < path.size(); ++i) {
        window.moveTo(path[i].first, path[i].second);
        // Stops at the first lost or merged motion event, since the viewer would then have taken a
        // different path from the one expectedAfter replays.
        ASSERT_EQ(viewer.updateCount, static_cast<int>(i)) << "one step per motion event";
    }
    // The 16 steps end well short of the 97th, where the viewer rescales its quaternion;
    // expectedAfter has no such rescale.
    reference::expectNear(viewer.orientation, expectedAfter(path), 1e-5);
    EXPECT_EQ(viewer.lastX, 250);
    EXPECT_EQ(viewer.lastY, 260);
}

TEST_F(Drag, RenormalisesExactlyOnThe97thAnd194thStep) {
    window.pressAt(left, 256, 256);
    // Off unit length by far more than rounding could, so the rescale is plain.
    viewer.orientation = scale(1.5f, viewer.orientation);
    int x = 256;
    const auto step = [&] {
        // Alternates between 260 and 256 so that the pointer really moves on each call; a move to
        // the same place would produce no event and the loops below would never end.
        x = x == 256 ? 260 : 256;
        window.moveTo(x, 256);
    };
    while (viewer.updateCount < 96) {
        step();
    }
    EXPECT_NEAR(length(viewer.orientation), 1.5, 1e-4) << "renormalised before step 97";
    step();
    EXPECT_EQ(viewer.updateCount, 97);
    EXPECT_NEAR(length(viewer.orientation), 1.0, 1e-6);

    // Stretched again because the rescale at step 97 brought the length back to 1; without this a
    // missing rescale at step 194 would go unnoticed.
    viewer.orientation = scale(1.5f, viewer.orientation);
    while (viewer.updateCount < 193) {
        step();
    }
    EXPECT_NEAR(length(viewer.orientation), 1.5, 1e-4) << "renormalised before step 194";
    step();
    EXPECT_EQ(viewer.updateCount, 194);
    EXPECT_NEAR(length(viewer.orientation), 1.0, 1e-6);
}

// One zoom drag along y and the scale it should leave, starting from 1. The factor is 1 plus the
// upward travel over the height of 512: 500 to -12 gives 1 + 512/512 = 2, and 100 to 356 gives 1 -
// 256/512 = 0.5. From 0 to 600 would give about -0.17, so the floor of 0.1 applies.
struct ZoomDrag {
    const char* name;
    int fromY;
    int toY;
    float expectedScale;
};

void PrintTo(const ZoomDrag& z, std::ostream* out) { *out << z.name; }

class ZoomDragTest : public Drag, public testing::WithParamInterface<ZoomDrag> {};

TEST_P(ZoomDragTest, ShiftDragScalesByTheShareOfTheHeightMoved) {
    const ZoomDrag& z = GetParam();
    window.pressAt(left, 256, z.fromY, true);
    EXPECT_EQ(viewer.zoomMode, 1);
    window.moveTo(256, z.toY);
    EXPECT_FLOAT_EQ(viewer.zoomScale, z.expectedScale);
    // Zooming must not also count as a rotation step.
    EXPECT_EQ(viewer.updateCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoomDragTest,
                         testing::Values(ZoomDrag{"UpByTheFullHeightDoubles", 500, -12, 2.0f},
                                         ZoomDrag{"DownByHalfTheHeightHalves", 100, 356, 0.5f},
                                         ZoomDrag{"DownByMoreThanTheHeightIsFloored", 0, 600, 0.1f}),
                         [](const testing::TestParamInfo<ZoomDrag>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Drag, ShiftAtThePressZoomsForTheWholeDrag) {
    window.pressAt(left, 256, 300, true);  // Shift is let go right after the press
    // Both moves rise 128 pixels, a quarter of the height, so each multiplies the scale by 1.25
    // and the total is 1.5625, not 1.5. The sideways part of the second move has no effect.
    window.moveTo(256, 172);
    window.moveTo(300, 44);
    EXPECT_FLOAT_EQ(viewer.zoomScale, 1.25f * 1.25f);
    EXPECT_EQ(viewer.updateCount, 0);
}

TEST_F(Drag, ShiftPressedDuringADragDoesNotMakeItZoom) {
    window.pressAt(left, 256, 300);
    window.moveTo(256, 250);
    window.pressKey(XK_Shift_L);
    window.moveTo(256, 200);
    window.releaseKey(XK_Shift_L);
    // Both moves count as rotation, the second one with Shift down, because the mode is settled at
    // the press.
    EXPECT_EQ(viewer.updateCount, 2);
    EXPECT_EQ(viewer.zoomScale, 1.0f);
    EXPECT_EQ(viewer.zoomMode, 0);
}

TEST_F(Drag, ReleaseChangesNothing) {
    window.pressAt(left, 200, 200, true);
    window.moveTo(230, 260);
    // A copy taken while the button is still down. The drag is a zoom, so the comparison also
    // requires the release to leave zoomMode as it was.
    const ViewerState before = viewer;
    window.release(left);
    EXPECT_TRUE(sameState(viewer, before));
}

TEST_F(Drag, MiddleButtonRotatesFromTheLastStoredAnchor) {
    window.pressAt(left, 200, 200);
    window.moveTo(220, 210);
    window.release(left);
    const Quaternion afterLeft = viewer.orientation;

    window.pressAt(middle, 300, 300);
    EXPECT_EQ(viewer.lastX, 220) << "the middle press is ignored";
    // Motion with the middle button held still rotates, but from (220, 210), where the left drag
    // ended, and not from the press at (300, 300).
    window.moveTo(310, 300);
    window.release(middle);
    EXPECT_EQ(viewer.updateCount, 2);
    const reference::Quat expected = reference::hamilton(
        reference::of(afterLeft), reference::trackballStep((2.0 * 220 - 512) / 512, (512 - 2.0 * 210) / 512,
                                                           (2.0 * 310 - 512) / 512, (512 - 2.0 * 300) / 512));
    reference::expectNear(viewer.orientation, expected, 1e-6);
}

TEST_F(Drag, RightButtonNeverReachesTheHandlers) {
    const ViewerState before = viewer;
    window.pressAt(right, 200, 200);
    window.moveTo(260, 240);
    window.release(right);
    // Compared before the click that closes the menu, since that left press may itself change the
    // stored anchor.
    EXPECT_TRUE(sameState(viewer, before));
    // A click beside the open menu closes it.
    window.pressAt(left, 500, 20);
    window.release(left);
}

TEST_F(Drag, TenThousandStepsKeepTheOrientationAUnitQuaternion) {
    window.pressAt(left, 256, 256);
    Points batch;
    std::pair<int, int> last{256, 256};
    int moves = 0;
    for (int i = 1; i <= 10000; ++i) {
        // Long and short steps, in and out of the window.
        const std::pair<int, int> next{256 + static_cast<int>(300 * std::sin(i * 0.37)),
                                       256 + static_cast<int>(280 * std::cos(i * 0.23))};
        // The path is truncated to whole pixels, so neighbouring points can coincide; counting
        // those would make the expected updateCount too high.
        moves += next != last ? 1 : 0;  // the server reports only real moves
        last = next;
        batch.push_back(next);
        if (batch.size() == 500) {
            window.sweep(batch);
            batch.clear();
        }
    }
    // Sends what is left of a partial batch; with 10000 points in batches of 500 that is an empty
    // one.
    window.sweep(batch);
    EXPECT_EQ(viewer.updateCount, moves);
    // Guards the path itself: at most 100 of the points may repeat, so the run stays close to its
    // full length.
    EXPECT_GE(moves, 9900);
    EXPECT_TRUE(std::isfinite(viewer.orientation.w) && std::isfinite(viewer.orientation.x) &&
                std::isfinite(viewer.orientation.y) && std::isfinite(viewer.orientation.z));
    EXPECT_NEAR(length(viewer.orientation), 1.0, 1e-5);
}

}  // namespace
