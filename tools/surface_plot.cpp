// surface_plot > samples.dat: the height of the trackball surface over the
// distance from the window centre, as projectToSphere itself lifts points,
// two columns for gnuplot.
#include "math/trackball.h"

#include <cstdio>

int main() {
    constexpr double maxDistance = 2.5;
    constexpr int samples = 500;
    for (int i = 0; i <= samples; ++i) {
        const double d = maxDistance * i / samples;
        std::printf("%.5f %.6f\n", d, static_cast<double>(projectToSphere(static_cast<float>(d), 0.0f)));
    }
    return 0;
}
