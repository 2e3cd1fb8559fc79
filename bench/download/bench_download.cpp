// The download at the scale of a preparer's office: a reply of ten taxpayers with full slip lists
// read, summarised and stored; one taxpayer's reply; a stored record applied to a coupled family
// and recalculated.

#include "appcore.h"
#include "csqlitedbmanager.h"
#include "dataafr.h"
#include "fakecertificates.h"
#include "fakehttpsserver.h"
#include "fakesigninbrowser.h"
#include "faketaxdata.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "qwebclient.h"
#include "tddbenchdata.h"
#include "tddhttpserver.h"
#include "tddtaxdataoneperson.h"
#include "tddwebservice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <tinyxml.h>

namespace {

using namespace tddbench;

struct Database
{
    Database()
    {
        CString folder = dir.path();
        manager.open(folder);
    }
    QTemporaryDir dir;
    CSqliteDBManager manager;
};

void BM_ReadSummariseStore(benchmark::State &state)
{
    const int persons = int(state.range(0));
    const int slips = int(state.range(1));
    const std::string reply = makeReply(persons, slips);
    Database db;
    TddWebService service;
    for (int p = 0; p < persons; ++p)
        service.sinList << sinOf(p);
    service.readerWaitMs = 0;
    service.databasePath = db.manager.database().databaseName();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.parseAndSaveTaxData(nullptr, reply));
}
BENCHMARK(BM_ReadSummariseStore)->Args({10, 256})->Args({1, 20})->Unit(benchmark::kMillisecond);

void BM_ApplyToCoupledFamily(benchmark::State &state)
{
    const std::string reply = makeReply(1, 20);
    TiXmlDocument doc;
    doc.Parse(reply.c_str());
    // The stored item text of the record.
    TiXmlPrinter printer;
    doc.RootElement()->FirstChildElement()->FirstChildElement()->FirstChildElement("ns2:EFileTaxDataDelivery")
        ->FirstChildElement()->FirstChildElement()->Accept(&printer);
    const std::string stored = printer.Str();
    DataAFR options;
    options.fld_iFillOption = DataAFR::FillAll;
    FamilyTaxData family(1);
    family.self->InitNewReturn(9, QStringLiteral("Ann"), QStringLiteral("Lee"), sinOf(0), QDate(1980, 5, 1), 1, {}, {},
                               {}, {});
    family.spouse->InitNewReturn(9, QStringLiteral("Paul"), QStringLiteral("Lee"), QStringLiteral("130692544"),
                                 QDate(1979, 1, 2), 1, {}, {}, {}, {});
    family.self->SetCoupled(true);
    family.spouse->SetCoupled(true);
    family.Recalculate(-1, nullptr);
    for (auto _ : state) {
        TiXmlDocument item;
        item.Parse(stored.c_str());
        TDDTaxDataOnePerson person(2020);
        person.parseTaxDataXml(item.RootElement());
        benchmark::DoNotOptimize(family.ApplyAutoFillData(person, options));
    }
}
BENCHMARK(BM_ApplyToCoupledFamily)->Unit(benchmark::kMillisecond);

// The whole download against the in-process fake agency, the waits at 0: the stage request, the
// signed sign-in address opened by the fake browser, its callback to the listener, the get request
// and the storage of ten taxpayers with 256 slips each. Wall time from the start to the stored rows.
struct Road : TddProgress
{
    int last = 0;
    void setStatus(int code, int) override { last = code; }
};

void BM_WholeDownloadRoad(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    AppCore app;
    if (app.init() != 0) {
        state.SkipWithError("no application core");
        return;
    }
    FakeCertificates certs;
    FakeHttpsServer fake;
    if (!certs.make(home.path() + QStringLiteral("/certs"))
        || !fake.start(certs.serverCertFile(), certs.serverKeyFile())) {
        state.SkipWithError("no fake agency");
        return;
    }
    app.config.TDDSERVER = fake.hostPort();
    app.config.TDDSIGNINSERVER = fake.hostPort();
    app.config.SSLCAFILE = certs.caFile();
    app.config.afterReadConfigFile();
    FakeTaxData agency(&fake, app.config.EfileSoftwareCode.toUtf8(), QByteArray(app.config.tddSharedSecret('J')));
    agency.setGetScript({QStringLiteral("big")});
    FakeSignInBrowser browser(&agency);

    Road road;
    TddHttpServer server;
    server.setProgress(&road);
    server.setListenPort(0);
    server.setBrowserOpener([&](const QUrl &url) {
        browser.setListenerPort(server.port());
        browser.openUrl(url);
        return true;
    });
    server.webService().readerWaitMs = 0;
    server.webService().retryWaitMs = 0;
    const QStringList sins = sinsOf(10);
    // One download; its wall time in seconds, or -1 when it failed.
    auto download = [&] {
        road.last = 0;
        QElapsedTimer timer;
        timer.start();
        server.startDownload(1, sins);
        while (road.last != 99 && road.last != TddWebService::FailureCode && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        server.stop();
        while (server.webService().isBusy())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return road.last == 99 ? seconds : -1.0;
    };
    // The first exchange of the process loads the trusted authorities; it is not counted.
    download();
    for (auto _ : state) {
        const double seconds = download();
        if (seconds < 0) {
            state.SkipWithError("the download failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WholeDownloadRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
