#include "batchmode.h"

int runBatchMode(const QString &prefix, const QString &listFile)
{
    Q_UNUSED(prefix)
    Q_UNUSED(listFile)
    return 0;
}
