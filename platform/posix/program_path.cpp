// The program's path on Linux and other Unix systems: /proc/self/exe where
// there is one; otherwise argv[0] made absolute, against the working folder
// when it names a folder, or as the first match on PATH for a bare name.
#include "app/program_path.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char path[PATH_MAX];

bool fromProc() {
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return false;
    }
    path[n] = '\0';
    return true;
}

// Whether a shell would run this file: a regular file we may execute.
bool runnable(const char* file) {
    struct stat status = {};
    return stat(file, &status) == 0 && S_ISREG(status.st_mode) && access(file, X_OK) == 0;
}

// The first runnable file called `name` in the folders of PATH, in order;
// an empty entry means the working folder.
bool fromPathVariable(const char* name) {
    const char* folders = std::getenv("PATH");
    if (folders == nullptr) {
        return false;
    }
    for (const char* folder = folders;; ++folder) {
        const char* end = std::strchr(folder, ':');
        const int length = static_cast<int>(end != nullptr ? end - folder : std::strlen(folder));
        char candidate[PATH_MAX];
        const int written = length == 0
                                ? std::snprintf(candidate, sizeof candidate, "./%s", name)
                                : std::snprintf(candidate, sizeof candidate, "%.*s/%s", length, folder, name);
        if (written > 0 && static_cast<std::size_t>(written) < sizeof candidate && runnable(candidate) &&
            realpath(candidate, path) != nullptr) {
            return true;
        }
        if (end == nullptr) {
            return false;
        }
        folder = end;
    }
}

bool fromArgv0(const char* argv0) {
    if (std::strchr(argv0, '/') != nullptr) {
        return realpath(argv0, path) != nullptr;
    }
    return fromPathVariable(argv0);
}

}  // namespace

const char* programPath(const char* argv0) { return fromProc() || fromArgv0(argv0) ? path : argv0; }
