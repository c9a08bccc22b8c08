// The program's path on Windows: the file name of the program's module, in
// the program's code page, which its manifest makes UTF-8.
#include "app/program_path.h"

#include <windows.h>

namespace {

// The longest path Windows allows, in UTF-16 units, each at most three
// bytes of UTF-8.
constexpr DWORD longestPath = 32767;
char path[3 * longestPath + 1];

}  // namespace

const char* programPath(const char* argv0) {
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A full buffer means the name was cut short.
    return n > 0 && n < sizeof path ? path : argv0;
}
