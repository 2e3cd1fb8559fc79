// The 2020 arithmetic through the calculation passes: returns built as the program builds them
// (T4 slips, one or two members), recalculated as a family, against the whole-return arithmetic
// of the same people, in all thirteen jurisdictions.

#include "cslipdata_t4.h"
#include "cslipdata_t4aoas.h"
#include "taxdata_sch11.h"
#include "taxdata_sch14.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch7.h"
#include "taxdata_scha_b.h"
#include "taxdata_schc.h"
#include "taxdata_t1159.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t776.h"
#include "taxdata_sch8_14.h"
#include "dependantinfostruct.h"
#include "taxdata_t1032_new.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t4e.h"
#include "taxdata_slip_t5.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "tax2020return.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "provincialforms.h"
#include "taxdata_provsch11.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

using namespace tax2020;

using namespace taxlawfixture;

class TestTaxLawPasses : public QObject
{
    Q_OBJECT

private slots:
    void singleReturns_data();
    void singleReturns();
    void coupledReturns_data();
    void coupledReturns();
    void enhancedContributionDeduction();
    void pensionAndInvestmentIncome_data();
    void pensionAndInvestmentIncome();
    void recoveryRrspAndDonations_data();
    void recoveryRrspAndDonations();
    void pensionerCouples_data();
    void pensionerCouples();
    void selfEmployment_data();
    void selfEmployment();
    void selfEmployedEi_data();
    void selfEmployedEi();
    void disability_data();
    void disability();
    void singleParent_data();
    void singleParent();
    void tuition_data();
    void tuition();
    void climateActionIncentive_data();
    void climateActionIncentive();
    void eiBenefitRepayment_data();
    void eiBenefitRepayment();
    void coupleWorkersBenefit_data();
    void coupleWorkersBenefit();
    void quebecParentalInsurance_data();
    void quebecParentalInsurance();
    void ppipOnTwoSlips();
    void workersBenefitEligibility_data();
    void workersBenefitEligibility();
    void lowIncomeReductionEqualIncomes_data();
    void lowIncomeReductionEqualIncomes();
    void electionToStopContributions_data();
    void electionToStopContributions();
    void nonResidents_data();
    void nonResidents();
    void workingSpouseTransfer_data();
    void workingSpouseTransfer();
    void pensionPlanOverpayment_data();
    void pensionPlanOverpayment();
    void section217Election_data();
    void section217Election();
    void nonResidentSurtax_data();
    void nonResidentSurtax();
    void nonResidentProvinces_data();
    void nonResidentProvinces();
    void section216_data();
    void section216();
    void capitalGainRows_data();
    void capitalGainRows();
};

void TestTaxLawPasses::singleReturns_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("claimCwb");

    for (int j = 1; j <= 13; ++j) {
        for (double income : {20000.0, 50000.0, 95000.0, 250000.0})
            QTest::addRow("%s %.0f", kCodes[j], income) << j << income << 40 << false;
        QTest::addRow("%s 14000 with the workers benefit", kCodes[j]) << j << 14000.0 << 30 << true;
        QTest::addRow("%s 40000 at 67", kCodes[j]) << j << 40000.0 << 67 << false;
    }
    // The published figures' incomes.
    QTest::newRow("ON 600000") << int(ON) << 600000.0 << 40 << false;
    QTest::newRow("ON 20000 with the workers benefit") << int(ON) << 20000.0 << 40 << true;
}

void TestTaxLawPasses::singleReturns()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(int, age);
    QFETCH(bool, claimCwb);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, age, false, QStringLiteral("046454286"));
    if (claimCwb)
        QVERIFY(f->self->GetFormData(119, true));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, age);
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::coupledReturns_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income1");
    QTest::addColumn<double>("income2");

    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s 60000 and 25000", kCodes[j]) << j << 60000.0 << 25000.0;
        QTest::addRow("%s 18000 and 120000", kCodes[j]) << j << 18000.0 << 120000.0;
        QTest::addRow("%s 70000 and 4000", kCodes[j]) << j << 70000.0 << 4000.0;
    }
}

void TestTaxLawPasses::coupledReturns()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income1);
    QFETCH(double, income2);

    const Employee e1 = employee(jurisdiction, income1);
    const Employee e2 = employee(jurisdiction, income2);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e1, 45, true, QStringLiteral("046454286"));
    fillMember(f->spouse, e2, 47, true, QStringLiteral("046454294"));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in1 = engineInput(e1, 45);
    PersonTaxInput in2 = engineInput(e2, 47);
    in1.claimCwb = in2.claimCwb = false;
    PersonTaxResult r1, r2;
    computeCoupleReturns(in1, in2, CoupleInput(), r1, r2);

    const TaxData_T1New *t1 = f->self->GetT1();
    const TaxData_T1New *t2 = f->spouse->GetT1();
    QVERIFY(t1 && t2);
    QV_NEAR("first balance", balanceOf(t1), balanceOf(r1), 1.0);
    QV_NEAR("second balance", balanceOf(t2), balanceOf(r2), 1.0);
}

// The enhanced part of the contributions is deducted from the income and only the base part is a
// credit; contributions over the year's maximum come back as an overpayment.
void TestTaxLawPasses::enhancedContributionDeduction()
{
    Employee e = employee(ON, 50000);
    e.pension = 2597.85; // 156.60 over what the earnings required
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line22215), 139.50);           // 46,500 x 0.3%
    QCOMPARE(double(t1->line30800), 2301.75);          // 46,500 x 4.95%
    QCOMPARE(double(t1->line44800), 156.60);
    QCOMPARE(double(t1->line31200), 790.00);
    QCOMPARE(double(t1->line23600), 49860.50);
}

void TestTaxLawPasses::pensionAndInvestmentIncome_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("eligibleDividends");
    QTest::addColumn<double>("otherDividends");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("capitalGains");

    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s pensioner", kCodes[j]) << j << 70 << 30000.0 << 0.0 << 0.0 << 2000.0 << 0.0;
        QTest::addRow("%s dividends", kCodes[j]) << j << 50 << 0.0 << 20000.0 << 5000.0 << 1000.0 << 0.0;
        QTest::addRow("%s pensioner with dividends", kCodes[j]) << j << 68 << 45000.0 << 10000.0 << 0.0 << 0.0 << 0.0;
        QTest::addRow("%s capital gains", kCodes[j]) << j << 55 << 40000.0 << 0.0 << 0.0 << 500.0 << 30000.0;
    }
}

// Pension (T4A box 16) and investment income (T5): the age and pension amounts, the gross-up and
// the federal and provincial dividend credits.
void TestTaxLawPasses::pensionAndInvestmentIncome()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, age);
    QFETCH(double, pension);
    QFETCH(double, eligibleDividends);
    QFETCH(double, otherDividends);
    QFETCH(double, interest);
    QFETCH(double, capitalGains);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(2020 - age, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    declineIncentive(f->self, jurisdiction);
    if (pension > 0.0) {
        auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->self->FindSlip(2, 0, true));
        QVERIFY(t4a);
        t4a->box016 = pension;
    }
    if (eligibleDividends > 0.0 || otherDividends > 0.0 || interest > 0.0) {
        auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->FindSlip(8, 0, true));
        QVERIFY(t5);
        t5->box24 = eligibleDividends;
        t5->box25 = cents(eligibleDividends * 1.38);
        t5->box10 = otherDividends;
        t5->box11 = cents(otherDividends * 1.15);
        t5->box13 = interest;
        t5->box18 = capitalGains;
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = age;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension; // a registered plan's pension is eligible at any age
    in.eligibleDividends = eligibleDividends;
    in.otherDividends = otherDividends;
    in.interest = interest;
    in.capitalGains = capitalGains;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("taxable gains", t1->line12700, expected.income.line12700TaxableCapitalGains, 1.0);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::recoveryRrspAndDonations_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("oas");
    QTest::addColumn<double>("rrsp");
    QTest::addColumn<double>("donations");
    QTest::addColumn<double>("medical");

    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s OAS recovered", kCodes[j]) << j << 95000.0 << 7400.0 << 0.0 << 0.0 << 0.0;
        QTest::addRow("%s OAS partly recovered after an RRSP deduction", kCodes[j]) << j << 85000.0 << 7400.0 << 5000.0 << 0.0 << 0.0;
        QTest::addRow("%s medical expenses", kCodes[j]) << j << 30000.0 << 7400.0 << 0.0 << 0.0 << 4000.0;
    }
    QTest::newRow("ON donations") << int(ON) << 60000.0 << 0.0 << 0.0 << 2500.0 << 0.0;
    QTest::newRow("AB donations and RRSP") << int(AB) << 60000.0 << 0.0 << 4000.0 << 150.0 << 0.0;
}

// The OAS recovery (lines 23500 and 42200), the RRSP deduction (Schedule 7) and the federal
// donation credit (Schedule 9). Provincial donation credits are not part of this table.
void TestTaxLawPasses::recoveryRrspAndDonations()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, pension);
    QFETCH(double, oas);
    QFETCH(double, rrsp);
    QFETCH(double, donations);
    QFETCH(double, medical);

    const int age = 70;
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(2020 - age, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    declineIncentive(f->self, jurisdiction);
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->self->FindSlip(2, 0, true));
    QVERIFY(t4a);
    t4a->box016 = pension;
    if (oas > 0.0) {
        auto *slip = dynamic_cast<CSlipData_T4AOAS *>(f->self->FindSlip(6, 0, true));
        QVERIFY(slip);
        slip->box18 = oas;
        slip->box19 = oas;
    }
    if (rrsp > 0.0) {
        auto *sch7 = dynamic_cast<TaxData_Sch7 *>(f->self->GetFormData(7, true));
        QVERIFY(sch7);
        sch7->cfLimit = 20000.0;
        sch7->contribFirst60 = rrsp;
    }
    if (donations > 0.0) {
        auto *sch9 = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true));
        QVERIFY(sch9);
        sch9->donations1 = donations;
    }
    f->self->GetT1()->line33099 = medical;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = age;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension;
    in.oasPension = oas;
    in.medicalExpenses = medical;
    in.rrspContributions = rrsp;
    in.rrspDeductionLimit = 20000.0;
    in.donations = donations;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("repayment", t1->line23500, expected.income.line23500SocialBenefitsRepayment, 1.0);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    if (donations <= 0.0)
        QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::pensionerCouples_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("pension1");
    QTest::addColumn<double>("pension2");
    QTest::addColumn<double>("split");

    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s age amount transferred", kCodes[j]) << j << 60000.0 << 3000.0 << 0.0;
        QTest::addRow("%s pension split", kCodes[j]) << j << 60000.0 << 3000.0 << 20000.0;
    }
}

// Two pensioners of 70 and 72, both with the full OAS pension: the second one's unused age and
// pension amounts go to the first (Schedule 2, federal and provincial); with a T1032 the first one
// allocates part of the pension to the second.
void TestTaxLawPasses::pensionerCouples()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, pension1);
    QFETCH(double, pension2);
    QFETCH(double, split);

    const double oas = 7400.0;
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    IndividualTaxData *members[2] = {f->self, f->spouse};
    const double pensions[2] = {pension1, pension2};
    const int ages[2] = {70, 72};
    for (int i = 0; i < 2; ++i) {
        members[i]->InitNewReturn(jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                  i == 0 ? QStringLiteral("046454286") : QStringLiteral("046454294"),
                                  QDate(2020 - ages[i], 3, 1), TaxData_T1New::Married, {}, {}, {}, {});
        declineIncentive(members[i], jurisdiction);
        members[i]->SetCoupled(true);
        auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(members[i]->FindSlip(2, 0, true));
        QVERIFY(t4a);
        t4a->box016 = pensions[i];
        auto *slip = dynamic_cast<CSlipData_T4AOAS *>(members[i]->FindSlip(6, 0, true));
        QVERIFY(slip);
        slip->box18 = oas;
        slip->box19 = oas;
        members[i]->AddSchedule2();
    }
    if (split > 0.0) {
        auto *t1032 = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
        QVERIFY(t1032);
        t1032->role = 0;
        t1032->election = 1;
        t1032->electedAmount = split;
        f->spouse->GetFormData(118, true);
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in[2];
    for (int i = 0; i < 2; ++i) {
        in[i].jurisdiction = jurisdiction;
        in[i].age = ages[i];
        in[i].otherPensions = pensions[i];
        in[i].eligiblePensionIncome = pensions[i];
        in[i].oasPension = oas;
    }
    CoupleInput couple;
    couple.pensionSplit = split;
    PersonTaxResult r[2];
    computeCoupleReturns(in[0], in[1], couple, r[0], r[1]);

    for (int i = 0; i < 2; ++i) {
        const TaxData_T1New *t1 = members[i]->GetT1();
        QVERIFY(t1);
        QVERIFY2(std::abs(t1->line23600 - r[i].income.line23600NetIncome) <= 1.0,
                 qPrintable(QStringLiteral("%1: net income %2, expected %3").arg(i).arg(double(t1->line23600)).arg(r[i].income.line23600NetIncome)));
        QVERIFY2(std::abs(t1->line42000 - r[i].federal.line42000NetFederalTax) <= 1.0,
                 qPrintable(QStringLiteral("%1: federal tax %2, expected %3").arg(i).arg(double(t1->line42000)).arg(r[i].federal.line42000NetFederalTax)));
        QVERIFY2(std::abs(t1->line42800 - r[i].provincial.line42800) <= 1.0,
                 qPrintable(QStringLiteral("%1: provincial tax %2, expected %3").arg(i).arg(double(t1->line42800)).arg(r[i].provincial.line42800)));
        QVERIFY2(std::abs(balanceOf(t1) - balanceOf(r[i])) <= 1.0,
                 qPrintable(QStringLiteral("%1: balance %2, expected %3").arg(i).arg(balanceOf(t1)).arg(balanceOf(r[i]))));
    }
}

void TestTaxLawPasses::selfEmployment_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("business");

    for (int j : {int(AB), int(BC), int(ON), int(NS), int(YT), int(QC)}) {
        QTest::addRow("%s business only", kCodes[j]) << j << 0.0 << 40000.0;
        QTest::addRow("%s employment and business", kCodes[j]) << j << 30000.0 << 20000.0;
        QTest::addRow("%s over the maximum", kCodes[j]) << j << 50000.0 << 30000.0;
    }
}

// Schedule 8 on self-employment: both halves of the contribution on the business income, the
// employer half and the enhanced part of the other deducted, the base part credited, the total
// payable on line 42100.
void TestTaxLawPasses::selfEmployment()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, employment);
    QFETCH(double, business);

    const Employee e = employee(jurisdiction, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 45, false, QStringLiteral("046454286"));
    if (employment <= 0.0)
        f->self->RemoveSlip(f->self->FindSlip(1, 0, false));
    QVERIFY(f->self->GetFormData(jurisdiction == QC ? 148 : 150, true));
    f->self->GetT1()->businessBase = business;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 45);
    in.businessIncome = business;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("CPP payable", t1->line42100, expected.balance.line42100CppSelfEmployed, 1.0);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::selfEmployedEi_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("business");
    QTest::addColumn<double>("premium");
    // 1.58% (Quebec 1.20%) of the earnings up to 54,200.
    QTest::newRow("ON 40,000") << int(ON) << 40000.0 << 632.00;
    QTest::newRow("ON over the maximum") << int(ON) << 60000.0 << 856.36;
    QTest::newRow("AB 25,000") << int(AB) << 25000.0 << 395.00;
    QTest::newRow("QC 40,000") << int(QC) << 40000.0 << 480.00;
}

// EI on self-employment (Schedule 13): a business registered for special benefits pays the
// employee's premium on its net income; the premium is credited and payable.
void TestTaxLawPasses::selfEmployedEi()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, business);
    QFETCH(double, premium);

    const Employee e = employee(jurisdiction, 0.0);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 45, false, QStringLiteral("046454286"));
    f->self->RemoveSlip(f->self->FindSlip(1, 0, false));
    QVERIFY(f->self->GetFormData(jurisdiction == QC ? 148 : 150, true));
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(f->self->GetFormData(125, true));
    QVERIFY(t2125);
    t2125->grossSales = business;
    t2125->eiElection = 1;
    QVERIFY(f->self->GetFormData(139, true));
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line31217), premium);
    QCOMPARE(double(t1->line42120), premium);

    PersonTaxInput in = engineInput(e, 45);
    in.businessIncome = business;
    in.eiSelfEmployedPremiums = premium;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::disability_data()
{
    QTest::addColumn<int>("jurisdiction");
    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s", kCodes[j]) << j;
}

// The disability amount, federal and provincial, of an employee with an approved certificate.
void TestTaxLawPasses::disability()
{
    QFETCH(int, jurisdiction);

    const Employee e = employee(jurisdiction, 45000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    f->self->GetT1()->disabilityCredit = 1;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.disabled = true;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line31600), expected.credits.line31600Disability);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::singleParent_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<bool>("claimCwb");
    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s 35000", kCodes[j]) << j << 35000.0 << false;
        QTest::addRow("%s 24000", kCodes[j]) << j << 24000.0 << false;
        QTest::addRow("%s 18000 with the workers benefit", kCodes[j]) << j << 18000.0 << true;
    }
}

// A single parent claiming a child of 8 as an eligible dependant (Schedule 5): the federal and
// provincial amounts, and in Ontario the child in the tax reduction.
void TestTaxLawPasses::singleParent()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(bool, claimCwb);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 38, false, QStringLiteral("046454286"));
    QVERIFY(addDependant(*f, "Max", DependantRecord::Child, 2012));
    auto *sch5 = dynamic_cast<TaxData_Sch5 *>(f->self->GetFormData(6, true));
    QVERIFY(sch5);
    sch5->dependantName = QStringLiteral("Max Lee");
    sch5->dependantBirthDate = QDate(2012, 4, 1);
    if (claimCwb)
        QVERIFY(f->self->GetFormData(119, true));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 38);
    in.claimEligibleDependant = true;
    in.dependants[0].present = true;
    in.dependants[0].age = 8;
    in.childrenUnder18 = 1;
    in.onTaxReductionDependants = 1;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line30400), expected.credits.line30400EligibleDependant);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::tuition_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("unused");
    for (int j : {int(AB), int(BC), int(MB), int(ON), int(QC), int(YT)}) {
        QTest::addRow("%s part of the amount used", kCodes[j]) << j << 22000.0 << 12000.0;
        QTest::addRow("%s all of it used", kCodes[j]) << j << 60000.0 << 6000.0;
    }
}

// Schedule 11 and the jurisdiction's own: the unused tuition amount of earlier years, claimed up
// to what brings the federal or provincial tax to nil (where the jurisdiction keeps tuition
// amounts).
void TestTaxLawPasses::tuition()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, unused);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 24, false, QStringLiteral("046454286"));
    auto *sch11 = dynamic_cast<TaxData_Sch11 *>(f->self->GetFormData(11, true));
    QVERIFY(sch11);
    sch11->cfTuition = unused;
    auto *provincial = dynamic_cast<TaxData_ProvSch11 *>(f->self->GetFormData(ProvSchedule11Type(jurisdiction), true));
    QCOMPARE(provincial != nullptr, jurisdiction != QC);
    if (provincial)
        provincial->cfTuition = unused;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 24);
    in.tuitionCarryForward = unused;
    in.provincialTuitionCarryForward = provincial ? unused : 0.0;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("carried forward", sch11->unusedCarryForward, expected.credits.tuitionCarryForward, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    if (provincial)
        QV_NEAR("provincial carried forward", provincial->unusedCarryForward, expected.provincial.tuitionCarryForward, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::climateActionIncentive_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("rural");
    QTest::addColumn<int>("children");
    for (int j : {int(AB), int(MB), int(ON), int(SK)}) {
        QTest::addRow("%s", kCodes[j]) << j << false << 0;
        QTest::addRow("%s small community", kCodes[j]) << j << true << 0;
        QTest::addRow("%s with two children", kCodes[j]) << j << false << 2;
    }
}

// Schedule 14 claimed by a single resident of a province that pays the incentive.
void TestTaxLawPasses::climateActionIncentive()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, rural);
    QFETCH(int, children);

    const Employee e = employee(jurisdiction, 45000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    auto *sch14 = dynamic_cast<TaxData_Sch14 *>(f->self->GetFormData(166, true));
    QVERIFY(sch14);
    sch14->claim = 1;
    sch14->smallCommunity = rural ? 1 : 0;
    f->self->GetT1()->provinceOfResidence = jurisdiction;
    for (int i = 0; i < children; ++i)
        QVERIFY(addDependant(*f, i == 0 ? "Max" : "Zoe", DependantRecord::Child, 2010 + i));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.claimClimateActionIncentive = true;
    in.ruralResident = rural;
    in.childrenUnder18 = children;
    in.onTaxReductionDependants = children;
    // A single parent claims the amount for an eligible dependant for the elder child.
    if (children > 0) {
        in.claimEligibleDependant = true;
        in.eligibleDependantIndex = 0;
        in.dependants[0].present = true;
        in.dependants[0].age = 10;
    }
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QVERIFY(expected.benefits.line44900ClimateActionIncentive > 0.0);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->schedule14Credit), expected.benefits.line44900ClimateActionIncentive);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::eiBenefitRepayment_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("benefits");
    QTest::newRow("ON under the threshold") << int(ON) << 50000.0 << 8000.0;
    QTest::newRow("ON part repaid") << int(ON) << 65000.0 << 8000.0;
    QTest::newRow("BC all repaid") << int(BC) << 90000.0 << 10000.0;
    QTest::newRow("NL part repaid") << int(NL) << 62000.0 << 12000.0;
}

// Regular EI benefits (T4E box 15) over the repayment threshold: repaid at 30% on line 42200 and
// deducted on line 23500.
void TestTaxLawPasses::eiBenefitRepayment()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, employment);
    QFETCH(double, benefits);

    const Employee e = employee(jurisdiction, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    auto *t4e = dynamic_cast<TaxData_Slip_T4E *>(f->self->FindSlip(5, 0, true));
    QVERIFY(t4e);
    t4e->box14 = benefits;
    t4e->box15 = benefits;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.eiBenefits = benefits;
    in.eiRegularBenefits = benefits;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("repayment", t1->line42200, expected.balance.line42200SocialBenefitsRepayment, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::coupleWorkersBenefit_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income1");
    QTest::addColumn<double>("income2");
    QTest::addColumn<int>("children");
    // false: the preparer adds Schedule 6 to the first return; true: the calculation does.
    QTest::addColumn<bool>("added");
    for (int j : {int(AB), int(BC), int(NU), int(ON), int(QC)}) {
        QTest::addRow("%s 16000 and 9000", kCodes[j]) << j << 16000.0 << 9000.0 << 0 << false;
        QTest::addRow("%s 24000 and 6000", kCodes[j]) << j << 24000.0 << 6000.0 << 0 << false;
        QTest::addRow("%s 16000 and 9000, schedule from the calculation", kCodes[j]) << j << 16000.0 << 9000.0 << 0 << true;
    }
    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s 20000 and 8000 with a child", kCodes[j]) << j << 20000.0 << 8000.0 << 1 << false;
}

// The Canada workers benefit of a couple, claimed by the first spouse on the family's working and
// net incomes.
void TestTaxLawPasses::coupleWorkersBenefit()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income1);
    QFETCH(double, income2);
    QFETCH(int, children);
    QFETCH(bool, added);

    const Employee e1 = employee(jurisdiction, income1);
    const Employee e2 = employee(jurisdiction, income2);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e1, 35, true, QStringLiteral("046454286"));
    fillMember(f->spouse, e2, 33, true, QStringLiteral("046454294"));
    if (!added) {
        auto *sch6 = dynamic_cast<TaxData_Sch6 *>(f->self->GetFormData(119, true));
        QVERIFY(sch6);
        sch6->spouseField = 0; // an eligible spouse
    }
    for (int i = 0; i < children; ++i)
        QVERIFY(addDependant(*f, "Max", DependantRecord::Child, 2015));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in1 = engineInput(e1, 35);
    PersonTaxInput in2 = engineInput(e2, 33);
    in1.childrenUnder18 = in2.childrenUnder18 = children;
    in1.onTaxReductionDependants = in2.onTaxReductionDependants = children;
    PersonTaxResult r1, r2;
    computeCoupleReturns(in1, in2, CoupleInput(), r1, r2);
    QVERIFY(r1.benefits.line45300Cwb > 0.0);
    // Only the first spouse claims.
    QVERIFY(f->self->HasForm(119));
    QVERIFY(!f->spouse->HasForm(119));

    const TaxData_T1New *t1 = f->self->GetT1();
    const TaxData_T1New *t2 = f->spouse->GetT1();
    QV_NEAR("benefit", t1->line45300, r1.benefits.line45300Cwb, 1.0);
    QV_NEAR("first balance", balanceOf(t1), balanceOf(r1), 1.0);
    QV_NEAR("second balance", balanceOf(t2), balanceOf(r2), 1.0);
}

void TestTaxLawPasses::quebecParentalInsurance_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("business");
    QTest::newRow("employee 20000") << 20000.0 << 0.0;
    QTest::newRow("employee 50000") << 50000.0 << 0.0;
    QTest::newRow("employee 95000") << 95000.0 << 0.0;
    QTest::newRow("self-employed") << 0.0 << 40000.0;
    QTest::newRow("employee and self-employed") << 30000.0 << 20000.0;
    QTest::newRow("employee at the maximum, self-employed") << 80000.0 << 10000.0;
}

// A Quebec resident's PPIP premiums (Schedule 10): the employee premiums of box 55 credited on
// line 31205, the self-employed premium credited on line 31210 at the employee rate, the rest
// deducted on line 22300.
void TestTaxLawPasses::quebecParentalInsurance()
{
    QFETCH(double, employment);
    QFETCH(double, business);

    const Employee e = employee(QC, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 45, false, QStringLiteral("046454286"));
    if (employment <= 0.0)
        f->self->RemoveSlip(f->self->FindSlip(1, 0, false));
    if (business > 0.0) {
        QVERIFY(f->self->GetFormData(148, true));
        f->self->GetT1()->businessBase = business;
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 45);
    in.businessIncome = business;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QVERIFY(expected.payroll.line31205PpipPremiums + expected.payroll.line31210PpipSelfEmployed > 0.0);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line31205), expected.payroll.line31205PpipPremiums);
    QCOMPARE(double(t1->line31210), expected.payroll.line31210PpipSelfEmployed);
    QCOMPARE(double(t1->line22300), expected.payroll.line22300PpipSelfEmployedDeduction);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

// Two Quebec T4 slips, one without box 56: its employment income is the insurable earnings of
// its premiums.
void TestTaxLawPasses::ppipOnTwoSlips()
{
    const Employee first = employee(QC, 30000);
    const Employee second = employee(QC, 20000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, first, 45, false, QStringLiteral("046454286"));
    SlipEntry *entry = f->self->AddSlipEntry(1);
    QVERIFY(entry);
    auto *t4 = dynamic_cast<CSlipData_T4 *>(entry->slip);
    QVERIFY(t4);
    t4->province = QC;
    t4->box14 = second.income;
    t4->box17 = second.pension;
    t4->box18 = second.ei;
    t4->box55 = second.ppip;
    t4->box56 = second.income;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(employee(QC, 50000), 45);
    in.qppContributions = first.pension + second.pension;
    in.eiPremiums = first.ei + second.ei;
    in.ppipPremiums = first.ppip + second.ppip;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line31205), cents(first.ppip + second.ppip));
    QCOMPARE(double(t1->line31205), expected.payroll.line31205PpipPremiums);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::workersBenefitEligibility_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("prison");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("receives");
    for (int j : {int(AB), int(NU), int(QC), int(ON)}) {
        QTest::addRow("%s at 19", kCodes[j]) << j << 19 << false << false << false << false << true;
        QTest::addRow("%s at 18", kCodes[j]) << j << 18 << false << false << false << false << false;
        QTest::addRow("%s at 18 with a child", kCodes[j]) << j << 18 << false << false << false << true << true;
        QTest::addRow("%s full-time student", kCodes[j]) << j << 22 << true << false << false << false << false;
        QTest::addRow("%s full-time student with a child", kCodes[j]) << j << 22 << true << false << false << true << true;
        QTest::addRow("%s confined to a prison", kCodes[j]) << j << 30 << false << true << false << false << false;
        QTest::addRow("%s disabled with the supplement", kCodes[j]) << j << 40 << false << false << true << false << true;
    }
}

// Who receives the Canada workers benefit (Schedule 6): a single worker of 19 or more, not a
// full-time student for more than 13 weeks, not confined to a prison for 90 days; the disability
// supplement with the disability amount claimed.
void TestTaxLawPasses::workersBenefitEligibility()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, age);
    QFETCH(bool, student);
    QFETCH(bool, prison);
    QFETCH(bool, disabled);
    QFETCH(bool, child);
    QFETCH(bool, receives);

    const Employee e = employee(jurisdiction, 12000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, age, false, QStringLiteral("046454286"));
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(f->self->GetFormData(119, true));
    QVERIFY(sch6);
    sch6->fullTimeStudent = student ? 1 : 0;
    sch6->confinedToPrison = prison ? 1 : 0;
    if (disabled)
        f->self->GetT1()->disabilityCredit = 1;
    if (child)
        QVERIFY(addDependant(*f, "Max", DependantRecord::Child, 2019));
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, age);
    in.fullTimeStudentOver13Weeks = student;
    in.confinedToPrison90Days = prison;
    in.disabled = disabled;
    in.childrenUnder18 = child ? 1 : 0;
    in.onTaxReductionDependants = child ? 1 : 0;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QCOMPARE(expected.benefits.line45300Cwb > 0.0, receives);
    QCOMPARE(expected.benefits.cwbSupplement > 0.0, disabled);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("benefit", t1->line45300, expected.benefits.line45300Cwb, 1.0);
    QV_NEAR("supplement", sch6->disabilitySupplement, expected.benefits.cwbSupplement, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::lowIncomeReductionEqualIncomes_data()
{
    QTest::addColumn<double>("pension");
    QTest::newRow("20000 each") << 20000.0;
    QTest::newRow("22000 each") << 22000.0;
    QTest::newRow("25000 each") << 25000.0;
}

// Two New Brunswick pensioners of 66 with equal net incomes: only one of them (the first person of
// the file) claims the couple's low-income reduction; the part its tax leaves unused reduces the
// other's tax.
void TestTaxLawPasses::lowIncomeReductionEqualIncomes()
{
    QFETCH(double, pension);

    const int age = 66;
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    IndividualTaxData *members[2] = {f->self, f->spouse};
    for (int i = 0; i < 2; ++i) {
        members[i]->InitNewReturn(NB, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                  i == 0 ? QStringLiteral("046454286") : QStringLiteral("046454294"),
                                  QDate(2020 - age, 3, 1), TaxData_T1New::Married, {}, {}, {}, {});
        members[i]->SetCoupled(true);
        auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(members[i]->FindSlip(2, 0, true));
        QVERIFY(t4a);
        t4a->box016 = pension;
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in;
    in.jurisdiction = NB;
    in.age = age;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension;
    PersonTaxResult r[2];
    computeCoupleReturns(in, in, CoupleInput(), r[0], r[1]);
    QVERIFY(r[0].provincial.taxReduction > 0.0);
    QCOMPARE(r[1].provincial.taxReduction, 0.0);

    QCOMPARE(double(members[0]->GetT1()->line23600), double(members[1]->GetT1()->line23600));
    for (int i = 0; i < 2; ++i) {
        const TaxData_T1New *t1 = members[i]->GetT1();
        QVERIFY2(std::abs(t1->line42800 - r[i].provincial.line42800) <= 1.0,
                 qPrintable(QStringLiteral("%1: provincial tax %2, expected %3").arg(i).arg(double(t1->line42800)).arg(r[i].provincial.line42800)));
        QVERIFY2(std::abs(balanceOf(t1) - balanceOf(r[i])) <= 1.0,
                 qPrintable(QStringLiteral("%1: balance %2, expected %3").arg(i).arg(balanceOf(t1)).arg(balanceOf(r[i]))));
    }
}

void TestTaxLawPasses::electionToStopContributions_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("income");
    QTest::addColumn<int>("stopMonth");
    QTest::addColumn<int>("revokeMonth");
    QTest::addColumn<int>("requiredMonths");
    QTest::newRow("ON stopped in April") << int(ON) << 67 << 60000.0 << 4 << 0 << 4;
    QTest::newRow("AB stopped in January") << int(AB) << 66 << 40000.0 << 1 << 0 << 1;
    QTest::newRow("BC stopped in March, revoked in September") << int(BC) << 68 << 45000.0 << 3 << 9 << 6;
    QTest::newRow("ON stopped in December") << int(ON) << 65 << 30000.0 << 12 << 0 << 12;
    QTest::newRow("ON at 64: no election") << int(ON) << 64 << 60000.0 << 4 << 0 << 12;
}

// A worker of 65 to 70 who elected to stop contributing (Schedule 8, fields 50372 and 50374): the
// contributions deducted after the election month are not required, give no credit and come back
// as an overpayment.
void TestTaxLawPasses::electionToStopContributions()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, age);
    QFETCH(double, income);
    QFETCH(int, stopMonth);
    QFETCH(int, revokeMonth);
    QFETCH(int, requiredMonths);

    const Employee e = employee(jurisdiction, income); // the employer kept deducting all year
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, age, false, QStringLiteral("046454286"));
    auto *sch8 = dynamic_cast<TaxData_Sch8_14 *>(f->self->GetFormData(150, true));
    QVERIFY(sch8);
    sch8->line50372 = stopMonth;
    sch8->line50374 = revokeMonth;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, age);
    in.pensionMonths = requiredMonths;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QCOMPARE(expected.payroll.line44800CppOverpayment > 0.0, requiredMonths < 12);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line44800), expected.payroll.line44800CppOverpayment);
    QCOMPARE(double(t1->line30800), expected.payroll.line30800BaseContributions);
    QCOMPARE(double(t1->line22215), expected.payroll.line22215EnhancedDeduction);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::nonResidents_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("foreignIncome");
    QTest::newRow("14 all income in Canada") << int(NonResident) << 50000.0 << 0.0;
    QTest::newRow("14 90% in Canada") << int(NonResident) << 45000.0 << 4000.0;
    QTest::newRow("14 less than 90% in Canada") << int(NonResident) << 50000.0 << 20000.0;
    QTest::newRow("14 mostly foreign income") << int(NonResident) << 30000.0 << 100000.0;
    QTest::newRow("14 high income") << int(NonResident) << 250000.0 << 0.0;
    QTest::newRow("16 all income in Canada") << int(NonResidentScheduleC) << 40000.0 << 0.0;
    QTest::newRow("16 less than 90% in Canada") << int(NonResidentScheduleC) << 40000.0 << 60000.0;
}

// A non-resident employed in Canada (T4 of Ontario employment): the credits of Schedule B (all of
// them when 90% of the world income is Canadian, else only those that do not depend on
// residence), and Ontario's tax on the income earned there (T2203) instead of the surtax.
void TestTaxLawPasses::nonResidents()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, foreignIncome);

    Employee e = employee(ON, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    f->self->province = jurisdiction;
    f->self->GetT1()->provinceOfResidence = jurisdiction;
    auto *schAB = dynamic_cast<TaxData_SchA_B *>(f->self->GetFormData(167, true));
    QVERIFY(schAB);
    schAB->foreignIncome = foreignIncome;
    f->Recalculate(-1, nullptr);

    e.jurisdiction = jurisdiction;
    PersonTaxInput in = engineInput(e, 40);
    in.cppContributions = e.pension;
    in.qppContributions = 0.0;
    in.earnedInJurisdiction[ON] = income;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    in.worldNetIncome = expected.income.line23600NetIncome + foreignIncome;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("credits", t1->line35000, expected.federal.scheduleBAllowedCredits, 1.0);
    QV_NEAR("surtax", t1->nonResidentSurtax, expected.federal.nonResidentSurtax, 1.0);
    QV_NEAR("net federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QVERIFY(t1->line42800 > 0.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::nonResidentSurtax_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("foreignIncome");
    QTest::addColumn<double>("basicFederalTax");
    QTest::addColumn<double>("surtax");
    // 40,000 of interest, all the world income Canadian: 15% x 40,000 = 6,000 less the basic
    // personal amount's credit 15% x 13,229 = 1,984.35: 4,015.65; surtax 48% of it 1,927.51.
    QTest::newRow("14, 40,000") << int(NonResident) << 40000.0 << 0.0 << 4015.65 << 1927.51;
    QTest::newRow("16, 40,000") << int(NonResidentScheduleC) << 40000.0 << 0.0 << 4015.65 << 1927.51;
    // 100,000: 7,280.25 + 20.5% x 48,534 = 9,949.47 + 26% x 2,931 = 762.06, in all 17,991.78,
    // less 1,984.35: 16,007.43; surtax 7,683.57.
    QTest::newRow("14, 100,000") << int(NonResident) << 100000.0 << 0.0 << 16007.43 << 7683.57;
    // Canadian income under 90% of the world income: no basic personal amount (Schedule B):
    // 6,000; surtax 2,880.
    QTest::newRow("14, mostly foreign income") << int(NonResident) << 40000.0 << 60000.0 << 6000.0 << 2880.0;
    // A resident pays the province's tax instead.
    QTest::newRow("Ontario resident") << int(ON) << 40000.0 << 0.0 << 4015.65 << 0.0;
}

// The non-resident surtax worked by hand on income earned in no province (interest): part of the
// net federal tax (line 42000; the T1's Part C line "federal surtax on income earned outside
// Canada"), with nothing on line 42800.
void TestTaxLawPasses::nonResidentSurtax()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, interest);
    QFETCH(double, foreignIncome);
    QFETCH(double, basicFederalTax);
    QFETCH(double, surtax);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1970, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->FindSlip(8, 0, true));
    QVERIFY(t5);
    t5->box13 = interest;
    if (jurisdiction == NonResident || jurisdiction == NonResidentScheduleC) {
        auto *schAB = dynamic_cast<TaxData_SchA_B *>(f->self->GetFormData(167, true));
        QVERIFY(schAB);
        schAB->foreignIncome = foreignIncome;
    }
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("basic federal tax", t1->line42900, basicFederalTax, 0.005);
    QV_NEAR("surtax", t1->nonResidentSurtax, surtax, 0.005);
    // The surtax joins the basic federal tax on line 40600; no credits, so 41700 is 40600.
    QV_NEAR("federal tax", t1->line40600, basicFederalTax + surtax, 0.005);
    QV_NEAR("line 41700", t1->line41700, basicFederalTax + surtax, 0.005);
    QV_NEAR("net federal tax", t1->line42000, basicFederalTax + surtax, 0.005);
    if (jurisdiction == ON)
        QVERIFY(t1->line42800 > 0.0);
    else
        QCOMPARE(double(t1->line42800), 0.0);
    QCOMPARE(f->self->HasForm(156), jurisdiction == ON);
    QV_NEAR("total payable", t1->line43500, t1->line42000 + t1->line42800, 0.005);
}

void TestTaxLawPasses::nonResidentProvinces_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("t4Province");
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("cpp");
    QTest::addColumn<double>("ei");
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("taxDeducted");
    QTest::addColumn<double>("surtax");
    QTest::addColumn<double>("netFederalTax");
    QTest::addColumn<double>("provincialTax");
    QTest::addColumn<double>("balance");

    // Worked from the 2020 T1, Form T2203 (non-resident allocation, Part 1 chart), Schedule A/B
    // and ON428 / BC428, with the 2020 figures of tax2020.md (A1-A5, A12, A15, B1, B2).
    //
    // T4 of 40,000 from an Ontario employer (box 10 ON; the corpus's nonresident.json): CPP
    // 1,916.25 of which the enhanced 0.30/5.25 = 109.50 is deducted (22215); EI 632.
    //   Net income = taxable income = 39,890.50.
    //   Federal: 15% x 39,890.50 = 5,983.58; credits 15% x (13,229 + 1,806.75 + 632 + 1,245)
    //   = 2,536.91; basic federal tax 3,446.67.
    //   T2203: income earned in Ontario 40,000 is more than the income for the year 39,890.50,
    //   so Ontario's share is 100% and nothing is earned outside a province: no surtax.
    //   ON428 (not resident in Ontario on December 31: no Ontario tax reduction, LIFT credit or
    //   health premium): 5.05% x 39,890.50 = 2,014.47; credits 5.05% x (10,783 + 1,806.75 + 632)
    //   = 667.70; Ontario tax 1,346.77, x 100% = 1,346.77 on line 42800.
    //   Balance: 3,446.67 + 1,346.77 - 7,000 withheld = refund 2,206.56.
    QTest::newRow("T4 of 40,000 from Ontario") << int(NonResident) << int(ON) << 40000.0 << 1916.25 << 632.0
                                              << 0.0 << 0.0 << 7000.0 << 0.0 << 3446.67 << 1346.77 << -2206.56;
    // The same under Schedule C (code 16) with nothing elected: the same figures.
    QTest::newRow("16, T4 of 40,000 from Ontario") << int(NonResidentScheduleC) << int(ON) << 40000.0 << 1916.25
                                                  << 632.0 << 0.0 << 0.0 << 7000.0 << 0.0 << 3446.67 << 1346.77
                                                  << -2206.56;
    // Canadian interest only, 30,000: no income earned in a province, so no T2203 and the surtax
    // on the whole basic federal tax. 15% x 30,000 = 4,500 less 15% x 13,229 = 1,984.35:
    // 2,515.65; surtax 48% = 1,207.51; net federal tax 3,723.16; nothing on line 42800.
    QTest::newRow("Canadian interest only") << int(NonResident) << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 30000.0
                                           << 0.0 << 1207.51 << 3723.16 << 0.0 << 3723.16;
    // T4 of 30,000 from a British Columbia employer and 20,000 of Canadian pension (T4A box
    // 16), age 50: CPP 5.25% x 26,500 = 1,391.25 (enhanced 79.50 deducted, base 1,311.75); EI
    // 1.58% x 30,000 = 474.
    //   Net income = taxable income = 49,920.50.
    //   Federal: 7,280.25 + 20.5% x 1,385.50 = 7,564.28; credits 15% x (13,229 + 1,311.75 + 474
    //   + 1,245 + 2,000) = 2,738.96; basic federal tax 4,825.32.
    //   T2203: BC's share 30,000 / 49,920.50 = 60.0955%; outside a province 39.9045%.
    //   Surtax: 48% x 4,825.32 x 39.9045% = 924.26; net federal tax 5,749.58.
    //   BC428 (no BC tax reduction for a non-resident of BC): 5.06% x 41,725 = 2,111.29 + 7.7% x
    //   8,195.50 = 631.05: 2,742.34; credits 5.06% x (10,949 + 1,311.75 + 474 + 1,000) =
    //   694.98; BC tax 2,047.36, x 60.0955% = 1,230.37 on line 42800.
    //   Balance: 5,749.58 + 1,230.37 - 5,000 withheld = 1,979.95 owing.
    QTest::newRow("T4 from BC and Canadian pension") << int(NonResident) << int(BC) << 30000.0 << 1391.25 << 474.0
                                                    << 20000.0 << 0.0 << 5000.0 << 924.26 << 5749.58 << 1230.37
                                                    << 1979.95;
    // An employer outside Canada (no province on the T4): the surtax on the whole basic federal
    // tax, as for interest. 40,000 with no CPP or EI: 6,000 less 1,984.35 and the Canada
    // employment amount's 186.75 = 3,828.90; surtax 1,837.87; net federal tax 5,666.77.
    QTest::newRow("T4 with no province of employment") << int(NonResident) << 0 << 40000.0 << 0.0 << 0.0 << 0.0
                                                       << 0.0 << 0.0 << 1837.87 << 5666.77 << 0.0 << 5666.77;
}

// A non-resident's income earned in a province (T2203): the province's tax on its share on line
// 42800, the surtax on the rest in the net federal tax, the T2203 on the return while it has a
// province's income.
void TestTaxLawPasses::nonResidentProvinces()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, t4Province);
    QFETCH(double, employment);
    QFETCH(double, cpp);
    QFETCH(double, ei);
    QFETCH(double, pension);
    QFETCH(double, interest);
    QFETCH(double, taxDeducted);
    QFETCH(double, surtax);
    QFETCH(double, netFederalTax);
    QFETCH(double, provincialTax);
    QFETCH(double, balance);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(jurisdiction, QStringLiteral("Ned"), QStringLiteral("Stone"), QStringLiteral("046454286"),
                           QDate(1970, 3, 3), TaxData_T1New::Single, {}, {}, {}, {});
    CSlipData_T4 *t4 = nullptr;
    if (employment > 0.0) {
        t4 = dynamic_cast<CSlipData_T4 *>(f->self->FindSlip(1, 0, true));
        QVERIFY(t4);
        t4->province = t4Province;
        t4->box14 = employment;
        t4->box16 = cpp;
        t4->box18 = ei;
        t4->box22 = taxDeducted;
        if (!(cpp > 0.0))
            t4->box28cpp = 1;
        if (!(ei > 0.0))
            t4->box28ei = 1;
    }
    if (pension > 0.0) {
        auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->self->FindSlip(2, 0, true));
        QVERIFY(t4a);
        t4a->box016 = pension;
    }
    if (interest > 0.0) {
        auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->FindSlip(8, 0, true));
        QVERIFY(t5);
        t5->box13 = interest;
    }
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("surtax", t1->nonResidentSurtax, surtax, 0.02);
    QV_NEAR("net federal tax", t1->line42000, netFederalTax, 0.02);
    QV_NEAR("provincial tax", t1->line42800, provincialTax, 0.02);
    QV_NEAR("balance", balanceOf(t1), balance, 0.02);
    QCOMPARE(f->self->HasForm(156), provincialTax > 0.0);

    // The whole-return arithmetic agrees.
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = 50;
    in.employmentIncome = employment;
    in.cppContributions = cpp;
    in.eiPremiums = ei;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension;
    in.interest = interest;
    in.taxDeducted = taxDeducted;
    if (t4Province > 0)
        in.earnedInJurisdiction[t4Province] = employment;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QV_NEAR("engine: net federal tax", expected.federal.line42000NetFederalTax, netFederalTax, 0.02);
    QV_NEAR("engine: provincial tax", expected.provincial.line42800, provincialTax, 0.02);
    QV_NEAR("engine: balance", balanceOf(expected), balance, 0.02);

    // A T4 moved outside Canada takes the province's income away: the T2203 goes and the surtax
    // takes the whole basic federal tax.
    if (t4 && t4Province > 0) {
        t4->province = 0;
        f->Recalculate(-1, nullptr);
        QVERIFY(!f->self->HasForm(156));
        QCOMPARE(double(t1->line42800), 0.0);
        QV_NEAR("whole surtax", t1->nonResidentSurtax,
                cents((t1->line42900 + t1->minimumTaxAdditional) * 0.48), 0.011);
    }
}

void TestTaxLawPasses::section216_data()
{
    QTest::addColumn<double>("grossRents");
    QTest::addColumn<double>("netRent");
    QTest::addColumn<bool>("statementDeleted");
    QTest::newRow("small rental income") << 18000.0 << 6000.0 << false;
    QTest::newRow("net rent over the first bracket") << 90000.0 << 60000.0 << false;
    QTest::newRow("rental loss") << 12000.0 << -3000.0 << false;
    // The statement deleted after a calculation: no rents are left to tax, the withholding is
    // refunded whole.
    QTest::newRow("statement deleted") << 18000.0 << 6000.0 << true;
}

// A section 216 return (T1159): federal tax and the 48% surtax on the net rents, less the 25%
// Part XIII tax withheld on the gross rents.
void TestTaxLawPasses::section216()
{
    QFETCH(double, grossRents);
    QFETCH(double, netRent);
    QFETCH(bool, statementDeleted);

    const double withheld = cents(grossRents * 0.25);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(Section216, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1970, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    auto *t1159 = dynamic_cast<TaxData_T1159 *>(f->self->GetFormData(161, false));
    QVERIFY(t1159);
    // The rents come from the rental statement; the T1159's totals are the calculation's.
    auto *t776 = dynamic_cast<CTaxData_T776 *>(f->self->GetFormData(12, true));
    QVERIFY(t776);
    t776->grossRents = grossRents;
    t776->otherExpenses = grossRents - netRent;
    t1159->taxWithheld = withheld;
    f->Recalculate(-1, nullptr);
    QV_NEAR("gross rents", t1159->grossRents, grossRents, 0.005);
    QV_NEAR("net rental income", t1159->netRentalIncome, netRent, 0.005);
    if (statementDeleted) {
        f->self->RemoveForm(t776, true);
        f->Recalculate(-1, nullptr);
        netRent = 0.0;
        QV_NEAR("gross rents", t1159->grossRents, 0.0, 0.005);
        QV_NEAR("net rental income", t1159->netRentalIncome, 0.0, 0.005);
    }

    PersonTaxInput in;
    in.jurisdiction = Section216;
    in.netRentalIncome = netRent;
    in.taxDeducted = withheld;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    double balance = 0, refund = 0, owing = 0;
    QVERIFY(f->self->GetT1Amount(483, balance));
    QVERIFY(f->self->GetT1Amount(484, refund));
    QVERIFY(f->self->GetT1Amount(485, owing));
    QV_NEAR("balance", balance, balanceOf(expected), 1.0);
    QV_NEAR("refund", refund, expected.balance.line48400Refund, 1.0);
    QV_NEAR("owing", owing, expected.balance.line48500BalanceOwing, 1.0);
}

void TestTaxLawPasses::section217Election_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("partXiiiRate");
    QTest::newRow("pension only, 15% withheld") << 0.0 << 30000.0 << 0.15;
    QTest::newRow("employment and pension, 15% withheld") << 40000.0 << 20000.0 << 0.15;
    QTest::newRow("employment and pension, 25% withheld") << 40000.0 << 20000.0 << 0.25;
    QTest::newRow("high employment, 15% withheld") << 150000.0 << 25000.0 << 0.15;
}

// Schedule C: a non-resident electing under section 217 on a pension reported on the return pays
// no more on it than the Part XIII tax withheld.
void TestTaxLawPasses::section217Election()
{
    QFETCH(double, employment);
    QFETCH(double, pension);
    QFETCH(double, partXiiiRate);

    const double withheld = cents(pension * partXiiiRate);
    Employee e = employee(ON, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 60, false, QStringLiteral("046454286"));
    if (employment <= 0.0)
        f->self->RemoveSlip(f->self->FindSlip(1, 0, false));
    f->self->province = NonResidentScheduleC;
    f->self->GetT1()->provinceOfResidence = NonResidentScheduleC;
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->self->FindSlip(2, 0, true));
    QVERIFY(t4a);
    t4a->box016 = pension;
    auto *schC = dynamic_cast<TaxData_SchC *>(f->self->GetFormData(168, true));
    QVERIFY(schC);
    schC->electedIncome = pension;
    schC->taxWithheld = withheld;
    f->Recalculate(-1, nullptr);

    e.jurisdiction = NonResidentScheduleC;
    PersonTaxInput in = engineInput(e, 60);
    in.cppContributions = e.pension;
    in.qppContributions = 0.0;
    in.otherPensions = pension;
    in.eligiblePensionIncome = pension;
    in.electedSection217Income = pension;
    in.partXiiiTaxOnElected = withheld;
    in.earnedInJurisdiction[ON] = employment;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("reduction", schC->reduction, expected.federal.scheduleCReduction, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::pensionPlanOverpayment_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("deducted");
    QTest::newRow("QC QPP over-deducted") << int(QC) << 30000.0 << 3146.40;
    QTest::newRow("QC QPP over-deducted, self-employed") << int(QC) << 30000.0 << 2000.0;
    QTest::newRow("ON CPP over-deducted") << int(ON) << 30000.0 << 2898.00;
    QTest::newRow("NB CPP over-deducted") << int(NB) << 12000.0 << 1000.00;
}

// Contributions deducted over what the earnings required: a CPP overpayment comes back on line
// 44800; a Quebec resident claims a QPP overpayment with the provincial return.
void TestTaxLawPasses::pensionPlanOverpayment()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, deducted);

    const bool selfEmployed = QByteArray(QTest::currentDataTag()).contains("self-employed");
    Employee e = employee(jurisdiction, income);
    e.pension = deducted;
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, e, 40, false, QStringLiteral("046454286"));
    if (selfEmployed) {
        QVERIFY(f->self->GetFormData(jurisdiction == QC ? 148 : 150, true));
        f->self->GetT1()->businessBase = 15000.0;
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.businessIncome = selfEmployed ? 15000.0 : 0.0;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->line44800), expected.payroll.line44800CppOverpayment);
    QCOMPARE(double(t1->line30800), expected.payroll.line30800BaseContributions);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawPasses::workingSpouseTransfer_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("employment");
    for (int j : {int(QC), int(ON), int(BC)}) {
        QTest::addRow("%s 14000", kCodes[j]) << j << 14000.0;
        QTest::addRow("%s 20000", kCodes[j]) << j << 20000.0;
    }
}

// A pensioner of 70 and a spouse of 66 still working: the spouse's own credits (the pension
// plan, EI and, in Quebec, the PPIP premiums) come before the age amount that Schedule 2 moves to
// the pensioner.
void TestTaxLawPasses::workingSpouseTransfer()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, employment);

    const double pension = 60000.0;
    const Employee e = employee(jurisdiction, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(jurisdiction, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1950, 3, 1), TaxData_T1New::Married, {}, {}, {}, {});
    declineIncentive(f->self, jurisdiction);
    f->self->SetCoupled(true);
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->self->FindSlip(2, 0, true));
    QVERIFY(t4a);
    t4a->box016 = pension;
    fillMember(f->spouse, e, 66, true, QStringLiteral("046454294"));
    f->self->AddSchedule2();
    f->spouse->AddSchedule2();
    f->Recalculate(-1, nullptr);

    PersonTaxInput in1;
    in1.jurisdiction = jurisdiction;
    in1.age = 70;
    in1.otherPensions = pension;
    in1.eligiblePensionIncome = pension;
    PersonTaxInput in2 = engineInput(e, 66);
    in1.claimCwb = in2.claimCwb = false;
    PersonTaxResult r[2];
    computeCoupleReturns(in1, in2, CoupleInput(), r[0], r[1]);
    QVERIFY(r[0].credits.line32600FromSpouse > 0.0);

    IndividualTaxData *members[2] = {f->self, f->spouse};
    for (int i = 0; i < 2; ++i) {
        const TaxData_T1New *t1 = members[i]->GetT1();
        QVERIFY2(std::abs(t1->line42000 - r[i].federal.line42000NetFederalTax) <= 1.0,
                 qPrintable(QStringLiteral("%1: federal tax %2, expected %3").arg(i).arg(double(t1->line42000)).arg(r[i].federal.line42000NetFederalTax)));
        QVERIFY2(std::abs(balanceOf(t1) - balanceOf(r[i])) <= 1.0,
                 qPrintable(QStringLiteral("%1: balance %2, expected %3").arg(i).arg(balanceOf(t1)).arg(balanceOf(r[i]))));
    }
}

void TestTaxLawPasses::capitalGainRows_data()
{
    // Rows of one part of Schedule 3: proceeds, adjusted cost base, outlays.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QVector<QVector<double>>>("rows");
    QTest::addColumn<QVector<double>>("rowGains");
    QTest::addColumn<double>("line19700");
    QTest::newRow("shares: a gain and a loss net") << "equity"
        << QVector<QVector<double>>{{10000, 6000, 100}, {2000, 5000, 0}} << QVector<double>{3900, -3000} << 900.0;
    QTest::newRow("real estate loss") << "realEstate" << QVector<QVector<double>>{{200000, 250000, 12000}}
                                      << QVector<double>{-62000} << -62000.0;
    // Personal-use property: proceeds and cost of at least 1,000 each; a loss counts for nothing.
    QTest::newRow("personal use: both under 1,000") << "personalUse" << QVector<QVector<double>>{{800, 300, 0}}
                                                    << QVector<double>{0} << 0.0;
    QTest::newRow("personal use: cost under 1,000") << "personalUse" << QVector<QVector<double>>{{4000, 600, 50}}
                                                    << QVector<double>{2950} << 2950.0;
    QTest::newRow("personal use: a car sold at a loss") << "personalUse"
        << QVector<QVector<double>>{{9000, 30000, 0}, {1500, 900, 0}} << QVector<double>{0, 500} << 500.0;
    // Listed personal property: its losses reduce only its own gains.
    QTest::newRow("listed personal: loss within the gains") << "listedPersonal"
        << QVector<QVector<double>>{{6000, 2000, 0}, {500, 3000, 0}} << QVector<double>{4000, -2000} << 2000.0;
    QTest::newRow("listed personal: net loss") << "listedPersonal"
        << QVector<QVector<double>>{{1200, 1000, 0}, {500, 3000, 0}} << QVector<double>{200, -2000} << 0.0;
}

// Each row's gain or loss and the total capital gains of Schedule 3, by the rules of its part.
void TestTaxLawPasses::capitalGainRows()
{
    QFETCH(QString, part);
    QFETCH(QVector<QVector<double>>, rows);
    QFETCH(QVector<double>, rowGains);
    QFETCH(double, line19700);

    CTaxData_Schedule_3 sch3;
    CRowListField *list = part == QLatin1String("equity")         ? &sch3.equity
                          : part == QLatin1String("realEstate")   ? &sch3.realEstate
                          : part == QLatin1String("personalUse")  ? &sch3.personalUse
                                                                  : &sch3.listedPersonal;
    for (const QVector<double> &r : rows) {
        CFormRow &row = list->append();
        for (int i = 0; i < r.size(); ++i)
            row.amount[i] = r.at(i);
        row.amount[3] = 123.0; // what an older file may hold in the column
    }
    // Rows of other parts count alongside.
    sch3.bonds.append().amount[0] = 1000.0;
    sch3.CalculateBeforeLine193();
    for (int i = 0; i < rowGains.size(); ++i)
        QVERIFY2(std::abs(list->row(i).at(3) - rowGains.at(i)) <= 0.005,
                 qPrintable(QStringLiteral("row %1: %2, expected %3").arg(i).arg(list->row(i).at(3)).arg(rowGains.at(i))));
    QV_NEAR("line 19700", sch3.line19700, line19700 + 1000.0, 0.005);
}

QV_TEST_GUILESS_MAIN(TestTaxLawPasses)
#include "tst_taxlawpasses.moc"
