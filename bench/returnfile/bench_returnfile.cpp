// Writing and reading a coupled family of 60 forms and slips through a QBuffer: the save and the
// open of a filled-in return file.

#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "mydatastream.h"

#include <QBuffer>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Every amount filled and every third text: the payload of a filled-in return.
void fill(CTaxData_Form *f, double base)
{
    const FormSchema &s = f->schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &d = s.at(i);
        if (d.kind == FieldKind::Amount)
            *static_cast<CFloatField *>(f->fieldPtr(i)) = base + i;
        else if (d.kind == FieldKind::Text && i % 3 == 0)
            *static_cast<CStringField *>(f->fieldPtr(i)) = QStringLiteral("Text %1").arg(i);
    }
}

void fillMember(IndividualTaxData &r, int province, double base)
{
    static const int formTypes[] = {93, 1, 3, 4, 5, 6, 7, 9, 11, 12, 96, 119, 125, 131, 35};
    static const int slipTypes[] = {1, 1, 2, 3, 5, 6, 8, 8, 9, 9, 11, 13, 16, 22, 25};
    r.province = province;
    for (int t : formTypes)
        if (FormEntry *e = r.AddFormEntry(t, 0, true, 0, false))
            fill(e->form, base + t);
    for (int t : slipTypes)
        if (SlipEntry *e = r.AddSlipEntry(t, 0, 0))
            fill(e->slip, base + t);
}

// 30 forms and slips per spouse; the spouse holds a T1, so the family is coupled.
void makeFamily(FamilyTaxData &family)
{
    fillMember(*family.GetMember(-2), 9, 1000.25);
    fillMember(*family.GetMember(-1), 9, 2000.5);
    family.dependants.AllocData(12);
    for (int i = 0; i < 3; ++i) {
        DependantRecord *d = family.dependants.GetAt(i);
        DependantRecord::setText(d->firstName, DependantRecord::NameSize, "Child");
        d->birthYear = 2010 + i;
        d->birthMonth = 3;
    }
}

QByteArray writeFamily(FamilyTaxData &family)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    MyDataStream w(&out, true);
    family.Serialize(1, w);
    return bytes;
}

void BM_WriteFamily(benchmark::State &state)
{
    FamilyTaxData family(0);
    makeFamily(family);
    QByteArray bytes;
    bytes.reserve(1 << 20);
    for (auto _ : state) {
        bytes.resize(0);
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        MyDataStream w(&out, true);
        benchmark::DoNotOptimize(family.Serialize(1, w));
    }
    state.counters["bytes"] = bytes.size();
}
BENCHMARK(BM_WriteFamily)->Unit(benchmark::kMicrosecond);

void BM_ReadFamily(benchmark::State &state)
{
    FamilyTaxData family(0);
    makeFamily(family);
    const QByteArray bytes = writeFamily(family);
    for (auto _ : state) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        MyDataStream r(&in, false);
        FamilyTaxData read(0);
        benchmark::DoNotOptimize(read.Serialize(1, r));
    }
}
BENCHMARK(BM_ReadFamily)->Unit(benchmark::kMicrosecond);

// The figure of the target: one save and one open.
void BM_WriteReadFamily(benchmark::State &state)
{
    FamilyTaxData family(0);
    makeFamily(family);
    QByteArray bytes;
    bytes.reserve(1 << 20);
    for (auto _ : state) {
        bytes.resize(0);
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        MyDataStream w(&out, true);
        family.Serialize(1, w);
        out.close();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        MyDataStream r(&in, false);
        FamilyTaxData read(0);
        benchmark::DoNotOptimize(read.Serialize(1, r));
    }
}
BENCHMARK(BM_WriteReadFamily)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
