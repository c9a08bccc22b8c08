// The fixed scene: three faces of a unit cube centred on the origin (an open
// box) and a regular icosahedron of circumradius 0.5 inside it, with the
// colours that light and paint them.
#pragma once

#include <array>

using Vertex = std::array<float, 3>;
using Colour = std::array<float, 4>;  // red, green, blue, alpha

constexpr Colour white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Colour black{0.0f, 0.0f, 0.0f, 1.0f};

constexpr std::array<Vertex, 8> boxVertices{{
    {-0.5f, -0.5f, -0.5f},
    {0.5f, -0.5f, -0.5f},
    {0.5f, 0.5f, -0.5f},
    {-0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f},
    {-0.5f, 0.5f, 0.5f},
}};

// The faces z = -0.5, y = -0.5 and x = -0.5: all three meet at corner 0, so
// the icosahedron shows through the open sides.
constexpr std::array<std::array<int, 4>, 3> boxFaces{{
    {0, 1, 2, 3},
    {0, 1, 5, 4},
    {3, 0, 4, 7},
}};

// 1 / (2 sqrt(1 + phi^2)) and phi / (2 sqrt(1 + phi^2)), phi the golden ratio:
// every vertex lies 0.5 from the origin.
constexpr float icosahedronA = 0.26286554f;
constexpr float icosahedronB = 0.42532539f;

constexpr std::array<Vertex, 12> icosahedronVertices{{
    {-icosahedronA, 0.0f, icosahedronB},
    {icosahedronA, 0.0f, icosahedronB},
    {-icosahedronA, 0.0f, -icosahedronB},
    {icosahedronA, 0.0f, -icosahedronB},
    {0.0f, icosahedronB, icosahedronA},
    {0.0f, icosahedronB, -icosahedronA},
    {0.0f, -icosahedronB, icosahedronA},
    {0.0f, -icosahedronB, -icosahedronA},
    {icosahedronB, icosahedronA, 0.0f},
    {-icosahedronB, icosahedronA, 0.0f},
    {icosahedronB, -icosahedronA, 0.0f},
    {-icosahedronB, -icosahedronA, 0.0f},
}};

// clang-format off
constexpr std::array<std::array<int, 3>, 20> icosahedronFaces{{
    {0, 4, 1}, {0, 9, 4}, {9, 5, 4}, {4, 5, 8}, {4, 8, 1},
    {8, 10, 1}, {8, 3, 10}, {5, 3, 8}, {5, 2, 3}, {2, 7, 3},
    {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6},
    {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5}, {7, 2, 11},
}};
// clang-format on
