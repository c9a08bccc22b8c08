// The trackball surface and the rotation of one pointer step.
#include "math/trackball.h"
#include "support/reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

namespace {

// Checks the trackball math at three levels: the height at which a window point is lifted, the
// helper cosOfAsin, and the quaternion trackball returns for one pointer step. Heights come from a
// table worked out by hand, and cosOfAsin is compared bit for bit with the double-precision
// library over the floats in [0, 1]. Whole steps are compared with an independent reference model
// and then tried at the extremes: no movement, points very far out, and NaN. The tests share no
// state, so they can run in any order.
struct HeightCase {
    float x;
    float y;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the case as
// raw bytes.
void PrintTo(const HeightCase& c, std::ostream* out) { *out << "(" << c.x << ", " << c.y << ")"; }

class SurfaceHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(SurfaceHeight, MatchesTheSphereThenTheSheet) {
    const HeightCase& c = GetParam();
    EXPECT_FLOAT_EQ(projectToSphere(c.x, c.y), c.expected) << "at (" << c.x << ", " << c.y << ")";
}

// Up to 0.8 from the centre the expected height is sqrt(1.28 - d * d), beyond it 0.64 / d. Both
// give 0.8 at the edge, and (3, 4) at distance 5 gives 0.64 / 5 = 0.128.
INSTANTIATE_TEST_SUITE_P(Table, SurfaceHeight,
                         testing::Values(HeightCase{0.0f, 0.0f, 1.1313709f},  // sqrt(1.28)
                                         HeightCase{0.8f, 0.0f, 0.8f},        // where the two meet
                                         HeightCase{0.0f, -0.8f, 0.8f},
                                         HeightCase{0.6f, 0.0f, 0.9591663f},  // sqrt(1.28 - 0.36)
                                         HeightCase{1.0f, 0.0f, 0.64f}, HeightCase{-1.0f, -1.0f, 0.45254834f},
                                         HeightCase{3.0f, 4.0f, 0.128f}));

TEST(SurfaceHeight, IsContinuousAcrossTheEdge) {
    // The largest float below 0.8, so the two calls fall on either side of the edge with the
    // smallest possible gap.
    const float inside = std::nextafter(0.8f, 0.0f);
    EXPECT_NEAR(projectToSphere(inside, 0.0f), projectToSphere(0.8f, 0.0f), 1e-6f);
}

TEST(SurfaceHeight, StaysPositiveFarOutside) {
    // At 1e18 the squares add up to 2e36, still below the largest float of about 3.4e38, and the
    // height is tiny but must not reach 0.
    for (const float r : {10.0f, 1e4f, 1e9f, 1e18f}) {
        EXPECT_GT(projectToSphere(r, -r), 0.0f) << "at distance " << r;
    }
}

class SameStartAndEnd : public testing::TestWithParam<std::pair<float, float>> {};

TEST_P(SameStartAndEnd, IsExactlyTheIdentity) {
    const auto [x, y] = GetParam();
    const Quaternion q = trackball(x, y, x, y);
    // Exact comparison on purpose: a still pointer must add no rotation at all, not even a
    // rounding error that repeated steps could build up.
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, SameStartAndEnd,
                         testing::Values(std::pair{0.0f, 0.0f}, std::pair{0.3f, -0.7f}, std::pair{0.8f, 0.0f},
                                         std::pair{-5.0f, 5.0f}));

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    // Copying the bytes is the defined way to see a float's bits; reading it through a cast
    // pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Every float natively; under an emulator or the sanitizers, which make
// each one hundreds of times slower, every 997th, 1 and NaN still among them.
std::uint32_t floatStride() {
    // Only the presence of a variable counts, so setting it to 0 or to nothing still selects the
    // long stride.
    const bool slowed =
        std::getenv("QUATVIEW_EMULATED") != nullptr || std::getenv("QUATVIEW_SANITIZE") != nullptr;
    return slowed ? 997 : 1;
}

TEST(CosOfAsin, IsTheFloatOfCosAsinInDoubleBitForBitForEveryFloatFromZeroToOne) {
    const std::uint32_t one = bitsOf(1.0f);
    const std::uint32_t stride = floatStride();
    std::uint32_t checked = 0;
    std::uint32_t differing = 0;
    auto check = [&](float t) {
        ++checked;
        const auto expected = static_cast<float>(std::cos(std::asin(static_cast<double>(t))));
        const float got = cosOfAsin(t);
        // Bits are compared because == would treat 0 and -0 as equal and NaN as different from
        // itself. The short circuit counts every mismatch but prints only the first five, so a
        // broken function does not flood the log.
        if (bitsOf(got) != bitsOf(expected) && ++differing <= 5) {
            ADD_FAILURE() << "t = " << t << " (bits 0x" << std::hex << bitsOf(t) << "): cos(asin t) is "
                          << expected << " (0x" << bitsOf(expected) << "), cosOfAsin gives " << got << " (0x"
                          << bitsOf(got) << ")";
        }
    };
    // The floats in [0, 1] are the bit patterns from 0 to that of 1, in order.
    for (std::uint32_t bits = 0; bits < one; bits += stride) {
        check(floatOf(bits));
    }
    // The loop stops short of 1, and a stride of 997 would step over it anyway, so the endpoint is
    // checked by itself.
    check(1.0f);
    check(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(differing, 0U) << "of " << checked << " floats: [0, 1] by a stride of " << stride
                             << ", and NaN";
    std::cout << "checked " << checked << " floats\n";
}

TEST(Trackball, ShortStepRightTurnsAboutMinusY) {
    const Quaternion q = trackball(0.0f, 0.0f, 0.1f, 0.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    // The vector part holds the sine of half the angle: asin(0.088) is about 5 degrees, so this
    // step turns by about 10.
    EXPECT_NEAR(q.y, -0.088f, 0.001f);
    EXPECT_LT(q.y, 0.0f);
    EXPECT_FLOAT_EQ(q.w, std::sqrt(1.0f - q.y * q.y));
}

TEST(Trackball, StepLongerThanTheSphereIsAHalfTurn) {
    const Quaternion q = trackball(-1.0f, 0.0f, 1.0f, 0.0f);
    // Near 0 rather than equal to it, since cos(asin(1)) in double precision is about 6e-17. With
    // w gone, the vector part alone must have unit length.
    EXPECT_LT(std::fabs(q.w), 1e-7f);
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), 1.0f, 1e-6f);
}

TEST(Trackball, AgreesWithTheGeometricModel) {
    const std::array<std::array<float, 4>, 7> steps{{
        {0.0f, 0.0f, 0.1f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.1f},
        {0.2f, -0.3f, 0.25f, -0.2f},
        {0.7f, 0.7f, 0.9f, 0.6f},
        {-1.5f, 2.0f, -1.4f, 2.2f},
        {0.79f, 0.0f, 0.81f, 0.0f},
        {-0.5f, 0.5f, 0.5f, -0.5f},
    }};
    for (const auto& s : steps) {
        const Quaternion q = trackball(s[0], s[1], s[2], s[3]);
        const reference::Quat r = reference::trackballStep(s[0], s[1], s[2], s[3]);
        const auto where = testing::Message()
                           << "step (" << s[0] << ", " << s[1] << ") to (" << s[2] << ", " << s[3] << ")";
        // Compared component by component, so the overall sign must agree too, although q and -q
        // stand for the same rotation.
        EXPECT_NEAR(q.w, r.w, 2e-6) << where;
        EXPECT_NEAR(q.x, r.v[0], 2e-6) << where;
        EXPECT_NEAR(q.y, r.v[1], 2e-6) << where;
        EXPECT_NEAR(q.z, r.v[2], 2e-6) << where;
    }
}

TEST(Trackball, EveryStepIsAUnitQuaternion) {
    // Starts and ends inside, on the edge of and far outside the window.
    const float coordinates[] = {-1000.0f, -7.5f, -1.0f, -0.8f, -0.31f, 0.0f,
                                 0.05f,    0.5f,  0.8f,  1.0f,  3.0f,   1e5f};
    // Twelve values in four places make 20736 steps, among them those that end where they start.
    // ASSERT stops at the first bad one.
    for (const float x1 : coordinates) {
        for (const float y1 : coordinates) {
            for (const float x2 : coordinates) {
                for (const float y2 : coordinates) {
                    const double n = length(trackball(x1, y1, x2, y2));
                    ASSERT_NEAR(n, 1.0, 1e-6)
                        << "step (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
                }
            }
        }
    }
}

TEST(Trackball, ParallelLiftedPointsGiveTheIdentity) {
    // Distinct points so far out that both lift to height 0 on the same ray:
    // there is no axis to turn about.
    const Quaternion q = trackball(1e20f, 1e20f, 2e20f, 2e20f);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(Trackball, NotANumberInGivesTheIdentityOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternion q = trackball(nan, 0.0f, 0.5f, 0.0f);
    // NaN compares unequal to everything, so this also fails if the NaN leaks into w.
    EXPECT_EQ(q.w, 1.0f);
}

}  // namespace
