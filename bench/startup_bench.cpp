// startup_bench VIEWER MINIMAL [RUNS]: start-up to the first frame on screen,
// peak memory, and CPU time used while idle, of the viewer against a minimal
// GLUT program, alternating the two in one run.
#include "harness/program.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each successful run adds one value to each list.
struct Figures {
    std::vector<double> startupMs;
    std::vector<double> peakMiB;
    std::vector<double> idleCpuMs;
};

// User and system CPU time the process has used so far.
double cpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    // Fields 14 and 15 are the user and system time in clock ticks. At 100 ticks a second, 25
    // ticks give 250 ms, and nothing finer than 10 ms shows. If the file cannot be read, the sum
    // stays 0.
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stol(field);
        }
    }
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool measureOnce(Display* display, const std::string& file, std::chrono::seconds idle, Figures& figures) {
    const auto start = std::chrono::steady_clock::now();
    RunningProgram program(file, "/");
    // The path doubles as the window title to look for, as both programs title their window with
    // their own path. The wait ends once two successive pictures are alike and show something, so
    // the start-up time includes that settling.
    if (program.waitForWindow(display, std::chrono::seconds(60), file) == 0) {
        std::fprintf(stderr, "%s showed no window\n", file.c_str());
        return false;
    }
    figures.startupMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Read only after the window has settled, so that start-up work is not counted as idle cost.
    const double before = cpuMs(program.pid());
    std::this_thread::sleep_for(idle);  // nothing happens: the measure is what it costs
    figures.idleCpuMs.push_back(cpuMs(program.pid()) - before);
    kill(program.pid(), SIGTERM);
    // The peak is recorded when the ended process is reaped, which happens inside this wait, so it
    // must come before peakResidentKiB is read.
    program.waitForExit();
    figures.peakMiB.push_back(static_cast<double>(program.peakResidentKiB()) / 1024.0);
    return true;
}

// Sorts its own copy, so the caller's list keeps its order. Needs at least one value; of 9 it
// takes the fifth, and of an even number the upper of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VIEWER MINIMAL [RUNS]\n", argv[0]);
        return 2;
    }
    // Absolute because the programs are started in the root folder, and with links resolved so
    // that the path matches the title the window gives itself.
    const std::string viewer = absolutePath(argv[1]);
    const std::string minimal = absolutePath(argv[2]);
    const int runs = argc > 3 ? std::stoi(argv[3]) : 9;
    const XConnection x;
    Figures ofViewer;
    Figures ofMinimal;
    for (int i = 0; i < runs; ++i) {
        // The first failure ends the whole benchmark, so medians are printed only when every run
        // of both programs succeeded.
        if (!measureOnce(x.display(), viewer, std::chrono::seconds(1), ofViewer) ||
            !measureOnce(x.display(), minimal, std::chrono::seconds(1), ofMinimal)) {
            return 1;
        }
    }
    std::printf("medians of %d runs    start-up to first frame   peak resident   CPU while idle 1 s\n", runs);
    std::printf("quatview              %8.1f ms               %6.1f MiB      %5.1f ms\n",
                median(ofViewer.startupMs), median(ofViewer.peakMiB), median(ofViewer.idleCpuMs));
    std::printf("minimal GLUT program  %8.1f ms               %6.1f MiB      %5.1f ms\n",
                median(ofMinimal.startupMs), median(ofMinimal.peakMiB), median(ofMinimal.idleCpuMs));
    return 0;
}
