// The one command, quit: the Q key and the right-button menu.
#include "app/viewer.h"

#include <GL/glut.h>
#include <cstdlib>

void onMenu(int value) {
    if (value == quitMenuValue) {
        std::exit(0);
    }
}

void onTopMenu(int /*value*/) {
    // Its only entry opens the submenu, which GLUT never reports here.
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key == 'q' || key == 'Q') {
        onMenu(quitMenuValue);
    }
}

void buildMenus() {
    const int quitMenu = glutCreateMenu(onMenu);
    glutAddMenuEntry("Quit (Q)", quitMenuValue);
    glutCreateMenu(onTopMenu);
    glutAddSubMenu("Application", quitMenu);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}
