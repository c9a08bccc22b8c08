// The virtual trackball: a sphere near the centre blending into a hyperbolic sheet.
#include "math/trackball.h"

#include <algorithm>
#include <cmath>

float projectToSphere(float x, float y) {
    const float s = x * x + y * y;
    const float d = std::sqrt(s);
    if (d < sphereEdge) {
        return static_cast<float>(std::sqrt(sphereRadius2 - s));
    }
    return static_cast<float>(sheetConstant / d);
}

// cos(asin 1) in double, as pi / 2 is not a double: not 0.
constexpr float cosOfAsinOne = 6.123234e-17f;

float cosOfAsin(float t) {
    // sqrt(1 - t * t) in double rounds to the same float as cos(asin t) for
    // every float in [0, 1] but 1, and needs no cosine, whose general argument
    // reduction is most of the web page's maths.
    if (t == 1.0f) {
        return cosOfAsinOne;
    }
    const auto u = static_cast<double>(t);
    return static_cast<float>(std::sqrt(1.0 - u * u));
}

Quaternion trackball(float p1x, float p1y, float p2x, float p2y) {
    if (p1x == p2x && p1y == p2y) {
        return identityQuaternion;
    }
    const Quaternion p1{0.0f, p1x, p1y, projectToSphere(p1x, p1y)};
    const Quaternion p2{0.0f, p2x, p2y, projectToSphere(p2x, p2y)};

    // With this product the vector part is p2 x p1.
    Quaternion axis = multiply(p1, p2);
    axis.w = 0.0f;
    // Lifted points that are parallel to float precision have no axis to turn
    // about; dividing by its zero length would poison the orientation for good.
    const auto axisLength = static_cast<float>(length(axis));
    if (!(axisLength > 0.0f) || !std::isfinite(axisLength)) {
        return identityQuaternion;
    }
    axis = divide(axis, axisLength);

    const float t = std::min(static_cast<float>(length(subtract(p1, p2)) * inverseSphereRadius), 1.0f);
    return {cosOfAsin(t), t * axis.x, t * axis.y, t * axis.z};
}
