# The toolkit on Linux and other POSIX systems: the system's freeglut and
# its OpenGL, through GLVND.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLUT REQUIRED)
