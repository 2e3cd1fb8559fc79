#pragma once
// The program's start and exit roads: what main runs.

// Starts the program with the command line and returns its exit code: -1 when the start-up fails,
// 0 when another copy runs (unless "Allow2nd"), the batch mode's own code in the batch mode (see
// batchmode.h; refused by a running copy included), otherwise the event loop's result.
int runQuorvane(int argc, char **argv);
