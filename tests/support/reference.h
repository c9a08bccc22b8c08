// An independent model of the rotation math in double precision, written from
// the geometry (Hamilton products, cross products, the lifted sphere) rather
// than from the program's component formulas, to check the program against;
// and, at the end, the few bridges that compare the two.
#pragma once

#include "math/quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace reference {

using Vec3 = std::array<double, 3>;

struct Quat {
    double w = 1.0;
    Vec3 v{0.0, 0.0, 0.0};
};

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The textbook product a (x) b: (sa sb - va.vb, sa vb + sb va + va x vb).
inline Quat hamilton(const Quat& a, const Quat& b) {
    const Vec3 c = cross(a.v, b.v);
    return {a.w * b.w - dot(a.v, b.v),
            {a.w * b.v[0] + b.w * a.v[0] + c[0], a.w * b.v[1] + b.w * a.v[1] + c[1],
             a.w * b.v[2] + b.w * a.v[2] + c[2]}};
}

inline Quat conjugate(const Quat& q) { return {q.w, {-q.v[0], -q.v[1], -q.v[2]}}; }

// q v q*, the textbook rotation of v by the unit quaternion q.
inline Vec3 rotate(const Quat& q, const Vec3& v) { return hamilton(hamilton(q, {0.0, v}), conjugate(q)).v; }

inline Quat axisAngle(const Vec3& axis, double angle) {
    const double n = std::sqrt(dot(axis, axis));
    const double s = std::sin(angle / 2.0) / n;
    return {std::cos(angle / 2.0), {axis[0] * s, axis[1] * s, axis[2] * s}};
}

// Height of the trackball surface: a sphere of radius sqrt(1.28) out to a
// distance of 0.8 from the centre, then the sheet z = 0.64 / d.
inline double surfaceHeight(double x, double y) {
    const double d = std::hypot(x, y);
    return d < 0.8 ? std::sqrt(1.28 - d * d) : 0.64 / d;
}

// The rotation of one trackball step, as the program composes it: the
// Hamilton quaternion about p2 x p1 whose sine of half the angle is the
// distance of the lifted points in sphere radii, at most 1.
inline Quat trackballStep(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) {
        return {};
    }
    const Vec3 p1{x1, y1, surfaceHeight(x1, y1)};
    const Vec3 p2{x2, y2, surfaceHeight(x2, y2)};
    const Vec3 axis = cross(p2, p1);
    const Vec3 gap{p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
    const double t = std::min(std::sqrt(dot(gap, gap)) / std::sqrt(1.28), 1.0);
    return axisAngle(axis, 2.0 * std::asin(t));
}

// Bridges to the program's own types, for comparing the two.

inline Quat of(Quaternion q) { return {q.w, {q.x, q.y, q.z}}; }

inline Quaternion rounded(const Quat& q) {
    return {static_cast<float>(q.w), static_cast<float>(q.v[0]), static_cast<float>(q.v[1]),
            static_cast<float>(q.v[2])};
}

// What OpenGL does with m to a direction v: it reads element k at row k % 4,
// column k / 4, and multiplies column vectors.
inline Vec3 appliedByOpenGL(const Matrix4& m, const Vec3& v) {
    Vec3 out{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            out[row] += m.elements[column * 4 + row] * v[column];
        }
    }
    return out;
}

inline void expectNear(Quaternion actual, const Quat& expected, double tolerance) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.v[0], tolerance);
    EXPECT_NEAR(actual.y, expected.v[1], tolerance);
    EXPECT_NEAR(actual.z, expected.v[2], tolerance);
}

}  // namespace reference
