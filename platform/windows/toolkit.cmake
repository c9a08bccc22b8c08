# The toolkit on Windows: freeglut's own CMake package, as its static
# library, so that the program needs no DLL of it; known by the name the
# rest of the tree links. The resources are compiled by windres.
enable_language(RC)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(FreeGLUT CONFIG REQUIRED)
if(TARGET FreeGLUT::freeglut_static)
    add_library(GLUT::GLUT ALIAS FreeGLUT::freeglut_static)
else()
    add_library(GLUT::GLUT ALIAS FreeGLUT::freeglut)
endif()
