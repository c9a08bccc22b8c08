// drag_animation PROGRAM OUT-FOLDER: starts the viewer, drags across it
// with the left button, then zooms with a Shift drag up, all as real input,
// and saves the settled picture after each step as OUT-FOLDER/frame-NNN.png,
// the first frame first. Each step waits for its picture, so the same
// program gives the same frames however fast the machine is.
#include "harness/png.h"
#include "harness/program.h"

#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// A turn of the scene, rightwards and a little up, in small steps; then a
// zoom, up from below the centre.
constexpr Point turnFrom{200, 300};
constexpr int turnSteps = 20;
constexpr Point turnStep{4, -2};
constexpr Point zoomFrom{256, 330};
constexpr int zoomSteps = 12;
constexpr Point zoomStep{0, -5};

class Recorder {
public:
    explicit Recorder(std::string folder)
        : folder_(std::move(folder)), window_(program_.waitForWindow(x_.display())) {}
    [[nodiscard]] bool opened() const { return window_ != 0; }

    bool save() { return save(capture(x_.display(), window_)); }

    // Presses the left button at `from` (with Shift held over the press when
    // asked), moves `steps` times by `step`, saving each new picture, and lets go.
    bool drag(Point from, int steps, Point step, bool shift) {
        moveTo(from);
        if (shift) {
            pressKey(x_.display(), XK_Shift_L);
        }
        pressButton(x_.display(), 1);
        if (shift) {
            releaseKey(x_.display(), XK_Shift_L);
        }
        Image before = capture(x_.display(), window_);
        Point at = from;
        for (int i = 0; i < steps; ++i) {
            at = {at.x + step.x, at.y + step.y};
            moveTo(at);
            Image now;
            if (!waitForNewPicture(x_.display(), window_, before, now) || !save(now)) {
                releaseButton(x_.display(), 1);
                return false;
            }
            before = now;
        }
        releaseButton(x_.display(), 1);
        return true;
    }

    bool quit() {
        tapKey(x_.display(), XK_q);
        return program_.waitForExit() == 0;
    }

private:
    void moveTo(Point at) {
        const Point origin = screenPosition(x_.display(), window_);
        movePointer(x_.display(), origin.x + at.x, origin.y + at.y);
    }

    bool save(const Image& picture) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%03d.png", frames_++);
        const std::string file = folder_ + name;
        if (!writePng(file, picture)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return false;
        }
        return true;
    }

    std::string folder_;
    XConnection x_;
    RunningProgram program_;
    Window window_;
    int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT-FOLDER\n", argv[0]);
        return 2;
    }
    programFile() = argv[1];
    Recorder recorder(argv[2]);
    if (!recorder.opened()) {
        std::fprintf(stderr, "%s showed no window\n", argv[1]);
        return 1;
    }
    if (!recorder.save() || !recorder.drag(turnFrom, turnSteps, turnStep, false) ||
        !recorder.drag(zoomFrom, zoomSteps, zoomStep, true)) {
        std::fprintf(stderr, "a step of the drag showed no new picture\n");
        return 1;
    }
    if (!recorder.quit()) {
        std::fprintf(stderr, "the program did not end with status 0 on q\n");
        return 1;
    }
    return 0;
}
