// The virtual trackball: lifts pointer positions in normalised window
// coordinates (x right, y up, -1 to 1 across the window) onto a surface in
// front of the viewer and turns one pointer step into a unit rotation.
#pragma once

#include "quaternion.h"

// Points closer to the centre than this lie on the sphere, the rest on the sheet.
constexpr double sphereEdge = 0.8;
// Squared radius of the sphere: 0.8 * 0.8 * 2 in double.
constexpr double sphereRadius2 = sphereEdge * sphereEdge * 2.0;
// The hyperbolic sheet z * d = 0.8 * 0.8, which meets the sphere at d = 0.8.
constexpr double sheetConstant = sphereEdge * sphereEdge;
// 1 / sqrt(1.28): measures the distance of two lifted points in sphere radii.
constexpr double inverseSphereRadius = 0.8838834764831842;

// cos(asin t) in double, rounded to float, for t in [0, 1]: the scalar part
// of a step's rotation.
float cosOfAsin(float t);

// Height of the trackball surface above (x, y).
float projectToSphere(float x, float y);

// The rotation that carries the lifted start point towards the lifted end point.
Quaternion trackball(float p1x, float p1y, float p2x, float p2y);
