// Entry of the test programs that take nothing but GoogleTest's options.
#include "support/run_tests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return runSelectedTests();
}
