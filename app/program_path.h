// The full path of the program's own file, for the window title, found the
// way the platform allows.
#pragma once

// The path of the running program's file; argv0 as given if it cannot be found.
const char* programPath(const char* argv0);
