# Read by cpack for each package it makes. For the Debian package it
# computes Depends with dpkg-shlibdeps from the program that is packaged,
# with data/shlibs.local correcting the libraries' own shlibs files where
# they are wrong; CPack's own dpkg-shlibdeps run could not be given that file.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(work ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
    file(REMOVE_RECURSE ${work})
    # dpkg-shlibdeps reads the package's name from a control file.
    file(WRITE ${work}/debian/control "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
    execute_process(
        COMMAND dpkg-shlibdeps -O -L${CPACK_QUATVIEW_SHLIBS_LOCAL} -e ${CPACK_QUATVIEW_PROGRAM}
        WORKING_DIRECTORY ${work}
        OUTPUT_VARIABLE substvars
        ERROR_VARIABLE warnings
        RESULT_VARIABLE status)
    # Its warnings are about running outside a package build; shown on failure.
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_QUATVIEW_PROGRAM}:\n${warnings}")
    endif()
    string(REGEX MATCH "shlibs:Depends=([^\n]*)" ignored "${substvars}")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
