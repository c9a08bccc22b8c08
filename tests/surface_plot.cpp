// surface_plot > plot.svg: the height of the trackball surface over the
// distance from the window centre, sampled from projectToSphere itself, with
// the whole sphere and the whole sheet drawn faintly for comparison.
#include "math/trackball.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Writes an SVG chart to standard output, in drawing order: background, axes and ticks, the two
// faint comparison curves, the real surface over them, then the join and the labels. px and py
// turn distances and heights into picture coordinates, and everything placed by value goes through
// them. The constants here fix the ranges and the frame, so changing a range moves curves, ticks
// and labels together.
constexpr double maxDistance = 2.5;
constexpr double maxHeight = 1.25;
constexpr double width = 640.0;
constexpr double height = 360.0;
constexpr double margin = 50.0;

// Distance 0 lands on the left margin at 50 and 2.5 on the right one at 590.
double px(double d) { return margin + d / maxDistance * (width - 2 * margin); }
// Subtracted from the bottom because SVG's y grows downwards: height 0 is at 310 and 1.25 at 50.
double py(double z) { return height - margin - z / maxHeight * (height - 2 * margin); }

void curve(const std::function<double(double)>& f, double from, double to, const char* style) {
    std::printf("<polyline fill='none' %s points='", style);
    constexpr int samples = 500;
    // Both ends are included, so 501 points are written; f must be defined at `from` and `to`.
    for (int i = 0; i <= samples; ++i) {
        const double d = from + (to - from) * i / samples;
        std::printf("%.2f,%.2f ", px(d), py(f(d)));
    }
    std::printf("'/>\n");
}

void label(double x, double y, const char* anchor, const char* text) {
    std::printf("<text x='%.1f' y='%.1f' text-anchor='%s'>%s</text>\n", x, y, anchor, text);
}

}  // namespace

int main() {
    std::printf(
        "<svg xmlns='http://www.w3.org/2000/svg' width='%.0f' height='%.0f' "
        "font-family='sans-serif' font-size='13'>\n",
        width, height);
    std::printf("<rect width='100%%' height='100%%' fill='white'/>\n");
    // Axes, with ticks every 0.5.
    std::printf(
        "<g stroke='black'><line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f'/>"
        "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f'/></g>\n",
        px(0), py(0), px(maxDistance), py(0), px(0), py(0), px(0), py(maxHeight));
    // Five steps of 0.5 reach maxDistance exactly; the count has to follow if that range changes.
    for (int tick = 0; tick <= 5; ++tick) {
        const double t = 0.5 * tick;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", t);
        label(px(t), py(0) + 18, "middle", text);
    }
    // Stops at 1.0, since the next tick, 1.5, would lie above maxHeight.
    for (int tick = 0; tick <= 2; ++tick) {
        const double t = 0.5 * tick;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", t);
        label(px(0) - 8, py(t) + 4, "end", text);
    }
    label(px(maxDistance / 2), height - 10, "middle",
          "distance d from the centre (window edge at 1, corner at 1.41)");
    label(px(0) + 6, margin - 14, "start", "height z of the surface");

    // The sphere and the sheet, each carried on past the join, faintly.
    curve([](double d) { return std::sqrt(std::max(0.0, sphereRadius2 - d * d)); }, 0.0,
          std::sqrt(sphereRadius2), "stroke='#9ab' stroke-dasharray='5,4'");
    // Starts where the sheet reaches the top of the plot; from 0 it would divide by zero and run
    // out of the picture.
    curve([](double d) { return sheetConstant / d; }, sheetConstant / maxHeight, maxDistance,
          "stroke='#9ab' stroke-dasharray='5,4'");
    // The surface as the program lifts points onto it.
    curve([](double d) { return projectToSphere(static_cast<float>(d), 0.0f); }, 0.0, maxDistance,
          "stroke='#1144cc' stroke-width='2.5'");

    std::printf("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#888' stroke-dasharray='2,3'/>\n",
                px(sphereEdge), py(0), px(sphereEdge), py(maxHeight));
    // sphereEdge serves as both coordinates because the join lies where z equals d: sqrt(1.28 -
    // 0.64) and 0.64 / 0.8 are both 0.8.
    std::printf("<circle cx='%.1f' cy='%.1f' r='4' fill='#1144cc'/>\n", px(sphereEdge), py(sphereEdge));
    // The numbers in these labels are plain text and do not follow the constants from the header.
    label(px(sphereEdge) + 8, py(sphereEdge) - 8, "start", "the two meet at d = 0.8, z = 0.8");
    label(px(1.0), py(1.05), "start", "sphere z = sqrt(1.28 - d^2)");
    label(px(1.7), py(sheetConstant / 1.7) - 10, "start", "sheet z = 0.64 / d");
    std::printf("</svg>\n");
    return 0;
}
