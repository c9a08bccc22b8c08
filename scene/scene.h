// Draws the fixed scene with the current matrices, through a display list
// recorded on the first frame and replayed on every later one.
#pragma once

#include "scene/geometry.h"

// Set until the display list is recorded.
extern int sceneListPending;
// The display list's name; 0 until it is recorded.
extern unsigned int sceneList;

// Needs a current rendering context.
void drawScene();

// The two halves of the scene, drawn straight into the pipeline.
void drawOpenBox();
void drawIcosahedron();
