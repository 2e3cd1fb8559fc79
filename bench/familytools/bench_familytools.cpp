// The family optimiser on a working copy of a coupled pensioner family (slips and forms on both
// sides, a T1032 election, donations and joint interest and capital gains): the copy, the
// bracket step, the pension search and the donation search, each probe a full recalculation.

#include "datashareamtdlg.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void fillMember(IndividualTaxData &r, const QString &given, int birthYear)
{
    r.InitNewReturn(9, given, QStringLiteral("Roy"), QStringLiteral("046454286"),
                    QDate(birthYear, 4, 1), 0, {}, {}, {}, {});
    static const int formTypes[] = {3, 4, 5, 6, 7, 11, 13, 119};
    for (int t : formTypes)
        if (!r.HasForm(t))
            r.AddFormEntry(t, 0, true, 0, false);
    static const int slipTypes[] = {1, 3, 5, 8, 8, 9, 11};
    for (int t : slipTypes)
        r.AddSlipEntry(t, 0, 0);
    r.SetCoupled(true);
}

std::unique_ptr<FamilyTaxData> makeFamily()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    fillMember(*f->self, QStringLiteral("Anne"), 1952);
    fillMember(*f->spouse, QStringLiteral("Paul"), 1950);
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->spouse->AddSlipEntry(2, 0, 0)->slip);
    t4a->box016 = 70000.0;
    t4a->box022 = 9000.0;
    dynamic_cast<TaxData_T1032_New *>(f->spouse->GetFormData(118, true))->role = 0;
    dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true))->role = 1;
    dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true))->donations1 = 1200.0;
    dynamic_cast<TaxData_Sch9 *>(f->spouse->GetFormData(9, true))->donations1 = 800.0;
    f->SetCurrentMember(FamilyTaxData::SpouseIndex);
    f->Recalculate(-1, nullptr);
    return f;
}

DataShareAmtDlg shareData(const FamilyTaxData &f)
{
    DataShareAmtDlg d;
    auto *c = dynamic_cast<TaxData_T1032_New *>(f.spouse->GetFormData(118));
    d.setValue(QStringLiteral("fld_Pension_1"), c->maxSplit);
    d.setValue(QStringLiteral("fld_Donation_1_Claimed"), 1200.0);
    d.setValue(QStringLiteral("fld_Donation_1"), 1200.0);
    d.setValue(QStringLiteral("fld_Donation_2_Claimed"), 800.0);
    d.setValue(QStringLiteral("fld_Donation_2"), 800.0);
    d.setValue(QStringLiteral("fld_Donation_3"), 500.0);
    d.setValue(QStringLiteral("fld_BankInterest_2"), 2000.0);
    d.setValue(QStringLiteral("fld_BankInterest_3"), 1500.0);
    d.setValue(QStringLiteral("fld_CapGain_3"), 4000.0);
    return d;
}

void BM_OptimizeCoupledFamily(benchmark::State &state)
{
    auto open = makeFamily();
    const DataShareAmtDlg data = shareData(*open);
    for (auto _ : state) {
        FamilyTaxData work(open->creationFlag);
        work = *open;
        work.OptimizeSharedAmounts(data);
        benchmark::DoNotOptimize(work.self);
        work.ClearAll();
    }
}
BENCHMARK(BM_OptimizeCoupledFamily)->Unit(benchmark::kMillisecond);

void BM_RecalculateOptimiserProbe(benchmark::State &state)
{
    auto open = makeFamily();
    CTaxData_Form *c = open->self->GetFormData(118);
    for (auto _ : state)
        benchmark::DoNotOptimize(open->Recalculate(0, c));
}
BENCHMARK(BM_RecalculateOptimiserProbe)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
