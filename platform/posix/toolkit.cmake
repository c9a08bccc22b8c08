# The toolkit on Linux and other POSIX systems: the system's freeglut and
# its OpenGL, through GLVND, on X, whose Xlib names the window and reads
# the desktop's scale.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(X11 REQUIRED)
find_package(GLUT REQUIRED)
