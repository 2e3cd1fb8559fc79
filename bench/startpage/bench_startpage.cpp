// The start page and the not-filed report, offscreen in a temporary HOME:
// - a filter keystroke over 10,000 known files to the refreshed table (target 50 ms);
// - the report over 100 and 1,000 listed return files (target 2 s at 1,000, and a per-file cost
//   at 1,000 no more than 1.25 times that at 100).

#include "appcore.h"
#include "familytaxdata.h"
#include "mainwindow.h"
#include "ppgdatanewreturnbasic.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "viewintroduction.h"
#include "windowbench.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

MainWindow *gWindow = nullptr;
QString gFolder;

void fillKnownFiles(int count, const QString &path)
{
    QSqlDatabase db = appInstance()->dbManager.database();
    QSqlQuery q(db);
    q.exec(QStringLiteral("delete from tb_retfile"));
    db.transaction();
    q.prepare(QStringLiteral("insert into tb_retfile (name1, name2, filepath, open_time) values (?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        q.addBindValue(QStringLiteral("Person%1 Surname%2").arg(i).arg(i % 97));
        q.addBindValue(i % 3 ? QString() : QStringLiteral("Spouse%1").arg(i));
        q.addBindValue(path.isEmpty() ? QStringLiteral("/returns/file%1.r20").arg(i) : path.arg(i));
        q.addBindValue(QStringLiteral("2021-03-%1 10:%2:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
        q.exec();
    }
    db.commit();
}

void BM_FilterKeystroke(benchmark::State &state)
{
    fillKnownFiles(10000, QString());
    auto *filter = gWindow->startPage()->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
    auto *table = gWindow->startPage()->findChild<QTableView *>(QStringLiteral("tableView"));
    bool flip = false;
    for (auto _ : state) {
        // One keystroke: "person1" then "person" and back, each a reload of the table.
        filter->setText(flip ? QStringLiteral("person") : QStringLiteral("person1"));
        flip = !flip;
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(table->model()->rowCount());
    }
    filter->clear();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_NotFiledReport(benchmark::State &state)
{
    const int files = int(state.range(0));
    fillKnownFiles(files, gFolder + QStringLiteral("/r%1.r20"));
    auto *filter = gWindow->startPage()->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
    filter->setText(QStringLiteral("x"));
    filter->clear();
    for (auto _ : state) {
        const QString report = gWindow->writeNotFiledReport();
        state.PauseTiming();
        QFile::remove(report);
        state.ResumeTiming();
    }
    // Seconds per listed file.
    state.counters["per_file"] = benchmark::Counter(double(files),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NotFiledReport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qvbench::runWithMainWindow(argc, argv, gWindow, [](const QString &home) {
        // One return file, copied for every listed row; none filed.
        gFolder = home + QStringLiteral("/files");
        QDir().mkpath(gFolder);
        PPgDataNewReturnBasic data;
        data.fld_FirstName = QStringLiteral("Anne");
        data.fld_LastName = QStringLiteral("Roy");
        data.fld_sin = QStringLiteral("046454286");
        data.fld_dob = QDate(1980, 1, 1);
        data.fld_TaxPronv = 9;
        data.fld_MaritalStatus = 5;
        FamilyTaxData family(1);
        family.ApplyNewReturnWizard(data);
        const QString first = gFolder + QStringLiteral("/r0.r20");
        if (SaveFamilyTaxData(family, first) != 0)
            return false;
        for (int i = 1; i < 1000; ++i)
            QFile::copy(first, gFolder + QStringLiteral("/r%1.r20").arg(i));
        return true;
    });
}
