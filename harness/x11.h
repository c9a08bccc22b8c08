// Talking to the X server as a person would: finding a window, reading back
// its pixels, and sending real input through the XTest extension.
// Xlib's macros None and Bool are names in GoogleTest too: a test includes
// <gtest/gtest.h> before this.
#pragma once

#include "harness/image.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A connection of the caller's own to the X server named by $DISPLAY.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    [[nodiscard]] Display* display() const { return display_; }

private:
    Display* display_;
};

// What is on screen inside the window now.
Image capture(Display* display, Window window);

// The UTF-8 text of a window's property of type UTF8_STRING, such as
// _NET_WM_NAME; nothing if the window has no such property.
std::optional<std::string> utf8Property(Display* display, Window window, const char* property);

// The programs' titled windows, oldest first: the root's titled children,
// or, under a window manager, the titled windows inside its frames. The
// title is _NET_WM_NAME, which window managers prefer, or else WM_NAME.
struct TopLevelWindow {
    Window window = 0;
    std::string title;
    bool mapped = false;
};
std::vector<TopLevelWindow> topLevelWindows(Display* display);

// The top-level window with this title, or 0 if there is none (yet).
Window findWindow(Display* display, const std::string& title);

// The top-level windows with this title that are on screen, oldest first.
std::vector<Window> mappedWindows(Display* display, const std::string& title);

// The window's attributes now, or nothing if it has gone.
std::optional<XWindowAttributes> attributesOf(Display* display, Window window);

// The titles of all top-level windows, for failure messages.
std::string windowTitles(Display* display);

// Where the window's top-left pixel lies on the screen.
struct Point {
    int x = 0;
    int y = 0;
};
Point screenPosition(Display* display, Window window);

// Polls until the condition holds; false if it still does not after the limit,
// which is there only so that a broken program fails instead of hanging.
bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60));

// Waits until the window's picture has stopped changing on something other
// than `before`; `now` holds the last picture seen. False if it never does,
// saying on standard error what it last saw.
bool waitForNewPicture(Display* display, Window window, const Image& before, Image& now);

// Resizes the window to `size` by `size` and waits until its picture is
// drawn at that size; `now` holds the last picture seen. False if it never
// is, saying on standard error what it last saw.
bool resizeAndWait(Display* display, Window window, int size, Image& now);

// Real input, in screen coordinates; each call reaches the server before it returns.
void movePointer(Display* display, int x, int y);
void pressButton(Display* display, unsigned int button);
void releaseButton(Display* display, unsigned int button);
void pressKey(Display* display, unsigned long keysym);
void releaseKey(Display* display, unsigned long keysym);
void tapKey(Display* display, unsigned long keysym);
