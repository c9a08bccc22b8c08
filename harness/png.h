// PNG files: an RGB image written, so that failing tests and the docs can
// show what was on screen, and read, to compare with a picture of the tree's.
#pragma once

#include "harness/image.h"

#include <string>

bool writePng(const std::string& path, const Image& image);

// The file's picture as RGB, any alpha dropped; empty if it cannot be read.
Image readPng(const std::string& path);
