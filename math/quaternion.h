// Quaternion: the value type that holds every rotation of the viewer, its small
// algebra, and the conversion to the matrix that OpenGL multiplies onto the
// model-view matrix.
//
// The product and the matrix follow one sign convention on purpose:
// multiply(a, b) is the Hamilton product b*a, and toMatrix(q), read by OpenGL,
// rotates by q's conjugate. Together they make toMatrix(multiply(d, q)) equal
// toMatrix(d) * toMatrix(q), so an increment composed in front of the
// orientation acts in view space. The trackball depends on exactly this pair.
#pragma once

#include "matrix4.h"

#include <cmath>

struct Quaternion {
    float w = 0.0f;  // scalar part
    float x = 0.0f;  // vector part
    float y = 0.0f;
    float z = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
};

constexpr Quaternion identityQuaternion{1.0f, 0.0f, 0.0f, 0.0f};

constexpr void setIdentity(Quaternion& q) { q = identityQuaternion; }

constexpr Quaternion add(Quaternion a, Quaternion b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

constexpr Quaternion subtract(Quaternion a, Quaternion b) {
    return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z};
}

// The Hamilton product b*a: the cross terms carry the opposite sign of a*b.
constexpr Quaternion multiply(Quaternion a, Quaternion b) {
    return {
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
        a.w * b.x + a.x * b.w - a.y * b.z + a.z * b.y,
        a.w * b.y + a.x * b.z + a.y * b.w - a.z * b.x,
        a.w * b.z - a.x * b.y + a.y * b.x + a.z * b.w,
    };
}

constexpr Quaternion scale(float s, Quaternion q) { return {s * q.w, s * q.x, s * q.y, s * q.z}; }

constexpr Quaternion divide(Quaternion q, float s) { return {q.w / s, q.x / s, q.y / s, q.z / s}; }

// Summed in double so that the renormalisation sees the drift that float hides.
constexpr double norm2(Quaternion q) {
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    return w * w + x * x + y * y + z * z;
}

inline double length(Quaternion q) { return std::sqrt(norm2(q)); }

// A rotation only for a unit quaternion: the diagonal uses the 1 - 2(...) form.
constexpr Matrix4 toMatrix(Quaternion q) {
    const float w = q.w;
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    // clang-format off
    return {{
        1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - z * w), 2.0f * (z * x + w * y), 0.0f,
        2.0f * (x * y + z * w), 1.0f - 2.0f * (z * z + x * x), 2.0f * (y * z - w * x), 0.0f,
        2.0f * (z * x - w * y), 2.0f * (y * z + x * w), 1.0f - 2.0f * (y * y + x * x), 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    }};
    // clang-format on
}
