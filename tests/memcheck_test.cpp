// The built viewer under valgrind's memcheck, driven through a drag, a zoom
// and the quit key: no memory error in the program's own code.
#include "support/program.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The parts of valgrind's XML report between <tag> and </tag>.
std::vector<std::string> elements(const std::string& text, const std::string& tag) {
    std::vector<std::string> found;
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at);
        found.push_back(text.substr(at + open.size(), end - at - open.size()));
        at = end;
    }
    return found;
}

// An error is the program's own when the first frame outside valgrind's
// replacement functions (malloc and the like) lies in the program's file; a
// frame with no file lies in a library unloaded before the report.
bool inProgram(const std::string& error, const std::string& program) {
    for (const std::string& frame : elements(error, "frame")) {
        const std::vector<std::string> object = elements(frame, "obj");
        if (!object.empty() && object[0].find("vgpreload") != std::string::npos) {
            continue;
        }
        return !object.empty() && object[0] == program;
    }
    return false;
}

TEST(Memcheck, DragZoomAndQuitShowNoErrorInTheProgramsCode) {
    const std::string program = absolutePath(programFile());
    const std::string report = testing::TempDir() + "memcheck.xml";
    XConnection x;
    RunningProgram viewer({"valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
                           "--num-callers=40", "--xml=yes", "--xml-file=" + report, program},
                          "/");
    const Window window = viewer.waitForWindow(x.display(), 300s);
    ASSERT_NE(window, 0UL) << "saw " << windowTitles(x.display());
    const Point at = screenPosition(x.display(), window);

    movePointer(x.display(), at.x + 256, at.y + 256);
    pressButton(x.display(), 1);
    for (int i = 1; i <= 40; ++i) {
        movePointer(x.display(), at.x + 256 + 7 * i, at.y + 256 - 3 * i);
    }
    releaseButton(x.display(), 1);
    pressKey(x.display(), XK_Shift_L);
    pressButton(x.display(), 1);
    releaseKey(x.display(), XK_Shift_L);
    movePointer(x.display(), at.x + 256, at.y + 100);
    movePointer(x.display(), at.x + 256, at.y + 500);
    releaseButton(x.display(), 1);
    tapKey(x.display(), XK_q);
    ASSERT_EQ(viewer.waitForExit(300s), 0);

    std::ifstream file(report);
    std::stringstream text;
    text << file.rdbuf();
    int errors = 0;
    for (const std::string& error : elements(text.str(), "error")) {
        if (inProgram(error, program)) {
            ++errors;
            ADD_FAILURE() << "memcheck found in the program:\n" << error;
        }
    }
    EXPECT_EQ(errors, 0);
    EXPECT_NE(text.str().find("</valgrindoutput>"), std::string::npos) << "no complete report at " << report;
}

}  // namespace
