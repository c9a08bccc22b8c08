// The viewer's own window, opened inside the calling process the way main
// opens it, and driven with real X input while the caller pumps GLUT by
// hand, so that a test or a benchmark can read ViewerState and the pixels
// after every event.
#pragma once

#include "harness/image.h"
#include "harness/x11.h"

class ViewerWindow {
public:
    // Opens the window once per process and waits for its first frame.
    static ViewerWindow& open();

    [[nodiscard]] Display* input() const { return input_.display(); }
    [[nodiscard]] Window window() const { return window_; }
    // The picture read back right after the first frame was drawn.
    [[nodiscard]] const Image& firstFrame() const { return firstFrame_; }

    // Lets GLUT handle everything the server has sent it by now, including
    // the effects of all input sent before, then flushes what it drew.
    void pump();
    // Pumps until the condition holds; false if it never does.
    bool pumpUntil(const std::function<bool()>& condition);
    // What is on screen in the window now.
    [[nodiscard]] Image picture() const;
    // Asks for a frame, lets GLUT draw it, and reads it back.
    Image redraw();
    // Resizes the window and waits until the viewer has seen the new size;
    // false if it never does, saying on standard error what it saw.
    [[nodiscard]] bool resize(int width, int height);
    // Back to the state at start: 512 by 512, upright, unscaled, no drag;
    // false if the window never took that size again.
    [[nodiscard]] bool reset();

    // Real input, in window pixels; each call is handled by GLUT before it returns.
    void moveTo(int x, int y);
    void press(unsigned int button);
    void release(unsigned int button);
    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    // A press of the button at (x, y), with Shift held down over the press when asked.
    void pressAt(unsigned int button, int x, int y, bool shift = false);
    // Sends the pointer through all the points, then lets GLUT handle them at once.
    template <typename Points>
    void sweep(const Points& points) {
        const Point origin = screenPosition(input(), window_);
        for (const auto& [x, y] : points) {
            movePointer(input(), origin.x + x, origin.y + y);
        }
        pump();
    }

    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

private:
    ViewerWindow();

    XConnection input_;
    Display* glutDisplay_ = nullptr;
    Window window_ = 0;
    Image firstFrame_;
};
