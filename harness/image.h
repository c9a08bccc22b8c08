// An RGB image read back from a window, and what can be measured in it:
// the mean colour of a region, and the pixels of a colour class.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::ostream& operator<<(std::ostream& out, Rgb c);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row from the top

    [[nodiscard]] Rgb at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool operator==(const Image& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

// The mean colour of the square of side 2*radius+1 centred on (x, y).
Rgb meanAround(const Image& image, int x, int y, int radius = 2);

// Pixels whose colour satisfies the predicate, and the box around them.
struct PixelRegion {
    int count = 0;
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
    double centreX = 0.0;
    double centreY = 0.0;
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] int height() const { return bottom - top + 1; }
};

template <typename Predicate>
PixelRegion regionOf(const Image& image, Predicate wanted) {
    PixelRegion region;
    region.left = image.width;
    region.top = image.height;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!wanted(image.at(x, y))) {
                continue;
            }
            ++region.count;
            sumX += x;
            sumY += y;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.top = std::min(region.top, y);
            region.bottom = std::max(region.bottom, y);
        }
    }
    if (region.count > 0) {
        region.centreX = sumX / region.count;
        region.centreY = sumY / region.count;
    }
    return region;
}

// Colour classes of this scene: the icosahedron is grey to white, the box blue.
inline bool isWhitish(Rgb c) { return c.r > 60 && c.r == c.g && c.g == c.b; }
inline bool isBlue(Rgb c) { return c.b > 20 && c.r < 8 && c.g < 8; }
inline bool isBlack(Rgb c) { return c.r < 4 && c.g < 4 && c.b < 4; }
// Anything drawn at all, on the black of an empty window.
inline bool showsAnything(const Image& image) {
    return regionOf(image, [](Rgb c) { return !isBlack(c); }).count > 0;
}

// Keeps the image as a PNG under TEST_OUTPUT_DIR, or else the temporary
// folder, never the working one; returns the path.
std::string saveForInspection(const Image& image, const std::string& name);
