// Whole 2020 returns: the published totals for a single employee, hand-worked cases of each
// feature (pensioner, couple with pension split, dividends, capital gains, RRSP, self-employment,
// donations, OAS recovery, minimum tax, tuition, Quebec, non-residents, section 216, provincial
// special features), and a cross-check of single and coupled returns in all thirteen
// jurisdictions against an independent straight-line computation written from the published
// figures (see referencereturn.h).

#include "referencereturn.h"
#include "tax2020benefits.h"
#include "tax2020params.h"
#include "tax2020federal.h"
#include "tax2020provincial.h"
#include "tax2020return.h"
#include "testmain.h"

#include <QtTest>
#include <chrono>
#include <cmath>

using namespace tax2020;

namespace {

// An employee with only employment income: CPP (or QPP) and EI deducted at the 2020 rates.
PersonTaxInput employee(int jurisdiction, double income, int age = 40)
{
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = age;
    in.employmentIncome = income;
    const bool qc = jurisdiction == QC;
    const double rate = qc ? 0.057 : 0.0525;
    const double cpp = std::min(qc ? 3146.40 : 2898.0, std::max(0.0, std::min(income, 58700.0) - 3500.0) * rate);
    if (qc)
        in.qppContributions = cents(cpp);
    else
        in.cppContributions = cents(cpp);
    in.eiPremiums = cents(std::min(income, 54200.0) * (qc ? 0.012 : 0.0158));
    return in;
}

PersonTaxInput pensioner(int jurisdiction, int age, double pension, double oas, double cpp)
{
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = age;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension;
    in.oasPension = oas;
    in.cppQppBenefits = cpp;
    return in;
}

double balanceOf(const PersonTaxResult &r)
{
    return r.balance.line48500BalanceOwing - r.balance.line48400Refund;
}

#define QNEAR(actual, expected, tolerance)                                                          \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        if (std::abs(a_ - e_) > (tolerance))                                                       \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual))   \
                                 .arg(a_, 0, 'f', 2).arg(e_, 0, 'f', 2)));                          \
    } while (0)

} // namespace

class TestTax2020Returns : public QObject
{
    Q_OBJECT

private slots:
    void publishedTotals_data();
    void publishedTotals();
    void pensioner();
    void oasRecovery();
    void coupleWithPensionSplit();
    void spouseAmountAndTransfer();
    void dividends();
    void capitalGainsAndRrsp();
    void selfEmployment();
    void selfEmployedSplit_data();
    void selfEmployedSplit();
    void cwbBothSpousesDisabled_data();
    void cwbBothSpousesDisabled();
    void donations();
    void minimumTax();
    void tuition();
    void quebecResident();
    void nonResident();
    void section216();
    void provincialFeatures_data();
    void provincialFeatures();
    void eligibleDependantAndCaregiver();
    void ontarioTaxReductionEachSpouse();
    void disability();
    void tuitionTransferToSpouse();
    void eiBenefitRepayment();
    void payments();
    void badInputIsHarmless();
    void provincialDonationCredit_data();
    void provincialDonationCredit();
    void provincialTuition_data();
    void provincialTuition();
    void provincialForeignTaxCredit_data();
    void provincialForeignTaxCredit();
    void provincialForeignTaxCreditOnReturn_data();
    void provincialForeignTaxCreditOnReturn();
    void provincialMedicalOtherDependants();
    void multipleJurisdictions_data();
    void multipleJurisdictions();
    void crossCheck_data();
    void crossCheck();
    void speed();
};

void TestTax2020Returns::publishedTotals_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("published");

    QTest::newRow("ON 20,000") << int(ON) << 20000.0 << 1279.0;
    QTest::newRow("ON 50,000") << int(ON) << 50000.0 << 10775.0;
    QTest::newRow("AB 50,000") << int(AB) << 50000.0 << 10888.0;
    QTest::newRow("BC 50,000") << int(BC) << 50000.0 << 10175.0;
    QTest::newRow("ON 600,000") << int(ON) << 600000.0 << 286313.0;
}

void TestTax2020Returns::publishedTotals()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, published);

    const PersonTaxInput in = employee(jurisdiction, income);
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR(totalTaxAndContributions(r), published, 1.0);
    // No tax was deducted, so the balance owing is the total less the CPP and EI deducted.
    QNEAR(balanceOf(r), published - in.cppContributions - in.eiPremiums, 1.0);
}

// Ontario, 70: pension 20,000, OAS 7,000, CPP 8,000, interest 1,000. Federal 5,400 less 15% of
// (13,229 + 7,637 + 2,000); Ontario 1,818 less 5.05% of (10,783 + 5,265 + 1,491), plus the 300
// health premium.
void TestTax2020Returns::pensioner()
{
    PersonTaxInput in = ::pensioner(ON, 70, 20000, 7000, 8000);
    in.interest = 1000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line15000TotalIncome, 36000.0);
    QCOMPARE(r.income.line26000TaxableIncome, 36000.0);
    QCOMPARE(r.credits.line30100Age, 7637.0);
    QCOMPARE(r.credits.line31400Pension, 2000.0);
    QCOMPARE(r.credits.line31260CanadaEmployment, 0.0);
    QCOMPARE(r.federal.line42900BasicFederalTax, 1970.10);
    QCOMPARE(r.provincial.ageAmount, 5265.0);
    QCOMPARE(r.provincial.pensionAmount, 1491.0);
    QCOMPARE(r.provincial.healthPremium, 300.0);
    QCOMPARE(r.provincial.line42800, 1232.28);
    QCOMPARE(r.balance.line48500BalanceOwing, 3202.38);
    // Under 65 the age amount is gone.
    in.age = 64;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line30100Age, 0.0);
    QCOMPARE(r.provincial.ageAmount, 0.0);
}

// Net income before adjustments 100,000 with 7,500 of OAS: 15% of (100,000 - 79,054) is repaid
// (lines 23500 and 42200), leaving 96,858.10, where the age amounts are nil.
void TestTax2020Returns::oasRecovery()
{
    const PersonTaxInput in = ::pensioner(ON, 70, 85000, 7500, 7500);
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line23400NetBeforeAdjustments, 100000.0);
    QCOMPARE(r.income.oasRepayment, 3141.90);
    QCOMPARE(r.income.line23500SocialBenefitsRepayment, 3141.90);
    QCOMPARE(r.income.line23600NetIncome, 96858.10);
    QCOMPARE(r.balance.line42200SocialBenefitsRepayment, 3141.90);
    QCOMPARE(r.credits.line30100Age, 0.0);
    QNEAR(r.federal.line42900BasicFederalTax, 14902.14, 0.02);
    QNEAR(r.provincial.surtax, 480.18, 0.02);
    QNEAR(r.provincial.line42800, 7786.77, 0.03);
    QNEAR(r.balance.line43500TotalPayable, 14902.14 + 3141.90 + 7786.77, 0.05);
}

// Ontario couple. The pensioner (68: pension 60,000 with 9,000 withheld, OAS 7,500, CPP 10,000)
// splits 30,000 to the spouse (66: OAS 7,500, CPP 3,000); half the withheld tax follows.
// Pensioner: NI 47,500, age amount 7,637 - 15% x 8,992, pension amount 2,000. Spouse: NI 40,500,
// age 7,637 - 15% x 1,992, pension amount 2,000 from the split. Neither claims a spouse amount
// (the spouse's income is over the basic amount) and neither has unused amounts to transfer.
void TestTax2020Returns::coupleWithPensionSplit()
{
    PersonTaxInput a = ::pensioner(ON, 68, 60000, 7500, 10000);
    a.taxDeducted = 9000;
    a.pensionTaxDeducted = 9000;
    PersonTaxInput b = ::pensioner(ON, 66, 0, 7500, 3000);
    CoupleInput couple;
    couple.pensionSplit = 30000;
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, b, couple, ra, rb);

    QCOMPARE(ra.income.line21000SplitPensionDeduction, 30000.0);
    QCOMPARE(rb.income.line11600SplitPension, 30000.0);
    QCOMPARE(ra.income.line23600NetIncome, 47500.0);
    QCOMPARE(rb.income.line23600NetIncome, 40500.0);
    QCOMPARE(ra.credits.line30100Age, 6288.20);
    QCOMPARE(rb.credits.line30100Age, 7338.20);
    QCOMPARE(rb.credits.line31400Pension, 2000.0);
    QCOMPARE(ra.credits.line30300Spouse, 0.0);
    QCOMPARE(ra.credits.line32600FromSpouse, 0.0);
    QCOMPARE(ra.federal.line42900BasicFederalTax, 3897.42);
    QCOMPARE(rb.federal.line42900BasicFederalTax, 2689.92);
    QCOMPARE(ra.provincial.line42800, 2139.12);
    QCOMPARE(rb.provincial.line42800, 1619.43);
    QCOMPARE(ra.balance.line43700TaxDeducted, 4500.0);
    QCOMPARE(rb.balance.line43700TaxDeducted, 4500.0);
    QCOMPARE(ra.balance.line48500BalanceOwing, 1536.54);
    QCOMPARE(rb.balance.line48400Refund, 190.65);

    // The split is capped at half the eligible pension.
    couple.pensionSplit = 45000;
    computeCoupleReturns(a, b, couple, ra, rb);
    QCOMPARE(ra.income.line21000SplitPensionDeduction, 30000.0);
    QCOMPARE(maxPensionSplit(a), 30000.0);
}

// A couple where one spouse has little income: the other claims the spouse amount, and the
// low-income spouse's unused age amount moves across on Schedule 2 (federal and provincial).
void TestTax2020Returns::spouseAmountAndTransfer()
{
    PersonTaxInput a = employee(MB, 90000, 66);
    PersonTaxInput b = ::pensioner(MB, 67, 0, 7000, 2000); // NI 9,000: no tax, age amount unused
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, b, CoupleInput(), ra, rb);

    QCOMPARE(ra.credits.line30300Spouse, 13229.0 - 9000.0);
    QCOMPARE(rb.credits.line30300Spouse, 0.0);
    // The spouse's own amounts (13,229) more than cover a 9,000 income: the whole age amount is
    // unused. The claimant's own age amount is reduced by 15% x (90,000 - enhanced CPP - 38,508).
    QCOMPARE(rb.credits.line30100Age, 7637.0);
    QCOMPARE(rb.unusedTransferableFederal, 7637.0);
    QCOMPARE(ra.credits.line32600FromSpouse, 7637.0);
    // Manitoba: spouse amount 9,134 less the spouse's income; age 3,728 transfers whole.
    QCOMPARE(ra.provincial.spouseAmount, 134.0);
    QCOMPARE(rb.unusedTransferableProvincial, 3728.0);
    QCOMPARE(ra.provincial.fromSpouse, 3728.0);
    QCOMPARE(rb.federal.line42900BasicFederalTax, 0.0);

    // The same figures come out when the partner's income is given instead of computed.
    PersonTaxInput alone = a;
    alone.hasSpouse = true;
    alone.spouseNetIncome = 9000;
    PersonTaxResult r;
    computeSingleReturn(alone, r);
    QCOMPARE(r.credits.line30300Spouse, 4229.0);
    QCOMPARE(r.credits.line32600FromSpouse, 0.0); // no Schedule 2 without the spouse's return
}

// Ontario employee 40,000 with 10,000 eligible and 5,000 other dividends: grossed up 13,800 and
// 5,750; federal credit 15.0198% and 9.0301%; Ontario 10% and 2.9863%, taken after the surtax.
void TestTax2020Returns::dividends()
{
    PersonTaxInput in = employee(ON, 40000);
    in.eligibleDividends = 10000;
    in.otherDividends = 5000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line12000TaxableDividends, 19550.0);
    QCOMPARE(r.income.line12010OtherTaxableDividends, 5750.0);
    QCOMPARE(r.income.line23600NetIncome, 59440.50);
    QCOMPARE(r.federal.line40425DividendCredit, 2591.96);
    QNEAR(r.federal.line42900BasicFederalTax, 4387.00, 0.02);
    QCOMPARE(r.provincial.dividendCredit, 1551.71);
    QNEAR(r.provincial.line42800, 1985.06, 0.02);
    QCOMPARE(r.federal.minimumTaxApplies, false);
}

void TestTax2020Returns::capitalGainsAndRrsp()
{
    // BC employee 60,000 with 20,000 of gains and 4,000 of losses: 8,000 taxable.
    PersonTaxInput in = employee(BC, 60000);
    in.capitalGains = 20000;
    in.capitalLosses = 4000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line12700TaxableCapitalGains, 8000.0);
    QCOMPARE(r.income.line23600NetIncome, 67834.40);
    QNEAR(r.federal.line42900BasicFederalTax, 8527.21, 0.02);
    QNEAR(r.provincial.line42800, 3386.10, 0.02);

    // A net loss gives no taxable gain and carries forward; earlier losses only offset gains.
    in.capitalLosses = 26000;
    in.netCapitalLossesAvailable = 5000;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line12700TaxableCapitalGains, 0.0);
    QCOMPARE(r.income.netCapitalLossOfYear, 3000.0);
    QCOMPARE(r.income.line25300NetCapitalLosses, 0.0);

    // Schedule 7: the deduction is limited by the contributions and by the limit.
    struct Row { double contributions, limit, claim, expected; };
    const Row rows[] = {{10000, 14000, -1, 10000}, {20000, 14000, -1, 14000}, {10000, 14000, 5000, 5000},
                        {10000, 14000, 12000, 10000}, {0, 14000, -1, 0}};
    for (const Row &row : rows) {
        PersonTaxInput rr = employee(AB, 80000);
        rr.rrspContributions = row.contributions;
        rr.rrspDeductionLimit = row.limit;
        rr.rrspClaim = row.claim;
        computeSingleReturn(rr, r);
        QCOMPARE(r.income.line20800Rrsp, row.expected);
        QCOMPARE(r.income.line23600NetIncome, cents(80000 - 165.60 - row.expected));
    }
}

// Saskatchewan, business income 50,000 only: CPP on self-employment 4,882.50 (42100), of which
// 2,580.75 is deducted (22200) and 2,301.75 credited (31000). NI 47,419.25.
void TestTax2020Returns::selfEmployment()
{
    PersonTaxInput in;
    in.jurisdiction = SK;
    in.age = 45;
    in.businessIncome = 50000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line42100CppSelfEmployed, 4882.50);
    QCOMPARE(r.income.line22200CppSelfEmployed, 2580.75);
    QCOMPARE(r.credits.line31000CppQppSelfEmployed, 2301.75);
    QCOMPARE(r.credits.line31260CanadaEmployment, 0.0);
    QCOMPARE(r.income.line23600NetIncome, 47419.25);
    QNEAR(r.federal.line42900BasicFederalTax, 4783.28, 0.02);
    QNEAR(r.provincial.line42800, 3094.40, 0.02);
    QNEAR(r.balance.line43500TotalPayable, 4783.28 + 4882.50 + 3094.40, 0.03);
}

void TestTax2020Returns::selfEmployedSplit_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("business");
    QTest::addColumn<double>("payable");   // line 42100
    QTest::addColumn<double>("credit");    // line 31000: half the base part (9.9 / 10.5 of the whole)
    QTest::addColumn<double>("deduction"); // line 22200: the enhanced part and the other half of the base

    // At the maximum: 5,796 = base 5,464.80 + enhanced 331.20.
    QTest::newRow("at the maximum") << 0.0 << 70000.0 << 5796.00 << 2732.40 << 3063.60;
    // 10.5% x (20,000 - 3,500) = 1,732.50; base 1,633.50.
    QTest::newRow("below the maximum") << 0.0 << 20000.0 << 1732.50 << 816.75 << 915.75;
    // With employment of 30,000 (1,391.25 deducted): 5,796 - 2 x 1,391.25 = 3,013.50.
    QTest::newRow("with employment") << 30000.0 << 40000.0 << 3013.50 << 1420.65 << 1592.85;
    QTest::newRow("under the exemption") << 0.0 << 3000.0 << 0.0 << 0.0 << 0.0;
}

// Schedule 8: the self-employed contributions split into the credit and the deduction.
void TestTax2020Returns::selfEmployedSplit()
{
    QFETCH(double, employment);
    QFETCH(double, business);
    QFETCH(double, payable);
    QFETCH(double, credit);
    QFETCH(double, deduction);
    PersonTaxInput in = employee(ON, employment);
    in.eiPremiums = 0;
    in.businessIncome = business;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR(r.balance.line42100CppSelfEmployed, payable, 0.005);
    QNEAR(r.credits.line31000CppQppSelfEmployed, credit, 0.005);
    QNEAR(r.income.line22200CppSelfEmployed, deduction, 0.005);
}

void TestTax2020Returns::cwbBothSpousesDisabled_data()
{
    QTest::addColumn<bool>("spouseDisabled");
    QTest::addColumn<double>("familyIncome");
    QTest::addColumn<double>("supplement");

    // Each spouse's 713 (26% of 10,000 - 1,150 passes it) is phased out from 43,118 - 713 / 12%
    // = 37,176.33: at 6% each when both are eligible, at 12% with one.
    QTest::newRow("both, under the threshold") << true << 30000.0 << 1426.0;
    // 7,823.67 x 6% = 469.42 off each.
    QTest::newRow("both, phased out at 6% each") << true << 45000.0 << 487.16;
    QTest::newRow("one, phased out at 12%") << false << 40000.0 << 374.16;
    QTest::newRow("one, nil") << false << 45000.0 << 0.0;
}

void TestTax2020Returns::cwbBothSpousesDisabled()
{
    QFETCH(bool, spouseDisabled);
    QFETCH(double, familyIncome);
    QFETCH(double, supplement);
    CwbInput in;
    in.jurisdiction = ON;
    in.eligible = true;
    in.hasSpouse = true;
    in.ownWorkingIncome = 10000;
    in.spouseWorkingIncome = 10000;
    in.adjustedNetIncome = familyIncome;
    in.disabled = true;
    in.spouseDisabled = spouseDisabled;
    CwbResult r;
    computeCwb(in, r);
    QNEAR(r.supplement, supplement, 0.01);
}

// Nova Scotia employee 70,000 giving 3,000: 15% on 200 and 29% on 2,800 (income under the top
// bracket) = 842. Nova Scotia's basic amount keeps 309.94 of its supplement (3,000 - 6% x 44,834.40);
// its donation credit is 200 at 8.79% and 2,800 at 21% = 605.58.
// Gifts over 75% of net income carry forward.
void TestTax2020Returns::donations()
{
    PersonTaxInput in = employee(NS, 70000);
    in.donations = 3000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line34900Donations, 842.0);
    QNEAR(r.federal.line42900BasicFederalTax, 8095.21, 0.02);
    QCOMPARE(r.provincial.basicAmount, 8790.94);
    QCOMPARE(r.provincial.donationCredit, 605.58);
    QNEAR(r.provincial.basicTax, 7712.57 - 605.58, 0.02);

    in.donations = 60000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.donationsClaimed, cents(0.75 * r.income.line23600NetIncome));
    QCOMPARE(r.credits.donationsCarryForward, cents(60000 - r.credits.donationsClaimed));
    in.donations = 80000;
    in.deceased = true;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.donationsClaimed, r.income.line23600NetIncome);
}

// Ontario employee 60,000 with a 800,000 gain on small-business shares, 400,000 taxable and
// fully sheltered by the capital gains deduction: taxable income 59,834.40 but the minimum tax
// on 59,834.40 + 3/5 x 400,000 applies. Ontario adds 33.67% of the federal excess, with its
// surtax, and gives no tax reduction.
void TestTax2020Returns::minimumTax()
{
    PersonTaxInput in = employee(ON, 60000);
    in.capitalGains = 800000;
    in.capitalGainsDeductionClaim = 400000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line25400CapitalGainsDeduction, 400000.0);
    QCOMPARE(r.income.line26000TaxableIncome, 59834.40);
    QCOMPARE(r.credits.line30000Basic, 12298.0); // net income 459,834.40
    QVERIFY(r.federal.minimumTaxApplies);
    QNEAR(r.federal.regularBasicTax, 7026.86, 0.02);
    QNEAR(r.federal.minimumAmount, 36405.40, 0.02);
    QCOMPARE(r.federal.line42900BasicFederalTax, r.federal.minimumAmount);
    QNEAR(r.federal.minimumTaxCarryForward, 29378.53, 0.03);
    QNEAR(r.provincial.minimumTaxAdditional, 13871.86, 0.05);
    QCOMPARE(r.provincial.taxReduction, 0.0);
    QNEAR(r.provincial.line42800, 17386.60, 0.06);

    // A rental loss of 20,000 made by carrying charges is added back whole (A13): the minimum
    // amount rises by 15% x 20,000 = 3,000 while the taxable income stays.
    PersonTaxInput addBack = in;
    addBack.minimumTaxAddBacks = 20000;
    computeSingleReturn(addBack, r);
    QNEAR(r.federal.minimumAmount, 39405.40, 0.02);

    // The deduction is limited to the lifetime limit and the gains.
    in.capitalGainsDeductionClaim = 500000;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line25400CapitalGainsDeduction, 400000.0);
    in.capitalGains = 1000000;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line25400CapitalGainsDeduction, 441692.0);
    in.capitalGainsDeductionFarmFish = true;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line25400CapitalGainsDeduction, 500000.0);

    // A carry-over from earlier years lowers the tax only down to the minimum amount.
    PersonTaxInput carry = employee(ON, 100000);
    carry.minimumTaxCarryover = 100000;
    computeSingleReturn(carry, r);
    QVERIFY(!r.federal.minimumTaxApplies);
    QCOMPARE(r.federal.line42900BasicFederalTax, r.federal.minimumAmount);
    QCOMPARE(r.federal.line40427MinimumTaxCarryover, cents(r.federal.regularBasicTax - r.federal.minimumAmount));
}

// Ontario student, employment 20,000, 8,000 of fees and 1,000 carried from 2019: the credits
// before tuition leave 4,343.75 of taxable income to cover, so 4,343.75 is used (the 1,000 first),
// 2,000 is designated for a parent and 2,656.25 carries forward.
void TestTax2020Returns::tuition()
{
    PersonTaxInput in = employee(ON, 20000, 21);
    in.tuitionFees = 8000;
    in.tuitionCarryForward = 1000;
    in.tuitionTransferToPartner = 2000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.tuitionAvailable, 9000.0);
    QCOMPARE(r.credits.line32300Tuition, 4343.75);
    QCOMPARE(r.credits.tuitionTransferred, 2000.0);
    QCOMPARE(r.credits.tuitionCarryForward, 2656.25);
    QCOMPARE(r.federal.line42900BasicFederalTax, 0.0);

    // The designation cannot exceed this year's unused fees.
    in.tuitionTransferToPartner = 9000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.tuitionTransferred, cents(8000 - (4343.75 - 1000)));
    QCOMPARE(r.credits.tuitionCarryForward, 0.0);
}

// Quebec employee 50,000: QPP 2,650.50 (enhanced 139.50), EI 600 at 1.20%; no provincial tax on
// the T1; the abatement is 16.5% of basic federal tax 4,914.23.
void TestTax2020Returns::quebecResident()
{
    const PersonTaxInput in = employee(QC, 50000);
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.payroll.line22215EnhancedDeduction, 139.50);
    QCOMPARE(r.credits.line30800CppQpp, 2511.0);
    QCOMPARE(r.credits.line31200Ei, 600.0);
    QNEAR(r.federal.line42900BasicFederalTax, 4914.23, 0.02);
    QNEAR(r.federal.line44000QuebecAbatement, 810.85, 0.02);
    QCOMPARE(r.balance.line44000QuebecAbatement, r.federal.line44000QuebecAbatement);
    QCOMPARE(r.provincial.line42800, 0.0);
    QNEAR(balanceOf(r), 4914.23 - 810.85, 0.03);
}

// A non-resident employed in Canada (80,000): with all the world income from Canada every
// credit is allowed; with 200,000 of world income only the credits that do not depend on
// residence (Schedule B). With no income earned in a province (an employer outside Canada) the
// 48% surtax stands for the provincial tax, in the net federal tax.
void TestTax2020Returns::nonResident()
{
    PersonTaxInput in = employee(NonResident, 80000);
    in.worldNetIncome = 80000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QVERIFY(r.federal.scheduleAAllCredits);
    QNEAR(r.federal.line42900BasicFederalTax, 10987.21, 0.02);
    QNEAR(r.federal.nonResidentSurtax, 5273.86, 0.02);
    QNEAR(r.balance.line42000NetFederalTax, 10987.21 + 5273.86, 0.03);
    QCOMPARE(r.balance.line42800ProvincialTax, 0.0);
    QCOMPARE(r.benefits.line45300Cwb, 0.0);

    in.worldNetIncome = 200000;
    computeSingleReturn(in, r);
    QVERIFY(!r.federal.scheduleAAllCredits);
    QNEAR(r.federal.line42900BasicFederalTax, 12971.56, 0.02);
    QNEAR(r.federal.nonResidentSurtax, 6226.35, 0.02);

    // Schedule C: a section 217 elector with 30,000 of pension from Canada and 7,500 of Part XIII
    // tax withheld on it pays no more on it than that.
    PersonTaxInput elector;
    elector.jurisdiction = NonResidentScheduleC;
    elector.age = 70;
    elector.otherPensions = 30000;
    elector.electedSection217Income = 30000;
    elector.partXiiiTaxOnElected = 1000;
    elector.taxDeducted = 1000;
    computeSingleReturn(elector, r);
    // Without the election's limit: 4,500 - 15% x (13,229 + 7,637) = 1,370.10, surtax 657.65.
    QNEAR(r.federal.scheduleCReduction, 1370.10 + 657.65 - 1000, 0.03);
    QNEAR(r.balance.line43500TotalPayable, 1000.0, 0.03);
    QNEAR(balanceOf(r), 0.0, 0.03);
    elector.partXiiiTaxOnElected = 7500;
    computeSingleReturn(elector, r);
    QCOMPARE(r.federal.scheduleCReduction, 0.0);
}

// Section 216: 30,000 of net rent, 12,500 of Part XIII tax withheld on 50,000 of gross rents:
// 4,500 federal tax and 2,160 surtax; 5,840 refunded.
void TestTax2020Returns::section216()
{
    PersonTaxInput in;
    in.jurisdiction = Section216;
    in.netRentalIncome = 30000;
    in.taxDeducted = 12500;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line42000NetFederalTax, 4500.0);
    QCOMPARE(r.balance.line42800ProvincialTax, 2160.0);
    QCOMPARE(r.balance.line43500TotalPayable, 6660.0);
    QCOMPARE(r.balance.line48400Refund, 5840.0);

    Section216Input s;
    s.netRentalIncome = -4000; // a rental loss: no tax, the withheld tax all refunded
    s.partXiiiTaxWithheld = 3000;
    Section216Result sr;
    computeSection216(s, sr);
    QCOMPARE(sr.totalPayable, 0.0);
    QCOMPARE(sr.refund, 3000.0);
}

void TestTax2020Returns::provincialFeatures_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("basicAmount");
    QTest::addColumn<double>("ageAmount");
    QTest::addColumn<double>("surtax");
    QTest::addColumn<double>("tax42800");

    // Nova Scotia senior, taxable income 33,500: basic 8,481 + 3,000 - 6% x 8,500; age
    // 4,141 - 15% x 2,672 plus 1,465 x (1 - 8,500 / 50,000).
    QTest::newRow("NS supplements") << int(NS) << 67 << 0.0 << 33500.0 << 10971.0 << 4956.15 << 0.0 << 1682.40;
    // Prince Edward Island, 200,000: 10% surtax on tax over 12,500.
    QTest::newRow("PE surtax") << int(PE) << 40 << 200000.0 << 0.0 << 10000.0 << 0.0 << 1640.62 << 30546.81;
    // Yukon: the federal basic amount and the Canada employment amount, at 6.4%.
    QTest::newRow("YT federal amounts") << int(YT) << 40 << 30000.0 << 0.0 << 13229.0 << 0.0 << 0.0 << 874.29;
    // British Columbia tax reduction: 476 less 3.56% of net income over 21,185 (net income
    // 22,941.50: tax 1,160.84 less credits 621.25 leaves 539.59; reduction 413.47).
    QTest::newRow("BC tax reduction") << int(BC) << 40 << 23000.0 << 0.0 << 10949.0 << 0.0 << 0.0 << 126.12;
    // Ontario, 20,000: the tax reduction and LIFT credit take the tax to nil; no health premium.
    QTest::newRow("ON reduction and LIFT") << int(ON) << 40 << 20000.0 << 0.0 << 10783.0 << 0.0 << 0.0 << 0.0;
}

void TestTax2020Returns::provincialFeatures()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, age);
    QFETCH(double, employment);
    QFETCH(double, pension);
    PersonTaxInput in = employment > 0 ? employee(jurisdiction, employment, age) : ::pensioner(jurisdiction, age, 20000, 7500, 6000);
    (void)pension;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QTEST(r.provincial.basicAmount, "basicAmount");
    QTEST(r.provincial.ageAmount, "ageAmount");
    QFETCH(double, surtax);
    QNEAR(r.provincial.surtax, surtax, 0.02);
    QFETCH(double, tax42800);
    QNEAR(r.provincial.line42800, tax42800, 0.03);
}

// A single parent in Ontario with a 16-year-old and an infirm adult dependant (net income
// 20,000): the amount for an eligible dependant, the caregiver amount for the adult, the Ontario
// caregiver amount and the tax reduction for two dependants.
void TestTax2020Returns::eligibleDependantAndCaregiver()
{
    PersonTaxInput in = employee(ON, 45000);
    in.claimEligibleDependant = true;
    in.eligibleDependantIndex = 0;
    in.dependants[0].present = true;
    in.dependants[0].age = 16;
    in.dependants[0].netIncome = 3000;
    in.dependants[1].present = true;
    in.dependants[1].age = 50;
    in.dependants[1].infirm = true;
    in.dependants[1].netIncome = 20000;
    in.childrenUnder18 = 1;
    in.onTaxReductionDependants = 2;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line30400EligibleDependant, 13229.0 - 3000.0);
    QCOMPARE(r.credits.line30450CaregiverOtherDependants, 7276.0 - (20000.0 - 17085.0));
    QCOMPARE(r.credits.line30500CaregiverChildren, 0.0);
    QCOMPARE(r.provincial.eligibleDependantAmount, 7071.0); // 9,156 + 915 - 3,000
    QCOMPARE(r.provincial.caregiverAmount, 5082.0 - (20000.0 - 17388.0));
    // The medical expenses of the adult dependant count over 3% of the dependant's income.
    in.dependants[1].medicalExpenses = 1000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line33199MedicalOtherDependants, 400.0);
    QCOMPARE(r.provincial.medical, 400.0);
    // A child's expenses join the parent's own, over the parent's threshold (3% of 44,875.50).
    in.dependants[0].medicalExpenses = 2000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line33099Medical, 2000.0);
    QCOMPARE(r.credits.line33199MedicalOtherDependants, 400.0);
    QCOMPARE(r.credits.line33200AllowableMedical, 1053.74); // 2,000 - 1,346.27 + 400

    // An infirm child under 18 gives the 2,273 caregiver amount; with a spouse, no eligible
    // dependant can be claimed.
    in.dependants[1].age = 10;
    in.hasSpouse = true;
    in.spouseNetIncome = 50000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line30400EligibleDependant, 0.0);
    QCOMPARE(r.credits.line30500CaregiverChildren, 2273.0);
    QCOMPARE(r.credits.line30300Spouse, 0.0);
}

// Each spouse of an Ontario couple claims the basic tax reduction. Employees of 19,000 (net
// income 18,953.50): Ontario tax 957.15 - (10,783 + 767.25 + 300.20) x 5.05% = 358.70; the
// reduction is 2 x 249 - 358.70 = 139.30 for each of them.
void TestTax2020Returns::ontarioTaxReductionEachSpouse()
{
    const PersonTaxInput a = employee(ON, 19000);
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, a, CoupleInput(), ra, rb);
    QNEAR(ra.provincial.basicTax, 358.70, 0.02);
    QNEAR(ra.provincial.taxReduction, 139.30, 0.02);
    QNEAR(rb.provincial.taxReduction, 139.30, 0.02);
}

// Disability: 8,576 federally (with the 5,003 supplement under 18, reduced by care expenses over
// 2,930), each province's own amount, and the CWB disability supplement.
void TestTax2020Returns::disability()
{
    PersonTaxInput in = employee(AB, 12000, 30);
    in.disabled = true;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line31600Disability, 8576.0);
    QCOMPARE(r.provincial.disabilityAmount, 14940.0);
    // Alberta CWB: 21% x (12,000 - 2,760) = 1,940.40, capped at 1,481; the supplement is 713.
    QCOMPARE(r.benefits.cwbBasic, 1481.0);
    QCOMPARE(r.benefits.cwbSupplement, 713.0);
    QCOMPARE(r.balance.line45300Cwb, 2194.0);

    PersonTaxInput child;
    child.jurisdiction = NT;
    child.age = 12;
    child.disabled = true;
    child.disabilityCareExpenses = 4000;
    computeSingleReturn(child, r);
    QCOMPARE(r.credits.line31600Disability, 8576.0 + 5003.0 - 1070.0);
    QCOMPARE(r.provincial.disabilityAmount, 12239.0);
    child.disabilityCareExpenses = 9000;
    computeSingleReturn(child, r);
    QCOMPARE(r.credits.line31600Disability, 8576.0);
}

// A student designates 5,000 of unused fees for the spouse: it reaches the spouse's line 32600
// through Schedule 2 together with no other amount.
void TestTax2020Returns::tuitionTransferToSpouse()
{
    PersonTaxInput a = employee(SK, 70000, 35);
    PersonTaxInput b = employee(SK, 8000, 24);
    b.tuitionFees = 7000;
    b.tuitionTransferToPartner = 5000;
    PersonTaxResult ra, rb;
    computeCoupleReturns(a, b, CoupleInput(), ra, rb);
    // The student's own amounts cover a 7,986.50 income: none of the fees is used.
    QCOMPARE(rb.credits.line32300Tuition, 0.0);
    QCOMPARE(rb.credits.tuitionTransferred, 5000.0);
    QCOMPARE(rb.credits.tuitionCarryForward, 2000.0);
    QCOMPARE(rb.unusedTransferableFederal, 5000.0);
    QCOMPARE(ra.credits.line32600FromSpouse, 5000.0);
    QCOMPARE(ra.credits.line30300Spouse, cents(13229.0 - rb.income.line23600NetIncome));
}

// EI regular benefits of 8,000 with net income before adjustments of 75,000: 30% of the lesser of
// 8,000 and 75,000 - 67,750 is repaid; a first-time claimant repays nothing.
void TestTax2020Returns::eiBenefitRepayment()
{
    PersonTaxInput in = employee(NB, 67165.60);
    in.eiBenefits = 8000;
    in.eiRegularBenefits = 8000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line23400NetBeforeAdjustments, 75000.0);
    QCOMPARE(r.income.eiRepayment, 2175.0);
    QCOMPARE(r.balance.line42200SocialBenefitsRepayment, 2175.0);
    QCOMPARE(r.income.line23600NetIncome, 72825.0);
    in.eiRepaymentExempt = true;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.eiRepayment, 0.0);
    QCOMPARE(r.income.line23600NetIncome, 75000.0);
}

// Payments and refundable credits: tax deducted, instalments, overpaid CPP and EI, the CWB and
// the climate action incentive all reduce the balance.
void TestTax2020Returns::payments()
{
    PersonTaxInput in = employee(ON, 15000, 30);
    in.cppContributions += 100; // overpaid
    in.eiPremiums += 50;
    in.taxDeducted = 300;
    in.instalments = 200;
    in.claimClimateActionIncentive = true;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line44800CppOverpayment, 100.0);
    QCOMPARE(r.balance.line45000EiOverpayment, 50.0);
    QCOMPARE(r.balance.line44900ClimateActionIncentive, 300.0);
    // CWB: 1,381 less 12% of (14,965.50 - 13,064).
    QCOMPARE(r.income.line23600NetIncome, 14965.50);
    QCOMPARE(r.balance.line45300Cwb, 1152.82);
    QCOMPARE(r.balance.line48200TotalCredits, cents(300 + 200 + 100 + 50 + 300 + 1152.82));
    QCOMPARE(r.balance.line48400Refund, cents(r.balance.line48200TotalCredits - r.balance.line43500TotalPayable));
    QCOMPARE(r.balance.line48500BalanceOwing, 0.0);

    // A full-time student without dependants, or someone under 19 living alone, gets no CWB.
    in.fullTimeStudentOver13Weeks = true;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line45300Cwb, 0.0);
    in.fullTimeStudentOver13Weeks = false;
    in.age = 18;
    computeSingleReturn(in, r);
    QCOMPARE(r.balance.line45300Cwb, 0.0);
}

// Nonsense input gives a defined, finite result: codes out of range, negative amounts and
// months, empty returns.
void TestTax2020Returns::badInputIsHarmless()
{
    const int codes[] = {-1, 0, 17, 1000, Unset};
    for (int code : codes) {
        PersonTaxInput in = employee(AB, 50000);
        in.jurisdiction = code;
        PersonTaxResult r;
        computeSingleReturn(in, r);
        QCOMPARE(r.provincial.line42800, 0.0);
        QVERIFY(std::isfinite(r.balance.line48500BalanceOwing));
        QCOMPARE(r.benefits.line45300Cwb, 0.0);
    }
    PersonTaxInput in = employee(ON, 50000);
    in.pensionMonths = -5;
    in.eligibleDependantIndex = 99;
    in.claimEligibleDependant = true;
    in.rrspContributions = -100;
    in.donations = -50;
    in.medicalExpenses = -10;
    in.childrenUnder18 = -3;
    in.onTaxReductionDependants = -2;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.payroll.line30800BaseContributions, 0.0);
    QCOMPARE(r.balance.line44800CppOverpayment, in.cppContributions);
    QCOMPARE(r.credits.line30400EligibleDependant, 0.0);
    QCOMPARE(r.income.line20800Rrsp, 0.0);
    QCOMPARE(r.credits.line34900Donations, 0.0);
    QCOMPARE(r.credits.line33200AllowableMedical, 0.0);

    PersonTaxInput empty;
    computeSingleReturn(empty, r);
    QCOMPARE(r.balance.line43500TotalPayable, 0.0);
    QCOMPARE(r.balance.line48200TotalCredits, 0.0);
}

void TestTax2020Returns::provincialDonationCredit_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("claimed");
    QTest::addColumn<double>("taxableIncome");
    QTest::addColumn<double>("credit");

    // The first 200 at the lowest rate; nothing on the gifts over 200 (no 2020 rate for them).
    // The first 200 at the lowest rate, the rest at the jurisdiction's rate for gifts over 200.
    QTest::newRow("AB 150") << int(AB) << 150.0 << 0.0 << 15.00;
    QTest::newRow("AB 5000") << int(AB) << 5000.0 << 0.0 << 1028.00;        // 20 + 4,800 x 21%
    QTest::newRow("BC 1000") << int(BC) << 1000.0 << 0.0 << 144.52;         // 10.12 + 800 x 16.8%
    // British Columbia: 20.5% on the gifts over 200 up to the taxable income over 220,000.
    QTest::newRow("BC 1000, income 220,300") << int(BC) << 1000.0 << 220300.0 << 155.62; // + 300 x 20.5% + 500 x 16.8%
    QTest::newRow("BC 1000, income 230,000") << int(BC) << 1000.0 << 230000.0 << 174.12; // + 800 x 20.5%
    QTest::newRow("BC 1000, income at 220,000") << int(BC) << 1000.0 << 220000.0 << 144.52;
    QTest::newRow("MB 200") << int(MB) << 200.0 << 0.0 << 21.60;
    QTest::newRow("MB 1000") << int(MB) << 1000.0 << 0.0 << 160.80;        // 21.60 + 800 x 17.4%
    QTest::newRow("NB 99.99") << int(NB) << 99.99 << 0.0 << 9.68;
    QTest::newRow("NB 1000") << int(NB) << 1000.0 << 0.0 << 162.96;        // 19.36 + 800 x 17.95%
    QTest::newRow("NL 300") << int(NL) << 300.0 << 0.0 << 35.70;          // 17.40 + 100 x 18.3%
    QTest::newRow("NS 3000") << int(NS) << 3000.0 << 0.0 << 605.58;        // 17.58 + 2,800 x 21%
    QTest::newRow("NT 1000") << int(NT) << 1000.0 << 0.0 << 124.20;        // 11.80 + 800 x 14.05%
    QTest::newRow("NU 1000") << int(NU) << 1000.0 << 0.0 << 100.00;        // 8 + 800 x 11.5%
    QTest::newRow("ON 1000") << int(ON) << 1000.0 << 0.0 << 99.38;         // 10.10 + 800 x 11.16%
    QTest::newRow("ON 1000, high income") << int(ON) << 1000.0 << 500000.0 << 99.38;
    QTest::newRow("PE 1000") << int(PE) << 1000.0 << 0.0 << 153.20;        // 19.60 + 800 x 16.7%
    QTest::newRow("SK 150") << int(SK) << 150.0 << 0.0 << 15.75;
    QTest::newRow("SK 1000") << int(SK) << 1000.0 << 0.0 << 137.00;        // 21 + 800 x 14.5%
    QTest::newRow("YT 1000") << int(YT) << 1000.0 << 0.0 << 115.20;        // 12.80 + 800 x 12.8%
    QTest::newRow("QC: not on the T1") << int(QC) << 1000.0 << 0.0 << 0.0;
    QTest::newRow("non-resident") << int(NonResident) << 1000.0 << 0.0 << 0.0;
    QTest::newRow("no gifts") << int(ON) << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative gifts") << int(ON) << -500.0 << 0.0 << 0.0;
    QTest::newRow("code out of range") << 99 << 1000.0 << 0.0 << 0.0;
}

void TestTax2020Returns::provincialDonationCredit()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, claimed);
    QFETCH(double, taxableIncome);
    QFETCH(double, credit);
    QCOMPARE(tax2020::provincialDonationCredit(jurisdiction, claimed, taxableIncome), credit);
}

void TestTax2020Returns::provincialTuition_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("fees");
    QTest::addColumn<double>("carried");
    QTest::addColumn<double>("trainingCredit");
    QTest::addColumn<double>("transfer");
    QTest::addColumn<double>("claimed");
    QTest::addColumn<double>("carryForward");

    // Manitoba keeps tuition: 30,000 leaves 30,000 - 9,838 of room.
    QTest::newRow("MB all claimed") << int(MB) << 30000.0 << 5000.0 << 0.0 << 0.0 << 0.0 << 5000.0 << 0.0;
    // 12,000 - 9,838 - family tax benefit (2,065 - 1,080) = 1,177 of room, the 1,000 carried first.
    QTest::newRow("MB limited to the tax") << int(MB) << 12000.0 << 5000.0 << 1000.0 << 0.0 << 0.0 << 1177.0 << 4823.0;
    // The fees less the Canada training credit claimed.
    QTest::newRow("MB less the training credit") << int(MB) << 30000.0 << 5000.0 << 0.0 << 250.0 << 0.0 << 4750.0 << 0.0;
    // The designated transfer comes out of this year's unused fees: 5,000 - 1,177 - 2,000 carried.
    QTest::newRow("MB transfer") << int(MB) << 12000.0 << 5000.0 << 0.0 << 0.0 << 2000.0 << 1177.0 << 1823.0;
    QTest::newRow("YT") << int(YT) << 40000.0 << 3000.0 << 0.0 << 0.0 << 0.0 << 3000.0 << 0.0;
    QTest::newRow("NT") << int(NT) << 20000.0 << 3000.0 << 0.0 << 0.0 << 0.0 << 3000.0 << 0.0;
    QTest::newRow("BC tuition and carried") << int(BC) << 30000.0 << 3000.0 << 500.0 << 0.0 << 0.0 << 3500.0 << 0.0;
    // Alberta and Saskatchewan: the carried amounts only.
    QTest::newRow("AB carried only") << int(AB) << 30000.0 << 3000.0 << 500.0 << 0.0 << 0.0 << 500.0 << 0.0;
    QTest::newRow("AB no room: carried on") << int(AB) << 15000.0 << 3000.0 << 500.0 << 0.0 << 0.0 << 0.0 << 500.0;
    QTest::newRow("SK carried only") << int(SK) << 30000.0 << 3000.0 << 700.0 << 0.0 << 0.0 << 700.0 << 0.0;
    // Ontario: the unused amounts of earlier years only.
    QTest::newRow("ON carried only") << int(ON) << 30000.0 << 3000.0 << 700.0 << 0.0 << 0.0 << 700.0 << 0.0;
    // New Brunswick: this year's fees and the unused amounts (room 30,000 - 10,459).
    QTest::newRow("NB tuition and carried") << int(NB) << 30000.0 << 3000.0 << 700.0 << 0.0 << 0.0 << 3700.0 << 0.0;
}

void TestTax2020Returns::provincialTuition()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, fees);
    QFETCH(double, carried);
    QFETCH(double, trainingCredit);
    QFETCH(double, transfer);
    QFETCH(double, claimed);
    QFETCH(double, carryForward);

    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = 22;
    in.otherIncome = income;
    in.tuitionFees = fees;
    in.provincialTuitionCarryForward = carried;
    in.canadaTrainingCredit = trainingCredit;
    in.tuitionTransferToPartner = transfer;
    in.claimCwb = false;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QNEAR(r.provincial.tuition, claimed, 0.005);
    QNEAR(r.provincial.tuitionCarryForward, carryForward, 0.005);
    QNEAR(r.provincial.tuitionTransferred, transfer > 0.0 ? transfer : 0.0, 0.005);
    // The claim is at the lowest rate with the other credit amounts.
    QVERIFY(r.provincial.totalAmounts >= claimed);
}

void TestTax2020Returns::provincialForeignTaxCredit_data()
{
    QTest::addColumn<double>("notClaimed");
    QTest::addColumn<double>("foreignIncome");
    QTest::addColumn<double>("netIncome");
    QTest::addColumn<double>("provincialTax");
    QTest::addColumn<double>("credit");

    QTest::newRow("tax left under the limit") << 300.0 << 10000.0 << 50000.0 << 2000.0 << 300.0;
    QTest::newRow("limited to the income's share") << 600.0 << 10000.0 << 50000.0 << 2000.0 << 400.0;
    QTest::newRow("share at most all") << 5000.0 << 60000.0 << 50000.0 << 2000.0 << 2000.0;
    QTest::newRow("nothing left federally") << 0.0 << 10000.0 << 50000.0 << 2000.0 << 0.0;
    QTest::newRow("no provincial tax") << 300.0 << 10000.0 << 50000.0 << 0.0 << 0.0;
    QTest::newRow("no net income") << 300.0 << 10000.0 << 0.0 << 2000.0 << 0.0;
    QTest::newRow("a foreign loss") << 300.0 << -10000.0 << 50000.0 << 2000.0 << 0.0;
}

void TestTax2020Returns::provincialForeignTaxCredit()
{
    QFETCH(double, notClaimed);
    QFETCH(double, foreignIncome);
    QFETCH(double, netIncome);
    QFETCH(double, provincialTax);
    QFETCH(double, credit);
    QCOMPARE(tax2020::provincialForeignTaxCredit(notClaimed, foreignIncome, netIncome, provincialTax), credit);
}

void TestTax2020Returns::provincialForeignTaxCreditOnReturn_data()
{
    QTest::addColumn<double>("firstLeft");
    QTest::addColumn<double>("secondIncome");
    QTest::addColumn<double>("secondLeft");
    QTest::addColumn<double>("credit");

    // Alberta employee 50,000 with 10,000 of foreign income: net income 59,860.50, Alberta tax
    // before the credit 3,739.97 (4,986.05 + 1,000 - 2,246.08); limit 3,739.97 x 10,000 /
    // 59,860.50 = 624.78.
    QTest::newRow("left under the limit") << 336.11 << 0.0 << 0.0 << 336.11;
    QTest::newRow("left over the limit") << 836.11 << 0.0 << 0.0 << 624.78;
    // Two countries, each with its own limit: 6,000 and 4,000 of the 10,000.
    // 3,739.97 x 6,000 / 59,860.50 = 374.87 and x 4,000 / 59,860.50 = 249.91.
    QTest::newRow("two countries") << 500.0 << 4000.0 << 100.0 << 374.87 + 100.0;
}

void TestTax2020Returns::provincialForeignTaxCreditOnReturn()
{
    QFETCH(double, firstLeft);
    QFETCH(double, secondIncome);
    QFETCH(double, secondLeft);
    QFETCH(double, credit);

    PersonTaxInput in = employee(AB, 50000);
    in.interest = 10000;
    in.foreignCountries[0].nonBusinessIncome = 10000 - secondIncome;
    in.foreignCountries[0].taxNotClaimedFederally = firstLeft;
    in.foreignCountries[1].nonBusinessIncome = secondIncome;
    in.foreignCountries[1].taxNotClaimedFederally = secondLeft;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.income.line23600NetIncome, 59860.50);
    QNEAR(r.provincial.foreignTaxCredit, credit, 0.005);
    QNEAR(r.provincial.line42800, 3739.97 - credit, 0.005);
}

// Ontario: an adult dependant's expenses have their own threshold at Ontario's floor (2,440);
// a return that only holds the allowable amount (line 33199) takes that amount.
void TestTax2020Returns::provincialMedicalOtherDependants()
{
    PersonTaxInput in = employee(ON, 60000);
    in.dependants[0].present = true;
    in.dependants[0].age = 30;
    in.dependants[0].netIncome = 90000; // 3% = 2,700: the federal floor 2,397, Ontario's 2,440
    in.dependants[0].medicalExpenses = 3000;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line33199MedicalOtherDependants, 603.0);
    QCOMPARE(r.provincial.medical, 560.0);

    FederalCredits credits = r.credits;
    credits.line33199MedicalOtherDependants = 1500;
    PersonTaxInput plain = employee(ON, 60000);
    ProvincialTax p;
    computeProvincialTax(plain, r.income, credits, r.federal, SpouseFigures(), p);
    QCOMPARE(p.medical, 1500.0);

    // Ontario takes at most 13,156 for each other dependant: 20,000 - 2,440 = 17,560 is capped;
    // federally the whole 20,000 - 2,397 counts.
    in.dependants[0].medicalExpenses = 20000;
    computeSingleReturn(in, r);
    QCOMPARE(r.credits.line33199MedicalOtherDependants, 17603.0);
    QCOMPARE(r.provincial.medical, 13156.0);
    in.jurisdiction = MB; // no cap: 20,000 - 1,728
    computeSingleReturn(in, r);
    QCOMPARE(r.provincial.medical, 18272.0);
}

void TestTax2020Returns::multipleJurisdictions_data()
{
    QTest::addColumn<int>("residence");
    QTest::addColumn<int>("other1");
    QTest::addColumn<double>("share1");
    QTest::addColumn<int>("other2");
    QTest::addColumn<double>("share2");
    QTest::addColumn<double>("line42800");
    QTest::addColumn<double>("political"); // contributions to the residence's parties

    // Employee 50,000: provincial taxes ON 2,627.23 (2,627.22 published), AB 2,739.97, BC 2,027.26.
    QTest::newRow("no business elsewhere") << int(ON) << int(AB) << 0.0 << int(BC) << 0.0 << 2627.23 << 0.0;
    QTest::newRow("half in AB") << int(ON) << int(AB) << 0.5 << int(BC) << 0.0 << 1313.62 + 1369.99 << 0.0;
    // Shares over the whole income are scaled: 4/7 AB, 3/7 BC, nothing left for ON.
    QTest::newRow("over the whole income") << int(ON) << int(AB) << 0.8 << int(BC) << 0.6 << 1565.70 + 868.83 << 0.0;
    // Quebec's share bears no tax on the federal return.
    QTest::newRow("30% in QC") << int(ON) << int(QC) << 0.3 << int(BC) << 0.0 << 1839.06 << 0.0;
    QTest::newRow("the residence's own business") << int(AB) << int(AB) << 0.4 << int(BC) << 0.0 << 2739.97 << 0.0;
    QTest::newRow("a loss elsewhere") << int(AB) << int(BC) << -0.4 << int(ON) << 0.0 << 2739.97 << 0.0;
    // 1,100 to Alberta's parties: 600 off Alberta's tax, none off British Columbia's:
    // (2,739.97 - 600) / 2 + 2,027.26 / 2 = 1,069.99 + 1,013.63.
    QTest::newRow("contributions stay with the residence") << int(AB) << int(BC) << 0.5 << int(ON) << 0.0 << 1069.99 + 1013.63 << 1100.0;
    QTest::newRow("non-resident") << int(NonResident) << int(AB) << 0.5 << int(BC) << 0.0 << -1.0 << 0.0;
}

void TestTax2020Returns::multipleJurisdictions()
{
    QFETCH(int, residence);
    QFETCH(int, other1);
    QFETCH(double, share1);
    QFETCH(int, other2);
    QFETCH(double, share2);
    QFETCH(double, line42800);
    QFETCH(double, political);

    PersonTaxInput in = employee(residence, 50000);
    in.provincialPoliticalContributions = political;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    double shares[kJurisdictionCount] = {};
    shares[other1] = share1;
    shares[other2] = share2;
    ProvincialTax own;
    const double tax = multipleJurisdictionsTax(in, r.income, r.credits, r.federal, SpouseFigures(), shares, own);
    QCOMPARE(own.line42800, r.provincial.line42800);
    if (line42800 < 0.0)
        QCOMPARE(tax, r.provincial.line42800);
    else
        QNEAR(tax, line42800, 0.005);
}

void TestTax2020Returns::crossCheck_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("kind");
    const char *names[] = {"", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};
    const char *kinds[] = {"employee 35,000", "low income 14,000", "high income 250,000", "pensioner",
                           "couple of employees", "couple of seniors", "couple with dividends"};
    for (int code = AB; code <= YT; ++code)
        for (int kind = 0; kind < ref::kCaseKinds; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(names[code]), QLatin1String(kinds[kind]))))
                << code << kind;
}

void TestTax2020Returns::crossCheck()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, kind);
    ref::Case c = ref::makeCase(jurisdiction, kind);
    ref::Outcome expected[2];
    ref::compute(c, expected);

    PersonTaxInput in[2];
    for (int i = 0; i < (c.couple ? 2 : 1); ++i) {
        const ref::Person &p = c.person[i];
        PersonTaxInput &t = in[i];
        t.jurisdiction = jurisdiction;
        t.age = p.age;
        t.employmentIncome = p.employment;
        t.cppContributions = jurisdiction == QC ? 0.0 : p.cppDeducted;
        t.qppContributions = jurisdiction == QC ? p.cppDeducted : 0.0;
        t.eiPremiums = p.eiDeducted;
        t.otherPensions = p.pension;
        t.eligiblePensionIncome = p.pension;
        t.oasPension = p.oas;
        t.cppQppBenefits = p.cppBenefits;
        t.eligibleDividends = p.eligibleDividends;
        t.taxDeducted = p.taxDeducted;
    }
    PersonTaxResult r[2];
    if (c.couple)
        computeCoupleReturns(in[0], in[1], CoupleInput(), r[0], r[1]);
    else
        computeSingleReturn(in[0], r[0]);
    for (int i = 0; i < (c.couple ? 2 : 1); ++i) {
        QNEAR(r[i].income.line23600NetIncome, expected[i].netIncome, 1.0);
        QNEAR(r[i].federal.line42000NetFederalTax, expected[i].federalTax, 1.0);
        QNEAR(r[i].provincial.line42800, expected[i].provincialTax, 1.0);
        QNEAR(r[i].benefits.line45300Cwb, expected[i].cwb, 1.0);
        QNEAR(balanceOf(r[i]), expected[i].balance, 1.0);
    }
}

// Not a timed test: a loud failure only if a coupled return is grossly slow (the target is well
// under 10 microseconds a return; the figure is printed).
void TestTax2020Returns::speed()
{
    PersonTaxInput a = employee(ON, 85000, 67);
    a.otherPensions = 20000;
    a.eligiblePensionIncome = 20000;
    a.eligibleDividends = 3000;
    a.donations = 1500;
    a.medicalExpenses = 4000;
    PersonTaxInput b = ::pensioner(ON, 66, 15000, 7500, 6000);
    CoupleInput couple;
    couple.pensionSplit = 5000;
    PersonTaxResult ra, rb;
    const int rounds = 20000;
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        a.interest = i % 100;
        computeCoupleReturns(a, b, couple, ra, rb);
        sink += ra.balance.line48500BalanceOwing;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / rounds;
    qInfo("coupled return: %.2f microseconds (both spouses)", us);
    const auto start1 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        a.interest = i % 100;
        computeSingleReturn(a, ra);
        sink += ra.balance.line48500BalanceOwing;
    }
    const double us1 = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start1).count() / rounds;
    qInfo("single return: %.2f microseconds", us1);
    QVERIFY(sink > 0);
    QVERIFY2(us < 1000.0, "a coupled return takes over a millisecond");
}

QV_TEST_GUILESS_MAIN(TestTax2020Returns)
#include "tst_tax2020returns.moc"
