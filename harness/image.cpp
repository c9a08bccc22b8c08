// Measuring images read back from a window.
#include "harness/image.h"

#include "harness/png.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Pixels beyond the edge are left out of both sum and count: around the corner (0, 0) with radius
// 2, the mean is over 9 pixels, not 25. Each channel is rounded down.
Rgb meanAround(const Image& image, int x, int y, int radius) {
    int r = 0;
    int g = 0;
    int b = 0;
    int n = 0;
    for (int j = y - radius; j <= y + radius; ++j) {
        for (int i = x - radius; i <= x + radius; ++i) {
            if (i < 0 || j < 0 || i >= image.width || j >= image.height) {
                continue;
            }
            const Rgb c = image.at(i, j);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    // A square wholly outside the image gives black instead of a division by zero.
    if (n == 0) {
        return {};
    }
    return {r / n, g / n, b / n};
}

std::string saveForInspection(const Image& image, const std::string& name) {
    // Never the working folder, which may be the source tree.
    const char* folder = std::getenv("TEST_OUTPUT_DIR");
    const std::string path =
        (folder != nullptr ? std::string(folder) : std::filesystem::temp_directory_path().string()) + "/" +
        name + ".png";
    // A failed write is reported in the returned text, which callers can put straight into a
    // message, as waitForWindow does.
    return writePng(path, image) ? path : std::string("(not saved)");
}
