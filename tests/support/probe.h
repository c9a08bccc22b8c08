// A region of an image against the colour expected there, as a GoogleTest
// assertion that says what it saw when they do not match.
#pragma once

#include <gtest/gtest.h>

#include "harness/image.h"

// Every channel of the mean colour around (x, y) within tolerance of expected.
testing::AssertionResult probeColour(const Image& image, int x, int y, Rgb expected, int tolerance,
                                     int radius = 2);
