// The built program, started in a process of its own as a user starts it,
// and watched from the test's own X connection.
#pragma once

#include "support/x11.h"

#include <sys/types.h>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The built viewer's file, set from the test's command line.
std::string& programFile();

// The absolute path of a file, with every link resolved.
std::string absolutePath(const std::string& file);
// The folder that holds a file, as an absolute path.
std::string folderOf(const std::string& file);

class RunningProgram {
public:
    // Runs `command` (a path, or a bare name looked up on PATH) in `folder`,
    // with `pathFolder` put in front of PATH when it is given.
    RunningProgram(const std::string& command, const std::string& folder, const std::string& pathFolder = "");
    // Runs the command line `arguments` in the same way.
    RunningProgram(const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& pathFolder = "");
    // Started by its absolute path.
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits for the program's window, titled with the program's absolute path
    // unless another title is given, to show a settled picture; 0 if it never
    // does, and then whyNoWindow() says what it last saw. It gives up once
    // the program has done nothing for `limit`, or used `limit` of processor time.
    Window waitForWindow(Display* display, std::chrono::seconds limit = std::chrono::seconds(60),
                         const std::string& title = absolutePath(programFile()));
    [[nodiscard]] const std::string& whyNoWindow() const { return whyNoWindow_; }
    // Whether the last wait found a window with its title at all.
    [[nodiscard]] bool foundWindow() const { return foundWindow_; }
    // The exit status once the process has ended, or nothing if it is still
    // running after a while; a process ended by a signal reports 128 + signal.
    std::optional<int> waitForExit(std::chrono::seconds limit = std::chrono::seconds(60));
    // Whether it is still running now.
    bool running();
    [[nodiscard]] pid_t pid() const { return pid_; }
    // The most memory the process held at once, known once it has ended.
    [[nodiscard]] long peakResidentKiB() const { return peakResidentKiB_; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    long peakResidentKiB_ = 0;
    std::string whyNoWindow_;
    bool foundWindow_ = false;
};

// How a person works the right-button menu: a click opens it (the pointer
// wavering a pixel) and a click chooses, or the button is held from the
// press that opens it, dragged through the menus and released on the entry
// it chooses.
enum class MenuUse : std::uint8_t { click, drag };

// The "Quit (Q)" entry once the pointer rests on it.
struct QuitEntry {
    Window submenu = 0;  // the submenu's window
    Point centre;        // the entry's centre, on the screen
    Image unlit;         // the submenu as it was with the pointer on "Application"
    Image lit;           // the submenu with the pointer on "Quit (Q)"
};

// Opens the right-button menu where the pointer is, rests on "Application"
// until its submenu opens and moves onto "Quit (Q)", the right button held
// throughout for MenuUse::drag, waiting for each menu's picture to settle.
testing::AssertionResult pointAtApplicationQuit(Display* display, MenuUse use, QuitEntry& quit);

// As above, then chooses "Quit (Q)": a right click on it, or the release.
testing::AssertionResult chooseApplicationQuit(Display* display, MenuUse use = MenuUse::click);

// Whether a menu window is on screen now.
bool menuShown(Display* display);

// Where a drag from the menu's press ends off every entry: this far from
// "Quit (Q)"'s centre, or from the window's corner, or from their sum on
// the screen, where the window's coordinates are the entry's on the screen
// and a release taken in the window's coordinates would land on it.
enum class From : std::uint8_t { entryPlusWindow, entry, window };

struct OffEveryEntry {
    const char* name;
    From from;
    int dx;
    int dy;
};

void PrintTo(const OffEveryEntry& off, std::ostream* out);

// In the window, twice, and outside it, where a toolkit that holds no
// grab is told of no release at all.
extern const std::array<OffEveryEntry, 3> offEveryEntry;

// The place on the screen, from "Quit (Q)"'s centre and the window's corner.
Point placeOf(const OffEveryEntry& off, Point quit, Point window);
