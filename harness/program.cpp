// Starting the built program and watching it from outside.
#include "harness/program.h"

#include <X11/Xutil.h>

#include <libgen.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

std::string& programFile() {
    static std::string file;
    return file;
}

std::string absolutePath(const std::string& file) {
    char resolved[PATH_MAX];
    return realpath(file.c_str(), resolved) != nullptr ? std::string(resolved) : file;
}

std::string folderOf(const std::string& file) {
    std::string copy = absolutePath(file);
    return dirname(copy.data());
}

RunningProgram::RunningProgram(const std::vector<std::string>& arguments, const std::string& folder,
                               const std::string& pathFolder)
    : pid_(fork()) {
    if (pid_ != 0) {
        return;
    }
    if (chdir(folder.c_str()) != 0) {
        _exit(126);
    }
    if (!pathFolder.empty()) {
        const char* path = std::getenv("PATH");
        const std::string newPath = pathFolder + ":" + (path != nullptr ? path : "");
        setenv("PATH", newPath.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                   [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

RunningProgram::RunningProgram(const std::string& command, const std::string& folder,
                               const std::string& pathFolder)
    : RunningProgram(std::vector<std::string>{command}, folder, pathFolder) {}

RunningProgram::RunningProgram() : RunningProgram(absolutePath(programFile()), "/") {}

RunningProgram::~RunningProgram() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool RunningProgram::running() {
    if (status_ || pid_ <= 0) {
        return false;
    }
    int raw = 0;
    rusage usage{};
    if (wait4(pid_, &raw, WNOHANG, &usage) != pid_) {
        return true;
    }
    peakResidentKiB_ = usage.ru_maxrss;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

namespace {

std::string secondsSince(std::chrono::steady_clock::time_point start) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", elapsed.count());
    return text;
}

}  // namespace

std::optional<int> RunningProgram::waitForExit(std::chrono::seconds limit) {
    const auto start = std::chrono::steady_clock::now();
    if (!waitUntil([this] { return !running(); }, limit)) {
        std::fprintf(stderr, "waited for the program (process %d) to end: still running after %s\n",
                     static_cast<int>(pid_), secondsSince(start).c_str());
    }
    return status_;
}

namespace {

// What the system says of a process: the processor time it has used, and
// whether it is at work now (running, waiting for a processor, or for the disk).
struct Activity {
    double seconds = 0;
    bool working = false;
};

Activity activityOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The fields after the command's name, which is in parentheses and may hold anything.
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(name + 1));
    char state = 0;
    fields >> state;
    std::string skipped;
    for (int field = 4; field < 14; ++field) {
        fields >> skipped;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return {static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK)),
            state == 'R' || state == 'D'};
}

}  // namespace

Window RunningProgram::waitForWindow(Display* display, std::chrono::seconds limit, const std::string& title) {
    // A program that is slow to show its window, under emulation or on a
    // loaded machine, is given the time while it works on it: the limit is
    // on time in which it did nothing, and on the processor time it takes,
    // neither of which grows with the machine's load. Its window being found,
    // mapped or drawn on counts as work too, as a program may leave that to
    // processes of its own (Wine's).
    const auto start = std::chrono::steady_clock::now();
    auto lastWork = start;
    Activity activity;
    // What the wait last saw, said if it gives up.
    Window window = 0;
    std::string found;  // when the window was found, and when any before it went
    std::optional<XWindowAttributes> attributes;
    Image previous;
    Image now;
    bool settled = false;
    while (running()) {
        const Activity before = activity;
        activity = activityOf(pid_);
        if (activity.working || activity.seconds > before.seconds) {
            lastWork = std::chrono::steady_clock::now();
        }
        if (std::chrono::steady_clock::now() - lastWork > limit ||
            activity.seconds > std::chrono::duration<double>(limit).count()) {
            break;
        }
        const bool wasViewable = attributes && attributes->map_state == IsViewable;
        const bool wasDrawn = showsAnything(now);
        if (window == 0) {
            window = findWindow(display, title);
            if (window != 0) {
                found += (found.empty() ? "found after " : ", another found after ") + secondsSince(start);
                lastWork = std::chrono::steady_clock::now();
            }
        } else if (attributes = attributesOf(display, window); !attributes) {
            found += ", gone after " + secondsSince(start);
            window = 0;
        } else if (attributes->map_state == IsViewable) {
            // Settled: two readings alike, and something drawn.
            previous = std::move(now);
            now = capture(display, window);
            if (now == previous && showsAnything(now)) {
                settled = true;
                break;
            }
            if (!wasViewable || showsAnything(now) != wasDrawn) {
                lastWork = std::chrono::steady_clock::now();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    whyNoWindow_.clear();
    foundWindow_ = !found.empty();
    if (settled) {
        return window;
    }
    std::string& why = whyNoWindow_;
    why = status_ ? "the program ended with status " + std::to_string(*status_)
                  : "after " + secondsSince(start);
    char work[96];
    std::snprintf(work, sizeof work, " (%.1f s of processor time, the last work %s ago)", activity.seconds,
                  secondsSince(lastWork).c_str());
    why += work;
    why += ", waiting for a window titled \"" + title + "\" that is viewable and shows a settled picture: ";
    if (window == 0) {
        why += (found.empty() ? "none was found" : "its window was " + found + ", and none is there now") +
               "; saw " + windowTitles(display);
    } else if (!attributes) {
        why += "its window was " + found + ", and was never read";
    } else if (attributes->map_state != IsViewable) {
        why += "its window was " + found + ", and is " +
               (attributes->map_state == IsUnmapped ? "unmapped" : "mapped in a window that is not");
    } else {
        why += "its window was " + found + ", and is viewable, " + std::to_string(attributes->width) +
               " by " + std::to_string(attributes->height) + ", " +
               (showsAnything(now) ? "drawn" : "with nothing drawn") + ", the last two pictures " +
               (now == previous ? "alike" : "differing") + "; the last kept as " +
               saveForInspection(now, "unsettled-window");
    }
    return 0;
}
