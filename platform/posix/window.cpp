// The window on X: unscaled, and named in UTF-8. The toolkit stores the title
// as a Latin-1 STRING, so a path in any other language shows garbled; here
// WM_NAME gets an encoding that holds the name, and _NET_WM_NAME, which
// window managers prefer, the UTF-8 itself.
#include "app/window_platform.h"

#include "app/utf8.h"

#include <GL/glx.h>
#include <X11/Xutil.h>
#include <climits>
#include <cstring>
#include <initializer_list>

namespace {

// Room for a path whose every byte is replaced by U+FFFD's three.
char name[3 * PATH_MAX + 1];

}  // namespace

float screenScale() { return 1.0f; }

void nameWindow(const char* title) {
    // The toolkit's own connection and window, current once it has made them.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    toValidUtf8(title, name, sizeof name);
    Xutf8SetWMProperties(display, window, name, name, nullptr, 0, nullptr, nullptr, nullptr);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const int length = static_cast<int>(std::strlen(name));
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display, window, XInternAtom(display, property, False), utf8, 8, PropModeReplace,
                        bytes, length);
    }
}
