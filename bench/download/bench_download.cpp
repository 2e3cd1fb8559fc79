// The download at the scale of a preparer's office: a reply of ten taxpayers with full slip lists
// read, summarised and stored; one taxpayer's reply; a stored record applied to a coupled family
// and recalculated.

#include "csqlitedbmanager.h"
#include "dataafr.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tddtaxdataoneperson.h"
#include "tddbenchdata.h"
#include "tddwebservice.h"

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
    doc.RootElement()->FirstChildElement()->FirstChildElement()->FirstChildElement()->FirstChildElement()
        ->FirstChildElement()->Accept(&printer);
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
