// The optimiser, tax-planning and de-coupling dialogs offscreen: the figures shown are the
// optimiser's, the working copy is the only family touched, and typed maximums stay in range.

#include "datashareamtdlg.h"
#include "dlgdecouplereturn.h"
#include "dlgoptimizereturn.h"
#include "dlgtaxplanning.h"
#include "familyfixture.h"
#include "optimiser.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace familytest;

namespace {

std::unique_ptr<FamilyTaxData> pensionerCouple()
{
    auto f = makeFamily(true, 1949, 1949);
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->spouse->FindSlip(2, 0, true));
    t4a->box016 = 50000.0;
    dynamic_cast<TaxData_T1032_New *>(f->spouse->GetFormData(118, true))->role = 0;
    dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true))->role = 1;
    dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true))->donations1 = 300.0;
    dynamic_cast<TaxData_Sch9 *>(f->spouse->GetFormData(9, true))->donations1 = 200.0;
    f->SetCurrentMember(FamilyTaxData::SpouseIndex);
    f->Recalculate(-1, nullptr);
    return f;
}

DataShareAmtDlg shareData(const FamilyTaxData &f)
{
    DataShareAmtDlg d;
    auto *c = dynamic_cast<TaxData_T1032_New *>(f.spouse->GetFormData(118));
    d.setValue(QStringLiteral("fld_Pension_1"), c->maxSplit);
    d.setValue(QStringLiteral("fld_Donation_1_Claimed"), 300.0);
    d.setValue(QStringLiteral("fld_Donation_1"), 300.0);
    d.setValue(QStringLiteral("fld_Donation_2_Claimed"), 200.0);
    d.setValue(QStringLiteral("fld_Donation_2"), 200.0);
    d.setValue(QStringLiteral("fld_Donation_3"), 101.0);
    d.setValue(QStringLiteral("fld_BankInterest_3"), 500.0);
    return d;
}

template <class T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

double splitOf(IndividualTaxData *r)
{
    return dynamic_cast<TaxData_T1032_New *>(r->GetFormData(118))->electedAmount;
}

double adjustmentOf(IndividualTaxData *r)
{
    return dynamic_cast<TaxData_Sch9 *>(r->GetFormData(9))->sharedDonation;
}

} // namespace

class TestFamilyDialogs : public QObject
{
    Q_OBJECT

private slots:
    void optimiserDialogShowsTheOptimisersResult();
    void optimiserDialogAcceptKeepsTheBestSplit_data();
    void optimiserDialogAcceptKeepsTheBestSplit();
    void optimiserDialogDonationSlider();
    void optimiserDialogWithoutT1032();
    void planningDialog();
    void planningDialogSingleFile();
    void decoupleDialog_data();
    void decoupleDialog();
};

void TestFamilyDialogs::optimiserDialogShowsTheOptimisersResult()
{
    auto open = pensionerCouple();
    auto work = makeFamily(false);
    *work = *open;
    DataShareAmtDlg data = shareData(*open);
    work->OptimizeSharedAmounts(data);
    // A split in cents, as the fine sweep can leave it.
    for (IndividualTaxData *r : {work->self, work->spouse})
        dynamic_cast<TaxData_T1032_New *>(r->GetFormData(118))->electedAmount = 1234.56;
    work->Recalculate(-1, nullptr);
    const QString family = work->GetResultsLine();
    const QString anne = work->self->GetResultsLine();
    const double adjustment = adjustmentOf(work->self);
    const double interest = work->self->GetT1()->sharedInterest;

    DlgOptimizeReturn dlg(work.get(), &data);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    QCOMPARE(dlg.windowTitle(), QStringLiteral("Optimize Tax Return"));
    QCOMPARE(child<QLabel>(&dlg, "lblBestResultTitle")->text(),
             QStringLiteral("Best Result: pension split = [1234.56]"));
    QCOMPARE(child<QLineEdit>(&dlg, "edtPension")->text(), QStringLiteral("1234.56"));
    QCOMPARE(child<QSlider>(&dlg, "sldPensionSplit")->value(), 1234);
    // Showing re-applies nothing: the working copy and the labels are the optimiser's.
    QCOMPARE(splitOf(work->self), 1234.56);
    QCOMPARE(adjustmentOf(work->self), adjustment);
    QCOMPARE(double(work->self->GetT1()->sharedInterest), interest);
    QCOMPARE(child<QLabel>(&dlg, "lblFamilyBest")->text(), family);
    QCOMPARE(child<QLabel>(&dlg, "lblBestResult1")->text(), anne);
    QCOMPARE(child<QLabel>(&dlg, "lblFamilyResult")->text(), family);
    QCOMPARE(dlg.bestTaxpayerDonation(), 300.0 + adjustment);
    QCOMPARE(child<QLineEdit>(&dlg, "edtDonation1")->text(),
             QString::number(300.0 + adjustment, 'f', 2));
    QCOMPARE(child<QLabel>(&dlg, "lblMaxDonation")->text(), QStringLiteral("601.00"));
    QCOMPARE(child<QLabel>(&dlg, "lblName1")->text(), QStringLiteral("Anne Roy"));

    // Moving away and back with Re-Calculate restores the exact values and results.
    child<QSlider>(&dlg, "sldPensionSplit")->setValue(100);
    QCOMPARE(splitOf(work->spouse), 100.0);
    QVERIFY(child<QLabel>(&dlg, "lblFamilyResult")->text() != family);
    child<QPushButton>(&dlg, "btnReCalc")->click();
    QCOMPARE(splitOf(work->spouse), 1234.56);
    QCOMPARE(adjustmentOf(work->self), adjustment);
    QCOMPARE(child<QLabel>(&dlg, "lblFamilyResult")->text(), family);
}

void TestFamilyDialogs::optimiserDialogAcceptKeepsTheBestSplit_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("Set T1032 and Close") << true;
    QTest::newRow("No Change and Close") << false;
}

void TestFamilyDialogs::optimiserDialogAcceptKeepsTheBestSplit()
{
    QFETCH(bool, accept);
    auto open = pensionerCouple();
    auto before = makeFamily(false);
    *before = *open;
    auto work = makeFamily(false);
    *work = *open;
    DataShareAmtDlg data = shareData(*open);
    work->OptimizeSharedAmounts(data);
    const double best = splitOf(work->self);
    QVERIFY(best > 0.0);

    DlgOptimizeReturn dlg(work.get(), &data);
    dlg.show();
    child<QSlider>(&dlg, "sldPensionSplit")->setValue(10);
    child<QPushButton>(&dlg, accept ? "btnOptimize" : "btnClose")->click();
    QCOMPARE(dlg.result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dlg.pensionSplit(), 10.0);
    if (accept) {
        writeOptimisedPensionSplit(*open, dlg.bestPensionSplit());
        QCOMPARE(splitOf(open->self), best);
        QCOMPARE(splitOf(open->spouse), best);
        QCOMPARE(int(dynamic_cast<TaxData_T1032_New *>(open->self->GetFormData(118))->election), 1);
        // Only the split travels: the donations and interest of the open return are its own.
        QCOMPARE(adjustmentOf(open->self), 0.0);
        QCOMPARE(double(open->self->GetT1()->sharedInterest), 0.0);
    } else {
        QVERIFY(*open == *before);
    }
}

void TestFamilyDialogs::optimiserDialogDonationSlider()
{
    auto open = pensionerCouple();
    auto work = makeFamily(false);
    *work = *open;
    DataShareAmtDlg data = shareData(*open);
    work->OptimizeSharedAmounts(data);
    DlgOptimizeReturn dlg(work.get(), &data);
    dlg.show();
    child<QSlider>(&dlg, "sldDonation")->setValue(0);
    // The taxpayer claims nothing, the spouse claims everything.
    QCOMPARE(adjustmentOf(work->self), -300.0);
    QCOMPARE(adjustmentOf(work->spouse), 601.0 - 200.0);
    QCOMPARE(child<QLineEdit>(&dlg, "edtDonation2")->text(), QStringLiteral("601.00"));
}

void TestFamilyDialogs::optimiserDialogWithoutT1032()
{
    auto work = makeFamily(true);
    work->Recalculate(-1, nullptr);
    DataShareAmtDlg data;
    work->OptimizeSharedAmounts(data);
    // The optimiser writes no split without both T1032s; the dialog makes them in the copy.
    QCOMPARE(work->self->CountFormsOfType(118), 0);
    DlgOptimizeReturn dlg(work.get(), &data);
    dlg.show();
    QCOMPARE(work->self->CountFormsOfType(118), 1);
    QCOMPARE(work->spouse->CountFormsOfType(118), 1);
    QCOMPARE(splitOf(work->self), 0.0);
    QCOMPARE(child<QSlider>(&dlg, "sldPensionSplit")->maximum(), 0);
    QCOMPARE(child<QSlider>(&dlg, "sldDonation")->maximum(), 0);
    QCOMPARE(child<QLabel>(&dlg, "lblMaxPension")->text(), QStringLiteral("0.00"));
}

void TestFamilyDialogs::planningDialog()
{
    auto open = makeFamily(true);
    open->Recalculate(-1, nullptr);
    auto before = makeFamily(false);
    *before = *open;
    auto work = makeFamily(false);
    *work = *open;
    {
        DlgTaxPlanning dlg(work.get());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Tax Planning"));
        auto *rrspMax = child<QLineEdit>(&dlg, "edtRRSPMax");
        auto *rrsp = child<QSlider>(&dlg, "sldRRSP");
        // Without Schedules 7 and 9 every slider has the single position 0.
        for (const char *name : {"sldRRSP", "sldDonation", "sldIncome", "sldDeduction"})
            QCOMPARE(child<QSlider>(&dlg, name)->maximum(), 0);
        QVERIFY(child<QLabel>(&dlg, "lblResult3_2")->text().startsWith(QLatin1String("Family Result - ")));

        rrspMax->setText(QStringLiteral("1500.75"));
        emit rrspMax->editingFinished();
        QCOMPARE(rrspMax->text(), QStringLiteral("1501"));
        QCOMPARE(rrsp->maximum(), 1500);
        rrsp->setValue(1200);
        QCOMPARE(dlg.amounts().rrsp, 1200.0);
        QCOMPARE(child<QLabel>(&dlg, "lblCurRRSP")->text(), QStringLiteral("1200"));
        // Lowering the maximum pulls the amount down and applies it.
        rrspMax->setText(QStringLiteral("700"));
        emit rrspMax->editingFinished();
        QCOMPARE(dlg.amounts().rrsp, 700.0);
        QCOMPARE(rrsp->value(), 700);

        // Maximums that are no finite number never overflow the slider.
        auto *donMax = child<QLineEdit>(&dlg, "edtDonationMax");
        auto *don = child<QSlider>(&dlg, "sldDonation");
        for (const char *text : {"inf", "nan", "1e300", "-40"}) {
            donMax->setText(QString::fromLatin1(text));
            emit donMax->editingFinished();
            QVERIFY2(don->maximum() >= 0, text);
            QCOMPARE(don->maximum(), int(parsePlanningMaximum(QString::fromLatin1(text))));
        }
        donMax->setText(QStringLiteral("900"));
        emit donMax->editingFinished();
        don->setValue(400);
        auto *s9 = dynamic_cast<TaxData_Sch9 *>(work->self->GetFormData(9));
        QVERIFY(s9);
        QCOMPARE(double(s9->donations1), 400.0);
        // Back to 0: the copy follows the slider.
        don->setValue(0);
        QCOMPARE(double(s9->donations1), 0.0);
        child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Close)->click();
    }
    // The open family never changes.
    QVERIFY(*open == *before);
}

void TestFamilyDialogs::planningDialogSingleFile()
{
    auto work = makeFamily(false);
    work->Recalculate(-1, nullptr);
    DlgTaxPlanning dlg(work.get());
    QVERIFY(child<QLabel>(&dlg, "lblResult1_2")->text().startsWith(QLatin1String("Anne Roy - ")));
    QVERIFY(child<QLabel>(&dlg, "lblResult2_2")->text().isEmpty());
    QVERIFY(child<QLabel>(&dlg, "lblResult3_1")->text().isEmpty());
}

void TestFamilyDialogs::decoupleDialog_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("kept");
    QTest::newRow("keep Anne") << 0 << true << "Anne";
    QTest::newRow("keep Paul") << 1 << true << "Paul";
    QTest::newRow("cancel") << 1 << false << "Anne";
}

void TestFamilyDialogs::decoupleDialog()
{
    QFETCH(int, index);
    QFETCH(bool, accept);
    QFETCH(QString, kept);
    auto f = makeFamily(true);
    DlgDeCoupleReturn dlg(f.get());
    auto *combo = child<QComboBox>(&dlg, "comboBox");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Anne Roy"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Paul Roy"));
    combo->setCurrentIndex(index);
    auto *box = child<QDialogButtonBox>(&dlg, "buttonBox");
    box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    QCOMPARE(f->IsCoupled(), !accept);
    QCOMPARE(f->self->GetFirstName(), kept);
}

QV_TEST_MAIN_IMPL(TestFamilyDialogs, QApplication)
#include "tst_familydialogs.moc"
