// The built program's window as a desktop knows it: its class, by which a
// dock matches it to its desktop entry (StartupWMClass), fixed whatever the
// environment says, and its icon, every size that data/ installs, pixel for
// pixel.
#include <gtest/gtest.h>

#include "harness/png.h"
#include "harness/program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts the program and reads back, over the test's own X connection, the properties its window
// carries. The Desktop fixture starts the program as it is constructed and waits for the window in
// SetUp(), where a failed assertion keeps the test body from running on window 0. The class test
// starts its own program instead, because the environment has to change before the start. The icon
// test takes the raw items from iconItems() and walks them one size at a time against the PNG
// files on disk.
class Desktop : public testing::Test {
protected:
    void SetUp() override {
        window = program.waitForWindow(x.display());
        ASSERT_NE(window, 0UL) << program.whyNoWindow();
    }

    XConnection x;
    RunningProgram program;
    Window window = 0;
};

TEST(DesktopClass, IsQuatviewAndQuatviewWhateverTheEnvironmentSays) {
    // Xlib would take the instance from RESOURCE_NAME where a program asks it to.
    setenv("RESOURCE_NAME", "other", 1);
    const XConnection x;
    RunningProgram program;
    // The program got its environment when it was started, so the variable can go at once and does
    // not reach later tests in this process.
    unsetenv("RESOURCE_NAME");
    const Window window = program.waitForWindow(x.display());
    ASSERT_NE(window, 0UL) << program.whyNoWindow();
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x.display(), window, &hint), 0) << "the window has no WM_CLASS";
    const std::string instance = hint.res_name;
    const std::string windowClass = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(instance, "quatview");
    EXPECT_EQ(windowClass, "quatview");
}

// _NET_WM_ICON, as 32-bit items: a width, a height and that many pixels, ARGB, for each size.
std::vector<unsigned long> iconItems(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 24, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib returns format 32 data as an array of C longs, 8 bytes each on 64-bit Linux, so
        // reading it as packed 32-bit values would split every item.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

TEST_F(Desktop, IconIsEveryInstalledSizeAsInstalled) {
    std::vector<int> installed;
    std::transform(
        fs::directory_iterator(QUATVIEW_ICONS), fs::directory_iterator(), std::back_inserter(installed),
        [](const fs::directory_entry& folder) { return std::stoi(folder.path().filename().string()); });
    // Directory order is unspecified; sorted, the last comparison requires the window to list its
    // sizes in ascending order.
    std::sort(installed.begin(), installed.end());
    ASSERT_FALSE(installed.empty()) << "no icons in " << QUATVIEW_ICONS;

    const std::vector<unsigned long> items = iconItems(x.display(), window);
    std::vector<int> shown;
    // An icon takes 2 + width * height items, so one of 16 by 16 moves `at` on by 258.
    for (std::size_t at = 0; at + 2 <= items.size();) {
        const auto width = static_cast<int>(items[at]);
        const auto height = static_cast<int>(items[at + 1]);
        ASSERT_EQ(width, height) << "an icon of " << width << " by " << height;
        // Checked before the pixels are read, since a wrong size would index past the end of
        // items.
        ASSERT_LE(at + 2 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), items.size())
            << "the icon of " << width << " stops short";
        shown.push_back(width);
        const Image png =
            readPng(std::string(QUATVIEW_ICONS) + "/" + std::to_string(width) + "/quatview.png");
        ASSERT_EQ(png.width, width) << "no installed icon of " << width;
        Image icon{width, height, {}};
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
            // The top byte, alpha, is dropped and the rest split into channels: 0xff336699 becomes
            // (51, 102, 153).
            const unsigned long argb = items[at + 2 + i];
            icon.pixels.push_back({static_cast<int>((argb >> 16) & 0xff),
                                   static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff)});
        }
        EXPECT_TRUE(icon == png) << "the icon of " << width << " differs from the installed one; kept as "
                                 << saveForInspection(icon, "icon-" + std::to_string(width));
        at += 2 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    EXPECT_EQ(shown, installed);
}

}  // namespace
