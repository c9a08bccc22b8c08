// Matrix4: a 4x4 float matrix stored column by column, the order glMultMatrixf reads.
#pragma once

#include <array>

struct Matrix4 {
    // Element k lies in row k % 4 and column k / 4.
    std::array<float, 16> elements{};

    [[nodiscard]] const float* data() const { return elements.data(); }
};
