// The T1 filing document and the barcode archive of a return of 60 forms and slips, written into
// a QBuffer: what the filing command and every save of the return file do.

#include "ctaxdata_form.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "filingdocument.h"
#include "individualtaxdata.h"
#include "mydatastream.h"
#include "scriptedmsgresponder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The married return of the tests, grown to 60 forms and slips, calculated.
std::unique_ptr<FamilyTaxData> makeFamily()
{
    QFile f(QStringLiteral(QV_FILING_DATA_DIR "/married.json"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto family = std::make_unique<FamilyTaxData>(0);
    if (!familyjson::build(QJsonDocument::fromJson(f.readAll()).object(), *family))
        return nullptr;
    IndividualTaxData *r = family->GetMember(-2);
    static const int formTypes[] = {3, 4, 5, 6, 7, 9, 11, 12, 13, 119, 125, 131, 35, 35, 21, 51, 59, 147};
    for (int t : formTypes)
        if (FormEntry *e = r->AddFormEntry(t, 0, true, 0, false))
            for (const FieldDesc &d : e->form->schema())
                if (d.kind == FieldKind::Amount && d.line > 0)
                    e->form->setFieldValue(QString::fromLatin1(d.key), 1000.25 + d.line % 97);
    static const int slipTypes[] = {1, 2, 3, 5, 6, 8, 9, 11, 13, 16, 22, 25};
    while (r->forms.size() + r->slips.size() < 60)
        for (int t : slipTypes)
            if (r->forms.size() + r->slips.size() < 60)
                r->AddSlipEntry(t, 0, 0);
    family->FixUpAfterLoad(1);
    family->Recalculate(-1, nullptr);
    return family;
}

void BM_T1Document(benchmark::State &state)
{
    ScriptedMsgResponder answers;
    auto family = makeFamily();
    if (!family) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        if (family->WriteT1ReturnXml(&out, 1) != 0)
            state.SkipWithError("document not written");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_T1Document)->Unit(benchmark::kMicrosecond);

void BM_BarcodeArchive(benchmark::State &state)
{
    ScriptedMsgResponder answers;
    auto family = makeFamily();
    if (!family) {
        state.SkipWithError("fixture missing");
        return;
    }
    IndividualTaxData *r = family->GetMember(-2);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        MyDataStream ar(&out, true);
        r->writeBarcodeArchive(ar);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BarcodeArchive)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    initFilingResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
