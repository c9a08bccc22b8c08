// The installed program, started by its desktop entry's command as a desktop
// starts it: its window is titled with its installed path and shows the
// first frame, and q ends it with status 0.
//
// installed_test PREFIX [ROOT]: the install tree is ROOT/PREFIX; with ROOT,
// the command runs inside `chroot ROOT`, as on the system that ROOT holds.
#include <gtest/gtest.h>

#include "harness/program.h"
#include "support/first_frame.h"
#include "support/run_tests.h"

#include <X11/keysym.h>

#include <cstdio>
#include <fstream>

namespace {

std::string prefix;
std::string root;

// The command of the desktop entry's Exec key; it takes no field codes.
std::string desktopCommand() {
    std::ifstream entry(root + prefix + "/share/applications/quatview.desktop");
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind("Exec=", 0) == 0) {
            return line.substr(5);
        }
    }
    return "";
}

TEST(Installed, DesktopEntrysCommandOpensTheViewerTitledWithItsInstalledPathAndQQuitsIt) {
    const std::string command = desktopCommand();
    ASSERT_EQ(command, "quatview");
    const std::string installedPath = prefix + "/bin/quatview";
    const XConnection x;
    RunningProgram program = root.empty() ? RunningProgram(command, "/", prefix + "/bin")
                                          : RunningProgram({"chroot", root, command}, "/");
    const Window window = program.waitForWindow(x.display(), std::chrono::seconds(60), installedPath);
    ASSERT_NE(window, 0UL) << program.whyNoWindow();
    EXPECT_TRUE(showsTheFirstFrame(capture(x.display(), window), "installed-first-frame"));

    // Keys go to the window under the pointer.
    const Point at = screenPosition(x.display(), window);
    movePointer(x.display(), at.x + 200, at.y + 200);
    tapKey(x.display(), XK_q);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PREFIX [ROOT] [gtest options]\n", argv[0]);
        return 2;
    }
    prefix = argv[1];
    root = argc == 3 ? argv[2] : "";
    return runSelectedTests();
}
