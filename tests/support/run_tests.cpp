/*
 * Runs the tests before counting them, since RUN_ALL_TESTS applies the filter; none selected
 * returns 1.
 */
#include "support/run_tests.h"

#include <gtest/gtest.h>

#include <cstdio>

int runSelectedTests() {
    const int status = RUN_ALL_TESTS();
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test was selected to run\n");
        return 1;
    }
    return status;
}
