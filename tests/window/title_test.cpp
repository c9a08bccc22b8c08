// The built program's title from folders named as people name theirs, in
// their own languages, and from one whose name is not UTF-8: the title is
// the path, in UTF-8 (_NET_WM_NAME) and in the X encoding that holds it
// (WM_NAME), with U+FFFD for each byte that is not UTF-8. Under a window
// manager, the name it shows is the path too.
#include <gtest/gtest.h>

#include "harness/program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

namespace fs = std::filesystem;

struct Folder {
    const char* name;
    const char* folder;  // as the file system holds it
    const char* shown;   // as the title shows it
};

const Folder folders[] = {
    {"Latin1", "Téléchargements", "Téléchargements"},
    {"Cyrillic", "Загрузки", "Загрузки"},
    {"Japanese", "ダウンロード", "ダウンロード"},
    // é in Latin-1, as an older system or a zip of one names it.
    {"NotUtf8", "Dossier \xE9t\xE9", "Dossier \uFFFDt\uFFFD"},
};

// A text property as Xlib decodes it into UTF-8, whatever its encoding.
std::optional<std::string> decodedText(Display* display, Window window, Atom property) {
    XTextProperty text{};
    if (XGetTextProperty(display, window, &text, property) == 0) {
        return std::nullopt;
    }
    char** list = nullptr;
    int count = 0;
    const int status = Xutf8TextPropertyToTextList(display, &text, &list, &count);
    XFree(text.value);
    std::optional<std::string> decoded;
    if (status >= Success && count > 0) {
        decoded = list[0];
    }
    if (list != nullptr) {
        XFreeStringList(list);
    }
    return decoded;
}

void PrintTo(const Folder& f, std::ostream* out) { *out << f.name; }

std::string show(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "none"; }

bool windowManagerRuns(Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &data) == Success &&
        count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

class InFolder : public testing::TestWithParam<Folder> {};

TEST_P(InFolder, TitleIsThePath) {
    const Folder& f = GetParam();
    // A folder of this run's own: the same table runs under a window
    // manager at the same time, and a copy may not replace a running program.
    const char* output = std::getenv("TEST_OUTPUT_DIR");
    std::string pattern =
        (output != nullptr ? std::string(output) : fs::temp_directory_path().string()) + "/titles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a folder from " << pattern;
    const std::string titles = absolutePath(pattern);
    const fs::path folder = fs::path(titles) / f.folder;
    fs::create_directories(folder);
    const fs::path copy = folder / "quatview";
    fs::copy_file(absolutePath(programFile()), copy, fs::copy_options::overwrite_existing);
    const std::string path = titles + "/" + f.shown + "/quatview";

    const XConnection x;
    RunningProgram program(copy.string(), "/");
    const Window window = program.waitForWindow(x.display(), std::chrono::seconds(60), path);
    ASSERT_NE(window, 0UL) << program.whyNoWindow();
    EXPECT_EQ(show(utf8Property(x.display(), window, "_NET_WM_NAME")), show(path));
    EXPECT_EQ(show(utf8Property(x.display(), window, "_NET_WM_ICON_NAME")), show(path));
    EXPECT_EQ(show(decodedText(x.display(), window, XA_WM_NAME)), show(path));
    EXPECT_EQ(show(decodedText(x.display(), window, XA_WM_ICON_NAME)), show(path));
    if (windowManagerRuns(x.display())) {
        std::optional<std::string> visible;
        EXPECT_TRUE(waitUntil([&] {
            visible = utf8Property(x.display(), window, "_NET_WM_VISIBLE_NAME");
            return visible == path;
        })) << "the window manager shows "
            << show(visible) << ", not \"" << path << "\"";
    }
    fs::remove_all(titles);
}

INSTANTIATE_TEST_SUITE_P(Table, InFolder, testing::ValuesIn(folders),
                         [](const testing::TestParamInfo<Folder>& info) {
                             const Folder& c = info.param;
                             return std::string(c.name);
                         });

}  // namespace
