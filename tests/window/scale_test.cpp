// The built program on a scaled X desktop: the desktop's Xft.dpi, in the
// root window's RESOURCE_MANAGER as xrdb leaves it, is set here before the
// program starts. The window is 512 by 512 at (100, 100) in the desktop's
// logical pixels, Xft.dpi / 96 screen pixels each, and draws what the
// unscaled program draws at that size; values that are no scale leave it
// unscaled. WindowIs1024AndQQuitsWithStatusZero runs under a window manager
// as well.
#include <gtest/gtest.h>

#include "harness/desktop.h"
#include "harness/program.h"

#include <X11/keysym.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The desktop's resources for as long as this lives, and none after it;
// nullptr for no RESOURCE_MANAGER at all.
class DesktopResources {
public:
    DesktopResources(Display* display, const char* resources) : display_(display) {
        setDesktopResources(display, resources);
    }
    ~DesktopResources() { setDesktopResources(display_, nullptr); }
    DesktopResources(const DesktopResources&) = delete;
    DesktopResources& operator=(const DesktopResources&) = delete;

private:
    Display* display_;
};

// The window's size and where its top left lies on the screen.
std::string geometry(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return "gone";
    }
    const Point at = screenPosition(display, window);
    return std::to_string(attributes.width) + " by " + std::to_string(attributes.height) + " at (" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

std::string geometry(int size, int position) {
    return std::to_string(size) + " by " + std::to_string(size) + " at (" + std::to_string(position) + ", " +
           std::to_string(position) + ")";
}

// The program's window once it is on screen; 0 if it never is. Its picture
// is not waited for: a window larger than the screen cannot be read back.
Window waitForMappedWindow(Display* display, RunningProgram& program) {
    const std::string title = absolutePath(programFile());
    Window window = 0;
    const bool mapped = waitUntil([&] {
        if (!program.running()) {
            return true;
        }
        window = findWindow(display, title);
        XWindowAttributes attributes;
        return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    });
    return mapped && program.running() ? window : 0;
}

struct Setting {
    const char* name;
    const char* resources;  // RESOURCE_MANAGER's text, nullptr for none
    int size;
    int position;
};

void PrintTo(const Setting& s, std::ostream* out) { *out << s.name; }

const Setting settings[] = {
    {"NoResources", nullptr, 512, 100},
    {"NoXftDpi", "Xft.antialias:\t1\nXft.hinting:\t1\n", 512, 100},
    {"Dpi96", "Xft.dpi:\t96\n", 512, 100},
    // Below 96 is font tuning, not a smaller screen.
    {"Dpi72", "Xft.dpi:\t72\n", 512, 100},
    {"Letters", "Xft.dpi:\tabc\n", 512, 100},
    {"NumberThenLetters", "Xft.dpi:\t192abc\n", 512, 100},
    {"Negative", "Xft.dpi:\t-192\n", 512, 100},
    {"Zero", "Xft.dpi:\t0\n", 512, 100},
    {"NotANumber", "Xft.dpi:\tnan\n", 512, 100},
    {"Infinite", "Xft.dpi:\tinf\n", 512, 100},
    {"Empty", "Xft.dpi:\n", 512, 100},
    {"Dpi120", "Xft.dpi:\t120\n", 640, 125},
    {"Dpi144", "Xft.dpi:\t144\n", 768, 150},
    {"Dpi192", "Xft.dpi:\t192\n", 1024, 200},
    // As GNOME leaves them, among its other resources.
    {"Dpi192AmongOthers", "Xft.antialias:\t1\nXft.hinting:\t1\nXft.hintstyle:\thintslight\nXft.dpi:\t192\n",
     1024, 200},
    // Named by its class, as a user's ~/.Xresources may.
    {"ByClass", "Xft.Dpi:\t144\n", 768, 150},
    // A blank after the number, unseen at a line's end.
    {"TrailingBlank", "Xft.dpi:\t192 \n", 1024, 200},
    // 512 * 144.5 / 96 = 770.67 and 100 * 144.5 / 96 = 150.52, rounded.
    {"Fraction", "Xft.dpi:\t144.5\n", 771, 151},
    // Taken as 384: four times, whatever the setting. Larger than the
    // screen, which X allows a window without a window manager.
    {"Dpi1e9", "Xft.dpi:\t1e9\n", 2048, 400},
};

class XftDpi : public testing::TestWithParam<Setting> {};

TEST_P(XftDpi, SetsTheWindowsSizeAndPlace) {
    const Setting& s = GetParam();
    const XConnection x;
    const DesktopResources desktop(x.display(), s.resources);
    RunningProgram program;
    const Window window = waitForMappedWindow(x.display(), program);
    ASSERT_NE(window, 0UL) << "no window on screen; saw " << windowTitles(x.display());
    EXPECT_EQ(geometry(x.display(), window), geometry(s.size, s.position))
        << "with RESOURCE_MANAGER "
        << (s.resources != nullptr ? "\"" + std::string(s.resources) + "\"" : "unset");
}

INSTANTIATE_TEST_SUITE_P(Table, XftDpi, testing::ValuesIn(settings),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.name);
                         });

// The right-button menu's window at each scale: the toolkit's own font up
// to 150 percent, where its largest takes over (docs/scaled-screens.md).
struct MenuAtScale {
    const char* name;
    const char* resources;
    int width;
    int height;
};

void PrintTo(const MenuAtScale& m, std::ostream* out) { *out << m.name; }

const MenuAtScale menusAtScale[] = {
    {"Dpi96", "Xft.dpi:\t96\n", 110, 29},
    {"Dpi120", "Xft.dpi:\t120\n", 110, 29},
    {"Dpi144", "Xft.dpi:\t144\n", 134, 35},
    {"Dpi192", "Xft.dpi:\t192\n", 134, 35},
};

class MenuScale : public testing::TestWithParam<MenuAtScale> {};

TEST_P(MenuScale, TheMenuTakesTheLargerFontFrom150Percent) {
    const MenuAtScale& m = GetParam();
    const XConnection x;
    const DesktopResources desktop(x.display(), m.resources);
    RunningProgram program;
    const Window window = waitForMappedWindow(x.display(), program);
    ASSERT_NE(window, 0UL) << "no window on screen; saw " << windowTitles(x.display());
    const Point at = screenPosition(x.display(), window);
    movePointer(x.display(), at.x + 100, at.y + 100);
    pressButton(x.display(), 3);
    releaseButton(x.display(), 3);
    std::vector<Window> menus;
    ASSERT_TRUE(waitUntil([&] { return !(menus = mappedWindows(x.display(), "freeglut menu")).empty(); }))
        << "no menu after a right click; saw " << windowTitles(x.display());
    const XWindowAttributes menu = attributesOf(x.display(), menus.front()).value_or(XWindowAttributes{});
    EXPECT_EQ(std::to_string(menu.width) + " by " + std::to_string(menu.height),
              std::to_string(m.width) + " by " + std::to_string(m.height));
}

INSTANTIATE_TEST_SUITE_P(Table, MenuScale, testing::ValuesIn(menusAtScale),
                         [](const testing::TestParamInfo<MenuAtScale>& info) {
                             return std::string(info.param.name);
                         });

constexpr const char* twoHundredPercent = "Xft.dpi:\t192\n";
constexpr int unscaledSize = 512;
constexpr int scaledSize = 2 * unscaledSize;

// One left drag, in the unscaled window's pixels, with Shift held over the
// press when asked.
struct Step {
    const char* name;
    bool shift;
    int fromX;
    int fromY;
    int toX;
    int toY;
};

constexpr Step steps[] = {
    {"DragRight", false, 256, 256, 330, 256},
    {"DragUpAndLeft", false, 300, 300, 260, 230},
    {"ShiftDragUp", true, 256, 300, 256, 236},
};

struct Seen {
    std::string name;
    Image picture;
};

// The first frame, then the picture after each step, its pointer positions
// times `scale`.
std::vector<Seen> drive(Display* display, Window window, const Image& first, int scale) {
    std::vector<Seen> seen{{"first-frame", first}};
    const Point at = screenPosition(display, window);
    for (const Step& step : steps) {
        movePointer(display, at.x + step.fromX * scale, at.y + step.fromY * scale);
        if (step.shift) {
            pressKey(display, XK_Shift_L);
        }
        pressButton(display, 1);
        if (step.shift) {
            releaseKey(display, XK_Shift_L);
        }
        movePointer(display, at.x + step.toX * scale, at.y + step.toY * scale);
        Image now;
        if (!waitForNewPicture(display, window, seen.back().picture, now)) {
            ADD_FAILURE() << step.name << " at scale " << scale << ": the picture did not change; kept as "
                          << saveForInspection(now, std::string(step.name) + "-unchanged");
        }
        releaseButton(display, 1);
        seen.push_back({step.name, now});
    }
    return seen;
}

TEST(AtTwoHundredPercent, PicturesAreTheUnscaledProgramsAtTwiceTheSize) {
    const XConnection x;
    std::vector<Seen> unscaled;
    {
        RunningProgram program;
        const Window window = program.waitForWindow(x.display());
        ASSERT_NE(window, 0UL) << "the unscaled program: " << program.whyNoWindow();
        Image first;
        ASSERT_TRUE(resizeAndWait(x.display(), window, scaledSize, first))
            << "the unscaled program never drew at " << scaledSize << "; last saw " << first.width << " by "
            << first.height;
        unscaled = drive(x.display(), window, first, 2);
    }
    const DesktopResources desktop(x.display(), twoHundredPercent);
    RunningProgram program;
    const Window window = program.waitForWindow(x.display());
    ASSERT_NE(window, 0UL) << "the scaled program: " << program.whyNoWindow();
    const Image first = capture(x.display(), window);
    // The doubled steps would miss a smaller window.
    ASSERT_EQ(first.width, scaledSize)
        << "the scaled program's window is " << first.width << " by " << first.height;
    const std::vector<Seen> scaled = drive(x.display(), window, first, 2);
    ASSERT_EQ(scaled.size(), unscaled.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        const Image& a = scaled[i].picture;
        const Image& b = unscaled[i].picture;
        if (a == b) {
            continue;
        }
        int differing = 0;
        for (std::size_t p = 0; p < a.pixels.size() && p < b.pixels.size(); ++p) {
            differing += a.pixels[p] == b.pixels[p] ? 0 : 1;
        }
        ADD_FAILURE() << scaled[i].name << ": at 192 dpi the program shows " << a.width << " by " << a.height
                      << ", unscaled and resized " << b.width << " by " << b.height << ", " << differing
                      << " pixels differ; kept as " << saveForInspection(a, scaled[i].name + "-scaled")
                      << " and " << saveForInspection(b, scaled[i].name + "-unscaled");
    }
}

// Under a window manager too, which places the window as it likes.
TEST(AtTwoHundredPercent, WindowIs1024AndQQuitsWithStatusZero) {
    const XConnection x;
    const DesktopResources desktop(x.display(), twoHundredPercent);
    RunningProgram program;
    const Window window = program.waitForWindow(x.display());
    ASSERT_NE(window, 0UL) << program.whyNoWindow();
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display(), window, &attributes);
    EXPECT_EQ(attributes.width, scaledSize);
    EXPECT_EQ(attributes.height, scaledSize);
    // Keys go to the window under the pointer.
    const Point at = screenPosition(x.display(), window);
    movePointer(x.display(), at.x + attributes.width / 2, at.y + attributes.height / 2);
    tapKey(x.display(), XK_q);
    EXPECT_EQ(program.waitForExit(), 0);
}

// A second X server beside DISPLAY's, on a display that it picks as free.
class OtherServer {
public:
    OtherServer() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeEnds[0]);
            // The libraries preloaded into the tests are not for a server.
            unsetenv("LD_PRELOAD");
            // Its notes on the displays it found taken would only crowd the
            // test's output.
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDERR_FILENO);
            }
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // Xvfb writes the display's number once it accepts connections, and
        // the pipe ends without it if the server does not start.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeEnds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~OtherServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OtherServer(const OtherServer&) = delete;
    OtherServer& operator=(const OtherServer&) = delete;

    // Its display's name; empty if it did not start.
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

TEST(DisplayOption, TheNamedDisplaysScaleSizesTheWindowThere) {
    const OtherServer other;
    ASSERT_FALSE(other.name().empty()) << "the second X server did not start";
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> named(XOpenDisplay(other.name().c_str()),
                                                                   XCloseDisplay);
    ASSERT_NE(named, nullptr) << "cannot open " << other.name();
    const XConnection here;  // DISPLAY's, which has no Xft.dpi
    const DesktopResources desktop(named.get(), twoHundredPercent);
    RunningProgram program({absolutePath(programFile()), "-display", other.name()}, "/");
    const Window window = program.waitForWindow(named.get());
    ASSERT_NE(window, 0UL) << "on " << other.name() << ", " << program.whyNoWindow() << "; and "
                           << windowTitles(here.display()) << " on DISPLAY";
    EXPECT_EQ(geometry(named.get(), window), geometry(scaledSize, 200));
    EXPECT_EQ(findWindow(here.display(), absolutePath(programFile())), 0UL)
        << "a window opened on DISPLAY as well";
}

}  // namespace
