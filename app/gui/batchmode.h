#pragma once
// The "printresult" batch mode: reads, recalculates and summarises every return file of a list
// into "./taxresult.txt", without a window. Nothing in it needs the widgets.

#include "cstring.h"

#include <QString>

class QIODevice;

// Exit codes of the batch mode.
enum PrintResultStatus {
    PrintResultOk = 0,          // the results file was written whole
    PrintResultNoList = 1,      // no list file was named, or it cannot be read
    PrintResultCannotWrite = 2, // the results file cannot be created or written
    PrintResultRefused = 3,     // another copy of the program runs: nothing was done
};

// Runs the batch mode over the list file, each name prefixed with prefix. Answers the process's
// exit code (PrintResultStatus). A return file that cannot be read is reported in the results
// and does not fail the run. Only regular files are opened: a list or results file that is a
// folder, a device or a FIFO is refused at once.
int runPrintResult(const QString &prefix, const QString &listFile);
// The batch mode refused before it began (reason on standard error): the earlier results are
// discarded. Answers PrintResultRefused.
int refusePrintResult(const QString &reason);
// Empties a results file left by an earlier run (one that cannot be emptied is removed), so that
// no old result can pass for a run that did not take place.
void discardEarlierResults();
// Called after runPrintResult; nothing is left to do.
void afterPrintResult();
// The results line of a return file (read, recalculated), or the error text; out takes it too.
CString computeReturnResult(CString &out, const QString &path);

// The run itself, on open devices: the list's lines (UTF-8) and the results. Messages and
// questions that the reading or the calculation raise are answered with their default and
// reported on err. The returns are computed by that many workers at once (0: batchWorkerCount),
// the results written in the list's order, the same bytes for any number of workers. Answers 0,
// or 2 when a write to the results failed.
int printResults(const QString &prefix, QIODevice &list, QIODevice &results, QIODevice *err,
                 int workers = 0);
// The workers of a run: one per core the process may use.
int batchWorkerCount();
