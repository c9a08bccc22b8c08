// The quaternion algebra and its sign conventions.
#include "math/quaternion.h"
#include "support/reference.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Pins down the order and signs of multiply, the layout of toMatrix and the two norms. Products
// are compared with a table and with the reference Hamilton product, matrices with hand-written
// ones and with vectors rotated by the reference code. product multiplies two matrices stored
// column by column, element (row, column) at column * 4 + row, so that the last matrix test can
// compare composing quaternions with composing matrices.
Matrix4 product(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) {
                sum += a.elements[k * 4 + row] * b.elements[column * 4 + k];
            }
            out.elements[column * 4 + row] = sum;
        }
    }
    return out;
}

// Both have length 1: four times 0.25, and 0.64 + 0.36. The matrix tests need that, as only unit
// quaternions stand for pure rotations.
const Quaternion someUnit{0.5f, 0.5f, -0.5f, 0.5f};
const Quaternion otherUnit{0.8f, 0.0f, 0.6f, 0.0f};

struct ProductCase {
    const char* name;
    Quaternion a;
    Quaternion b;
    Quaternion expected;
};

void PrintTo(const ProductCase& c, std::ostream* out) { *out << c.name; }

class Product : public testing::TestWithParam<ProductCase> {};

TEST_P(Product, FollowsTheReversedConvention) {
    const ProductCase& c = GetParam();
    const Quaternion r = multiply(c.a, c.b);
    // Exact comparison holds because the table uses only 0, 1 and 0.5 with either sign, whose
    // products and sums are exact in float.
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(Table, Product,
                         testing::Values(
                             // Where the Hamilton product i*j gives +k.
                             ProductCase{"i_j", {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, -1}},
                             ProductCase{"j_k", {0, 0, 1, 0}, {0, 0, 0, 1}, {0, -1, 0, 0}},
                             ProductCase{"k_i", {0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, -1, 0}},
                             ProductCase{"i_i", {0, 1, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}},
                             ProductCase{"identity_left", {1, 0, 0, 0}, someUnit, someUnit},
                             ProductCase{"identity_right", someUnit, {1, 0, 0, 0}, someUnit}),
                         [](const testing::TestParamInfo<ProductCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Product, IsTheHamiltonProductTakenTheOtherWayRound) {
    // Neither factor is a unit quaternion, so this checks the bare algebra, with no scaling to
    // hide behind.
    const Quaternion a{0.3f, -1.2f, 0.7f, 2.0f};
    const Quaternion b{-0.9f, 0.4f, 1.5f, -0.6f};
    const reference::Quat expected = reference::hamilton(reference::of(b), reference::of(a));
    reference::expectNear(multiply(a, b), expected, 1e-6);
}

TEST(Product, OfPureQuaternionsIsMinusDotAndReversedCross) {
    const Quaternion u{0.0f, 1.0f, 2.0f, 3.0f};
    // For the vector part, v x u is (0.5 * 3 - 4 * 2, 4 * 1 + 2 * 3, -2 * 2 - 0.5 * 1) = (-6.5,
    // 10, -4.5); u x v would have the opposite signs.
    const Quaternion v{0.0f, -2.0f, 0.5f, 4.0f};
    // w = -(u . v) = -(-2 + 1 + 12); vector = v x u.
    reference::expectNear(multiply(u, v), {-11.0, {-6.5, 10.0, -4.5}}, 1e-6);
}

TEST(ToMatrix, OfTheIdentityIsTheIdentityMatrix) {
    const Matrix4 m = toMatrix({1.0f, 0.0f, 0.0f, 0.0f});
    for (std::size_t k = 0; k < 16; ++k) {
        // The multiples of 5, namely 0, 5, 10 and 15, are the diagonal.
        EXPECT_EQ(m.elements[k], k % 5 == 0 ? 1.0f : 0.0f) << "element " << k;
    }
}

TEST(ToMatrix, OfTheHalfTurnAboutZ) {
    // A half turn has w = 0: x and y change sign and z stays. This matrix equals its transpose, so
    // it cannot show which way a rotation runs; the next test does that.
    const Matrix4 m = toMatrix({0.0f, 0.0f, 0.0f, 1.0f});
    // clang-format off
    constexpr std::array<float, 16> expected{
        -1.0f, 0.0f, 0.0f, 0.0f,
        0.0f, -1.0f, 0.0f, 0.0f,
        0.0f, 0.0f, 1.0f, 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
    // clang-format on
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(m.elements[k], expected[k]) << "element " << k;
    }
}

TEST(ToMatrix, ReadByOpenGLRotatesByTheConjugate) {
    for (const Quaternion q : {someUnit, otherUnit, Quaternion{0.0f, 0.6f, 0.0f, 0.8f}}) {
        // The conjugate of a unit quaternion is its inverse, so the matrix must turn vectors the
        // opposite way from q itself.
        const reference::Quat conjugate = reference::conjugate(reference::of(q));
        // The three axes pick out the matrix's columns one by one; the fourth vector checks that
        // they combine.
        for (const reference::Vec3 v : {reference::Vec3{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -2, 1}}) {
            const reference::Vec3 expected = reference::rotate(conjugate, v);
            const reference::Vec3 actual = reference::appliedByOpenGL(toMatrix(q), v);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(actual[i], expected[i], 1e-6) << "component " << i;
            }
        }
    }
}

TEST(ToMatrix, OfAProductIsTheIncrementAppliedAfterTheOrientation) {
    const Matrix4 composed = toMatrix(multiply(otherUnit, someUnit));
    // With column vectors the right-hand matrix acts first, so someUnit plays the orientation and
    // otherUnit the increment applied after it.
    const Matrix4 expected = product(toMatrix(otherUnit), toMatrix(someUnit));
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(composed.elements[k], expected.elements[k], 1e-6f) << "element " << k;
    }
}

TEST(Norm, Norm2AndLength) {
    // norm2 is the sum of squares without the root: 1 + 4 + 9 + 16 = 30. The next line uses 3, 4
    // and 5 so that the root is exact.
    EXPECT_EQ(norm2({1.0f, 2.0f, 3.0f, 4.0f}), 30.0);
    EXPECT_EQ(length({0.0f, 3.0f, 4.0f, 0.0f}), 5.0);
    EXPECT_EQ(length(identityQuaternion), 1.0);
}

}  // namespace
