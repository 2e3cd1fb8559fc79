// The provincial low-income measures of 2020 and the refundable medical expense supplement, each
// against amounts worked by hand from the published figures: the low-income tax reductions (BC,
// NB, NL, NS, PE), Manitoba's family tax benefit, the refundable sales tax and personal tax
// credits (BC, MB) and the territorial cost of living credits (NT, NU), below, at and above their
// thresholds, for a person alone, a couple and a single parent. A couple's measure is claimed once;
// New Brunswick's unused reduction passes to the spouse; no reduction takes the tax below nil.

#include "tax2020federal.h"
#include "tax2020params.h"
#include "tax2020return.h"
#include "testmain.h"

#include <QtTest>
#include <cmath>

using namespace tax2020;

namespace {

// A person whose net and taxable income is `income` (other income, no contributions). A spouse
// income of -1 means no spouse; `dependant` claims an eligible dependant (a child of 10 with no
// income) when there is no spouse.
PersonTaxInput household(int jurisdiction, double income, double spouseIncome, int children, int age,
                         bool dependant, bool disabled = false)
{
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = age;
    in.otherIncome = income;
    in.claimCwb = false;
    in.disabled = disabled;
    if (spouseIncome >= 0.0) {
        in.hasSpouse = true;
        in.spouseNetIncome = spouseIncome;
        in.spouseAge = age;
    } else if (dependant) {
        in.claimEligibleDependant = true;
        in.eligibleDependantIndex = 0;
        in.dependants[0].present = true;
        in.dependants[0].age = 10;
    }
    in.childrenUnder19 = children;
    in.childrenUnder18 = children;
    return in;
}

void addHouseholdColumns()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("spouseIncome");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("dependant");
    QTest::addColumn<bool>("disabled");
}

PersonTaxInput householdOfRow()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, spouseIncome);
    QFETCH(int, children);
    QFETCH(int, age);
    QFETCH(bool, dependant);
    QFETCH(bool, disabled);
    return household(jurisdiction, income, spouseIncome, children, age, dependant, disabled);
}

#define QNEAR(what, actual, expected)                                                              \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        QVERIFY2(std::abs(a_ - e_) < 0.006,                                                        \
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(QStringLiteral(what)).arg(a_, 0, 'f', 2).arg(e_, 0, 'f', 2))); \
    } while (false)

} // namespace

class TestTax2020LowIncome : public QObject
{
    Q_OBJECT

private slots:
    void lowIncomeReduction_data();
    void lowIncomeReduction();
    void familyTaxBenefit_data();
    void familyTaxBenefit();
    void refundableCredits_data();
    void refundableCredits();
    void oneClaimPerCouple_data();
    void oneClaimPerCouple();
    void newBrunswickTransfer();
    void medicalExpenseSupplement_data();
    void medicalExpenseSupplement();
    void blankReturns_data();
    void blankReturns();
};

void TestTax2020LowIncome::lowIncomeReduction_data()
{
    addHouseholdColumns();
    QTest::addColumn<double>("reduction"); // before it is limited to the tax

    // BC: 476 less 3.56% of own net income over 21,185.
    QTest::newRow("BC at 21,185") << int(BC) << 21185.0 << -1.0 << 0 << 40 << false << false << 476.0;
    QTest::newRow("BC 30,000") << int(BC) << 30000.0 << -1.0 << 0 << 40 << false << false << 162.19;
    QTest::newRow("BC nil at 34,556") << int(BC) << 34556.0 << -1.0 << 0 << 40 << false << false << 0.0;
    // BC is each spouse's own: the spouse's income does not reduce it.
    QTest::newRow("BC couple 30,000") << int(BC) << 30000.0 << 20000.0 << 0 << 40 << false << false << 162.19;
    // NB: 678 each for the person and a spouse or eligible dependant, less 3% of family income over 17,455.
    QTest::newRow("NB below, limited to the tax") << int(NB) << 15000.0 << -1.0 << 0 << 40 << false << false << 678.0;
    QTest::newRow("NB at 17,455") << int(NB) << 17455.0 << -1.0 << 0 << 40 << false << false << 678.0;
    QTest::newRow("NB 30,000") << int(NB) << 30000.0 << -1.0 << 0 << 40 << false << false << 301.65;
    QTest::newRow("NB nil at 45,000") << int(NB) << 45000.0 << -1.0 << 0 << 40 << false << false << 0.0;
    // 1,356 - 3% x (42,000 - 17,455) = 619.65.
    QTest::newRow("NB couple") << int(NB) << 30000.0 << 12000.0 << 0 << 40 << false << false << 619.65;
    // 1,356 - 3% x (30,000 - 17,455) = 979.65.
    QTest::newRow("NB single parent") << int(NB) << 30000.0 << -1.0 << 1 << 40 << true << false << 979.65;
    // NL: 859 less 16% over 20,537; a family's threshold is unknown, so a family has none.
    QTest::newRow("NL 20,000") << int(NL) << 20000.0 << -1.0 << 0 << 40 << false << false << 859.0;
    QTest::newRow("NL 25,000") << int(NL) << 25000.0 << -1.0 << 0 << 40 << false << false << 144.92;
    QTest::newRow("NL nil at 30,000") << int(NL) << 30000.0 << -1.0 << 0 << 40 << false << false << 0.0;
    QTest::newRow("NL couple left out") << int(NL) << 20000.0 << 5000.0 << 0 << 40 << false << false << 0.0;
    QTest::newRow("NL single parent left out") << int(NL) << 20000.0 << -1.0 << 1 << 40 << true << false << 0.0;
    // NS: 300 + 300 for a spouse or eligible dependant + 165 a child, less 5% over 15,000.
    QTest::newRow("NS at 15,000") << int(NS) << 15000.0 << -1.0 << 0 << 40 << false << false << 300.0;
    QTest::newRow("NS 20,000") << int(NS) << 20000.0 << -1.0 << 0 << 40 << false << false << 50.0;
    QTest::newRow("NS nil at 21,000") << int(NS) << 21000.0 << -1.0 << 0 << 40 << false << false << 0.0;
    // 930 - 5% x (29,500 - 15,000) = 205.
    QTest::newRow("NS couple, two children") << int(NS) << 20000.0 << 9500.0 << 2 << 40 << false << false << 205.0;
    // 765 - 5% x (20,000 - 15,000) = 515, limited to the tax.
    QTest::newRow("NS single parent") << int(NS) << 20000.0 << -1.0 << 1 << 40 << true << false << 515.0;
    // PE: 350 + 250 at 65 + 350 spouse + 250 spouse at 65 + 350 eligible dependant + 300 a child,
    // less 5% over 18,000.
    QTest::newRow("PE at 18,000") << int(PE) << 18000.0 << -1.0 << 0 << 40 << false << false << 350.0;
    QTest::newRow("PE 20,000") << int(PE) << 20000.0 << -1.0 << 0 << 40 << false << false << 250.0;
    QTest::newRow("PE nil at 25,000") << int(PE) << 25000.0 << -1.0 << 0 << 40 << false << false << 0.0;
    QTest::newRow("PE senior") << int(PE) << 20000.0 << -1.0 << 0 << 70 << false << false << 500.0;
    // 1,200 - 5% x (35,000 - 18,000) = 350.
    QTest::newRow("PE senior couple") << int(PE) << 25000.0 << 10000.0 << 0 << 70 << false << false << 350.0;
    // 1,000 - 5% x (20,000 - 18,000) = 900, limited to the tax.
    QTest::newRow("PE single parent") << int(PE) << 20000.0 << -1.0 << 1 << 40 << true << false << 900.0;
    // No low-income reduction on the return in the others.
    for (int j : {int(AB), int(MB), int(NT), int(NU), int(ON), int(SK), int(YT)})
        QTest::addRow("none in %d", j) << j << 12000.0 << -1.0 << 0 << 40 << false << false << 0.0;
}

void TestTax2020LowIncome::lowIncomeReduction()
{
    QFETCH(double, reduction);
    const PersonTaxInput in = householdOfRow();
    PersonTaxResult r;
    computeSingleReturn(in, r);
    const ProvincialTax &p = r.provincial;
    const double before = p.basicTax + p.surtax;
    QNEAR("reduction", p.taxReduction, std::min(reduction, before));
    QVERIFY(p.line42800 >= 0.0);
    QNEAR("provincial tax", p.line42800, before - p.taxReduction + p.healthPremium);
}

void TestTax2020LowIncome::familyTaxBenefit_data()
{
    addHouseholdColumns();
    QTest::addColumn<double>("benefit");

    // 2,065 + 2,065 a dependent spouse or eligible dependant + 2,065 at 65 (each) + 2,752 a
    // disability claim or child, less 9% of the claimant's net income.
    QTest::newRow("alone 20,000") << int(MB) << 20000.0 << -1.0 << 0 << 40 << false << false << 265.0;
    QTest::newRow("nil at 23,000") << int(MB) << 23000.0 << -1.0 << 0 << 40 << false << false << 0.0;
    QTest::newRow("senior 20,000") << int(MB) << 20000.0 << -1.0 << 0 << 70 << false << false << 2330.0;
    QTest::newRow("disabled 20,000") << int(MB) << 20000.0 << -1.0 << 0 << 40 << false << true << 3017.0;
    // Dependent spouse (no income): 4,130 - 1,800.
    QTest::newRow("dependent spouse") << int(MB) << 20000.0 << 0.0 << 0 << 40 << false << false << 2330.0;
    // A spouse with income of her own: no spouse part.
    QTest::newRow("spouse with income") << int(MB) << 20000.0 << 15000.0 << 0 << 40 << false << false << 265.0;
    // Eligible dependant and one child: 2,065 + 2,065 + 2,752 - 2,700.
    QTest::newRow("single parent 30,000") << int(MB) << 30000.0 << -1.0 << 1 << 40 << true << false << 4182.0;
    QTest::newRow("not outside Manitoba") << int(SK) << 10000.0 << -1.0 << 0 << 40 << false << false << 0.0;
}

void TestTax2020LowIncome::familyTaxBenefit()
{
    QFETCH(double, benefit);
    const PersonTaxInput in = householdOfRow();
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR("family tax benefit", r.provincial.familyTaxBenefit, benefit);
    // It joins the credit amounts.
    QNEAR("credit amounts", r.provincial.totalAmounts,
          r.provincial.basicAmount + r.provincial.ageAmount + r.provincial.spouseAmount
              + r.provincial.eligibleDependantAmount + r.provincial.caregiverAmount + r.provincial.disabilityAmount
              + r.provincial.pensionAmount + benefit);
}

void TestTax2020LowIncome::refundableCredits_data()
{
    addHouseholdColumns();
    QTest::addColumn<double>("credit");     // sales tax or personal tax credit
    QTest::addColumn<double>("basic");      // cost of living credit
    QTest::addColumn<double>("supplement"); // its supplement

    // BC sales tax credit: 75 each for the person and a spouse, less 2% of family income over
    // 15,000 (18,000 with a spouse).
    QTest::newRow("BC 10,000") << int(BC) << 10000.0 << -1.0 << 0 << 40 << false << false << 75.0 << 0.0 << 0.0;
    QTest::newRow("BC at 15,000") << int(BC) << 15000.0 << -1.0 << 0 << 40 << false << false << 75.0 << 0.0 << 0.0;
    QTest::newRow("BC 17,000") << int(BC) << 17000.0 << -1.0 << 0 << 40 << false << false << 35.0 << 0.0 << 0.0;
    QTest::newRow("BC nil at 18,750") << int(BC) << 18750.0 << -1.0 << 0 << 40 << false << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("BC couple") << int(BC) << 10000.0 << 9000.0 << 0 << 40 << false << false << 130.0 << 0.0 << 0.0;
    QTest::newRow("BC single parent") << int(BC) << 16000.0 << -1.0 << 1 << 40 << true << false << 55.0 << 0.0 << 0.0;
    // MB personal tax credit: 195 + 195 spouse or eligible dependant + 113 at 65 (each) + 113 a
    // disability + 26 a child, less 1% of family income.
    QTest::newRow("MB 10,000") << int(MB) << 10000.0 << -1.0 << 0 << 40 << false << false << 95.0 << 0.0 << 0.0;
    QTest::newRow("MB senior") << int(MB) << 10000.0 << -1.0 << 0 << 70 << false << false << 208.0 << 0.0 << 0.0;
    QTest::newRow("MB disabled") << int(MB) << 10000.0 << -1.0 << 0 << 40 << false << true << 208.0 << 0.0 << 0.0;
    QTest::newRow("MB couple, two children") << int(MB) << 8000.0 << 4000.0 << 2 << 40 << false << false << 322.0 << 0.0 << 0.0;
    QTest::newRow("MB senior couple") << int(MB) << 8000.0 << 4000.0 << 0 << 70 << false << false << 496.0 << 0.0 << 0.0;
    QTest::newRow("MB single parent") << int(MB) << 10000.0 << -1.0 << 1 << 40 << true << false << 316.0 << 0.0 << 0.0;
    QTest::newRow("MB nil at 19,500") << int(MB) << 19500.0 << -1.0 << 0 << 40 << false << false << 0.0 << 0.0 << 0.0;
    // NT: 2.6% to 12,000, 1.25% to 48,000, 1% to 66,000, at most 942; the supplement brings the
    // couple's basic credits up to 350 an adult, the total at most 942.
    QTest::newRow("NT 10,000") << int(NT) << 10000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 260.0 << 90.0;
    QTest::newRow("NT at 12,000") << int(NT) << 12000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 312.0 << 38.0;
    QTest::newRow("NT 30,000") << int(NT) << 30000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 537.0 << 0.0;
    QTest::newRow("NT 60,000") << int(NT) << 60000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 882.0 << 0.0;
    QTest::newRow("NT cap at 100,000") << int(NT) << 100000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 942.0 << 0.0;
    QTest::newRow("NT couple") << int(NT) << 10000.0 << 5000.0 << 0 << 40 << false << false << 0.0 << 260.0 << 310.0;
    QTest::newRow("NT minor: no supplement") << int(NT) << 10000.0 << -1.0 << 0 << 17 << false << false << 0.0 << 260.0 << 0.0;
    // NU: 2%, at most 1,500; a single parent's supplement of 2% over 60,000, at most 255.12.
    QTest::newRow("NU 10,000") << int(NU) << 10000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 200.0 << 0.0;
    QTest::newRow("NU cap at 100,000") << int(NU) << 100000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 1500.0 << 0.0;
    QTest::newRow("NU single parent 70,000") << int(NU) << 70000.0 << -1.0 << 1 << 40 << true << false << 0.0 << 1400.0 << 200.0;
    QTest::newRow("NU single parent 80,000") << int(NU) << 80000.0 << -1.0 << 1 << 40 << true << false << 0.0 << 1500.0 << 255.12;
    QTest::newRow("NU couple: no supplement") << int(NU) << 80000.0 << 1000.0 << 1 << 40 << false << false << 0.0 << 1500.0 << 0.0;
    QTest::newRow("none in ON") << int(ON) << 10000.0 << -1.0 << 0 << 40 << false << false << 0.0 << 0.0 << 0.0;
}

void TestTax2020LowIncome::refundableCredits()
{
    QFETCH(double, credit);
    QFETCH(double, basic);
    QFETCH(double, supplement);
    const PersonTaxInput in = householdOfRow();
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR("credit", r.provincial.refundableCredit, credit);
    QNEAR("cost of living credit", r.provincial.costOfLivingCredit, basic);
    QNEAR("supplement", r.provincial.costOfLivingSupplement, supplement);
    // They reach the balance on line 47900, once.
    QNEAR("line 47900", r.balance.line47900ProvincialCredits, credit + basic + supplement);
    PersonTaxInput none = in;
    none.jurisdiction = SK;
    PersonTaxResult elsewhere;
    computeSingleReturn(none, elsewhere);
    QCOMPARE(elsewhere.balance.line47900ProvincialCredits, 0.0);
}

void TestTax2020LowIncome::oneClaimPerCouple_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("higher");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("family"); // the couple's measure, before it is limited to the tax

    // 150 - 2% x (19,000 - 18,000).
    QTest::newRow("BC sales tax credit") << int(BC) << 10000.0 << 9000.0 << 130.0;
    // 390 - 1% x 19,000.
    QTest::newRow("MB personal tax credit") << int(MB) << 10000.0 << 9000.0 << 200.0;
    // Each spouse's basic credit (260 and 234) and the supplement of 700 - 494 once.
    QTest::newRow("NT cost of living") << int(NT) << 10000.0 << 9000.0 << 700.0;
    // Both spouses have tax: 600 - 5% x (24,500 - 15,000) on the higher income's return only.
    QTest::newRow("NS low-income reduction") << int(NS) << 12500.0 << 12000.0 << 125.0;
    // 700 - 5% x (21,500 - 18,000).
    QTest::newRow("PE low-income reduction") << int(PE) << 11000.0 << 10500.0 << 525.0;
}

// The measure of a couple is on the higher income's return only, and reaches the balance once.
void TestTax2020LowIncome::oneClaimPerCouple()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, higher);
    QFETCH(double, lower);
    QFETCH(double, family);
    const PersonTaxInput a = household(jurisdiction, lower, -1, 0, 40, false);
    const PersonTaxInput b = household(jurisdiction, higher, -1, 0, 40, false);
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, b, CoupleInput(), ra, rb);
    if (jurisdiction == NS || jurisdiction == PE) {
        QVERIFY(ra.provincial.basicTax > 0.0);
        QCOMPARE(ra.provincial.taxReduction, 0.0);
        QNEAR("reduction", rb.provincial.taxReduction, std::min(family, rb.provincial.basicTax + rb.provincial.surtax));
        return;
    }
    QCOMPARE(ra.provincial.refundableCredit, 0.0);
    QCOMPARE(ra.provincial.costOfLivingSupplement, 0.0);
    QNEAR("balance once", ra.balance.line47900ProvincialCredits + rb.balance.line47900ProvincialCredits, family);
}

// New Brunswick, spouses of 16,000 and 12,000: 1,356 - 3% x (28,000 - 17,455) = 1,039.65. The
// claimant's tax, 9.68% x (16,000 - 10,459) = 536.37, takes its part; the rest, 503.28, goes to
// the spouse, whose tax of 9.68% x (12,000 - 10,459) = 149.17 it clears.
void TestTax2020LowIncome::newBrunswickTransfer()
{
    const PersonTaxInput a = household(NB, 16000, -1, 0, 40, false);
    const PersonTaxInput b = household(NB, 12000, -1, 0, 40, false);
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, b, CoupleInput(), ra, rb);
    QNEAR("claimant", ra.provincial.taxReduction, 536.37);
    QNEAR("unused", ra.provincial.unusedReduction, 503.28);
    QCOMPARE(rb.provincial.taxReduction, 0.0);
    QNEAR("from the spouse", rb.provincial.reductionFromSpouse, 149.17);
    QCOMPARE(ra.provincial.line42800, 0.0);
    QCOMPARE(rb.provincial.line42800, 0.0);
    // Outside New Brunswick nothing passes.
    PersonTaxInput c = a, d = b;
    c.jurisdiction = d.jurisdiction = NS;
    computeCoupleReturns(c, d, CoupleInput(), ra, rb);
    QCOMPARE(rb.provincial.reductionFromSpouse, 0.0);
}

void TestTax2020LowIncome::medicalExpenseSupplement_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("spouseIncome");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("supplement");

    // Employment 20,000 (net income 20,000 with no contributions): expenses over 3% = 600.
    // 25% x (4,600 - 600) = 1,000.
    QTest::newRow("under the threshold") << 20000.0 << 4600.0 << -1.0 << 40 << 1000.0;
    // 25% x (6,000 - 600) = 1,350, at most 1,272.
    QTest::newRow("at the maximum") << 20000.0 << 6000.0 << -1.0 << 40 << 1272.0;
    // Net income 30,000: 25% x (4,900 - 900) = 1,000, less 5% x (30,000 - 28,164) = 91.80.
    QTest::newRow("reduced") << 30000.0 << 4900.0 << -1.0 << 40 << 908.20;
    // Family net income 30,000 with the spouse's 10,000.
    QTest::newRow("couple") << 20000.0 << 4600.0 << 10000.0 << 40 << 908.20;
    QTest::newRow("earned income below 3,714") << 3700.0 << 4600.0 << -1.0 << 40 << 0.0;
    QTest::newRow("at 3,714") << 3714.0 << 1111.42 << -1.0 << 40 << 250.0;
    QTest::newRow("under 18") << 20000.0 << 4600.0 << -1.0 << 17 << 0.0;
    QTest::newRow("nil at high income") << 60000.0 << 5000.0 << -1.0 << 40 << 0.0;
}

void TestTax2020LowIncome::medicalExpenseSupplement()
{
    QFETCH(double, employment);
    QFETCH(double, expenses);
    QFETCH(double, spouseIncome);
    QFETCH(int, age);
    QFETCH(double, supplement);
    PersonTaxInput in = household(ON, 0, spouseIncome, 0, age, false);
    in.employmentIncome = employment;
    in.medicalExpenses = expenses;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR("line 45200", r.balance.line45200MedicalSupplement, supplement);
    // A non-resident has none.
    in.jurisdiction = NonResident;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line45200MedicalSupplement, 0.0);
}

void TestTax2020LowIncome::blankReturns_data()
{
    QTest::addColumn<int>("jurisdiction");
    for (int j = 0; j < kJurisdictionCount; ++j)
        QTest::addRow("%d", j) << j;
    QTest::newRow("below range") << -1;
    QTest::newRow("above range") << kJurisdictionCount;
}

// A blank return gives nothing but its jurisdiction's basic refundable credits (the territories'
// cost of living credits start at nil income too), and a code out of range gives nothing.
void TestTax2020LowIncome::blankReturns()
{
    QFETCH(int, jurisdiction);
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = 40;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.provincial.line42800, 0.0);
    QCOMPARE(r.provincial.taxReduction, 0.0);
    QCOMPARE(r.balance.line45200MedicalSupplement, 0.0);
    double expected = 0.0;
    if (jurisdiction == BC)
        expected = 75.0;
    else if (jurisdiction == MB)
        expected = 195.0;
    else if (jurisdiction == NT)
        expected = 350.0;
    QCOMPARE(r.balance.line47900ProvincialCredits, expected);
}

QV_TEST_GUILESS_MAIN(TestTax2020LowIncome)
#include "tst_tax2020lowincome.moc"
