// The cost of one rotation step and of the matrix conversion, in nanoseconds.
#include "app/drag.h"
#include "math/trackball.h"

#include <benchmark/benchmark.h>

namespace {

void trackballStep(benchmark::State& state) {
    float x = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trackball(0.0f, 0.0f, x, 0.05f));
        // The end point creeps from 0.1 to just past 0.5 and starts over, so the trackball gets a
        // changing input and its result cannot be computed once for all passes.
        x = x > 0.5f ? 0.1f : x + 0.001f;
    }
}
BENCHMARK(trackballStep);

void composeIncrement(benchmark::State& state) {
    Quaternion orientation = identityQuaternion;
    const Quaternion increment = trackball(0.0f, 0.0f, 0.01f, 0.02f);
    for (auto _ : state) {
        // Each product is the next one's input, so the time is that of a chain of dependent
        // multiplications.
        orientation = multiply(increment, orientation);
        benchmark::DoNotOptimize(orientation);
    }
}
BENCHMARK(composeIncrement);

void renormalise(benchmark::State& state) {
    Quaternion orientation{0.5f, 0.5f, -0.5f, 0.5000001f};
    for (auto _ : state) {
        // Marking the input as possibly changed makes the compiler work out the length and the
        // division anew in each pass.
        benchmark::DoNotOptimize(orientation);
        benchmark::DoNotOptimize(divide(orientation, static_cast<float>(length(orientation))));
    }
}
BENCHMARK(renormalise);

void quaternionToMatrix(benchmark::State& state) {
    Quaternion q = trackball(0.0f, 0.0f, 0.3f, 0.2f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(toMatrix(q));
    }
}
BENCHMARK(quaternionToMatrix);

// A whole motion event's arithmetic: conversion, trackball, composition, count.
void rotationMotionEvent(benchmark::State& state) {
    ViewerState drag;
    setIdentity(drag.orientation);
    drag = applyMouse(drag, {MouseButton::left, ButtonAction::press, 256, 256, false});
    int x = 256;
    for (auto _ : state) {
        // The pointer swings between 256 and 260, so no event is a null step: in the default
        // window of 512 the two normalise to 0 and 8/512 = 0.015625.
        x = x == 256 ? 260 : 256;
        drag = applyMotion(drag, x, 256);
        benchmark::DoNotOptimize(drag);
    }
}
BENCHMARK(rotationMotionEvent);

}  // namespace

BENCHMARK_MAIN();
