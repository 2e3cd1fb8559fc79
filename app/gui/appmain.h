#pragma once
// The program's start and exit roads: what main runs.

// Starts the program with the command line and returns its exit code: -1 when the start-up fails,
// 0 when another copy runs (unless "Allow2nd") or after the batch mode, otherwise the event loop's
// result.
int runQuorvane(int argc, char **argv);
