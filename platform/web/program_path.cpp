// The program's path in the browser: the address of its WebAssembly file,
// as the page fetched it.
#include "app/program_path.h"

#include <cstddef>

extern "C" {
// From mends.js: writes the address into the buffer, truncated to fit;
// false when the page has no record of the file.
bool quatviewProgramUrl(char* buffer, std::size_t size);
}

namespace {

// Long enough for any address a browser shows in full.
char address[4096];

}  // namespace

const char* programPath(const char* argv0) {
    return quatviewProgramUrl(address, sizeof address) ? address : argv0;
}
