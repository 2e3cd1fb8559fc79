// The new-return wizard, offscreen: the wizard and its three pages built and the first page shown
// (target under 50 ms), and Finish to the recalculated new family, the apply step of a married
// filer with a coupled spouse and every box ticked (target under 20 ms).

#include "familytaxdata.h"
#include "ppgdatanewreturnbasic.h"
#include "ppgnewreturnbasic_formoption.h"
#include "ppgnewreturnbasic_spouse.h"
#include "ppgnewreturnbasic_tab1.h"
#include "wizardbase.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_NewReturnWizardFirstPage(benchmark::State &state)
{
    for (auto _ : state) {
        PPgDataNewReturnBasic data;
        data.fld_dob = QDate(1980, 1, 1);
        data.fld_dobSpouse = QDate(1980, 1, 1);
        WizardBase wizard(nullptr, QStringLiteral("Create a new tax return"));
        PpgNewReturnBasic_tab1 basic(&data, &wizard);
        PpgNewReturnBasic_Spouse spouse(&data, &wizard);
        PpgNewReturnBasic_FormOption forms(&data, &wizard);
        wizard.addPage(&basic);
        wizard.addPage(&spouse);
        wizard.addPage(&forms);
        wizard.initUI(735, 500);
        wizard.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(wizard.currentId());
        wizard.hide();
    }
}
BENCHMARK(BM_NewReturnWizardFirstPage)->Unit(benchmark::kMillisecond);

void BM_NewReturnApply(benchmark::State &state)
{
    PPgDataNewReturnBasic data;
    data.fld_FirstName = QStringLiteral("Anne");
    data.fld_LastName = QStringLiteral("Roy");
    data.fld_sin = QStringLiteral("046454286");
    data.fld_dob = QDate(1980, 1, 1);
    data.fld_TaxPronv = 9;
    data.fld_MaritalStatus = 0;
    data.fld_FirstNameSpouse = QStringLiteral("Paul");
    data.fld_LastNameSpouse = QStringLiteral("Roy");
    data.fld_sinSpouse = QStringLiteral("046454294");
    data.fld_dobSpouse = QDate(1980, 1, 1);
    data.fld_TaxPronvSpouse = 9;
    data.fld_Coupled = true;
    for (CBoolField *box : {&data.fld_bSch3, &data.fld_bSch4, &data.fld_bSch6, &data.fld_bSch7,
                            &data.fld_bSch11, &data.fld_bT776})
        *box = true;
    for (auto _ : state) {
        FamilyTaxData family(1);
        benchmark::DoNotOptimize(family.ApplyNewReturnWizard(data));
    }
}
BENCHMARK(BM_NewReturnApply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
