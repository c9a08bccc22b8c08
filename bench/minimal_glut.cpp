// The floor for start-up and memory: a GLUT program that opens one window of
// the viewer's mode, size and place, titled the same way, and only clears it.
#include <GL/glut.h>
#include <unistd.h>
#include <climits>

namespace {

void onDisplay() {
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    static char title[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", title, sizeof title - 1);
    title[n > 0 ? n : 0] = '\0';
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(512, 512);
    glutInitWindowPosition(100, 100);
    glutCreateWindow(title);
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
