// The program's right-button menu worked as a person works it, from the
// test's own X connection, each step checked as a GoogleTest assertion
// that says what the screen showed when it fails.
#pragma once

#include <gtest/gtest.h>

#include "harness/image.h"
#include "harness/x11.h"

#include <array>
#include <cstdint>
#include <ostream>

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
// grab is told of no release at all. No name holds "Menu", by which the
// CTest entries select the menu's tests: a case's name would keep them
// selected under another suite's name.
extern const std::array<OffEveryEntry, 3> offEveryEntry;

// The place on the screen, from "Quit (Q)"'s centre and the window's corner.
Point placeOf(const OffEveryEntry& off, Point quit, Point window);
