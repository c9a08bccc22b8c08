// Entry of the program tests.
#include <gtest/gtest.h>

#include "harness/program.h"
#include "support/run_tests.h"

#include <cstdio>

// The program tests take the built viewer's file as their first argument.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [gtest options]\n", argv[0]);
        return 2;
    }
    programFile() = argv[1];
    return runSelectedTests();
}
