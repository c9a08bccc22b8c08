# The toolkit on Linux and other POSIX systems: the system's freeglut and
# its OpenGL, through GLVND, on X, whose Xlib names the window and reads
# the desktop's scale, and whose XInput 2 events, as freeglut takes them,
# the menu's mend reads (its headers alone).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(X11 REQUIRED)
find_package(GLUT REQUIRED)
if(NOT X11_Xi_INCLUDE_PATH)
    message(FATAL_ERROR "XInput 2's headers are missing: install libxi-dev")
endif()
