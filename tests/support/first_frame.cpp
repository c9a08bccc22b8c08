// The probes of the first frame.
#include "support/first_frame.h"

#include "support/probe.h"

namespace {

constexpr Rgb unlit{0, 0, 0};
constexpr Rgb litBlue{0, 0, 90};  // the box where its normals face the light
constexpr Rgb brightWhite{255, 255, 255};
constexpr int tolerance = 20;

// Points of a 512 by 512 frame, in window pixels from the top left.
struct Probe {
    const char* what;
    int x;
    int y;
    Rgb colour;
};

constexpr Probe firstFrameProbes[] = {
    {"background, top left", 10, 10, unlit},
    {"background, bottom right", 500, 500, unlit},
    {"background above the open top", 256, 25, unlit},
    {"background right of the open side", 490, 256, unlit},
    {"left face near its front edge", 60, 256, litBlue},
    {"bottom face near its front edge", 256, 452, litBlue},
    // The back face is drawn, but its normals point away from the light.
    {"back face beside the icosahedron", 400, 110, unlit},
    {"icosahedron in the middle", 256, 256, brightWhite},
};

}  // namespace

testing::AssertionResult showsTheFirstFrame(const Image& frame, const std::string& name) {
    if (frame.width != 512 || frame.height != 512) {
        return testing::AssertionFailure() << "the frame is " << frame.width << " by " << frame.height;
    }
    testing::AssertionResult result = testing::AssertionSuccess();
    for (const Probe& p : firstFrameProbes) {
        const testing::AssertionResult probe = probeColour(frame, p.x, p.y, p.colour, tolerance);
        if (!probe) {
            if (result) {
                result = testing::AssertionFailure();
            }
            result << p.what << ": " << probe.message() << "\n";
        }
    }
    if (!result) {
        result << "picture kept as " << saveForInspection(frame, name);
    }
    return result;
}
