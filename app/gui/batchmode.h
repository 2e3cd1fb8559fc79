#pragma once
// The "printresult" batch mode: reads, recalculates and summarises every return file of a list
// into "./taxresult.txt", without a window.

#include <QString>

// Runs the batch mode over the list file, each name prefixed with prefix.
void runPrintResult(const QString &prefix, const QString &listFile);
// Called after runPrintResult; nothing is left to do.
void afterPrintResult();
