// The built program's window, as the X server sees it.
#include <gtest/gtest.h>

#include "harness/program.h"

#include <GL/glx.h>

#include <cstdint>
#include <sstream>

namespace {

// How the program is started; the paths are known only once main has run.
enum class Start : std::uint8_t { AbsolutePath, RelativePath, BareNameOnPath };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, and the suite
// below builds its test names from it. An enumerator without a case here would print nothing and
// give its test an empty name.
void PrintTo(Start start, std::ostream* out) {
    switch (start) {
        case Start::AbsolutePath:
            *out << "AbsolutePath";
            break;
        case Start::RelativePath:
            *out << "RelativePath";
            break;
        case Start::BareNameOnPath:
            *out << "BareNameOnPath";
            break;
    }
}

class StartedBy : public testing::TestWithParam<Start> {};

TEST_P(StartedBy, TitleIsTheAbsolutePathOfTheProgramsFile) {
    const std::string file = absolutePath(programFile());
    const std::string folder = folderOf(file);
    const XConnection x;
    // The lambda is called on the spot so that the switch can choose the constructor arguments
    // while program is still initialised directly from the returned value.
    RunningProgram program = [&] {
        switch (GetParam()) {
            case Start::AbsolutePath:
                return RunningProgram(file, "/");
            case Start::RelativePath:
                // The relative name only resolves from the program's own folder, so that folder is
                // passed here in place of the root.
                return RunningProgram("./quatview", folder);
            case Start::BareNameOnPath:
                break;
        }
        // Reached by the bare name, which starts in the root with the folder given separately, so
        // the name has to be found through the search path. Standing after the switch, it also
        // gives the lambda a return on every path.
        return RunningProgram("quatview", "/", folder);
    }();
    EXPECT_NE(program.waitForWindow(x.display()), 0UL) << program.whyNoWindow();
}

INSTANTIATE_TEST_SUITE_P(Table, StartedBy,
                         testing::Values(Start::AbsolutePath, Start::RelativePath, Start::BareNameOnPath),
                         [](const testing::TestParamInfo<Start>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// The program fixes its own size and position, whatever the toolkit's option asks.
TEST(ProgramWindow, GeometryOptionHasNoEffect) {
    const XConnection x;
    // The size and position asked for differ from 512 and 100 in every number, so if any one of
    // them took effect a check below would fail.
    RunningProgram program({absolutePath(programFile()), "-geometry", "300x200+10+20"}, "/");
    const Window window = program.waitForWindow(x.display());
    ASSERT_NE(window, 0UL) << program.whyNoWindow();
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display(), window, &attributes);
    // The x and y in XWindowAttributes are relative to the parent window, which need not be the
    // root, so the place on the screen is looked up separately.
    const Point at = screenPosition(x.display(), window);
    EXPECT_EQ(attributes.width, 512);
    EXPECT_EQ(attributes.height, 512);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 100);
}

TEST(ProgramWithoutDisplay, EndsWithStatusOne) {
    // env removes DISPLAY for the child alone and then becomes the program, so the status waited
    // for is the program's own.
    RunningProgram program({"env", "-u", "DISPLAY", absolutePath(programFile())}, "/");
    EXPECT_EQ(program.waitForExit(), 1);
}

TEST(ProgramWindow, Is512By512At100100RgbaDoubleBufferedWithDepth) {
    const XConnection x;
    RunningProgram program;
    const Window window = program.waitForWindow(x.display());
    ASSERT_NE(window, 0UL) << program.whyNoWindow();

    XWindowAttributes attributes;
    XGetWindowAttributes(x.display(), window, &attributes);
    EXPECT_EQ(attributes.width, 512);
    EXPECT_EQ(attributes.height, 512);
    const Point at = screenPosition(x.display(), window);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 100);

    XVisualInfo wanted{};
    // glXGetConfig wants an XVisualInfo, but the attributes hold only a Visual, so the visual is
    // looked up again by its ID. VisualIDMask makes that the only field matched; the zeroed ones
    // are ignored.
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(x.display(), VisualIDMask, &wanted, &count);
    ASSERT_NE(visual, nullptr);
    // Starting from 0 means that a query which fails without writing a value also fails its check
    // below.
    int rgba = 0;
    int doubleBuffer = 0;
    int depthBits = 0;
    glXGetConfig(x.display(), visual, GLX_RGBA, &rgba);
    glXGetConfig(x.display(), visual, GLX_DOUBLEBUFFER, &doubleBuffer);
    glXGetConfig(x.display(), visual, GLX_DEPTH_SIZE, &depthBits);
    // The list belongs to the caller and is freed only after the last query; the answers are
    // already copied into the integers.
    XFree(visual);
    EXPECT_TRUE(rgba);
    EXPECT_TRUE(doubleBuffer);
    EXPECT_GT(depthBits, 0);
}

}  // namespace
