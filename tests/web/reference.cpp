// The Linux build's pictures for the web page's tests: for each line of the
// steps file, the program started afresh under real input, and the picture
// it settles on kept as NAME.png. With SIZE, the window is first resized to
// SIZE by SIZE, and the drags, given for 512, are scaled to it, as a page
// at a pixel ratio of SIZE / 512 scales them.
//
// web_reference STEPS-FILE OUTPUT-FOLDER LINUX-PROGRAM [SIZE]
#include "harness/png.h"
#include "harness/program.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Drag {
    unsigned int button = 1;
    bool shift = false;
    Point from;
    Point to;
};

bool parseDrag(const std::string& word, Drag& drag) {
    char button[16] = "";
    if (std::sscanf(word.c_str(), "%15[a-z-]:%d,%d:%d,%d", button, &drag.from.x, &drag.from.y, &drag.to.x,
                    &drag.to.y) != 5) {
        return false;
    }
    const std::string name = button;
    drag.shift = name == "shift-left";
    drag.button = name == "middle" ? 2 : 1;
    return drag.shift || name == "left" || name == "middle";
}

// The size the steps file's drags are given for.
constexpr int stepsSize = 512;

class Viewer {
public:
    Viewer() : window_(program_.waitForWindow(x_.display())) {}
    [[nodiscard]] bool opened() const { return window_ != 0; }
    [[nodiscard]] const std::string& whyNotOpened() const { return program_.whyNoWindow(); }

    // Resized to `size` by `size`, once its picture is drawn at that size.
    bool resize(int size) {
        Image now;
        return resizeAndWait(x_.display(), window_, size, now);
    }

    void moveTo(Point at) {
        const Point origin = screenPosition(x_.display(), window_);
        movePointer(x_.display(), origin.x + at.x, origin.y + at.y);
    }

    // The drag, and the picture once it has settled on something new; empty
    // if it never does.
    Image drag(const Drag& drag) {
        const Image before = capture(x_.display(), window_);
        moveTo(drag.from);
        if (drag.shift) {
            pressKey(x_.display(), XK_Shift_L);
        }
        pressButton(x_.display(), drag.button);
        if (drag.shift) {
            releaseKey(x_.display(), XK_Shift_L);
        }
        moveTo(drag.to);
        Image now;
        const bool changed = waitForNewPicture(x_.display(), window_, before, now);
        releaseButton(x_.display(), drag.button);
        return changed ? now : Image{};
    }

    Image picture() { return capture(x_.display(), window_); }

    bool quit() {
        moveTo({256, 256});
        tapKey(x_.display(), XK_q);
        return program_.waitForExit() == 0;
    }

private:
    XConnection x_;
    RunningProgram program_;
    Window window_;
};

// One picture: the program's, after the drags on the line.
bool record(const std::string& line, const std::string& folder, int size) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    Viewer viewer;
    if (!viewer.opened()) {
        std::fprintf(stderr, "%s: the program opened no window: %s\n", name.c_str(),
                     viewer.whyNotOpened().c_str());
        return false;
    }
    if (size != stepsSize && !viewer.resize(size)) {
        std::fprintf(stderr, "%s: the window never showed a picture of %d by %d\n", name.c_str(), size, size);
        return false;
    }
    Image picture = viewer.picture();
    for (std::string word; words >> word;) {
        Drag drag;
        if (!parseDrag(word, drag)) {
            std::fprintf(stderr, "%s: cannot read the drag \"%s\"\n", name.c_str(), word.c_str());
            return false;
        }
        for (Point* point : {&drag.from, &drag.to}) {
            point->x = point->x * size / stepsSize;
            point->y = point->y * size / stepsSize;
        }
        picture = viewer.drag(drag);
        if (picture.pixels.empty()) {
            std::fprintf(stderr, "%s: the picture did not change after %s\n", name.c_str(), word.c_str());
            return false;
        }
    }
    const std::string file = folder + "/" + name + ".png";
    if (!writePng(file, picture)) {
        std::fprintf(stderr, "%s: cannot write %s\n", name.c_str(), file.c_str());
        return false;
    }
    if (!viewer.quit()) {
        std::fprintf(stderr, "%s: the program did not end with status 0 on q\n", name.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s STEPS-FILE OUTPUT-FOLDER LINUX-PROGRAM [SIZE]\n", argv[0]);
        return 2;
    }
    const int size = argc == 5 ? std::atoi(argv[4]) : stepsSize;
    if (size <= 0) {
        std::fprintf(stderr, "the size must be a number of pixels, not %s\n", argv[4]);
        return 2;
    }
    programFile() = argv[3];
    std::ifstream steps(argv[1]);
    if (!steps) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    int recorded = 0;
    for (std::string line; std::getline(steps, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!record(line, argv[2], size)) {
            return 1;
        }
        ++recorded;
    }
    std::printf("%d pictures in %s\n", recorded, argv[2]);
    return recorded > 0 ? 0 : 1;
}
