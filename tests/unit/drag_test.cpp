// The arithmetic of one press or motion event, without a window.
#include "app/drag.h"
#include "math/trackball.h"
#include "support/reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Checks the arithmetic by passing a ViewerState from call to call: started() gives one with the
// identity orientation, dragFrom() presses the left button on it, and applyMotion() returns the
// state after the pointer moves. Tests overwrite the fields they care about between the press and
// the motion. Shift at the press selects zooming, where the vertical move becomes a factor on the
// scale; otherwise the move becomes a quaternion step, checked against the double-precision model
// in reference.
ViewerState started() {
    ViewerState state;
    setIdentity(state.orientation);
    return state;
}

ViewerState dragFrom(int x, int y, bool shift) {
    return applyMouse(started(), {MouseButton::left, ButtonAction::press, x, y, shift});
}

struct ZoomCase {
    const char* name;
    int height;
    int fromY;
    int toY;
    float expectedScale;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class ZoomStep : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomStep, ScalesByTheShareOfTheWindowHeightMoved) {
    const ZoomCase& c = GetParam();
    ViewerState state = dragFrom(100, c.fromY, true);
    // Set after the press, so the move is divided by the height the state holds when the motion
    // arrives.
    state.windowHeight = c.height;
    state = applyMotion(state, 100, c.toY);
    EXPECT_FLOAT_EQ(state.zoomScale, c.expectedScale);
    EXPECT_EQ(state.lastY, c.toY);
    EXPECT_EQ(state.updateCount, 0) << "zoom steps are not rotation steps";
}

// The factor is 1 minus the downward move over the height, and at least 0.1: 500 to -12 at height
// 512 gives 1 + 512/512 = 2, while 0 to 1536 would give 1 - 3 = -2 and stops at 0.1. The scale
// starts at 1, so the factor is also the expected scale.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomStep,
    testing::Values(ZoomCase{"UpByTheFullHeightDoubles", 512, 500, -12, 2.0f},
                    ZoomCase{"DownByHalfTheHeightHalves", 512, 100, 356, 0.5f},
                    ZoomCase{"NoVerticalMoveKeepsTheScale", 512, 300, 300, 1.0f},
                    ZoomCase{"FactorOfExactlyTheFloorIsKept", 100, 0, 90, 0.1f},
                    ZoomCase{"DownByOneHeightIsFlooredNotZero", 512, 0, 512, 0.1f},
                    ZoomCase{"DownByThreeHeightsIsFlooredNotMirrored", 512, 0, 1536, 0.1f},
                    ZoomCase{"ZeroHeightCountsAsOne", 0, 10, 9, 2.0f}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST(ZoomStep, ShrunkAsFarAsCanBeComesBack) {
    ViewerState state = dragFrom(0, 0, true);
    for (int i = 0; i < 100; ++i) {
        // Ten heights down would be a factor of 1 - 10 = -9, floored to 0.1. A hundred of those
        // multiply to 1e-100, which a float rounds to zero, and no later step could bring zero
        // back up.
        state = applyMotion(state, 0, state.lastY + 10 * state.windowHeight);
    }
    EXPECT_GT(state.zoomScale, 0.0f);
    const float smallest = state.zoomScale;
    state = applyMotion(state, 0, state.lastY - state.windowHeight);
    EXPECT_FLOAT_EQ(state.zoomScale, 2.0f * smallest);
}

TEST(ZoomStep, GrownAsFarAsCanBeStaysFinite) {
    ViewerState state = dragFrom(0, 0, true);
    for (int i = 0; i < 100; ++i) {
        // On a 512 window each step multiplies by 1 + 30000/512, about 59.6, which unbounded would
        // pass the largest float at the 22nd step. Infinity would also survive the halving below.
        state = applyMotion(state, 0, state.lastY - 30000);
    }
    EXPECT_TRUE(std::isfinite(state.zoomScale));
    state = applyMotion(state, 0, state.lastY + state.windowHeight / 2);
    EXPECT_LT(state.zoomScale, std::numeric_limits<float>::max());
}

TEST(RotateStep, ComposesTheTrackballStepInFront) {
    ViewerState state = dragFrom(256, 256, false);
    state.orientation = {0.8f, 0.0f, 0.6f, 0.0f};
    state = applyMotion(state, 300, 230);
    // From the centre to (44, 26) pixels right and up of it, on a 512 window.
    const reference::Quat step = reference::trackballStep(0.0, 0.0, 88.0 / 512, 52.0 / 512);
    // The old orientation is the left factor and the step the right one. The upward part of the
    // move gives the step an x component, so it does not commute with this turn about y and a
    // swapped order fails.
    const reference::Quat expected = reference::hamilton({0.8, {0.0, 0.6, 0.0}}, step);
    EXPECT_NEAR(state.increment.w, step.w, 1e-6);
    reference::expectNear(state.orientation, expected, 1e-6);
    EXPECT_EQ(state.lastX, 300);
    EXPECT_EQ(state.lastY, 230);
    EXPECT_EQ(state.updateCount, 1);
}

TEST(RotateStep, AtTheAnchorKeepsTheOrientationButCounts) {
    ViewerState state = dragFrom(120, 340, false);
    state.orientation = {0.8f, 0.0f, 0.6f, 0.0f};
    // No move makes the step the identity, so the components can be compared exactly; the step
    // still counts towards the next rescale.
    state = applyMotion(state, 120, 340);
    EXPECT_EQ(state.orientation.w, 0.8f);
    EXPECT_EQ(state.orientation.y, 0.6f);
    EXPECT_EQ(state.updateCount, 1);
}

struct RenormaliseCase {
    int countBefore;
    double lengthAfter;  // cppcheck-suppress unusedStructMember
};

void PrintTo(const RenormaliseCase& c, std::ostream* out) { *out << "after step " << c.countBefore + 1; }

class Renormalise : public testing::TestWithParam<RenormaliseCase> {};

TEST_P(Renormalise, HappensExactlyOnMultiplesOf97) {
    ViewerState state = dragFrom(10, 10, false);
    state.orientation = {2.0f, 0.0f, 0.0f, 0.0f};  // far from unit, to make the rescale plain
    state.updateCount = GetParam().countBefore;
    // The pointer stays on the anchor, so only the rescale can change the length from 2.
    state = applyMotion(state, 10, 10);
    EXPECT_DOUBLE_EQ(length(state.orientation), GetParam().lengthAfter) << "after step " << state.updateCount;
}

// countBefore is one less than the step under test: 96 makes this step 97 and 193 makes it 194 = 2
// * 97. The neighbouring counts catch a rescale that comes one step early or late.
INSTANTIATE_TEST_SUITE_P(Table, Renormalise,
                         testing::Values(RenormaliseCase{0, 2.0}, RenormaliseCase{95, 2.0},
                                         RenormaliseCase{96, 1.0}, RenormaliseCase{97, 2.0},
                                         RenormaliseCase{192, 2.0}, RenormaliseCase{193, 1.0}),
                         [](const testing::TestParamInfo<RenormaliseCase>& info) {
                             return "Step" + std::to_string(info.param.countBefore + 1);
                         });

TEST(RotateStep, ZeroSizedWindowNeverPoisonsTheOrientation) {
    for (const auto& [width, height] : {std::pair{0, 512}, std::pair{512, 0}, std::pair{0, 0}}) {
        ViewerState state = dragFrom(3, 4, false);
        state.windowWidth = width;
        state.windowHeight = height;
        // A division by a zero width or height would give infinity or NaN, and a NaN would carry
        // through every later product.
        state = applyMotion(state, 7, -2);
        EXPECT_TRUE(std::isfinite(state.orientation.w) && std::isfinite(state.orientation.x) &&
                    std::isfinite(state.orientation.y) && std::isfinite(state.orientation.z))
            << width << " by " << height;
        EXPECT_NEAR(length(state.orientation), 1.0, 1e-6);
    }
}

TEST(Press, LeftDownAnchorsAndFixesTheMode) {
    const ViewerState plain = dragFrom(17, 29, false);
    EXPECT_EQ(plain.lastX, 17);
    EXPECT_EQ(plain.lastY, 29);
    EXPECT_EQ(plain.zoomMode, 0);
    EXPECT_EQ(dragFrom(17, 29, true).zoomMode, 1);
}

struct OtherButtonEvent {
    const char* name;
    MouseButton button;
    ButtonAction action;
};

constexpr std::array<OtherButtonEvent, 6> otherButtonEvents{{
    {"left release", MouseButton::left, ButtonAction::release},
    {"middle press", MouseButton::middle, ButtonAction::press},
    {"middle release", MouseButton::middle, ButtonAction::release},
    {"right press", MouseButton::right, ButtonAction::press},
    {"wheel step", MouseButton::wheel, ButtonAction::press},
    {"side button press", MouseButton::other, ButtonAction::press},
}};

TEST(Press, ReleasesAndOtherButtonsChangeNothing) {
    const ViewerState before = dragFrom(17, 29, true);
    for (const OtherButtonEvent& event : otherButtonEvents) {
        // Position and shift all differ from the press at (17, 29) with shift, so a write to the
        // anchor or the mode shows.
        const ViewerState after = applyMouse(before, {event.button, event.action, 200, 300, false});
        EXPECT_EQ(after.lastX, 17) << event.name;
        EXPECT_EQ(after.lastY, 29) << event.name;
        EXPECT_EQ(after.zoomMode, 1) << event.name;
    }
}

}  // namespace
