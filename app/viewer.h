// The viewer's process-wide state and its GLUT callbacks: the window, the
// fixed OpenGL state, the projection, the frame, and the user's input.
#pragma once

#include "math/quaternion.h"

struct ViewerState {
    int windowWidth = 512;  // as last reported to onReshape
    int windowHeight = 512;
    int zoomMode = 0;        // 1 while the current drag zooms instead of rotating
    float zoomScale = 1.0f;  // uniform scale of the scene
    int lastX = 0;           // pointer at the previous drag event, window pixels,
    int lastY = 0;           // y counted downward
    Quaternion orientation;  // made the identity by initRendering
    Quaternion increment;    // rotation of the latest drag step
    int updateCount = 0;     // rotation steps so far
};

// Written only on the event-loop thread, by the callbacks below.
extern ViewerState viewer;

// Start-up and frame.
void initWindow(int* argcp, char** argv);
void initRendering();
void onReshape(int width, int height);
void onDisplay();

// Drag to rotate and zoom.
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);

// Quit key and pop-up menu.
constexpr int quitMenuValue = 1;
void buildMenus();
void onMenu(int value);
void onTopMenu(int value);
void onKeyboard(unsigned char key, int x, int y);
