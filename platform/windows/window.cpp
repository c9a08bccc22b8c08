// The window on Windows: scaled as the screen is. The manifest declares the
// program aware of the system's scale, so Windows no longer stretches its
// 512 pixels; the program sizes its window from the scale instead. The
// title needs nothing: the manifest's UTF-8 code page makes the toolkit's
// title right.
#include "app/window_platform.h"

#include <windows.h>

namespace {

// The pixels per inch of a screen at 100 percent.
constexpr float unscaledDpi = 96.0f;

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

void mendMenus(float /*screenPixels*/) {}
