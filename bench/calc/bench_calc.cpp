// The family recalculation of a single return and of a coupled family with two dependants
// (10 slips and 15 forms per spouse), and the batch mode over 1,000, 10,000 and 100,000 return
// files (made once into a temporary folder: 1,000 distinct returns, the rest links to them) on one
// worker and on one worker per core, in the same run.

#include "batchmode.h"
#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_t1new.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include <ctime>
#include <unistd.h>

namespace {

void fillMember(IndividualTaxData &r, const QString &given, double income)
{
    r.InitNewReturn(9, given, QStringLiteral("Roy"), QStringLiteral("046454286"), QDate(1975, 4, 1),
                    0, {}, {}, {}, {});
    // 15 forms in all with the ones a new return holds.
    static const int formTypes[] = {3, 4, 5, 6, 7, 9, 11, 12, 13, 119, 124, 125};
    for (int t : formTypes)
        if (r.GetFormCount() < 15 && !r.HasForm(t))
            r.AddFormEntry(t, 0, true, 0, false);
    static const int slipTypes[] = {1, 1, 2, 3, 5, 8, 8, 9, 11, 25};
    for (int t : slipTypes)
        r.AddSlipEntry(t, 0, 0);
    TaxData_T1New *t1 = r.GetT1();
    t1->line10100 = income;
    t1->line15000 = income;
    t1->line23600 = income * 0.95;
    t1->line26000 = income * 0.9;
}

std::unique_ptr<FamilyTaxData> makeFamily(bool coupled)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    fillMember(*f->self, QStringLiteral("Anne"), 52000.0);
    if (coupled) {
        fillMember(*f->spouse, QStringLiteral("Paul"), 31000.0);
        f->self->SetCoupled(true);
        f->spouse->SetCoupled(true);
        f->dependants.AllocData(12);
        for (int i = 0; i < 2; ++i) {
            DependantRecord *d = f->dependants.GetAt(i);
            DependantRecord::setText(d->firstName, DependantRecord::NameSize, "Child");
            d->relationship = DependantRecord::Child;
            d->birthYear = 2012 + i;
        }
    }
    return f;
}

void BM_RecalculateSingle(benchmark::State &state)
{
    auto f = makeFamily(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(f->Recalculate(-1, nullptr));
}
BENCHMARK(BM_RecalculateSingle)->Unit(benchmark::kMicrosecond);

void BM_RecalculateCoupled(benchmark::State &state)
{
    auto f = makeFamily(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(f->Recalculate(-1, nullptr));
}
BENCHMARK(BM_RecalculateCoupled)->Unit(benchmark::kMicrosecond);

// The return files of the batch runs, made once: n files and their list. Beyond the first 1,000
// distinct returns, each file is a hard link to one of them (the same reading and calculation,
// without gigabytes of files).
struct BatchFolder
{
    static constexpr int Distinct = 1000;
    QTemporaryDir dir;
    QMap<int, QString> lists;

    QString distinctFile(int i)
    {
        const QString path = dir.filePath(QStringLiteral("distinct/ret%1.r20").arg(i));
        if (QFileInfo::exists(path))
            return path;
        QDir().mkpath(QFileInfo(path).path());
        auto f = makeFamily(i % 2 == 1);
        f->self->GetT1()->line10100 = 20000.0 + i;
        return SaveFamilyTaxData(*f, path) == 0 ? path : QString();
    }

    QString listFor(int n)
    {
        if (lists.contains(n))
            return lists.value(n);
        const QString folder = dir.filePath(QStringLiteral("r%1").arg(n));
        QDir().mkpath(folder);
        QByteArray list;
        for (int i = 0; i < n; ++i) {
            const QString source = distinctFile(i % Distinct);
            const QString name = QStringLiteral("ret%1.r20").arg(i);
            if (source.isEmpty()
                || ::link(QFile::encodeName(source).constData(), QFile::encodeName(folder + QLatin1Char('/') + name).constData()) != 0)
                return QString();
            list += name.toUtf8() + '\n';
        }
        const QString listPath = folder + QStringLiteral("/list.txt");
        QFile lf(listPath);
        if (!lf.open(QIODevice::WriteOnly) || lf.write(list) != list.size())
            return QString();
        lists.insert(n, listPath);
        return listPath;
    }
};

BatchFolder &batchFolder()
{
    static BatchFolder folder;
    return folder;
}

// The CPU time of the whole process (every thread), in seconds.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Arguments: the number of files and of workers (0: one per core). Reports the returns a second,
// in all and per worker, and per second of CPU time of all the threads (what one core does: on a
// busy machine the workers wait for cores, and this figure does not).
void BM_PrintResult(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int workers = state.range(1) > 0 ? int(state.range(1)) : batchWorkerCount();
    const QString listPath = batchFolder().listFor(n);
    if (listPath.isEmpty()) {
        state.SkipWithError("cannot make the return files");
        return;
    }
    const QString prefix = QFileInfo(listPath).path() + QLatin1Char('/');
    QFile list(listPath);
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        list.open(QIODevice::ReadOnly | QIODevice::Text);
        QByteArray out;
        QBuffer results(&out);
        results.open(QIODevice::WriteOnly);
        QByteArray errBytes;
        QBuffer err(&errBytes);
        err.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(printResults(prefix, list, results, &err, workers));
        list.close();
    }
    const double cpu = processCpuSeconds() - cpuBefore;
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["returns/cpu-s"] = cpu > 0 ? double(state.iterations()) * n / cpu : 0.0;
    state.counters["workers"] = workers;
    state.counters["returns/s/worker"] =
        benchmark::Counter(double(state.iterations()) * n / workers, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintResult)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"files", "workers"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
