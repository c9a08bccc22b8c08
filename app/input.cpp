// The drag callbacks: each hands one GLUT event to the drag arithmetic.
#include "app/viewer.h"

#include "app/drag.h"

#include <GL/glut.h>

void onMouse(int button, int state, int x, int y) {
    const bool shiftHeld = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    viewer = applyMouse(viewer, button, state, x, y, shiftHeld);
}

void onMotion(int x, int y) {
    viewer = applyMotion(viewer, x, y);
    glutPostRedisplay();
}
