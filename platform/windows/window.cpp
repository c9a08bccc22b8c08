// The window on Windows: scaled as the screen is. The manifest declares the
// program aware of the system's scale, so Windows no longer stretches its
// 512 pixels; the program sizes its window from the scale instead, and the
// menus' font from it too. The title needs nothing: the manifest's UTF-8
// code page makes the toolkit's title right. The menus' press, drag and
// release, and their first frame, are mended in the toolkit itself
// (freeglut-menu-*.patch).
#include "app/window_platform.h"

#include <GL/freeglut.h>
#include <windows.h>

namespace {

// The pixels per inch of a screen at 100 percent.
constexpr float unscaledDpi = 96.0f;

// The toolkit draws its menus in bitmap fonts of a fixed size in pixels,
// 8 by 13 on Windows, an entry 16 pixels high. From 150 percent they take a
// larger font of the toolkit's, the one nearer the size that the scale
// asks: its Helvetica 18, entries 25 pixels high, about one and a half
// times, or from 175 percent, halfway to twice, its Times Roman 24, 31.
constexpr float helveticaFrom = 1.5f;
constexpr float timesRomanFrom = 1.75f;

}  // namespace

float screenScale(int /*argc*/, const char* const* /*argv*/) {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<float>(dpi) / unscaledDpi : 1.0f;
}

void nameWindow(const char* /*title*/) {}

void mendMenus(float screenPixels) {
    if (screenPixels < helveticaFrom) {
        return;
    }
    void* const font = screenPixels < timesRomanFrom ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_TIMES_ROMAN_24;
    // The toolkit numbers menus from 1 as they are made, the top menu last,
    // and sets the font of the current menu.
    const int top = glutGetMenu();
    for (int menu = 1; menu <= top; ++menu) {
        glutSetMenu(menu);
        if (glutGetMenu() == menu) {
            glutSetMenuFont(menu, font);
        }
    }
    glutSetMenu(top);
}
