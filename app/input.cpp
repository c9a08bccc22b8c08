// The drag callbacks: each turns one GLUT event into the drag's own values
// and hands it to the drag arithmetic.
#include "app/viewer.h"

#include "app/drag.h"

#include <GL/glut.h>

namespace {

// Tested in turn, not by a switch, whose table the web build keeps: so the
// drag's test for a left press folds back into a test of GLUT's numbers.
MouseButton buttonOf(int button) {
    if (button == GLUT_LEFT_BUTTON) {
        return MouseButton::left;
    }
    if (button == GLUT_MIDDLE_BUTTON) {
        return MouseButton::middle;
    }
    if (button == GLUT_RIGHT_BUTTON) {
        return MouseButton::right;
    }
    // GLUT reports a step of the wheel as a press and a release of button 3
    // (up) or 4 (down).
    return button == 3 || button == 4 ? MouseButton::wheel : MouseButton::other;
}

}  // namespace

void onMouse(int button, int state, int x, int y) {
    const ButtonAction action = state == GLUT_DOWN ? ButtonAction::press : ButtonAction::release;
    const bool shiftHeld = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    viewer = applyMouse(viewer, {buttonOf(button), action, x, y, shiftHeld});
}

void onMotion(int x, int y) {
    viewer = applyMotion(viewer, x, y);
    glutPostRedisplay();
}
