// Start-up, the fixed OpenGL state, the projection and the frame.
#include "app/viewer.h"

#include "app/program_path.h"
#include "app/window_platform.h"
#include "scene/scene.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <algorithm>
#include <cmath>

ViewerState viewer;

namespace {

constexpr int initialWindowSize = 512;
constexpr int initialWindowPosition = 100;
constexpr double fieldOfViewY = 20.0;
constexpr double nearPlane = 1.0;
constexpr double farPlane = 100.0;

// Places the scene 4 units in front of the eye.
// clang-format off
constexpr Matrix4 viewMatrix{{
    1.0f, 0.0f, 0.0f, 0.0f,
    0.0f, 1.0f, 0.0f, 0.0f,
    0.0f, 0.0f, 1.0f, 0.0f,
    0.0f, 0.0f, -4.0f, 1.0f,
}};
// clang-format on

// Behind the viewer, in eye coordinates.
constexpr std::array<float, 4> light1Position{0.0f, 0.0f, 10.0f, 1.0f};

}  // namespace

void initWindow(int* argcp, char** argv) {
    // The size and place are in logical pixels, which a scaled screen
    // shows larger; the scale is asked while the command line still holds
    // the toolkit's options, as they may name the screen.
    const float screenPixels = screenScale(*argcp, argv);
    glutInit(argcp, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const int size = static_cast<int>(std::lround(initialWindowSize * screenPixels));
    const int position = static_cast<int>(std::lround(initialWindowPosition * screenPixels));
    glutInitWindowSize(size, size);
    glutInitWindowPosition(position, position);
    const char* title = programPath(argv[0]);
    glutCreateWindow(title);
    nameWindow(title);

    glutKeyboardFunc(onKeyboard);
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);

    glutSetCursor(GLUT_CURSOR_RIGHT_ARROW);
    buildMenus();
    mendMenus(screenPixels);
}

void initRendering() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);

    glLightfv(GL_LIGHT0, GL_DIFFUSE, black.data());
    glEnable(GL_LIGHT0);

    // Given while the model-view matrix is the identity, so the light stays
    // fixed relative to the viewer whatever the scene's orientation.
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white.data());
    glLightfv(GL_LIGHT1, GL_POSITION, light1Position.data());
    glEnable(GL_LIGHT1);

    setIdentity(viewer.orientation);
}

void onReshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window squeezed to no height still gets a finite projection.
    const double aspect = static_cast<double>(width) / std::max(height, 1);
    gluPerspective(fieldOfViewY, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    viewer.windowWidth = width;
    viewer.windowHeight = height;
}

void onDisplay() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glMultMatrixf(viewMatrix.data());
    glPushMatrix();
    const Matrix4 m = toMatrix(viewer.orientation);
    glScalef(viewer.zoomScale, viewer.zoomScale, viewer.zoomScale);
    glMultMatrixf(m.data());
    drawScene();
    glPopMatrix();
    glutSwapBuffers();
}
