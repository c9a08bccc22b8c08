// One frame of the viewer in its real window under Xvfb, against a frame that
// only clears and swaps: the scene's own cost over the floor that the toolkit,
// the driver and the X server set.
#include "harness/viewer_window.h"

#include "app/viewer.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Each frame is finished and on the server before the next begins.
void finish() {
    glFinish();
    XSync(glXGetCurrentDisplay(), False);
}

void viewerFrame(benchmark::State& state) {
    ViewerWindow::open();
    for (auto _ : state) {
        onDisplay();
        finish();
    }
}
BENCHMARK(viewerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void clearAndSwapFrame(benchmark::State& state) {
    ViewerWindow::open();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        finish();
    }
}
BENCHMARK(clearAndSwapFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps each benchmark's time per frame, to print the ratio at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                perFrame[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double scene = reporter.perFrame["viewerFrame"];
    const double floor = reporter.perFrame["clearAndSwapFrame"];
    if (scene > 0.0 && floor > 0.0) {
        std::printf("viewer frame / clear-and-swap frame, medians: %.2f\n", scene / floor);
    }
    benchmark::Shutdown();
    return 0;
}
