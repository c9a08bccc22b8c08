// quatview: rotation by unit quaternions, driven by a virtual trackball.
#include "app/viewer.h"

#include <GL/glut.h>

int main(int argc, char** argv) {
    initWindow(&argc, argv);
    initRendering();
    glutMainLoop();
    return 0;
}
