// Probing a region's colour.
#include "support/probe.h"

#include <cstdlib>

// Averages the colour around the point with meanAround and compares red, green and blue
// separately, so with a tolerance of 5 each may be off by 5; a difference equal to the tolerance
// passes.
testing::AssertionResult probeColour(const Image& image, int x, int y, Rgb expected, int tolerance,
                                     int radius) {
    const Rgb seen = meanAround(image, x, y, radius);
    if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
        std::abs(seen.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "at (" << x << ", " << y << ") saw " << seen << ", expected "
                                       << expected << " within " << tolerance;
}
