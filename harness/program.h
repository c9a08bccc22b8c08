// The built program, started in a process of its own as a user starts it,
// and watched from an X connection of the caller's own.
#pragma once

#include "harness/x11.h"

#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

// The built viewer's file, set from the command line of the test or tool.
std::string& programFile();

// The absolute path of a file, with every link resolved.
std::string absolutePath(const std::string& file);
// The folder that holds a file, as an absolute path.
std::string folderOf(const std::string& file);

class RunningProgram {
public:
    // Runs `command` (a path, or a bare name looked up on PATH) in `folder`,
    // with `pathFolder` put in front of PATH when it is given.
    RunningProgram(const std::string& command, const std::string& folder, const std::string& pathFolder = "");
    // Runs the command line `arguments` in the same way.
    RunningProgram(const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& pathFolder = "");
    // Started by its absolute path.
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits for the program's window, titled with the program's absolute path
    // unless another title is given, to show a settled picture; 0 if it never
    // does, and then whyNoWindow() says what it last saw. It gives up once
    // the program has done nothing for `limit`, or used `limit` of processor time.
    Window waitForWindow(Display* display, std::chrono::seconds limit = std::chrono::seconds(60),
                         const std::string& title = absolutePath(programFile()));
    [[nodiscard]] const std::string& whyNoWindow() const { return whyNoWindow_; }
    // Whether the last wait found a window with its title at all.
    [[nodiscard]] bool foundWindow() const { return foundWindow_; }
    // The exit status once the process has ended, or nothing if it is still
    // running after a while; a process ended by a signal reports 128 + signal.
    std::optional<int> waitForExit(std::chrono::seconds limit = std::chrono::seconds(60));
    // Whether it is still running now.
    bool running();
    [[nodiscard]] pid_t pid() const { return pid_; }
    // The most memory the process held at once, known once it has ended.
    [[nodiscard]] long peakResidentKiB() const { return peakResidentKiB_; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    long peakResidentKiB_ = 0;
    std::string whyNoWindow_;
    bool foundWindow_ = false;
};
