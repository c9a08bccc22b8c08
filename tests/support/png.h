// Writes an RGB image as a PNG file, so failing tests and the docs can show what was on screen.
#pragma once

#include "support/image.h"

#include <string>

bool writePng(const std::string& path, const Image& image);
