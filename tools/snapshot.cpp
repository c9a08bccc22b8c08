// snapshot PROGRAM OUT.png: starts the viewer, waits for its first frame to
// settle on screen, and saves what the window shows.
#include "harness/png.h"
#include "harness/program.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT.png\n", argv[0]);
        return 2;
    }
    programFile() = argv[1];
    const XConnection x;
    RunningProgram program;
    const Window window = program.waitForWindow(x.display());
    if (window == 0) {
        std::fprintf(stderr, "%s showed no window\n", argv[1]);
        return 1;
    }
    if (!writePng(argv[2], capture(x.display(), window))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
