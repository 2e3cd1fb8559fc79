// The refund set-off program table: program code -> the program's telephone text, from the
// resource table of government programs. Loaded once, on first use, from whichever thread asks.

#include "tddtaxdataoneperson.h"

#include "templateexpansion.h"
#include "textparsing.h"

#include <QAtomicInt>
#include <QMap>

#include <mutex>

static void initTddResources()
{
    Q_INIT_RESOURCE(tdd);
}

namespace {

const char kProgramTable[] = ":/tdd/tdd/cde-elements-20b.csv";

struct ProgramTable
{
    std::once_flag once;
    QMap<QByteArray, QByteArray> programs;
    QAtomicInt loads;
};

ProgramTable &table()
{
    static ProgramTable t;
    return t;
}

int columnOf(const QList<QByteArray> &header, const char *name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header.at(i).trimmed() == name)
            return i;
    return -1;
}

void loadRefundSetoffPrograms(QMap<QByteArray, QByteArray> &programs)
{
    initTddResources();
    QByteArray bytes;
    if (loadFileToString(QString::fromLatin1(kProgramTable), bytes) != 0)
        return;
    QList<QList<QByteArray>> rows;
    ParseCSV(bytes, rows);
    if (rows.isEmpty())
        return;
    const int keyColumn = columnOf(rows.first(), "French Abbr");
    const int valueColumn = columnOf(rows.first(), "Telephone or Toll-Free");
    if (keyColumn < 0 || valueColumn < 0)
        return;
    for (int r = 1; r < rows.size(); ++r) {
        const QList<QByteArray> &row = rows.at(r);
        if (row.size() <= keyColumn || row.size() <= valueColumn)
            continue;
        const QByteArray key = row.at(keyColumn).trimmed();
        if (key.isEmpty() || programs.contains(key))
            continue; // the first row of a code wins
        // The table is Latin-1; the program texts are kept as UTF-8 like every downloaded text.
        programs.insert(key, QString::fromLatin1(row.at(valueColumn).simplified()).toUtf8());
    }
}

const QMap<QByteArray, QByteArray> &programs()
{
    ProgramTable &t = table();
    std::call_once(t.once, [&t] {
        loadRefundSetoffPrograms(t.programs);
        t.loads.ref();
    });
    return t.programs;
}

} // namespace

QByteArray refundSetoffProgramText(const QByteArray &code)
{
    return programs().value(code.trimmed());
}

int refundSetoffProgramCount()
{
    return programs().size();
}

int refundSetoffProgramLoads()
{
    return table().loads.loadAcquire();
}
