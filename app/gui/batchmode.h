#pragma once
// The "printresult" batch mode: reads, recalculates and summarises every return file of a list
// into "./taxresult.txt", without a window.

#include <QString>

// Runs the batch mode over the list file, each name prefixed with prefix. Returns 0.
int runBatchMode(const QString &prefix, const QString &listFile);
