// The PDF of a coupled family: the first of the process (with the Java VM's start), each later
// whole return, and one form alone.

#include "familyjson.h"
#include "familytaxdata.h"
#include "javaprintbridge.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// A return as a client copy prints it: the T1 with its identification and lines, a T183 and a
// T4; the spouse's return beside it.
const char kFamily[] = R"({
  "taxpayer": { "province": 9, "maritalStatus": 1, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Ann", "lastName": "Lee", "sin": "046454286",
      "birthDate": "1980-05-01", "mailingAddress": "12 Main Street", "city": "Ottawa", "mailingProvince": 9,
      "postalCode": "K1A 0B1", "citizen": 1, "electionsCanada": 1, "spouseFirstName": "Sam",
      "spouseLastName": "Lee", "spouseSin": "130692544", "spouseNetIncome": 29000,
      "line10100": 52000, "line15000": 52000, "line23600": 50150.5, "line26000": 50150.5,
      "line30000": 13229, "line30800": 2732.25, "line31200": 856.36, "line31260": 1245,
      "line33500": 18062.61, "line35000": 2709.39, "line40400": 7530.87, "line42000": 4821.48,
      "line42800": 2401.13, "line43500": 7222.61, "line43700": 8000, "line48200": 8457.17,
      "line48400": 1234.56 } },
    { "type": 96, "id": 101, "fields": { "firstName": "Ann", "lastName": "Lee", "sin": "046454286",
      "totalIncome": 52000, "taxableIncome": 50150.5, "netFederalTax": 4821.48, "refund": 1234.56 } } ],
    "slips": [ { "type": 1, "id": 0, "fields": { "issuer": "Acme Ltd", "province": 9, "box14": 52000,
      "box16": 2898, "box18": 856.36, "box22": 8000, "box24": 52000, "box26": 52000 } } ] },
  "spouse": { "province": 9, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Sam", "lastName": "Lee", "sin": "130692544",
      "line15000": 30000, "line23600": 29000, "line48500": 410.25 } } ] }
})";

struct Fixture
{
    QTemporaryDir dir;
    QString file;
    bool ok = false;
    Fixture()
    {
        FamilyTaxData family(0);
        file = dir.filePath(QStringLiteral("family.r20"));
        ok = familyjson::build(QJsonDocument::fromJson(kFamily).object(), family)
            && SaveFamilyTaxData(family, file) == 0;
        JavaPrintBridge::Environment env;
        env.programFolder = QStringLiteral(QV_BUILD_DIR "/bin");
        env.classPath = QStringLiteral(QV_BUILD_DIR "/bin/kq.jar:" QV_ENGINE_DEBIAN_CLASSPATH);
        env.pdfFolder = QStringLiteral(QV_BUILD_DIR "/pdf");
        env.xmlFolder = QStringLiteral(QV_BUILD_DIR "/xml");
        env.retPdfPath = dir.path();
        JavaPrintBridge::instance().setEnvironment(env);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The CPU time of the whole process: the virtual machine's own threads (its compiler, the
// engine's warm-up) work beside the calling thread, whose time alone the benchmark reports.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void countProcessCpu(benchmark::State &state, double startMs)
{
    state.counters["process_cpu_ms"] = benchmark::Counter((processCpuMs() - startMs) / double(state.iterations()));
}

int printOnce(int formInstance)
{
    // The family and the bridge's environment first, whichever benchmark runs first.
    if (!fixture().ok)
        return -1;
    CString result;
    const int rc = JavaPrintBridge::instance().init();
    if (rc != 0)
        return rc;
    return JavaPrintBridge::instance().printReturn(fixture().file, false, 0, formInstance, 28, QString(), result);
}

void BM_FirstPdfWithVmStart(benchmark::State &state)
{
    const double cpu = processCpuMs();
    for (auto _ : state) {
        if (printOnce(0) != 0)
            state.SkipWithError("print failed");
    }
    countProcessCpu(state, cpu);
}
BENCHMARK(BM_FirstPdfWithVmStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WholeReturnPdf(benchmark::State &state)
{
    const double cpu = processCpuMs();
    for (auto _ : state) {
        if (printOnce(0) != 0)
            state.SkipWithError("print failed");
    }
    countProcessCpu(state, cpu);
}
BENCHMARK(BM_WholeReturnPdf)->Unit(benchmark::kMillisecond);

void BM_OneFormPdf(benchmark::State &state)
{
    const double cpu = processCpuMs();
    for (auto _ : state) {
        if (printOnce(100) != 0)
            state.SkipWithError("print failed");
    }
    countProcessCpu(state, cpu);
}
BENCHMARK(BM_OneFormPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
