// The arithmetic of a mouse drag, apart from GLUT: what a press and each
// motion event do to the viewer's state. Pure, so it can be tested and fuzzed
// without a window; onMouse and onMotion only feed it events.
#pragma once

#include "app/viewer.h"

// One zoom event never scales by less than this, so the scale stays positive
// and every zoom can be undone.
constexpr double minZoomFactor = 0.1;
// The orientation is renormalised on every step whose count is a multiple of this.
constexpr int renormalisePeriod = 97;

// A mouse button event: a press of the left button anchors a drag at (x, y)
// and fixes its mode, zooming when Shift is held; every other event changes nothing.
ViewerState applyMouse(ViewerState state, int button, int buttonState, int x, int y, bool shiftHeld);

// A motion event during a drag: one zoom or rotation step from the anchor to (x, y).
ViewerState applyMotion(ViewerState state, int x, int y);
