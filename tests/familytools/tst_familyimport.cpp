// Last year's return becoming this year's family, the report of members not filed, and the
// what-if arithmetic of tax planning on a working copy.

#include "familyfixture.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1new.h"
#include "taxplanning.h"
#include "testmain.h"

#include <cmath>

using namespace familytest;

class TestFamilyImport : public QObject
{
    Q_OBJECT

private slots:
    void importOptions_data();
    void importOptions();
    void filingStatusText_data();
    void filingStatusText();
    void planningMaximum_data();
    void planningMaximum();
    void planningWritesEveryAmount();
};

void TestFamilyImport::importOptions_data()
{
    QTest::addColumn<bool>("coupledFile");
    QTest::addColumn<bool>("withT1");
    QTest::addColumn<int>("status");      // the taxpayer's T1 marital status before
    QTest::addColumn<int>("makeCoupled"); // byte 4
    QTest::addColumn<int>("marital");     // byte 5
    QTest::addColumn<bool>("coupledAfter");
    QTest::addColumn<int>("selfStatus");
    QTest::addColumn<int>("spouseStatus"); // -1: no spouse T1
    QTest::newRow("single, kept single") << false << true << 5 << 0 << 0 << false << 5 << -1;
    QTest::newRow("coupled, kept as is") << true << true << 0 << 0 << 0 << true << 0 << 0;
    QTest::newRow("coupled, asked again: statuses kept")
        << true << true << 0 << 1 << 0 << true << 0 << 0;
    QTest::newRow("single made coupled: common-law")
        << false << true << 5 << 1 << 0 << true << 1 << 1;
    QTest::newRow("single made coupled: married chosen")
        << false << true << 5 << 1 << 1 << true << 0 << 0;
    QTest::newRow("single made coupled: married on the T1 kept")
        << false << true << 0 << 1 << 0 << true << 0 << 0;
    QTest::newRow("no T1: stays single") << false << false << 5 << 1 << 0 << false << -1 << -1;
}

void TestFamilyImport::importOptions()
{
    QFETCH(bool, coupledFile);
    QFETCH(bool, withT1);
    QFETCH(int, status);
    QFETCH(int, makeCoupled);
    QFETCH(int, marital);
    QFETCH(bool, coupledAfter);
    QFETCH(int, selfStatus);
    QFETCH(int, spouseStatus);

    auto f = makeFamily(coupledFile);
    if (TaxData_T1New *t1 = f->self->GetT1()) {
        t1->maritalStatus = status;
        t1->spouseFirstName = QStringLiteral("Paul");
        t1->spouseLastName = QStringLiteral("Roy");
        t1->spouseSin = QStringLiteral("046454294");
        t1->spouseBirthDate = QDate(1950, 7, 1);
        t1->line48500 = 1234.0;
    }
    if (coupledFile)
        f->spouse->GetT1()->maritalStatus = status;
    if (!withT1)
        f->self->RemoveForm(f->self->GetT1(), true);
    const quint8 options[6] = {1, 0, 0, 0, quint8(makeCoupled), quint8(marital)};

    f->ApplyPriorYearImport(options);

    QCOMPARE(f->IsCoupled(), coupledAfter);
    QCOMPARE(f->self->GetT1StateValue(), selfStatus);
    QCOMPARE(f->spouse->GetT1StateValue(), spouseStatus);
    if (coupledAfter && !coupledFile) {
        QVERIFY(f->self->IsCoupled());
        QVERIFY(f->spouse->IsCoupled());
        QCOMPARE(f->spouse->GetFirstName(), QStringLiteral("Paul"));
        QCOMPARE(f->spouse->GetSIN(), QStringLiteral("046454294"));
        QCOMPARE(f->spouse->GetBirthDate(), QDate(1950, 7, 1));
        QCOMPARE(f->spouse->province, f->self->province);
        QCOMPARE(f->spouse->GetSpouseFirstName(), QStringLiteral("Anne"));
        QCOMPARE(f->spouse->GetSpouseSIN(), QStringLiteral("046454286"));
    }
}

void TestFamilyImport::filingStatusText_data()
{
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<int>("selfStatus");
    QTest::addColumn<int>("spouseStatus");
    QTest::addColumn<QString>("text");
    QTest::newRow("spouse amended") << true << 1 << 2 << "Paul Roy: (amended)  ";
    QTest::newRow("both filed") << true << 1 << 3 << "";
    QTest::newRow("taxpayer unknown") << true << 0 << 1 << "Anne Roy: (not filed/unknown)  ";
    QTest::newRow("single, spouse ignored") << false << 1 << 0 << "";
}

void TestFamilyImport::filingStatusText()
{
    QFETCH(bool, coupled);
    QFETCH(int, selfStatus);
    QFETCH(int, spouseStatus);
    QFETCH(QString, text);
    auto f = makeFamily(coupled);
    f->self->GetT1()->filingStatus = selfStatus;
    if (coupled)
        f->spouse->GetT1()->filingStatus = spouseStatus;
    QString out = QStringLiteral(">");
    f->GetFilingStatusText(0, out);
    QCOMPARE(out, QStringLiteral(">") + text);
}

void TestFamilyImport::planningMaximum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("maximum");
    QTest::newRow("decimals kept") << "1500.75" << 1500.75;
    QTest::newRow("thousands separated") << "5,000" << 5000.0;
    QTest::newRow("decimal comma") << "50,00" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-5" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("inf") << "inf" << TaxPlanningMaximumCap;
    QTest::newRow("huge") << "1e300" << TaxPlanningMaximumCap;
}

void TestFamilyImport::planningMaximum()
{
    QFETCH(QString, text);
    QFETCH(double, maximum);
    const double m = parsePlanningMaximum(text);
    QCOMPARE(m, maximum);
    // Every maximum fits a slider's integer range.
    QVERIFY(std::isfinite(m) && m <= double(std::numeric_limits<int>::max()));
}

void TestFamilyImport::planningWritesEveryAmount()
{
    auto f = makeFamily(true);
    f->Recalculate(-1, nullptr);
    TaxPlanningAmounts a;
    a.rrspMax = 5000.0;
    a.rrsp = 3000.0;
    a.donationMax = 800.0;
    a.donation = 800.0;
    a.income = 1000.0;
    a.deduction = 200.0;
    // Receipts itemised on the schedule do not override the planned donation.
    auto *receipts = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true));
    QVERIFY(receipts);
    receipts->receipts.append().amount[0] = 150.0;
    f->Recalculate(0, receipts);
    QCOMPARE(double(receipts->donations1), 150.0);
    applyTaxPlanning(*f, a);
    auto *s7 = dynamic_cast<TaxData_Sch7 *>(f->self->GetFormData(7));
    auto *s9 = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9));
    QVERIFY(s7 && s9);
    QCOMPARE(double(s7->contribFirst60), 3000.0);
    QCOMPARE(double(s9->donations1), 800.0);
    QCOMPARE(double(f->self->GetT1()->planIncome), 1000.0);
    QCOMPARE(double(f->self->GetT1()->planDeduction), 200.0);
    // Both reach the calculation: other income and the deductions from total income.
    QCOMPARE(double(f->self->GetT1()->line13000), 1000.0);
    QVERIFY(f->self->GetT1()->line23300 >= 200.0);

    // A donation brought back to 0 leaves no stale amount in the copy.
    a.donation = 0.0;
    applyTaxPlanning(*f, a);
    QCOMPARE(double(s9->donations1), 0.0);

    // Starting values of a member with both schedules.
    TaxPlanningAmounts start;
    s7->cfLimit = 4200.0;
    readTaxPlanningStart(*f, start);
    QCOMPARE(start.rrspMax, 4200.0);
    QCOMPARE(start.rrsp, 3000.0);
}

QV_TEST_MAIN_IMPL(TestFamilyImport, QCoreApplication)
#include "tst_familyimport.moc"
