// The form base's table-driven operations over a return-sized set of forms: storing and reading
// 60 payloads, copying them (the snapshot) and comparing them (the unsaved-changes test).

#include "ctaxdata_form.h"
#include "formfactory.h"
#include "mydatastream.h"
#include "taxdata_t1new.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using FormList = std::vector<std::unique_ptr<CTaxData_Form>>;

// 60 objects: the T1, the summary, a spread of schedules and forms, and slips.
FormList makeForms()
{
    static const int formTypes[] = {1, 93, 3, 4, 5, 6, 7, 9, 11, 12, 13, 23, 31, 35, 35, 96, 119,
                                    125, 125, 131, 150, 156, 166, 59, 92, 101, 117, 118, 147, 57};
    static const int slipTypes[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 9, 9, 10,
                                    11, 13, 14, 15, 16, 17, 18, 22, 23, 25, 25, 8, 1, 9, 2};
    FormList out;
    for (int t : formTypes)
        out.emplace_back(NewFormObject(t));
    for (int t : slipTypes)
        out.emplace_back(NewSlipObject(t));
    // Every amount filled, a few texts: the payload of a filled-in return.
    for (auto &f : out) {
        const FormSchema &s = f->schema();
        for (int i = 0; i < s.count(); ++i) {
            const FieldDesc &d = s.at(i);
            if (d.kind == FieldKind::Amount)
                *static_cast<CFloatField *>(f->fieldPtr(i)) = 1234.56 + i;
            else if (d.kind == FieldKind::Text && i % 3 == 0)
                *static_cast<CStringField *>(f->fieldPtr(i)) = QStringLiteral("Text %1").arg(i);
        }
    }
    return out;
}

void BM_WriteReadSixtyForms(benchmark::State &state)
{
    FormList src = makeForms();
    FormList dst = makeForms();
    QByteArray bytes;
    bytes.reserve(1 << 20);
    const CString text("5831tax47206913");
    for (auto _ : state) {
        bytes.resize(0);
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        MyDataStream w(&out);
        for (auto &f : src)
            f->Serialize(0x00010211, text, w);
        out.close();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        MyDataStream r(&in);
        for (auto &f : dst)
            benchmark::DoNotOptimize(f->Serialize(0x00010211, text, r));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_WriteReadSixtyForms)->Unit(benchmark::kMicrosecond);

void BM_CopySixtyForms(benchmark::State &state)
{
    FormList src = makeForms();
    FormList dst = makeForms();
    for (auto _ : state)
        for (size_t i = 0; i < src.size(); ++i)
            benchmark::DoNotOptimize(dst[i]->assignFrom(src[i].get()));
}
BENCHMARK(BM_CopySixtyForms)->Unit(benchmark::kMicrosecond);

void BM_CompareSixtyForms(benchmark::State &state)
{
    FormList a = makeForms();
    FormList b = makeForms();
    for (auto _ : state)
        for (size_t i = 0; i < a.size(); ++i)
            benchmark::DoNotOptimize(a[i]->differsFrom(b[i].get()));
}
BENCHMARK(BM_CompareSixtyForms)->Unit(benchmark::kMicrosecond);

void BM_T1FieldByRole(benchmark::State &state)
{
    TaxData_T1New t1;
    t1.line10100 = 50000;
    for (auto _ : state) {
        t1.line15000 = t1.line10100 + t1.line12100 + t1.line13000;
        benchmark::DoNotOptimize(t1.line15000.value());
    }
}
BENCHMARK(BM_T1FieldByRole);

} // namespace

BENCHMARK_MAIN();
