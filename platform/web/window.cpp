// The window in the browser: the canvas follows the screen's density by its
// own rule (docs/web.md), and the page's title is set by the page.
#include "app/window_platform.h"

float screenScale(int /*argc*/, const char* const* /*argv*/) { return 1.0f; }

void nameWindow(const char* /*title*/) {}

// The page draws the menus itself (menus.js), pressed, dragged and released.
void mendMenus(float /*screenPixels*/) {}
