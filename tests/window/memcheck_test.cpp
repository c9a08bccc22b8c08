// The built viewer under valgrind's memcheck, on a desktop that sets its X
// resources, driven through a drag, a zoom and the quit key: no memory error
// at all, apart from those of the libraries' own that the suppressions file
// in the tree names.
#include <gtest/gtest.h>

#include "harness/desktop.h"
#include "harness/program.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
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

// A folder of the test's own in the temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = std::filesystem::temp_directory_path() / "memcheck-XXXXXX";
        path_ = mkdtemp(name.data()) != nullptr ? name : "";
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The suppressions file, named by the test's environment.
std::string suppressionsFile() {
    const char* file = std::getenv("QUATVIEW_VALGRIND_SUPPRESSIONS");
    return file != nullptr ? file : "";
}

TEST(Memcheck, DragZoomAndQuitShowNoMemoryError) {
    ASSERT_FALSE(suppressionsFile().empty()) << "QUATVIEW_VALGRIND_SUPPRESSIONS names no file";
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const std::string report = scratch.path() + "/memcheck.xml";
    const XConnection x;
    // A desktop's resources, so that reading its scale runs under memcheck
    // too; at 96 the window and the input are those of an unscaled screen.
    setDesktopResources(x.display(), "Xft.antialias:\t1\nXft.dpi:\t96\n");
    RunningProgram viewer(
        {"valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite", "--num-callers=40",
         "--suppressions=" + suppressionsFile(), "--gen-suppressions=all", "--xml=yes",
         "--xml-file=" + report, absolutePath(programFile())},
        "/");
    const Window window = viewer.waitForWindow(x.display(), 300s);
    ASSERT_NE(window, 0UL) << viewer.whyNoWindow();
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

    const std::ifstream file(report);
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_NE(text.str().find("</valgrindoutput>"), std::string::npos) << "no complete report from valgrind";
    // The report lists only the errors that no suppression matched.
    for (const std::string& error : elements(text.str(), "error")) {
        ADD_FAILURE() << "memcheck found:\n" << error;
    }
}

}  // namespace
