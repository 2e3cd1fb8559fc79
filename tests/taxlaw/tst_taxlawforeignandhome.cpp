// Returns priced by hand from the 2020 forms and the Act: foreign tax on employment income and on
// rent from real property (T2209, T2036), and the expenses of a home that may not make a loss
// (business-use-of-home on the T2125, T2042 and T2121; the work space of the T777). Each row's
// figures are worked in its comment (tax2020.md sections in brackets).
//
// The common person: a British Columbia employee of 40 with a T4 of 50,000, CPP 2,441.25 and EI
// 790.00 deducted, no tax deducted (so the balance owing is lines 42000 + 42800):
//   22215 = 2,441.25 x 0.30 / 5.25 = 139.50, base 2,301.75 on 30800 (A4); 31200 = 790 (A5);
//   federal amounts 13,229 (A2) + 2,301.75 + 790 + 1,245 (A3) = 17,565.75, credit 2,634.86;
//   federal tax: 48,535 x 15% = 7,280.25, + 20.5% over 48,535 (A1);
//   BC amounts 10,949 (B2) + 2,301.75 + 790 = 14,040.75, credit x 5.06% = 710.46; BC tax:
//   41,725 x 5.06% = 2,111.29, + 7.7% over 41,725 (B1); no BC tax reduction over 34,556 (B6).

#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t777new.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

class TestTaxLawForeignAndHome : public QObject
{
    Q_OBJECT

private slots:
    void foreignTaxCreditedInFull_data();
    void foreignTaxCreditedInFull();
    void foreignTaxOfMixedIncome();
    void foreignRentalLossAboveIncome();
    void businessUseOfHome_data();
    void businessUseOfHome();
    void businessUseOfHomeOnReturn();
    void workSpaceInTheHome_data();
    void workSpaceInTheHome();
};

void TestTaxLawForeignAndHome::foreignTaxCreditedInFull_data()
{
    QTest::addColumn<double>("wages");      // reported on line 10400, entered as other income on the T2209
    QTest::addColumn<double>("rental");     // rent from real property, no rental statement (line 12600)
    QTest::addColumn<double>("taxPaid");
    QTest::addColumn<double>("dividends");  // eligible dividends paid (T5 box 24), grossed up 38%
    QTest::addColumn<double>("federalCredit");
    QTest::addColumn<Lines>("lines");

    // US wages of 20,000 taxed 4,000 (20%): 15000 = 70,000; 23600 = 69,860.50. Federal tax
    // 7,280.25 + 21,325.50 x 20.5% = 11,651.98 - 2,634.86 = 9,017.12. Tax on employment income is
    // credited in full up to the T2209 limit (ITA 126(7); B14), with no deduction on line 23200:
    // the lesser of 4,000 and 9,017.12 x 20,000 / 69,860.50 = 2,581.46 -> 42000 = 6,435.66.
    // BC 2,111.29 + 28,135.50 x 7.7% = 4,277.72 - 710.46 = 3,567.26; T2036: the lesser of
    // 4,000 - 2,581.46 = 1,418.54 and 3,567.26 x 20,000 / 69,860.50 = 1,021.25 -> 42800 =
    // 2,546.01; balance 8,981.67 (9,302.38 with the tax held to 15% and 1,000 deducted).
    QTest::newRow("US wages taxed at 20%")
        << 20000.0 << 0.0 << 4000.0 << 0.0 << 2581.46 << Lines{70000, 69860.50, 69860.50, 6435.66, 2546.01, 8981.67};
    // The same wages beside 10,000 of eligible dividends (12000 = 13,800; 40425 = 13,800 x
    // 15.0198% = 2,072.73): 23600 = 83,660.50. Federal 7,280.25 + 35,125.50 x 20.5% = 14,480.98 -
    // 2,634.86 = 11,846.12, the tax otherwise payable: the limit is worked before the dividend tax
    // credit (ITA 126(7)), 11,846.12 x 20,000 / 83,660.50 = 2,831.95 (2,336.44 from the 9,773.39
    // left after it) -> 42000 = 9,773.39 - 2,831.95 = 6,941.44. BC 2,111.29 + 41,726 x 7.7% +
    // 209.50 x 10.5% = 5,346.18 - 710.46 - 13,800 x 12% = 2,979.72; T2036 the lesser of 1,168.05
    // and 2,979.72 x 20,000 / 83,660.50 = 712.34 -> 42800 = 2,267.38; balance 9,208.82.
    QTest::newRow("US wages beside Canadian dividends")
        << 20000.0 << 0.0 << 4000.0 << 10000.0 << 2831.95 << Lines{83800, 83660.50, 83660.50, 6941.44, 2267.38, 9208.82};
    // Foreign rent of 10,000 net taxed 2,500 (25%), rent from real property (ITA 20(11) is for
    // other property): 23600 = 59,860.50. Federal 7,280.25 + 11,325.50 x 20.5% = 9,601.98 -
    // 2,634.86 = 6,967.12; credit the lesser of 2,500 and 6,967.12 x 10,000 / 59,860.50 =
    // 1,163.89 -> 42000 = 5,803.23. BC 2,111.29 + 18,135.50 x 7.7% = 3,507.72 - 710.46 =
    // 2,797.26; T2036 the lesser of 1,336.11 and 2,797.26 x 10,000 / 59,860.50 = 467.30 -> 42800
    // = 2,329.96 (2,461.15 with the tax held to 1,500); balance 8,133.19.
    QTest::newRow("foreign rent taxed at 25%")
        << 0.0 << 10000.0 << 2500.0 << 0.0 << 1163.89 << Lines{60000, 59860.50, 59860.50, 5803.23, 2329.96, 8133.19};
}

void TestTaxLawForeignAndHome::foreignTaxCreditedInFull()
{
    QFETCH(double, wages);
    QFETCH(double, rental);
    QFETCH(double, taxPaid);
    QFETCH(double, dividends);
    QFETCH(double, federalCredit);
    QFETCH(Lines, lines);

    auto f = employeeFamily(BC, 50000);
    TaxData_T1New *t1 = f->self->GetT1();
    if (dividends > 0.0) {
        auto *t5 = slip<TaxData_Slip_T5>(f->self, 8);
        QVERIFY(t5);
        t5->box24 = dividends;
        t5->box25 = dividends * 1.38;
        t5->box26 = tax2020::cents(dividends * 1.38 * 0.150198);
    }
    t1->otherEmploymentIncome = wages;
    auto *t2209 = form<TaxData_T2209_2036>(f->self, 35);
    QVERIFY(t2209);
    t2209->country = QStringLiteral("United States");
    t2209->enteredOtherNonBusiness = wages;
    t2209->enteredRental = rental;
    t2209->enteredNonBusinessTax = taxPaid;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 10400", t1->line10400, wages, 0.005);
    QV_NEAR("line 12600", t1->line12600, rental, 0.005);
    QV_NEAR("nothing deducted on line 23200", t1->filedLine23200(), 0.0, 0.005);
    QV_NEAR("creditable", t2209->creditableNonBusinessTax(), taxPaid, 0.005);
    QV_NEAR("line 40500", t1->line40500, federalCredit, 0.01);
    checkLines(t1, lines);
    QStringList notes;
    t2209->collectFilingWarnings(notes);
    QVERIFY2(notes.isEmpty(), qPrintable(notes.join(QLatin1Char('\n'))));
    checkDocument(*f, false, {{23200, 0.0}, {40500, federalCredit}});
}

// A foreign rental loss reported on the T2209 alone, larger than the wages: total income is
// 5,000 - 8,000 = -3,000, and net income (23400, 23600) is nil, never negative, on the return and
// in the filed document. With no rental statement the return still has rental income on line
// 12600, so the minimum tax's rental item asks for nothing more.
void TestTaxLawForeignAndHome::foreignRentalLossAboveIncome()
{
    auto f = employeeFamily(BC, 5000);
    TaxData_T1New *t1 = f->self->GetT1();
    auto *t2209 = form<TaxData_T2209_2036>(f->self, 35);
    QVERIFY(t2209);
    t2209->country = QStringLiteral("United States");
    t2209->enteredRental = -8000.0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 12600", t1->line12600, -8000.0, 0.005);
    QV_NEAR("line 15000", t1->line15000, -3000.0, 0.005);
    QV_NEAR("line 23400", t1->line23400, 0.0, 0.005);
    QV_NEAR("line 23600", t1->line23600, 0.0, 0.005);
    QV_NEAR("line 26000", t1->line26000, 0.0, 0.005);
    const QStringList texts = validationTexts(*f);
    for (const QString &text : texts)
        QVERIFY2(!text.contains(QLatin1String("67830")) && !text.contains(QLatin1String("6783 ")), qPrintable(text));
    checkDocument(*f, false, {{23400, 0.0}, {23600, 0.0}, {26000, 0.0}});
}

// Interest and employment income under one tax figure cannot be told apart: all of the tax is
// held to 15% of the income, nothing is deducted, and the return says so. The interest's tax on
// its own line lets the wages' tax count in full and deducts the interest's over 15%.
void TestTaxLawForeignAndHome::foreignTaxOfMixedIncome()
{
    TaxData_T2209_2036 form;
    form.enteredOtherNonBusiness = 20000.0;
    form.enteredInterest = 2000.0;
    form.enteredNonBusinessTax = 4600.0;
    form.startTotalsFromEntered(true);
    QVERIFY(!form.propertyTaxKnown());
    // 15% of 22,000 = 3,300.
    QCOMPARE(form.creditableNonBusinessTax(), 3300.0);
    QCOMPARE(form.propertyTaxOver15(), 0.0);
    QStringList notes;
    form.collectFilingWarnings(notes);
    QCOMPARE(notes.size(), 1);
    QVERIFY(notes.first().contains(QStringLiteral("on its own line")));

    // The interest's 600 on its own line: the wages' 4,000 in full, the interest's at most 15% of
    // 2,000 = 300, and the 300 over it deducted on line 23200 (ITA 20(11)).
    form.enteredNonBusinessTax = 4000.0;
    form.enteredInterestTax = 600.0;
    form.startTotalsFromEntered(true);
    QVERIFY(form.propertyTaxKnown());
    QCOMPARE(double(form.nonBusinessTax), 4600.0);
    QCOMPARE(form.creditableNonBusinessTax(), 4300.0);
    QCOMPARE(form.propertyTaxOver15(), 300.0);
    notes.clear();
    form.collectFilingWarnings(notes);
    QVERIFY(notes.isEmpty());

    // Interest alone under the tax entered: that tax is the interest's.
    TaxData_T2209_2036 interest;
    interest.enteredInterest = 2000.0;
    interest.enteredNonBusinessTax = 500.0;
    interest.startTotalsFromEntered(true);
    QCOMPARE(interest.creditableNonBusinessTax(), 300.0);
    QCOMPARE(interest.propertyTaxOver15(), 200.0);
}

void TestTaxLawForeignAndHome::businessUseOfHome_data()
{
    QTest::addColumn<int>("type");             // 125 T2125, 21 T2042, 51 T2121
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("percent");       // the partner's share (0: the person's alone)
    QTest::addColumn<double>("otherDeductions"); // T2125 line 9943
    QTest::addColumn<double>("home");
    QTest::addColumn<double>("claimed");       // line 9945
    QTest::addColumn<double>("carried");
    QTest::addColumn<double>("net");           // line 9946

    // The agency's example: 1,000 of income before the home's expenses of 1,480 -> 1,000 claimed
    // on 9945, 480 carried forward, net income 0 (ITA 18(12); B14).
    QTest::newRow("T2125 income below the expenses") << 125 << 11000.0 << 10000.0 << 0.0 << 0.0 << 1480.0
                                                     << 1000.0 << 480.0 << 0.0;
    QTest::newRow("T2125 income above the expenses") << 125 << 20000.0 << 10000.0 << 0.0 << 0.0 << 1480.0
                                                     << 1480.0 << 0.0 << 8520.0;
    // A loss of 1,000 before them: nothing claimed, the loss not increased.
    QTest::newRow("T2125 loss") << 125 << 5000.0 << 6000.0 << 0.0 << 0.0 << 500.0 << 0.0 << 500.0 << -1000.0;
    // A partner's 50% of 8,000 = 4,000, less 500 of the partner's own amounts (9943) = 3,500:
    // 3,500 of the home's 5,000 claimed, 1,500 carried.
    QTest::newRow("T2125 partner's share") << 125 << 20000.0 << 12000.0 << 50.0 << 500.0 << 5000.0 << 3500.0
                                           << 1500.0 << 0.0;
    QTest::newRow("T2042 income below the expenses") << 21 << 21000.0 << 20000.0 << 0.0 << 0.0 << 1480.0
                                                     << 1000.0 << 480.0 << 0.0;
    QTest::newRow("T2042 loss") << 21 << 20000.0 << 21000.0 << 0.0 << 0.0 << 800.0 << 0.0 << 800.0 << -1000.0;
    QTest::newRow("T2121 income below the expenses") << 51 << 31000.0 << 30000.0 << 0.0 << 0.0 << 1480.0
                                                     << 1000.0 << 480.0 << 0.0;
    QTest::newRow("T2121 partner's share") << 51 << 30000.0 << 20000.0 << 25.0 << 0.0 << 3000.0 << 2500.0 << 500.0
                                           << 0.0;
}

void TestTaxLawForeignAndHome::businessUseOfHome()
{
    QFETCH(int, type);
    QFETCH(double, gross);
    QFETCH(double, expenses);
    QFETCH(double, percent);
    QFETCH(double, otherDeductions);
    QFETCH(double, home);
    QFETCH(double, claimed);
    QFETCH(double, carried);
    QFETCH(double, net);

    auto f = employeeFamily(BC, 50000);
    if (type == 125) {
        auto *t2125 = form<TaxData_T2125_New>(f->self, 125);
        QVERIFY(t2125);
        t2125->grossSales = gross;
        t2125->officeExpenses = expenses;
        if (percent > 0.0) {
            t2125->partnership = 1;
            t2125->partnerPercent = percent;
        }
        t2125->partnerOtherDeductions = otherDeductions;
        t2125->homeOffice = home;
        f->Recalculate(-1, nullptr);
        // The home's expenses are neither in the total expenses nor in the income before
        // adjustments.
        QV_NEAR("line 9368", t2125->totalExpenses, expenses, 0.005);
        QV_NEAR("line 9369", t2125->netIncome1, gross - expenses, 0.005);
        QV_NEAR("line 9945", t2125->homeOfficeClaimed, claimed, 0.005);
        QV_NEAR("carried forward", t2125->homeOfficeCarryForward, carried, 0.005);
        QV_NEAR("line 9946", t2125->netIncome, net, 0.005);
        QV_NEAR("line 13500", f->self->GetT1()->line13500, net, 0.005);
    } else {
        // The farming and fishing statements hold the same lines.
        auto check = [&](auto *statement, CFloatField TaxData_T1New::*line) {
            QVERIFY(statement);
            statement->grossIncome = gross;
            statement->expenses = expenses;
            if (percent > 0.0) {
                statement->partnership = 1;
                statement->partnerPercent = percent;
            }
            statement->homeOffice = home;
            f->Recalculate(-1, nullptr);
            QV_NEAR("line 9945", statement->homeOfficeClaimed, claimed, 0.005);
            QV_NEAR("carried forward", statement->homeOfficeCarryForward, carried, 0.005);
            QV_NEAR("line 9946", statement->netIncomeAfter, net, 0.005);
            QV_NEAR("the return's line", f->self->GetT1()->*line, net, 0.005);
        };
        if (type == 21)
            check(form<CTaxData_T2042>(f->self, 21), &TaxData_T1New::line14100);
        else
            check(form<CTaxData_T2121>(f->self, 51), &TaxData_T1New::line14300);
    }
}

// The return of the agency's example beside the T4: line 13500 takes 0, not a loss of 480 (the
// document files a statement's nil income as 1, the agency's marker).
// 15000 = 50,000; 23600 = 49,860.50. Federal 7,280.25 + 1,325.50 x 20.5% = 7,551.98 - 2,634.86 =
// 4,917.12; BC 2,111.29 + 8,135.50 x 7.7% = 2,737.72 - 710.46 = 2,027.26. The self-employment
// income of 0 adds no CPP. The filed statement's line 9945 is the 1,000 claimed.
void TestTaxLawForeignAndHome::businessUseOfHomeOnReturn()
{
    auto f = employeeFamily(BC, 50000);
    auto *t2125 = form<TaxData_T2125_New>(f->self, 125);
    QVERIFY(t2125);
    t2125->businessName = QStringLiteral("Lee Design");
    t2125->grossSales = 11000.0;
    t2125->officeExpenses = 10000.0;
    t2125->homeOffice = 1480.0;
    f->Recalculate(-1, nullptr);
    TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 13500", t1->line13500, 0.0, 0.005);
    checkLines(t1, Lines{50000, 49860.50, 49860.50, 4917.12, 2027.26, 6944.38});
    checkDocument(*f, false, {{15000, 50000.0}});
    QCOMPARE(documentValues(*f, 9945), QList<qint64>{1000});
}

void TestTaxLawForeignAndHome::workSpaceInTheHome_data()
{
    QTest::addColumn<double>("t4");
    QTest::addColumn<double>("otherIncome");   // employment income without a slip (line 10400)
    QTest::addColumn<double>("supplies");
    QTest::addColumn<double>("workspace");
    QTest::addColumn<double>("claimed");
    QTest::addColumn<double>("carried");
    QTest::addColumn<double>("line22900");

    // Employment income of 5,000, supplies 2,000: the work space of 6,000 takes at most the 3,000
    // left (ITA 8(13); B14): 22900 = 5,000, 3,000 carried forward (8,000 without the limit).
    QTest::newRow("limited by the employment income") << 5000.0 << 0.0 << 2000.0 << 6000.0 << 3000.0 << 3000.0
                                                      << 5000.0;
    QTest::newRow("within the employment income") << 60000.0 << 0.0 << 500.0 << 2000.0 << 2000.0 << 0.0 << 2500.0;
    // The employment income without a slip counts as the T4's: 5,000 + 4,000 - 2,000 = 7,000
    // leaves room for all 6,000.
    QTest::newRow("employment income without a slip") << 5000.0 << 4000.0 << 2000.0 << 6000.0 << 6000.0 << 0.0
                                                       << 8000.0;
    // Other expenses above the income leave nothing for the work space.
    QTest::newRow("other expenses over the income") << 5000.0 << 0.0 << 6000.0 << 1000.0 << 0.0 << 1000.0
                                                    << 6000.0;
}

void TestTaxLawForeignAndHome::workSpaceInTheHome()
{
    QFETCH(double, t4);
    QFETCH(double, otherIncome);
    QFETCH(double, supplies);
    QFETCH(double, workspace);
    QFETCH(double, claimed);
    QFETCH(double, carried);
    QFETCH(double, line22900);

    auto f = employeeFamily(BC, t4);
    f->self->GetT1()->otherEmploymentIncome = otherIncome;
    auto *t777 = form<TaxData_T777New>(f->self, 59);
    QVERIFY(t777);
    t777->commissionEmployee = 0;
    t777->supplies = supplies;
    t777->workspace = workspace;
    f->Recalculate(-1, nullptr);
    QV_NEAR("line 9945", t777->workspaceClaimed, claimed, 0.005);
    QV_NEAR("carried forward", t777->workspaceCarryForward, carried, 0.005);
    QV_NEAR("line 9368", t777->total, supplies + claimed, 0.005);
    QV_NEAR("line 22900", f->self->GetT1()->line22900, line22900, 0.005);
    checkDocument(*f, false, {{22900, line22900}});
}

QV_TEST_GUILESS_MAIN(TestTaxLawForeignAndHome)
#include "tst_taxlawforeignandhome.moc"
