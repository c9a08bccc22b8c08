// The window on X: scaled as the desktop says, and named in UTF-8.
//
// Desktops say their scale in the Xft.dpi resource of the root window's
// RESOURCE_MANAGER (GNOME sets 192 at 200 percent, KDE and Xfce from their
// setting, other users in ~/.Xresources), and toolkits take Xft.dpi / 96 as
// the scale, so the window is 512 of the desktop's logical pixels. It is read
// before the toolkit starts, from the display the toolkit will open, on a
// connection closed at once: the toolkit gives no access to its own, and
// takes -display out of the command line.
//
// The toolkit stores the title as a Latin-1 STRING, so a path in any other
// language shows garbled; here WM_NAME gets an encoding that holds the name,
// and _NET_WM_NAME, which window managers prefer, the UTF-8 itself.
//
// The toolkit gives the window no class, by which docks and task bars match
// a window to its desktop entry (StartupWMClass), nor an icon; here it gets
// both, the icon at every size that data/ installs, compiled in. They are
// set once the toolkit has mapped the window, the first moment the program
// has it, and desktops follow the change.
#include "app/window_platform.h"

#include "app/utf8.h"
#include "window_icon.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <system_error>

namespace {

// The pixels per inch of a screen at 100 percent, as desktops count them.
constexpr double unscaledDpi = 96.0;
// No setting makes the window larger than four times its size.
constexpr double largestDpi = 4.0 * unscaledDpi;

// Room for a path whose every byte is replaced by U+FFFD's three.
char name[3 * PATH_MAX + 1];

// The instance and the class, fixed: the desktop entry names the class.
char windowClass[] = "quatview";

// Xlib takes a property of 32-bit items as longs; the icon goes over in
// pieces of this many.
std::array<unsigned long, 4096> iconPiece;

void setIcon(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    int mode = PropModeReplace;
    for (std::size_t first = 0; first < std::size(windowIcon); first += iconPiece.size()) {
        const std::size_t count = std::min(iconPiece.size(), std::size(windowIcon) - first);
        std::copy_n(windowIcon + first, count, iconPiece.begin());
        XChangeProperty(display, window, property, XA_CARDINAL, 32, mode,
                        reinterpret_cast<const unsigned char*>(iconPiece.data()), static_cast<int>(count));
        mode = PropModeAppend;
    }
}

// The display that the toolkit's -display option names, as the toolkit
// reads it; nullptr, for DISPLAY's, without one.
const char* displayOption(int argc, const char* const* argv) {
    const char* named = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) {
            named = argv[++i];
        }
    }
    return named;
}

// The display's Xft.dpi, if it has one that is wholly a number.
std::optional<double> xftDpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    std::optional<double> dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True && value.addr != nullptr) {
        // Xrm keeps the blanks at the end of a line, which a number in
        // ~/.Xresources may carry unseen.
        const char* first = value.addr;
        const char* last = first + std::strlen(first);
        while (last != first && (last[-1] == ' ' || last[-1] == '\t')) {
            --last;
        }
        double read = 0.0;
        const auto [end, error] = std::from_chars(first, last, read);
        if (error == std::errc{} && end == last) {
            dpi = read;
        }
    }
    XrmDestroyDatabase(database);
    return dpi;
}

}  // namespace

float screenScale(int argc, const char* const* argv) {
    Display* display = XOpenDisplay(displayOption(argc, argv));
    if (display == nullptr) {
        return 1.0f;  // the toolkit says why, once it tries
    }
    const std::optional<double> dpi = xftDpi(display);
    XCloseDisplay(display);
    // Below 96 is font tuning, not a screen drawn smaller; nothing of this
    // is the user's mistake, so nothing is said.
    if (!dpi || !std::isfinite(*dpi) || *dpi < unscaledDpi) {
        return 1.0f;
    }
    return static_cast<float>(std::min(*dpi, largestDpi) / unscaledDpi);
}

void nameWindow(const char* title) {
    // The toolkit's own connection and window, current once it has made them.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    toValidUtf8(title, name, sizeof name);
    XClassHint hint{windowClass, windowClass};
    Xutf8SetWMProperties(display, window, name, name, nullptr, 0, nullptr, nullptr, &hint);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const int length = static_cast<int>(std::strlen(name));
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display, window, XInternAtom(display, property, False), utf8, 8, PropModeReplace,
                        bytes, length);
    }
    setIcon(display, window);
}
