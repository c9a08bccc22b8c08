// Opens and drives the viewer's window in-process.
#include "harness/viewer_window.h"

#include "app/viewer.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/keysym.h>

#include <cstdio>
#include <stdexcept>

// Runs GLUT's window inside the caller's process and steps its event loop by hand over two X
// connections: input goes out on one, and GLUT gets the resulting events on the other. The input
// methods send through the XTest helpers and then pump, so the viewer's state can be read once
// they return. The window is a function-local static shared by later callers, so what one caller
// changes stays until reset().
ViewerWindow& ViewerWindow::open() {
    static ViewerWindow opened;
    return opened;
}

ViewerWindow::ViewerWindow() {
    static char name[] = "viewer_window";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    initWindow(&argc, argv);
    initRendering();
    // Both come from the GLX context that is current on this thread, so they can only be read once
    // the window exists.
    glutDisplay_ = glXGetCurrentDisplay();
    window_ = glXGetCurrentDrawable();

    // GLUT draws at most one frame per pump, so the first picture that shows
    // anything is the first frame.
    const bool drawn = pumpUntil([this] {
        firstFrame_ = picture();
        return showsAnything(firstFrame_);
    });
    if (!drawn) {
        throw std::runtime_error("the viewer never drew its first frame");
    }
}

void ViewerWindow::pump() {
    // The server has handled all input sent on our connection, and queued its
    // events for GLUT's connection ahead of the reply to GLUT's round trip.
    XSync(input_.display(), False);
    XSync(glutDisplay_, False);
    glutMainLoopEvent();
    // Drawing requests may still sit in Xlib's buffer here; this round trip gets them to the
    // server before picture() reads over the other connection.
    XSync(glutDisplay_, False);
}

bool ViewerWindow::pumpUntil(const std::function<bool()>& condition) {
    return waitUntil([&] {
        pump();
        return condition();
    });
}

Image ViewerWindow::picture() const { return capture(input_.display(), window_); }

Image ViewerWindow::redraw() {
    glutPostRedisplay();
    pump();
    return picture();
}

bool ViewerWindow::resize(int width, int height) {
    glutReshapeWindow(width, height);
    if (!pumpUntil([&] { return viewer.windowWidth == width && viewer.windowHeight == height; })) {
        std::fprintf(stderr, "asked for %d by %d, the viewer saw %d by %d\n", width, height,
                     viewer.windowWidth, viewer.windowHeight);
        return false;
    }
    return true;
}

bool ViewerWindow::reset() {
    // These releases are sent without a pump; releaseKey() below pumps, so GLUT handles them
    // before the state is replaced.
    for (unsigned int button = 1; button <= 3; ++button) {
        releaseButton(input(), button);
    }
    releaseKey(XK_Shift_L);
    const bool resized = resize(512, 512);
    viewer = ViewerState{};
    setIdentity(viewer.orientation);
    redraw();
    return resized;
}

void ViewerWindow::moveTo(int x, int y) {
    // Asked for on each move, as the window may have moved: with the origin at (100, 50), (10, 20)
    // becomes (110, 70) on the screen.
    const Point origin = screenPosition(input(), window_);
    movePointer(input(), origin.x + x, origin.y + y);
    pump();
}

void ViewerWindow::press(unsigned int button) {
    pressButton(input(), button);
    pump();
}

void ViewerWindow::release(unsigned int button) {
    releaseButton(input(), button);
    pump();
}

void ViewerWindow::pressKey(unsigned long keysym) {
    ::pressKey(input(), keysym);
    pump();
}

void ViewerWindow::releaseKey(unsigned long keysym) {
    ::releaseKey(input(), keysym);
    pump();
}

void ViewerWindow::pressAt(unsigned int button, int x, int y, bool shift) {
    moveTo(x, y);
    if (shift) {
        pressKey(XK_Shift_L);
    }
    press(button);
    if (shift) {
        releaseKey(XK_Shift_L);
    }
}
