// What a desktop leaves on its display for the programs it starts: its X
// resources, where it says its scale (Xft.dpi).
#pragma once

#include "harness/x11.h"

// Sets the root window's RESOURCE_MANAGER, as xrdb leaves it, to
// `resources`; removes it for nullptr.
void setDesktopResources(Display* display, const char* resources);
