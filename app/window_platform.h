// What the platform adds to the window: the screen's scale, asked before the
// window is made, and the window's names, set once it exists.
#pragma once

// Screen pixels per logical pixel: 1 unless the platform scales its screen
// for the program, as Windows does at 150 or 200 percent.
float screenScale();

// Gives the current window its title and icon name as the platform's window
// manager reads them; nothing where the toolkit's own title is already right.
void nameWindow(const char* title);
