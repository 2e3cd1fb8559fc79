#pragma once
// The "printresult" batch mode: reads, recalculates and summarises every return file of a list
// into "./taxresult.txt", without a window. Nothing in it needs the widgets.

#include "cstring.h"

#include <QString>

class QIODevice;

// Runs the batch mode over the list file, each name prefixed with prefix. Answers the process's
// exit code: 0 when the results file was written whole; 1 when no list file was named or it
// cannot be read; 2 when the results file cannot be created or written. A return file that
// cannot be read is reported in the results and does not fail the run.
int runPrintResult(const QString &prefix, const QString &listFile);
// Called after runPrintResult; nothing is left to do.
void afterPrintResult();
// The results line of a return file (read, recalculated), or the error text; out takes it too.
CString computeReturnResult(CString &out, const QString &path);

// The run itself, on open devices: the list's lines (UTF-8) and the results. Messages and
// questions that the reading or the calculation raise are answered with their default and
// reported on err. Answers 0, or 2 when a write to the results failed.
int printResults(const QString &prefix, QIODevice &list, QIODevice &results, QIODevice *err);
