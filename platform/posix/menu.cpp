// The right-button menu on X as a desktop's: pressed, dragged onto an entry
// and released there to choose it.
//
// The toolkit's menu is click, move, click: a press opens it, and a later
// press on a menu chooses the entry under it, or closes the menu off every
// entry. A person also holds the button from the press that opens the menu
// and lets go on an entry. While the button is held, X reports the pointer
// to the window it was pressed in, the viewer's (the press's implicit
// grab). The toolkit follows the motion there, so the entry under the
// pointer lights up, but a button event there never chooses: it looks for
// the entry in the top menu alone, at the event's position in the viewer
// taken as the screen's.
//
// So the release that ends a drag from a right press in the viewer is
// mended as Xlib turns it into an event, before the toolkit reads it: it
// reaches the toolkit as the second click, a press on the menu window
// under the pointer at its place there, or on the viewer at the screen's
// place when no menu is under it. It is a press of the middle button, to
// which no menu is attached, so that off every entry it only closes the
// menu and opens none, and with no menu open the program ignores it. A
// release with no drag, a click, is left alone and leaves the menu open.
//
// The menus' windows are known from their own events: every window of the
// toolkit's but the viewer is a menu's. The toolkit takes the pointer
// through XInput 2, which every X server of our time has.
//
// On a scaled screen the menus take the toolkit's largest font, from 150
// percent on: its own, Helvetica 18, stays the size of an unscaled screen's,
// where Times Roman 24 reads as a scaled desktop's menus do.
//
// A menu's first frame is mended too. A menu's window is made at a size of
// the toolkit's own and resized as the menu first opens, and Mesa's
// software renderer takes a window's new size only at its next buffer
// swap: the first frame at the new size was drawn for the old one and the
// menu showed black (always under openbox), until a change of the entry
// under the pointer drew it again.
#include "app/window_platform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XInput2.h>
// Where Xlib declares its hooks for extensions; it defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

// How far the pointer must go from the press, in logical pixels, for the
// release to choose; a hand's click wavers less than this. Toolkits on X
// and Windows count a drag from about as far.
constexpr double dragThreshold = 4.0;

// From this scale on, the menus take largeMenuFont.
constexpr float largeMenuScale = 1.5f;
void* const largeMenuFont = GLUT_BITMAP_TIMES_ROMAN_24;

constexpr int menuButton = Button3;
constexpr int buttonWithoutMenu = Button2;

Window viewer = 0;
double threshold = dragThreshold;

// The menu's button, from its press in the viewer to its release.
struct MenuDrag {
    bool held = false;
    bool dragged = false;
    double pressX = 0.0;
    double pressY = 0.0;
};
MenuDrag drag;

// A menu's window where X last put it; the one mapped last is on top.
struct MenuWindow {
    Window window = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned long mappedAt = 0;  // 0 while unmapped
};
// The program has two menus; room for more costs nothing.
std::array<MenuWindow, 8> menuWindows{};
unsigned long maps = 0;

MenuWindow* menuWindow(Window window) {
    MenuWindow* free = nullptr;
    for (MenuWindow& menu : menuWindows) {
        if (menu.window == window) {
            return &menu;
        }
        if (menu.window == 0 && free == nullptr) {
            free = &menu;
        }
    }
    if (free != nullptr) {
        free->window = window;
    }
    return free;
}

const MenuWindow* menuAt(double x, double y) {
    const auto covers = [x, y](const MenuWindow& menu) {
        return menu.mappedAt != 0 && x >= menu.x && x < menu.x + menu.width && y >= menu.y &&
               y < menu.y + menu.height;
    };
    const auto order = [&covers](const MenuWindow& menu) { return covers(menu) ? menu.mappedAt : 0; };
    const MenuWindow& top =
        *std::max_element(menuWindows.begin(), menuWindows.end(),
                          [&order](const MenuWindow& a, const MenuWindow& b) { return order(a) < order(b); });
    return covers(top) ? &top : nullptr;
}

// Follows the drag through the pointer's events; true for the release
// that must reach the toolkit as the second click.
bool endsDrag(int type, Window window, int button, double rootX, double rootY) {
    switch (type) {
        case XI_ButtonPress:
            if (window == viewer && button == menuButton) {
                drag = MenuDrag{true, false, rootX, rootY};
            }
            return false;
        case XI_Motion:
            if (drag.held && std::hypot(rootX - drag.pressX, rootY - drag.pressY) > threshold) {
                drag.dragged = true;
            }
            return false;
        case XI_ButtonRelease:
            if (!drag.held || button != menuButton) {
                return false;
            }
            drag.held = false;
            return drag.dragged;
        default:
            return false;
    }
}

// What Xlib made each kind of event with before; each hook hands the event
// to it first, then only reads or mends what came out.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using WireToCookie = Bool (*)(Display*, XGenericEventCookie*, xEvent*);
WireToEvent madeConfigure = nullptr;
WireToEvent madeMap = nullptr;
WireToEvent madeUnmap = nullptr;
WireToCookie madeInput = nullptr;

Bool onConfigure(Display* display, XEvent* event, xEvent* wire) {
    const Bool kept = madeConfigure(display, event, wire);
    const XConfigureEvent& configure = event->xconfigure;
    if (kept == True && configure.window != viewer && configure.event == configure.window) {
        if (MenuWindow* menu = menuWindow(configure.window)) {
            menu->x = configure.x;
            menu->y = configure.y;
            menu->width = configure.width;
            menu->height = configure.height;
        }
    }
    return kept;
}

Bool onMap(Display* display, XEvent* event, xEvent* wire) {
    const Bool kept = madeMap(display, event, wire);
    if (kept == True && event->xmap.window != viewer) {
        if (MenuWindow* menu = menuWindow(event->xmap.window)) {
            menu->mappedAt = ++maps;
        }
    }
    return kept;
}

Bool onUnmap(Display* display, XEvent* event, xEvent* wire) {
    const Bool kept = madeUnmap(display, event, wire);
    if (kept == True && event->xunmap.window != viewer) {
        if (MenuWindow* menu = menuWindow(event->xunmap.window)) {
            menu->mappedAt = 0;
        }
    }
    return kept;
}

Bool onInput(Display* display, XGenericEventCookie* cookie, xEvent* wire) {
    const Bool kept = madeInput(display, cookie, wire);
    if (kept == False || cookie->data == nullptr ||
        (cookie->evtype != XI_ButtonPress && cookie->evtype != XI_Motion &&
         cookie->evtype != XI_ButtonRelease)) {
        return kept;
    }
    auto* event = static_cast<XIDeviceEvent*>(cookie->data);
    if (!endsDrag(cookie->evtype, event->event, event->detail, event->root_x, event->root_y)) {
        return kept;
    }
    const MenuWindow* menu = menuAt(event->root_x, event->root_y);
    cookie->evtype = XI_ButtonPress;
    event->evtype = XI_ButtonPress;
    event->detail = buttonWithoutMenu;
    event->event = menu != nullptr ? menu->window : viewer;
    event->event_x = event->root_x - (menu != nullptr ? menu->x : 0);
    event->event_y = event->root_y - (menu != nullptr ? menu->y : 0);
    return kept;
}

// A menu's window swaps its buffers once as it is resized, before its
// first frame at the new size. The toolkit numbers windows and menus from
// 1 as it makes them, and gives each menu a window of its own: the menus'
// windows follow the viewer's, and the current menu, the last made, is the
// number of menus.
void onMenuReshape(int width, int height) {
    glViewport(0, 0, width, height);
    glutSwapBuffers();
}

void swapMenusOnResize() {
    const int viewerWindow = glutGetWindow();
    const int menus = glutGetMenu();
    for (int menu = 1; menu <= menus; ++menu) {
        glutSetWindow(viewerWindow + menu);
        glutReshapeFunc(onMenuReshape);
    }
    glutSetWindow(viewerWindow);
}

// The toolkit sets the font of the current menu, whichever it is named.
void enlargeMenus() {
    const int menus = glutGetMenu();
    for (int menu = 1; menu <= menus; ++menu) {
        glutSetMenu(menu);
        glutSetMenuFont(menu, largeMenuFont);
    }
}

}  // namespace

void mendMenus(float screenPixels) {
    if (screenPixels >= largeMenuScale) {
        enlargeMenus();
    }
    swapMenusOnResize();
    // The toolkit's own connection and window, current once it has made them.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    int input = 0;
    int event = 0;
    int error = 0;
    if (display == nullptr || window == 0 ||
        XQueryExtension(display, "XInputExtension", &input, &event, &error) != True) {
        return;
    }
    viewer = window;
    threshold = dragThreshold * screenPixels;
    // XInput's own maker is there: the toolkit has asked for its events.
    madeInput = XESetWireToEventCookie(display, input, onInput);
    if (madeInput == nullptr) {
        XESetWireToEventCookie(display, input, nullptr);
        return;
    }
    madeConfigure = XESetWireToEvent(display, ConfigureNotify, onConfigure);
    madeMap = XESetWireToEvent(display, MapNotify, onMap);
    madeUnmap = XESetWireToEvent(display, UnmapNotify, onUnmap);
}
