// Text made safe to hand over as UTF-8: file names are bytes, and not every
// byte sequence is UTF-8.
#pragma once

#include <cstddef>

// Copies text into buffer (size at least 1), each byte that does not begin
// a well-formed UTF-8 sequence replaced by U+FFFD, as file managers show
// such names; cut at a character boundary when it does not fit. Returns buffer.
const char* toValidUtf8(const char* text, char* buffer, std::size_t size);
