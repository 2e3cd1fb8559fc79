// The shell's database work at the scale of a preparer's office: thousands of known return files
// listed and filtered on every keystroke of the start page, pruned at start-up, and the settings
// loaded at start-up.

#include "appcore.h"
#include "csqlitedbmanager.h"
#include "returnfileentriesmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A database in a temporary folder with n known return files, of which every second exists.
struct Fixture
{
    explicit Fixture(int n)
    {
        CString folder = dir.path();
        manager.open(folder);
        QSqlDatabase db = manager.database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into tb_retfile (name1, name2, filepath, open_time) "
                                 "values (?, ?, ?, datetime('now','localtime', ?))"));
        for (int i = 0; i < n; ++i) {
            const QString path = dir.path() + QStringLiteral("/client%1.r20").arg(i);
            if (i % 2 == 0) {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
            }
            q.addBindValue(QStringLiteral("Taxpayer %1 Smith").arg(i));
            q.addBindValue(i % 3 == 0 ? QStringLiteral("Spouse %1 Smith").arg(i) : QString(""));
            q.addBindValue(path);
            q.addBindValue(QStringLiteral("-%1 minutes").arg(i));
            q.exec();
        }
        db.commit();
    }

    QTemporaryDir dir;
    CSqliteDBManager manager;
};

void BM_LoadRetFiles(benchmark::State &state)
{
    Fixture fx(static_cast<int>(state.range(0)));
    ReturnFileEntriesModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(fx.manager.loadRetFiles(model, QString()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadRetFiles)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FilterRetFiles(benchmark::State &state)
{
    Fixture fx(static_cast<int>(state.range(0)));
    ReturnFileEntriesModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(fx.manager.loadRetFiles(model, QStringLiteral("r 12")));
}
BENCHMARK(BM_FilterRetFiles)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PruneMissingRetFiles(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fx = std::make_unique<Fixture>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(fx->manager.pruneMissingRetFiles());
        state.PauseTiming();
        fx.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PruneMissingRetFiles)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUp(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (auto _ : state) {
        AppCore app;
        benchmark::DoNotOptimize(app.init());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
