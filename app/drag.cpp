// One press or motion event, turned into a new viewer state.
#include "app/drag.h"

#include "math/trackball.h"

#include <algorithm>
#include <limits>

namespace {

// A window squeezed to nothing still has a size to divide by.
double usable(int size) { return std::max(size, 1); }

ViewerState zoomStep(ViewerState state, int y) {
    // Moving up by the full window height doubles the scale.
    const double factor = (static_cast<double>(state.lastY) - y) / usable(state.windowHeight) + 1.0;
    const double scaled = std::max(factor, minZoomFactor) * state.zoomScale;
    // Keeps the scale a finite, positive float however long the zoom goes on.
    state.zoomScale =
        static_cast<float>(std::clamp(scaled, static_cast<double>(std::numeric_limits<float>::min()),
                                      static_cast<double>(std::numeric_limits<float>::max())));
    return state;
}

// Window pixels (y down) to -1..1 across the window (y up).
float normalisedX(int x, int width) { return static_cast<float>((2.0 * x - usable(width)) / usable(width)); }
float normalisedY(int y, int height) {
    return static_cast<float>((usable(height) - 2.0 * y) / usable(height));
}

ViewerState rotateStep(ViewerState state, int x, int y) {
    state.increment =
        trackball(normalisedX(state.lastX, state.windowWidth), normalisedY(state.lastY, state.windowHeight),
                  normalisedX(x, state.windowWidth), normalisedY(y, state.windowHeight));
    // In front: the step acts in view space, after everything already turned.
    state.orientation = multiply(state.increment, state.orientation);
    ++state.updateCount;
    if (state.updateCount % renormalisePeriod == 0) {
        state.orientation = divide(state.orientation, static_cast<float>(length(state.orientation)));
    }
    return state;
}

}  // namespace

ViewerState applyMouse(ViewerState state, const ButtonEvent& event) {
    if (event.button != MouseButton::left || event.action != ButtonAction::press) {
        return state;
    }
    state.lastX = event.x;
    state.lastY = event.y;
    state.zoomMode = event.shiftHeld ? 1 : 0;
    return state;
}

ViewerState applyMotion(ViewerState state, int x, int y) {
    state = state.zoomMode != 0 ? zoomStep(state, y) : rotateStep(state, x, y);
    state.lastX = x;
    state.lastY = y;
    return state;
}
