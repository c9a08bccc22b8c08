// What the viewer's first frame must show, probed region by region: the
// same check for the window in the test process and for a program started
// as a user starts it.
#pragma once

#include <gtest/gtest.h>

#include "harness/image.h"

#include <string>

// Passes when every probe matches; on failure says which did not, and keeps
// the picture under `name` for inspection.
testing::AssertionResult showsTheFirstFrame(const Image& frame, const std::string& name);
