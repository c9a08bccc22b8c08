# Writes the window's icon as a C++ header: each PAM image (RGB_ALPHA, 8
# bits, as pngtopam -alphapam makes it from data/icons) as _NET_WM_ICON
# holds it, its width, its height and then its pixels as ARGB, row by row.
# Usage: cmake -DOUTPUT=HEADER -DIMAGES="A.pam;B.pam" -P icon.cmake
cmake_policy(VERSION 3.25)
set(body "")
foreach(image IN LISTS IMAGES)
    file(READ ${image} header LIMIT 128)
    string(REGEX MATCH "WIDTH ([0-9]+)" ignored "${header}")
    set(width ${CMAKE_MATCH_1})
    string(REGEX MATCH "HEIGHT ([0-9]+)" ignored "${header}")
    set(height ${CMAKE_MATCH_1})
    string(FIND "${header}" "ENDHDR\n" end)
    if(end EQUAL -1 OR NOT header MATCHES "DEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n")
        message(FATAL_ERROR "${image} is not an 8-bit RGB_ALPHA PAM image")
    endif()
    math(EXPR offset "${end} + 7")
    file(READ ${image} pixels OFFSET ${offset} HEX)
    string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\1\\2\\3," pixels "${pixels}")
    string(APPEND body "    ${width}, ${height},\n    ${pixels}\n")
endforeach()
file(WRITE ${OUTPUT} "// Made by platform/posix/icon.cmake from data/icons: do not edit.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t windowIcon[] = {
${body}};
")
