#include "batchmode.h"

void runPrintResult(const QString &prefix, const QString &listFile)
{
    Q_UNUSED(prefix)
    Q_UNUSED(listFile)
}

void afterPrintResult()
{
}
