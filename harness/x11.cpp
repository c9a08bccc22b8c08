// X11 and XTest helpers for the tests, the benchmarks and the tools.
#include "harness/x11.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

// Finds windows by title, reads back their pixels and sends input, through Xlib calls on a
// connection that the caller passes in. The searches by title share one walk of the window tree,
// and the picture waits poll capture() until two pictures in a row agree. The input helpers end in
// XSync, so the server has processed the event when they return, though the program that receives
// it may not have.
XConnection::XConnection() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display named by DISPLAY");
    }
}

XConnection::~XConnection() { XCloseDisplay(display_); }

namespace {

// Other programs' windows may go away while the tree is walked. The errors
// about them are expected then, and must not end the caller (Xlib's default
// handler exits); every other error goes to the handler there was before.
XErrorHandler handlerBefore = nullptr;

// Returning 0 only drops the error; the Xlib call that caused it still reports failure through its
// return value, which the walk checks.
int ignoringVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) {
        return 0;
    }
    return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}

// Swaps the process-wide error handler for the length of a scope. Only one may live at a time: a
// second would save ignoringVanishedWindows itself in handlerBefore, and the handler would then
// call itself on any other error.
class VanishingWindowsAllowed {
public:
    explicit VanishingWindowsAllowed(Display* display) : display_(display) {
        handlerBefore = XSetErrorHandler(ignoringVanishedWindows);
    }
    ~VanishingWindowsAllowed() {
        XSync(display_, False);  // errors of the walk arrive before the handler goes
        XSetErrorHandler(handlerBefore);
    }
    VanishingWindowsAllowed(const VanishingWindowsAllowed&) = delete;
    VanishingWindowsAllowed& operator=(const VanishingWindowsAllowed&) = delete;

private:
    Display* display_;
};

// Counts the zero bits below a colour mask: 0xff00 gives 8. A mask of 0 gives 0, as the first test
// keeps the loop from running forever.
int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

Image capture(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    Image image;
    // The server answers with a BadMatch error unless the window is viewable and the whole area
    // lies on the screen. The guard for vanished windows is not set here, so errors go to
    // whichever handler is in force.
    XImage* ximage = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (ximage == nullptr) {
        return image;
    }
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // The masks depend on the window's visual. With a red mask of 0xff0000 the shift is 16, and
    // pixel 0x336699 becomes 51, 102, 153 under the usual 8-bit masks. Values are not scaled, so a
    // 5-bit channel ends at 31.
    const int redShift = shiftOf(ximage->red_mask);
    const int greenShift = shiftOf(ximage->green_mask);
    const int blueShift = shiftOf(ximage->blue_mask);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long p = XGetPixel(ximage, x, y);
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] = {
                static_cast<int>((p & ximage->red_mask) >> redShift),
                static_cast<int>((p & ximage->green_mask) >> greenShift),
                static_cast<int>((p & ximage->blue_mask) >> blueShift)};
        }
    }
    XDestroyImage(ximage);
    return image;
}

std::optional<std::string> utf8Property(Display* display, Window window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1L << 16 reads at most 262144 bytes; a longer text is cut
    // there.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1L << 16, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &left,
                           &data) != Success) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // A missing property also returns Success, but with no type and format 0, so the type and
    // format decide. An empty property of the right type gives an empty string rather than
    // nothing.
    if (data != nullptr && format == 8 && type == XInternAtom(display, "UTF8_STRING", False)) {
        text.emplace(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

namespace {

// The window's title, _NET_WM_NAME before WM_NAME; nothing if it has neither.
std::optional<std::string> titleOf(Display* display, Window window) {
    // This tests for presence, not for text: an empty _NET_WM_NAME still wins over WM_NAME.
    if (std::optional<std::string> title = utf8Property(display, window, "_NET_WM_NAME")) {
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return std::nullopt;
    }
    std::string title = name;
    XFree(name);
    return title;
}

}  // namespace

std::vector<TopLevelWindow> topLevelWindows(Display* display) {
    // The root's titled children, then, level by level, the titled windows
    // inside untitled ones: a window manager's frames hold the programs'
    // windows. Deep enough for openbox's frames; titled windows are not
    // looked into.
    constexpr int frameDepth = 3;
    const VanishingWindowsAllowed allowed(display);
    // Serves as the queue of a breadth-first walk: it grows while the loop reads it by index. The
    // root starts with depth 3 and each untitled level passes on one less, so titled windows are
    // found down to four levels below the root.
    std::vector<std::pair<Window, int>> pending{{DefaultRootWindow(display), frameDepth}};
    std::vector<TopLevelWindow> found;
    for (std::size_t next = 0; next < pending.size(); ++next) {
        // Copied rather than referenced, because emplace_back below may move the vector's storage.
        const auto [parent, depth] = pending[next];
        Window root = 0;
        Window grandparent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0) {
            continue;
        }
        for (unsigned int i = 0; i < count; ++i) {
            if (std::optional<std::string> title = titleOf(display, children[i])) {
                XWindowAttributes attributes;
                // IsViewable also requires every ancestor to be mapped, so a window inside a
                // hidden frame counts as not mapped. So does one that vanished after its title was
                // read.
                const bool mapped = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                                    attributes.map_state == IsViewable;
                found.push_back({children[i], *title, mapped});
            } else if (depth > 0) {
                pending.emplace_back(children[i], depth - 1);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

// Takes the first match in the walk's order, so an outer window comes before a deeper one, and a
// window that is not on screen counts too.
Window findWindow(Display* display, const std::string& title) {
    const std::vector<TopLevelWindow> windows = topLevelWindows(display);
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const TopLevelWindow& candidate) {
        return candidate.title == title;
    });
    return found != windows.end() ? found->window : 0;
}

std::vector<Window> mappedWindows(Display* display, const std::string& title) {
    std::vector<Window> found;
    for (const TopLevelWindow& candidate : topLevelWindows(display)) {
        if (candidate.mapped && candidate.title == title) {
            found.push_back(candidate.window);
        }
    }
    return found;
}

std::optional<XWindowAttributes> attributesOf(Display* display, Window window) {
    // Without the guard, asking about a window that has gone would raise BadWindow in the caller's
    // handler instead of giving nothing.
    const VanishingWindowsAllowed allowed(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return std::nullopt;
    }
    return attributes;
}

std::string windowTitles(Display* display) {
    std::string titles;
    for (const TopLevelWindow& candidate : topLevelWindows(display)) {
        titles += (titles.empty() ? "\"" : ", \"") + candidate.title + "\"";
    }
    return titles.empty() ? "no titled window" : titles;
}

Point screenPosition(Display* display, Window window) {
    Point p;
    Window child = 0;
    // Translating to the root works at any depth, whereas the x and y of a window's attributes are
    // relative to its parent, such as a window manager's frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &p.x, &p.y, &child);
    return p;
}

// The condition is tested before the clock, so it runs at least once even with a limit of 0. It is
// never interrupted, so a slow condition can overrun the limit.
bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool waitForNewPicture(Display* display, Window window, const Image& before, Image& now) {
    Image previous;
    const bool settled = waitUntil([&] {
        // The caller's `now` is the first picture compared against. With A as `before` and `now`
        // empty, the captures A, A, B, B succeed at the fourth: the second pair is alike but old,
        // the third differs.
        previous = std::move(now);
        now = capture(display, window);
        return now == previous && !(now == before);
    });
    if (!settled) {
        std::fprintf(stderr, "waited for a new picture that stays: the last two pictures %s, %d by %d, %s\n",
                     now == previous ? "alike" : "differing", now.width, now.height,
                     now == before ? "the same as before" : "not the one before");
    }
    return settled;
}

namespace {

// Whether the top-left corner of the picture is still the old picture, as
// a grown window shows it until the program draws again; beyond it the
// window may show black or white, as the server leaves it.
bool showsOldPicture(const Image& image, const Image& old) {
    // A picture smaller in either direction cannot hold the whole old one; returning here also
    // keeps at() within the picture below.
    if (image.width < old.width || image.height < old.height) {
        return false;
    }
    for (int y = 0; y < old.height; ++y) {
        for (int x = 0; x < old.width; ++x) {
            if (!(image.at(x, y) == old.at(x, y))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool resizeAndWait(Display* display, Window window, int size, Image& now) {
    // Has to be taken before the resize, as it is what showsOldPicture() compares with later.
    const Image before = capture(display, window);
    XResizeWindow(display, window, static_cast<unsigned int>(size), static_cast<unsigned int>(size));
    XSync(display, False);
    // Grown, the window shows its old picture in a corner, and black or white
    // beyond it, until the program has drawn again: for as long as that
    // takes under emulation, that picture is as settled as the new one.
    const bool grown = size > before.width || size > before.height;
    Image previous;
    const bool drawn = waitUntil([&] {
        previous = std::move(now);
        now = capture(display, window);
        // From 512 to 300 two alike pictures of the new size are enough. From 512 to 600 the old
        // 512 by 512 corner must also have changed somewhere, or the wait runs to its limit.
        return now == previous && now.width == size && now.height == size &&
               (!grown || !showsOldPicture(now, before));
    });
    if (!drawn) {
        std::fprintf(
            stderr,
            "asked for %d by %d, waited for the picture drawn at that size: it is %d by %d, the last two "
            "pictures %s, %s the old %d by %d in its corner\n",
            size, size, now.width, now.height, now == previous ? "alike" : "differing",
            grown && showsOldPicture(now, before) ? "still" : "not", before.width, before.height);
    }
    return drawn;
}

void movePointer(Display* display, int x, int y) {
    // Screen -1 stands for the screen the pointer is on. The last argument is a delay in
    // milliseconds, and CurrentTime is 0, so the event happens at once.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void pressButton(Display* display, unsigned int button) {
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
}

void releaseButton(Display* display, unsigned int button) {
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void pressKey(Display* display, unsigned long keysym) {
    // XTest takes physical keys, so the keysym is mapped to a keycode first. Shift is not added:
    // XK_A and XK_a press the same key, and the caller holds Shift if it is wanted.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
    XSync(display, False);
}

void releaseKey(Display* display, unsigned long keysym) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), False, CurrentTime);
    XSync(display, False);
}

// The release does not wait for the program to handle the press, so both events may already be
// queued when it looks.
void tapKey(Display* display, unsigned long keysym) {
    pressKey(display, keysym);
    releaseKey(display, keysym);
}
