// A long session of dragging in the real window: the viewer's memory stays
// flat, its orientation stays a rotation, and it keeps drawing what its
// state says.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"
#include "support/first_frame.h"

#include "app/viewer.h"

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace {

// The viewer's memory: what of it is resident; under emulation, where the
// process's resident memory is also the emulator's and grows with every new
// piece of code it translates (the driver's generated shaders among them),
// the heap in use.
long memoryInUse() {
    if (std::getenv("QUATVIEW_EMULATED") != nullptr) {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<long>(heap.uordblks + heap.hblkhd);
    }
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Sends `count` motion events of a drag that wanders in and out of the window.
void drag(ViewerWindow& window, int count, int& step) {
    std::vector<std::pair<int, int>> batch;
    for (int i = 0; i < count; ++i, ++step) {
        // Neighbouring points always differ, so each one is a motion event.
        batch.emplace_back(256 + static_cast<int>(330 * std::sin(step * 0.013)) + (step % 2),
                           256 + static_cast<int>(300 * std::cos(step * 0.007)));
        if (batch.size() == 1000) {
            window.sweep(batch);
            batch.clear();
        }
    }
    window.sweep(batch);
}

TEST(Soak, HundredThousandMotionEventsLeaveMemoryFlatAndTheViewerDrawing) {
    ViewerWindow& window = ViewerWindow::open();
    window.pressAt(1, 256, 256);
    int step = 0;
    drag(window, 5000, step);  // buffers and caches reach their working size
    const int countBefore = viewer.updateCount;
    const long before = memoryInUse();

    drag(window, 100000, step);
    const long after = memoryInUse();
    EXPECT_EQ(viewer.updateCount - countBefore, 100000);
    // A leak grows it; the allocator handing memory back (as AddressSanitizer's
    // does, seen: 1.06 MiB less) is no fault.
    EXPECT_LE(after - before, 1L << 20) << "memory in use went from " << before << " to " << after;
    EXPECT_NEAR(length(viewer.orientation), 1.0, 1e-5);

    const Image last = window.picture();
    window.release(1);

    // It still draws the scene as its state says: turned upright again, it
    // shows the first frame, and turned back, the frame of the last event.
    const Quaternion turned = viewer.orientation;
    setIdentity(viewer.orientation);
    const Image upright = window.redraw();
    EXPECT_TRUE(showsTheFirstFrame(upright, "upright-after-soak"));
    EXPECT_TRUE(upright == window.firstFrame())
        << "kept as " << saveForInspection(upright, "upright-after-soak");
    viewer.orientation = turned;
    const Image again = window.redraw();
    EXPECT_TRUE(again == last) << "the last frame on screen, kept as "
                               << saveForInspection(last, "after-soak")
                               << ", is not that of the last orientation, kept as "
                               << saveForInspection(again, "after-soak-redrawn");
}

}  // namespace
