// The Windows program under Wine, beside the Linux build under the same real
// input: its title, in any language, its icon, its first frame, single drag
// and zoom steps, its keys and its menu, clicked or dragged, and, on a
// screen scaled to 200 percent, its size, its pictures and its menu's font.
// Single steps only: Windows merges queued pointer moves into one.
//
// windows_test WINDOWS-PROGRAM LINUX-PROGRAM [gtest options]; QUATVIEW_ICON
// names the tree's .ico. The Scaled tests run in a prefix whose screen is
// scaled to 200 percent (LogPixels 192), the others in one at 100.
#include <gtest/gtest.h>

#include "harness/png.h"
#include "harness/program.h"
#include "support/menu.h"
#include "support/run_tests.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace {

std::string windowsProgram;

// The Windows path of a Unix file, as Wine names it; empty, saying why on
// standard error, if winepath gives none. Its first line alone is read: a
// Wine server that it starts keeps its output open.
std::string windowsPath(const std::string& file) {
    const char* folder = std::getenv("TEST_OUTPUT_DIR");
    const std::string errors =
        (folder != nullptr ? std::string(folder) : std::filesystem::temp_directory_path().string()) +
        "/winepath-errors.txt";
    const std::string command = "winepath -w '" + file + "' 2>'" + errors + "'";
    std::FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        std::fprintf(stderr, "cannot run %s\n", command.c_str());
        return "";
    }
    char line[4096] = "";
    const bool read = std::fgets(line, sizeof line, output) != nullptr;
    const int status = pclose(output);
    std::string path = read ? line : "";
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    if (status != 0 || path.size() < 3 || path.compare(1, 2, ":\\") != 0) {
        std::ifstream said(errors);
        const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "winepath -w '%s' gave no Windows path (status %d, \"%s\"); it said: %s\n",
                     file.c_str(), status, path.c_str(), message.empty() ? "nothing" : message.c_str());
        return "";
    }
    return path;
}

// Once a Windows program has gone, Wine's server for the prefix goes too: it
// keeps the state of the input devices, which is not to carry over from one
// run to the next (seen: a left button still held for the next program).
void stopWineServer() {
    if (std::system("wineserver -k 2>/dev/null; wineserver -w") != 0) {
        std::fprintf(stderr, "wineserver did not stop\n");
    }
}

struct WineServerStop {
    bool windows;
    WineServerStop(const WineServerStop&) = delete;
    WineServerStop& operator=(const WineServerStop&) = delete;
    ~WineServerStop() {
        if (windows) {
            stopWineServer();
        }
    }
};

// One of the two builds, started from its own folder, with its settled first frame.
class Viewer {
public:
    explicit Viewer(bool windows)
        : Viewer(windows, windows ? windowsProgram : programFile(),
                 windows ? windowsPath(windowsProgram) : absolutePath(programFile())) {}
    // The Windows program in that file, whose window has that title.
    Viewer(const std::string& file, const std::string& title) : Viewer(true, file, title) {}

    Viewer(bool windows, std::string file, std::string title)
        : windows_(windows), stop_{windows}, file_(std::move(file)), title_(std::move(title)) {
        start();
        // Wine's launcher now and then ends at once with status 1, having
        // shown no window and said nothing, as it does when started while the
        // prefix's server is ending (with-wine.sh): seen once in a Debian 12
        // root on 3 loaded cores. Only that is tried once more; a program
        // that shows a window and then fails is not.
        if (windows_ && !title_.empty() && window_ == 0 && !program().running() && !program().foundWindow()) {
            std::fprintf(stderr,
                         "note: Wine's launcher ended at once, showing nothing (%s); starting again\n",
                         whyNotOpened().c_str());
            program_.reset();
            stopWineServer();
            start();
        }
    }

    [[nodiscard]] bool opened() const { return window_ != 0; }
    // What the wait for its window last saw, if it opened none.
    [[nodiscard]] std::string whyNotOpened() const {
        if (title_.empty() || !program_) {
            return "winepath gave no title to look for (what it said is above)";
        }
        return program_->whyNoWindow();
    }
    [[nodiscard]] const Image& firstFrame() const { return first_; }
    [[nodiscard]] Display* display() const { return x_.display(); }
    [[nodiscard]] Window window() const { return window_; }
    RunningProgram& program() {
        // Set in the constructor, and only ever replaced after that.
        if (!program_.has_value()) {
            std::abort();
        }
        return *program_;
    }

    // Resized to `size` by `size`, once its picture is drawn at that size,
    // which becomes its first frame.
    bool resize(int size) { return resizeAndWait(x_.display(), window_, size, first_); }

    // Real input at a point of the window, in window pixels.
    void moveTo(int x, int y) {
        const Point at = screenPosition(x_.display(), window_);
        movePointer(x_.display(), at.x + x, at.y + y);
    }

    // The picture once it has settled on something other than `before`; if it
    // never does, a failure, with both pictures kept.
    Image changedFrom(const Image& before, const std::string& name) {
        Image now;
        if (!waitForNewPicture(x_.display(), window_, before, now)) {
            const std::string kept = name + (windows_ ? "-windows" : "-linux");
            ADD_FAILURE() << kept << ": the picture did not change; kept as "
                          << saveForInspection(before, kept + "-before") << " and "
                          << saveForInspection(now, kept + "-after");
        }
        return now;
    }

    void quit() {
        moveTo(256, 256);
        tapKey(x_.display(), XK_q);
        program().waitForExit();
    }

private:
    void start() {
        if (windows_) {
            program_.emplace(std::vector<std::string>{"wine", file_}, folderOf(file_));
        } else {
            program_.emplace();
        }
        // Without its title there is no telling its window from Wine's own.
        if (title_.empty()) {
            return;
        }
        window_ = program().waitForWindow(x_.display(), std::chrono::seconds(120), title_);
        if (window_ != 0) {
            first_ = capture(x_.display(), window_);
        }
    }

    bool windows_;
    WineServerStop stop_;  // after the program has been stopped
    XConnection x_;
    std::string file_;
    std::string title_;
    std::optional<RunningProgram> program_;
    Window window_ = 0;
    Image first_;
};

// One motion event of a left drag, with Shift held over the press when asked.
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
    {"ShiftDragDown", true, 256, 200, 256, 328},
};

// The picture after the step, once the viewer has drawn it.
Image take(Viewer& viewer, const Step& step, const Image& before) {
    viewer.moveTo(step.fromX, step.fromY);
    if (step.shift) {
        pressKey(viewer.display(), XK_Shift_L);
    }
    pressButton(viewer.display(), 1);
    if (step.shift) {
        releaseKey(viewer.display(), XK_Shift_L);
    }
    viewer.moveTo(step.toX, step.toY);
    Image after = viewer.changedFrom(before, step.name);
    releaseButton(viewer.display(), 1);
    return after;
}

testing::AssertionResult samePicture(const Image& windows, const Image& linux, const std::string& name) {
    if (windows == linux) {
        return testing::AssertionSuccess();
    }
    int differing = 0;
    for (std::size_t i = 0; i < windows.pixels.size() && i < linux.pixels.size(); ++i) {
        differing += windows.pixels[i] == linux.pixels[i] ? 0 : 1;
    }
    return testing::AssertionFailure()
           << name << ": the Windows build shows " << windows.width << " by " << windows.height
           << ", the Linux build " << linux.width << " by " << linux.height << ", " << differing
           << " pixels differ; kept as " << saveForInspection(windows, name + "-windows") << " and "
           << saveForInspection(linux, name + "-linux");
}

TEST(Title, IsTheProgramsWindowsPath) {
    const std::string expected = windowsPath(windowsProgram);
    // A drive's path: Z: for a Unix folder, C: inside the prefix.
    ASSERT_TRUE(expected.size() > 3 && std::isupper(static_cast<unsigned char>(expected[0])) != 0 &&
                expected.compare(1, 2, ":\\") == 0)
        << "winepath gave \"" << expected << "\"";
    const Viewer windows(true);
    EXPECT_TRUE(windows.opened()) << windows.whyNotOpened();
}

// The program copied into a folder named as a user's own might be, in two
// languages, which the ANSI code page of no system holds both of.
TEST(Title, IsThePathInAnyLanguage) {
    const char* output = std::getenv("TEST_OUTPUT_DIR");
    const std::string top =
        absolutePath(output != nullptr ? output : std::filesystem::temp_directory_path().string());
    const std::string within = "Zoë/Téléchargements/ダウンロード";
    const std::filesystem::path folder = std::filesystem::path(top) / "Zoë";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(top + "/" + within);
    const std::string copy = top + "/" + within + "/quatview.exe";
    std::filesystem::copy_file(windowsProgram, copy);
    // winepath writes in the locale's code page, so only the folder it is
    // asked for is plain ASCII.
    std::string expected = windowsPath(top) + "\\" + within + "\\quatview.exe";
    std::replace(expected.begin(), expected.end(), '/', '\\');
    // Wine reads a Unix path in the locale's encoding, which for such
    // folders is UTF-8, as on the desktop of anyone who has them; the test
    // command's own locale may be plain C.
    setenv("LC_ALL", "C.UTF-8", 1);
    {
        const Viewer windows(copy, expected);
        EXPECT_TRUE(windows.opened()) << windows.whyNotOpened();
    }
    unsetenv("LC_ALL");
    std::filesystem::remove_all(folder);
}

// The window's icons as the window manager reads them from _NET_WM_ICON:
// for each size its width, its height, then its pixels as ARGB.
std::vector<Image> windowIcons(Display* display, Window window) {
    std::vector<Image> icons;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 24, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) != Success ||
        data == nullptr) {
        return icons;
    }
    // Xlib hands 32-bit items over as longs, whatever a long's size.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        Image icon;
        icon.width = static_cast<int>(items[at]);
        icon.height = static_cast<int>(items[at + 1]);
        at += 2;
        const unsigned long size = items[at - 2] * items[at - 1];
        if (size > count - at) {
            break;
        }
        for (unsigned long i = at; i < at + size; ++i) {
            icon.pixels.push_back({static_cast<int>((items[i] >> 16) & 0xff),
                                   static_cast<int>((items[i] >> 8) & 0xff),
                                   static_cast<int>(items[i] & 0xff)});
        }
        at += size;
        icons.push_back(std::move(icon));
    }
    XFree(data);
    return icons;
}

// The square picture of that size in the .ico file, taken out by icotool;
// empty if the file has none.
Image icoFrame(const std::string& ico, int size) {
    const char* folder = std::getenv("TEST_OUTPUT_DIR");
    const std::string png =
        (folder != nullptr ? std::string(folder) : std::filesystem::temp_directory_path().string()) +
        "/icon-" + std::to_string(size) + ".png";
    std::filesystem::remove(png);
    const std::string command = "icotool -x -w " + std::to_string(size) + " -h " + std::to_string(size) +
                                " -o '" + png + "' '" + ico + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    Image frame = readPng(png);
    std::filesystem::remove(png);
    return frame;
}

TEST(Icon, IsTheProgramsOwn) {
    const char* ico = std::getenv("QUATVIEW_ICON");
    ASSERT_NE(ico, nullptr) << "QUATVIEW_ICON names no .ico";
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    std::vector<Image> icons;
    EXPECT_TRUE(waitUntil([&] {
        icons = windowIcons(windows.display(), windows.window());
        return !icons.empty();
    })) << "the window has no _NET_WM_ICON";
    // Each size that Wine gives the window manager is that size of ours.
    std::string sizes;
    int compared = 0;
    for (const Image& icon : icons) {
        sizes += " " + std::to_string(icon.width) + "x" + std::to_string(icon.height);
        const Image ours = icon.width == icon.height ? icoFrame(ico, icon.width) : Image{};
        if (ours.width == 0) {
            continue;
        }
        ++compared;
        const std::string name = "icon-" + std::to_string(icon.width);
        EXPECT_TRUE(icon == ours) << name << " is not the program's own; kept as "
                                  << saveForInspection(icon, name) << " beside "
                                  << saveForInspection(ours, name + "-expected");
    }
    EXPECT_GT(compared, 0) << "no size of the window's icon is one of the program's:" << sizes;
    windows.quit();
}

// What the Linux build shows first and after the step; empty if it opened no window.
struct Reference {
    Image first;
    Image after;
};

// The size the steps are given for, the program's own size at 100 percent.
constexpr int unscaledSize = 512;

Reference onLinux(const Step& step, int size = unscaledSize) {
    Viewer linux(false);
    if (!linux.opened()) {
        ADD_FAILURE() << "the Linux build opened no window: " << linux.whyNotOpened();
        return {};
    }
    if (size != unscaledSize && !linux.resize(size)) {
        ADD_FAILURE() << "the Linux build never drew a picture of " << size << " by " << size;
        return {};
    }
    Reference seen{linux.firstFrame(), take(linux, step, linux.firstFrame())};
    linux.quit();
    return seen;
}

class Picture : public testing::TestWithParam<Step> {};

TEST_P(Picture, FirstFrameAndOneStepAreTheLinuxBuilds) {
    const Step& step = GetParam();
    const Reference linux = onLinux(step);
    ASSERT_FALSE(linux.first.pixels.empty());
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    EXPECT_TRUE(samePicture(windows.firstFrame(), linux.first, "first-frame"));
    EXPECT_TRUE(samePicture(take(windows, step, windows.firstFrame()), linux.after, step.name));
}

INSTANTIATE_TEST_SUITE_P(Steps, Picture, testing::ValuesIn(steps),
                         [](const testing::TestParamInfo<Step>& info) {
                             return std::string(info.param.name);
                         });

// At 200 percent the window is 1,024 screen pixels square, placed at (200,
// 200), and draws the pictures that the Linux build draws at 1,024, each
// drag step doubled as the pointer's path is on such a screen.
TEST(Scaled, WindowIsTwiceAsLargeAndDrawsAtThatSize) {
    constexpr int scale = 2;
    constexpr int size = unscaledSize * scale;
    Step step = steps[0];
    for (int* coordinate : {&step.fromX, &step.fromY, &step.toX, &step.toY}) {
        *coordinate *= scale;
    }
    const Reference linux = onLinux(step, size);
    ASSERT_FALSE(linux.first.pixels.empty());
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    XWindowAttributes attributes;
    XGetWindowAttributes(windows.display(), windows.window(), &attributes);
    EXPECT_EQ(attributes.width, size);
    EXPECT_EQ(attributes.height, size);
    // Windows places the window's frame there; the picture lies inside it,
    // a border and a caption further in, well short of the next 100 pixels.
    constexpr int position = 100 * scale;
    constexpr int frame = 100;
    const Point at = screenPosition(windows.display(), windows.window());
    EXPECT_TRUE(at.x >= position && at.x < position + frame && at.y >= position && at.y < position + frame)
        << "the picture's top left is at (" << at.x << ", " << at.y << "), not inside a frame at ("
        << position << ", " << position << ")";
    EXPECT_TRUE(samePicture(windows.firstFrame(), linux.first, "scaled-first-frame"));
    EXPECT_TRUE(samePicture(take(windows, step, windows.firstFrame()), linux.after,
                            "scaled-" + std::string(step.name)));
}

class QuitKey : public testing::TestWithParam<bool> {};

TEST_P(QuitKey, EndsWithStatusZero) {
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    windows.moveTo(256, 256);
    if (GetParam()) {
        pressKey(windows.display(), XK_Shift_L);
    }
    tapKey(windows.display(), XK_q);
    if (GetParam()) {
        releaseKey(windows.display(), XK_Shift_L);
    }
    EXPECT_EQ(windows.program().waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKey, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "UpperCaseQ" : "LowerCaseQ");
                         });

// Keys are handled in order: once the step after them shows what it shows in
// the Linux build, the keys before it have changed nothing.
TEST(Keys, OtherThanQChangeNothing) {
    const Step& step = steps[0];
    const Reference linux = onLinux(step);
    ASSERT_FALSE(linux.first.pixels.empty());
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    windows.moveTo(256, 256);
    for (const unsigned long key : {XK_Escape, XK_space, XK_Return, XK_a, XK_z, XK_0, XK_Tab, XK_Left}) {
        tapKey(windows.display(), key);
    }
    EXPECT_TRUE(samePicture(take(windows, step, windows.firstFrame()), linux.after, "after-other-keys"));
    EXPECT_TRUE(windows.program().running());
}

// A menu's one entry as its picture shows it: the commonest colour in the
// middle, which the label lies across, and how many pixels there stand out
// from it, the label's.
struct EntryLook {
    Rgb background;
    int label = 0;
};

int difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Between a background and its label, or a lit entry and an unlit one, as
// between grey and black; not between a colour and itself, nor two of a
// picture's rounding.
constexpr int standsOut = 150;
// Fewer pixels than a letter's: no label.
constexpr int labelPixels = 20;

EntryLook entryLook(const Image& menu) {
    // Each colour counted by its channels packed into one number.
    std::map<int, int> counts;
    for (int y = menu.height / 4; y < menu.height * 3 / 4; ++y) {
        for (int x = menu.width / 8; x < menu.width * 7 / 8; ++x) {
            const Rgb c = menu.at(x, y);
            ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
    }
    const auto unpacked = [](int colour) { return Rgb{colour >> 16, (colour >> 8) & 0xff, colour & 0xff}; };
    EntryLook look;
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    if (commonest == counts.end()) {
        return look;
    }
    look.background = unpacked(commonest->first);
    for (const auto& [colour, count] : counts) {
        if (difference(unpacked(colour), look.background) > standsOut) {
            look.label += count;
        }
    }
    return look;
}

testing::AssertionResult showsLabel(const Image& menu, const std::string& name) {
    const EntryLook look = entryLook(menu);
    if (look.label >= labelPixels) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << name << " shows no label: " << look.label << " pixels stand out from its commonest colour, "
           << look.background << "; kept as " << saveForInspection(menu, name);
}

// Every menu on screen shows its label, and "Quit (Q)" under the pointer
// shows its own on a background unlike the one it had before.
void expectMenusDrawnAndQuitLit(Display* display, const QuitEntry& quit) {
    for (const Window menu : mappedWindows(display, "freeglut menu")) {
        EXPECT_TRUE(showsLabel(capture(display, menu), menu == quit.submenu ? "submenu" : "menu"));
    }
    EXPECT_TRUE(showsLabel(quit.unlit, "submenu-unlit"));
    EXPECT_TRUE(showsLabel(quit.lit, "submenu-lit"));
    const Rgb unlit = entryLook(quit.unlit).background;
    const Rgb lit = entryLook(quit.lit).background;
    EXPECT_GT(difference(lit, unlit), standsOut)
        << "\"Quit (Q)\" did not light up under the pointer: " << unlit << " before, " << lit
        << " on it; kept as " << saveForInspection(quit.unlit, "submenu-unlit") << " and "
        << saveForInspection(quit.lit, "submenu-lit");
}

// Lets go of the right button however the test ends: left held by a drag
// that failed, it would be held still for the next test's program.
struct RightButtonLetGo {
    XConnection x;
    RightButtonLetGo() = default;
    RightButtonLetGo(const RightButtonLetGo&) = delete;
    RightButtonLetGo& operator=(const RightButtonLetGo&) = delete;
    ~RightButtonLetGo() { releaseButton(x.display(), 3); }
};

class ApplicationQuit : public testing::TestWithParam<MenuUse> {};

// Clicked open and clicked to choose, or pressed, dragged and released on
// it: on the way, with the button held too, the menus are drawn and the
// entry under the pointer lights up.
TEST_P(ApplicationQuit, LightsUpAndEndsWithStatusZero) {
    const RightButtonLetGo letGo;
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    windows.moveTo(256, 256);
    QuitEntry quit;
    ASSERT_TRUE(pointAtApplicationQuit(windows.display(), GetParam(), quit));
    expectMenusDrawnAndQuitLit(windows.display(), quit);
    if (GetParam() == MenuUse::click) {
        pressButton(windows.display(), 3);
    }
    releaseButton(windows.display(), 3);
    EXPECT_EQ(windows.program().waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, ApplicationQuit, testing::Values(MenuUse::click, MenuUse::drag),
                         [](const testing::TestParamInfo<MenuUse>& info) {
                             return std::string(info.param == MenuUse::click ? "ClickAndClick"
                                                                             : "PressDragRelease");
                         });

class DragOffEveryEntry : public testing::TestWithParam<OffEveryEntry> {};

// The menu closes, nothing is chosen, and the program goes on.
TEST_P(DragOffEveryEntry, ReleaseClosesAndChoosesNothing) {
    const RightButtonLetGo letGo;
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    windows.moveTo(256, 256);
    QuitEntry quit;
    ASSERT_TRUE(pointAtApplicationQuit(windows.display(), MenuUse::drag, quit));
    const Point off = placeOf(GetParam(), quit.centre, screenPosition(windows.display(), windows.window()));
    movePointer(windows.display(), off.x, off.y);
    releaseButton(windows.display(), 3);
    EXPECT_TRUE(waitUntil([&] { return !menuShown(windows.display()); }))
        << "the menu stayed open after the release at (" << off.x << ", " << off.y << "); saw "
        << windowTitles(windows.display());
    EXPECT_TRUE(windows.program().running());
    windows.moveTo(128, 128);
    tapKey(windows.display(), XK_q);
    EXPECT_EQ(windows.program().waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, DragOffEveryEntry, testing::ValuesIn(offEveryEntry),
                         [](const testing::TestParamInfo<OffEveryEntry>& info) {
                             return std::string(info.param.name);
                         });

// At 200 percent the menus are drawn in the toolkit's Times Roman 24, its
// entries 31 pixels apart and a menu of one 35 pixels tall, where the 8 by
// 13 font of 100 percent makes them 16 and 20; pressed, dragged and
// released, they work as at 100 percent. (Named so that the filter of the
// menu's tests at 100 percent leaves it out.)
TEST(Scaled, PopUpsAreDrawnInALargerFont) {
    constexpr int menuHeight = 35;
    const RightButtonLetGo letGo;
    Viewer windows(true);
    ASSERT_TRUE(windows.opened()) << windows.whyNotOpened();
    windows.moveTo(unscaledSize, unscaledSize);
    QuitEntry quit;
    ASSERT_TRUE(pointAtApplicationQuit(windows.display(), MenuUse::drag, quit));
    for (const Window menu : mappedWindows(windows.display(), "freeglut menu")) {
        XWindowAttributes attributes;
        XGetWindowAttributes(windows.display(), menu, &attributes);
        EXPECT_EQ(attributes.height, menuHeight) << (menu == quit.submenu ? "the submenu" : "the menu");
    }
    expectMenusDrawnAndQuitLit(windows.display(), quit);
    releaseButton(windows.display(), 3);
    EXPECT_EQ(windows.program().waitForExit(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOWS-PROGRAM LINUX-PROGRAM [gtest options]\n", argv[0]);
        return 2;
    }
    windowsProgram = argv[1];
    programFile() = argv[2];
    return runSelectedTests();
}
