// The scene's tables describe the solids they claim to.
#include "scene/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Checks the icosahedron and box tables by measurement, without drawing anything. Distances
// between vertices prove the size and the equal edges, and counting how often faces share an edge
// proves that the surface closes. The box is checked by the plane each face lies in and by the
// corner its faces share.
double distance(const Vertex& a, const Vertex& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(Icosahedron, VerticesLieHalfAUnitFromTheCentre) {
    for (const Vertex& v : icosahedronVertices) {
        EXPECT_NEAR(distance(v, {0.0f, 0.0f, 0.0f}), 0.5, 1e-7);
    }
}

TEST(Icosahedron, FacesAreEqualTrianglesClosingTheSurface) {
    const double edge = 2.0 * icosahedronA;
    std::map<std::pair<int, int>, int> edgeUse;
    for (const auto& face : icosahedronFaces) {
        for (std::size_t i = 0; i < 3; ++i) {
            const int a = face[i];
            const int b = face[(i + 1) % 3];
            EXPECT_NEAR(distance(icosahedronVertices[static_cast<std::size_t>(a)],
                                 icosahedronVertices[static_cast<std::size_t>(b)]),
                        edge, 1e-6)
                << "edge " << a << "-" << b;
            // The smaller index goes first, so that 2-5 and 5-2, as two neighbouring faces may run
            // it, count as one edge.
            ++edgeUse[{std::min(a, b), std::max(a, b)}];
        }
    }
    // Twenty triangles have 60 sides, and each edge joins two of them, which leaves 30.
    EXPECT_EQ(edgeUse.size(), 30U);
    for (const auto& [edgeKey, uses] : edgeUse) {
        EXPECT_EQ(uses, 2) << "edge " << edgeKey.first << "-" << edgeKey.second;
    }
}

TEST(OpenBox, FacesAreTheThreeSidesMeetingAtCornerZero) {
    // Face k lies in the plane where coordinate 2 - k is -0.5.
    for (std::size_t k = 0; k < boxFaces.size(); ++k) {
        bool hasCornerZero = false;
        for (const int index : boxFaces[k]) {
            // Face 0 is tested on z, face 1 on y and face 2 on x. Exact comparison works because
            // -0.5 has an exact float value.
            EXPECT_EQ(boxVertices[static_cast<std::size_t>(index)][2 - k], -0.5f) << "face " << k;
            hasCornerZero = hasCornerZero || index == 0;
        }
        EXPECT_TRUE(hasCornerZero) << "face " << k;
    }
}

}  // namespace
