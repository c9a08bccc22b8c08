// The arithmetic of a mouse drag, in values of its own that name no
// toolkit: what a press and each motion event do to the viewer's state.
// Pure, so it can be tested and fuzzed without a window; onMouse and
// onMotion (app/input.cpp) turn the toolkit's events into these values.
#pragma once

#include "app/viewer.h"

#include <cstdint>

// One zoom event never scales by less than this, so the scale stays positive
// and every zoom can be undone.
constexpr double minZoomFactor = 0.1;
// The orientation is renormalised on every step whose count is a multiple of this.
constexpr int renormalisePeriod = 97;

// The buttons a mouse reports, a step of the wheel among them.
enum class MouseButton : std::uint8_t { left, middle, right, wheel, other };
enum class ButtonAction : std::uint8_t { press, release };

struct ButtonEvent {
    MouseButton button = MouseButton::left;
    ButtonAction action = ButtonAction::press;
    int x = 0;  // window pixels, y counted downward
    int y = 0;
    bool shiftHeld = false;
};

// A press of the left button anchors a drag at (x, y) and fixes its mode,
// zooming when Shift is held; every other button event changes nothing.
ViewerState applyMouse(ViewerState state, const ButtonEvent& event);

// A motion event during a drag: one zoom or rotation step from the anchor to (x, y).
ViewerState applyMotion(ViewerState state, int x, int y);
