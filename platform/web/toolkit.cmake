# The toolkit in the browser: Emscripten brings its own GLUT and emulates
# fixed-function GL on WebGL; both come in at link time, so these targets
# only carry that option. Nothing of the tests' X support exists there.
foreach(target GLUT::GLUT OpenGL::GL OpenGL::GLU)
    add_library(${target} INTERFACE IMPORTED)
endforeach()
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION)
set(QUATVIEW_TESTS OFF)
set(QUATVIEW_TOOLS OFF)
