// Runs the tests that the command line selects, as RUN_ALL_TESTS does, but
// fails a run that selects none: GoogleTest passes a filter that matches
// nothing, so a renamed test would silently stop running.
#pragma once

int runSelectedTests();
