# The toolkit in the browser: Emscripten brings its own GLUT and emulates
# fixed-function GL on WebGL; both come in at link time, so these targets
# only carry that option. Nothing of the harness's X exists there.
foreach(target GLUT::GLUT OpenGL::GL OpenGL::GLU)
    add_library(${target} INTERFACE IMPORTED)
endforeach()
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION)
set(QUATVIEW_TESTS OFF)
set(QUATVIEW_TOOLS OFF)

# use_web_toolkit(TARGET...): the compile and link settings of a program on
# the page, given to the viewer's code and to the floor it is measured
# against (floor/) alike, so that the two cannot drift apart; a static
# library takes the compile settings alone. As small as the page can be:
# one unit for the optimiser (-flto), with small helpers inlined, which
# Emscripten's -Os turns off; the allocator of its own (allocator.cpp) in
# place of Emscripten's; the JavaScript through Closure Compiler (the one
# EM_CLOSURE_COMPILER names); no eval, the browser's own text decoder, no
# errno, only the page's own settings read from Module, and the GL
# emulation without what programs with shaders of their own need, nor the
# extensions that it would enable for them. The program has no files and
# ends when asked to, with its status. Its malloc is named among the
# exports, as the web tests probe the heap through it: Emscripten 3.1.6
# puts every export on Module, later ones only those named.
function(use_web_toolkit)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -flto -finline-functions)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL EXECUTABLE)
            set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
            target_sources(${target} PRIVATE ${here}/allocator.cpp)
            target_link_options(${target} PRIVATE -flto "SHELL:--js-library \"${here}/allocator.js\""
                -sENVIRONMENT=web -sFILESYSTEM=0 -sEXIT_RUNTIME=1 "SHELL:--closure 1" -sMALLOC=none
                -sDYNAMIC_EXECUTION=0 -sTEXTDECODER=2 -sSUPPORT_ERRNO=0 "-sINCOMING_MODULE_JS_API=[canvas,postRun,onExit,onAbort,printErr]"
                "-sEXPORTED_FUNCTIONS=[_main,_malloc]"
                -sGL_FFP_ONLY -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${here}/allocator.js)
        endif()
    endforeach()
endfunction()
