// Setting a desktop's X resources on the display.
#include "harness/desktop.h"

#include <X11/Xatom.h>

#include <cstring>

void setDesktopResources(Display* display, const char* resources) {
    const Window root = DefaultRootWindow(display);
    if (resources == nullptr) {
        XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
    } else {
        // Replaces the whole property with 8-bit text, its terminating zero left out of the
        // length.
        XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources),
                        static_cast<int>(std::strlen(resources)));
    }
    // Waits until the server has handled the change, so a program started next finds it in place.
    XSync(display, False);
}
