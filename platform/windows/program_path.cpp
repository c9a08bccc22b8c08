// The program's path on Windows: the file name of the program's module.
#include "app/program_path.h"

#include <windows.h>

namespace {

char path[MAX_PATH];

}  // namespace

const char* programPath(const char* argv0) {
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A full buffer means the name was cut short.
    return n > 0 && n < sizeof path ? path : argv0;
}
