// What the platform adds to the window: the screen's scale, asked before the
// toolkit starts, the window's names, set once the window exists, and the
// menu's mends, once the menus are built.
#pragma once

// Screen pixels per logical pixel, for the screen that the command line, as
// given to the toolkit, names: 1 unless the desktop scales its screen, as
// Windows does at 150 or 200 percent and an X desktop by its Xft.dpi. The
// window's 512 by 512 at (100, 100) are in logical pixels.
float screenScale(int argc, const char* const* argv);

// Gives the current window its title and icon name as the platform's window
// manager reads them, and where the toolkit gives none, the class and the
// icon by which the desktop knows the program; nothing where the toolkit's
// own are already right.
void nameWindow(const char* title);

// Makes the right-button menu work as a desktop's where the toolkit's does
// not: pressed, dragged onto an entry and released there to choose it, and
// drawn at a size near the screen's scale. `screenPixels` is screenScale's
// answer.
void mendMenus(float screenPixels);
