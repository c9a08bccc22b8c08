// What the platform adds to the window: the screen's scale, asked before the
// toolkit starts, and the window's names, set once the window exists.
#pragma once

// Screen pixels per logical pixel, for the screen that the command line, as
// given to the toolkit, names: 1 unless the desktop scales its screen, as
// Windows does at 150 or 200 percent and an X desktop by its Xft.dpi. The
// window's 512 by 512 at (100, 100) are in logical pixels.
float screenScale(int argc, const char* const* argv);

// Gives the current window its title and icon name as the platform's window
// manager reads them; nothing where the toolkit's own title is already right.
void nameWindow(const char* title);
