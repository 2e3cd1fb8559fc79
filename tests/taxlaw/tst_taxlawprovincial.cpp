// The provincial 428 through the calculation passes: the donation credit from Schedule 9, the
// medical expense credit (lines 33099 and 33199), the disability amount moved between spouses on
// the provincial Schedule 2, and the provincial foreign tax credit from the T2209s, in all
// thirteen jurisdictions, against the whole-return arithmetic of the same people and, in a few
// jurisdictions, against figures worked by hand from the published rates; and Ontario's
// refundable CARE and seniors' public transit credits (ON479).

#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "tax2020provincial.h"
#include "tax2020return.h"
#include "taxdata_provtax.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t3.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t778new.h"
#include "validation.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

class TestTaxLawProvincial : public QObject
{
    Q_OBJECT

private slots:
    void donations_data();
    void donations();
    void coupledDonations_data();
    void coupledDonations();
    void medicalExpenses_data();
    void medicalExpenses();
    void medicalExpenseSupplement_data();
    void medicalExpenseSupplement();
    void taxAndCreditForms_data();
    void taxAndCreditForms();
    void disabledSpouse_data();
    void disabledSpouse();
    void foreignTax_data();
    void foreignTax();
    void foreignInvestmentIncome_data();
    void foreignInvestmentIncome();
    void multipleJurisdictions_data();
    void multipleJurisdictions();
    void enteredOnProvincialForms_data();
    void enteredOnProvincialForms();
    void unknownMeasuresNamed_data();
    void unknownMeasuresNamed();
    void reviewNotes_data();
    void reviewNotes();
    void ontarioReductionImpairedDependant();
    void coupledSchoolTaxes_data();
    void coupledSchoolTaxes();
    void ontarioCareCredit_data();
    void ontarioCareCredit();
    void ontarioSeniorsTransit_data();
    void ontarioSeniorsTransit();
};

void TestTaxLawProvincial::donations_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("gifts");
    QTest::addColumn<double>("handProvincialTax"); // negative: no hand figure

    for (int j = 1; j <= 13; ++j) {
        QTest::addRow("%s gifts 150", kCodes[j]) << j << 150.0 << -1.0;
        QTest::addRow("%s gifts 1200", kCodes[j]) << j << 1200.0 << -1.0;
    }
    // Employee 50,000 (net income 49,860.50): the published provincial tax less 200 at the
    // lowest rate and 1,000 at the rate for gifts over 200.
    // AB: 4,986.05 - (22,460.75 x 10% + 20.00 + 210.00) = 2,509.97.
    QTest::newRow("AB hand-worked") << int(AB) << 1200.0 << 2509.97;
    // BC: 2,737.72 - (14,040.75 x 5.06% + 10.12 + 168.00) = 1,849.14.
    QTest::newRow("BC hand-worked") << int(BC) << 1200.0 << 1849.14;
    // ON: 2,727.90 - (13,874.75 x 5.05% + 10.10 + 111.60) + health premium 600 = 2,505.53.
    QTest::newRow("ON hand-worked") << int(ON) << 1200.0 << 2505.53;
    QTest::newRow("QC has no provincial tax on the T1") << int(QC) << 1200.0 << 0.0;
}

void TestTaxLawProvincial::donations()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, gifts);
    QFETCH(double, handProvincialTax);

    const Employee e = employee(jurisdiction, 50000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    auto *sch9 = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, true));
    QVERIFY(sch9);
    sch9->donations1 = gifts;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.donations = gifts;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QCOMPARE(expected.provincial.donationCredit, provincialDonationCredit(jurisdiction, gifts));

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
    if (handProvincialTax >= 0.0) {
        QV_NEAR("hand-worked provincial tax", t1->line42800, handProvincialTax, 0.02);
        QV_NEAR("engine provincial tax", expected.provincial.line42800, handProvincialTax, 0.02);
    }
}

void TestTaxLawProvincial::coupledDonations_data()
{
    QTest::addColumn<int>("jurisdiction");
    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s", kCodes[j]) << j;
}

// A coupled return where each spouse claims gifts on a Schedule 9 of their own: 120 (all at the
// lowest rate) and 900.
void TestTaxLawProvincial::coupledDonations()
{
    QFETCH(int, jurisdiction);

    const Employee e[2] = {employee(jurisdiction, 70000), employee(jurisdiction, 32000)};
    const double gifts[2] = {120.0, 900.0};
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    IndividualTaxData *members[2] = {f->self, f->spouse};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(fillMember(members[i], e[i], 50, true,
                           i == 0 ? QStringLiteral("046454286") : QStringLiteral("046454294")));
        auto *sch9 = dynamic_cast<TaxData_Sch9 *>(members[i]->GetFormData(9, true));
        QVERIFY(sch9);
        sch9->donations1 = gifts[i];
    }
    f->Recalculate(-1, nullptr);

    PersonTaxInput in[2];
    for (int i = 0; i < 2; ++i) {
        in[i] = engineInput(e[i], 50);
        in[i].claimCwb = false;
        in[i].donations = gifts[i];
    }
    PersonTaxResult r[2];
    computeCoupleReturns(in[0], in[1], CoupleInput(), r[0], r[1]);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(r[i].provincial.donationCredit, provincialDonationCredit(jurisdiction, gifts[i]));
        const TaxData_T1New *t1 = members[i]->GetT1();
        QVERIFY(t1);
        QV_NEAR("provincial tax", t1->line42800, r[i].provincial.line42800, 1.0);
        QV_NEAR("balance", balanceOf(t1), balanceOf(r[i]), 1.0);
    }
}

void TestTaxLawProvincial::medicalExpenses_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("handReduction"); // of the provincial tax; negative: no hand figure

    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s", kCodes[j]) << j << -1.0;
    // Employee 60,000 (net income 59,834.40; 3% = 1,795.03), 3,000 of own expenses and 1,500
    // allowable for an adult dependant.
    // ON floor 2,440: (3,000 - 1,795.03 + 1,500) x 5.05% = 136.60.
    QTest::newRow("ON hand-worked") << int(ON) << 136.60;
    // MB floor 1,728: (3,000 - 1,728 + 1,500) x 10.8% = 299.38.
    QTest::newRow("MB hand-worked") << int(MB) << 299.38;
    // YT: the federal floor 2,397 (3% of the income is lower): (3,000 - 1,795.03 + 1,500) x 6.4% = 173.12.
    QTest::newRow("YT hand-worked") << int(YT) << 173.12;
    // AB floor 2,503: (3,000 - 1,795.03 + 1,500) x 10% = 270.50.
    QTest::newRow("AB hand-worked") << int(AB) << 270.50;
    // Without a 2020 floor, a net income under 60,000 puts 3% of it under any floor:
    // 2,704.97 x 5.06% = 136.87 (BC), x 8.7% = 235.33 (NL), x 4% = 108.20 (NU), x 10.5% = 284.02 (SK).
    QTest::newRow("BC under 60,000") << int(BC) << 136.87;
    QTest::newRow("NL under 60,000") << int(NL) << 235.33;
    QTest::newRow("NU under 60,000") << int(NU) << 108.20;
    QTest::newRow("SK under 60,000") << int(SK) << 284.02;
}

// Own and children's expenses on line 33099, an adult dependant's allowable amount on line 33199
// (in the engine: the dependant's 1,650 of expenses over 3% of a net income of 5,000).
void TestTaxLawProvincial::medicalExpenses()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, handReduction);

    const Employee e = employee(jurisdiction, 60000);
    double withoutExpenses = 0.0;
    for (int withExpenses = 0; withExpenses < 2; ++withExpenses) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
        QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
        if (withExpenses) {
            f->self->GetT1()->line33099 = 3000.0;
            f->self->GetT1()->line33199 = 1500.0;
        }
        f->Recalculate(-1, nullptr);

        PersonTaxInput in = engineInput(e, 40);
        if (withExpenses) {
            in.medicalExpenses = 3000.0;
            in.dependants[0].present = true;
            in.dependants[0].age = 20;
            in.dependants[0].netIncome = 5000.0;
            in.dependants[0].medicalExpenses = 1650.0;
        }
        PersonTaxResult expected;
        computeSingleReturn(in, expected);

        const TaxData_T1New *t1 = f->self->GetT1();
        QVERIFY(t1);
        QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
        QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
        QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
        if (!withExpenses)
            withoutExpenses = t1->line42800;
        else if (handReduction >= 0.0)
            QV_NEAR("reduction of the provincial tax", withoutExpenses - t1->line42800, handReduction, 0.02);
    }
}

void TestTaxLawProvincial::medicalExpenseSupplement_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("hand"); // negative: no hand figure
    // Employee 20,000 (net income 19,950.50): 25% x (4,600 - 598.52) = 1,000.37.
    QTest::newRow("ON") << int(ON) << 20000.0 << 4600.0 << 1000.37;
    QTest::newRow("MB, at the maximum") << int(MB) << 20000.0 << 9000.0 << 1272.0;
    QTest::newRow("NU, reduced") << int(NU) << 35000.0 << 6000.0 << -1.0;
    QTest::newRow("BC, nil at high income") << int(BC) << 70000.0 << 6000.0 << 0.0;
    QTest::newRow("QC, federal") << int(QC) << 20000.0 << 4600.0 << 1000.37;
}

// Line 45200 through the calculation passes, as the whole-return arithmetic gives it.
void TestTaxLawProvincial::medicalExpenseSupplement()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, expenses);
    QFETCH(double, hand);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    f->self->GetT1()->line33099 = expenses;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.medicalExpenses = expenses;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 45200", t1->line45200, expected.balance.line45200MedicalSupplement, 0.01);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
    if (hand >= 0.0)
        QV_NEAR("hand-worked line 45200", t1->line45200, hand, 0.01);
    else
        QVERIFY(t1->line45200 > 0.0 && t1->line45200 < 1272.0);
}

void TestTaxLawProvincial::taxAndCreditForms_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("taxForm");    // the 428
    QTest::addColumn<int>("creditForm"); // the 479, 0 where there is none
    QTest::addColumn<double>("income");
    QTest::newRow("BC") << int(BC) << 41 << 42 << 10000.0;
    QTest::newRow("MB") << int(MB) << 84 << 85 << 10000.0;
    QTest::newRow("NT") << int(NT) << 66 << 67 << 30000.0;
    QTest::newRow("NU") << int(NU) << 75 << 78 << 30000.0;
    QTest::newRow("NS, no 479") << int(NS) << 70 << 0 << 20000.0;
}

// The jurisdiction's 428 and 479 show the arithmetic behind lines 42800 and 47900.
void TestTaxLawProvincial::taxAndCreditForms()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, taxForm);
    QFETCH(int, creditForm);
    QFETCH(double, income);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    auto *form428 = dynamic_cast<TaxData_ProvTax *>(f->self->GetFormData(taxForm, true));
    QVERIFY(form428);
    auto *form479 = creditForm ? dynamic_cast<TaxData_ProvTax *>(f->self->GetFormData(creditForm, true)) : nullptr;
    QCOMPARE(form479 != nullptr, creditForm != 0);
    f->Recalculate(-1, nullptr);

    PersonTaxResult expected;
    computeSingleReturn(engineInput(e, 40), expected);
    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("428 net tax", form428->netProvincialTax, t1->line42800, 0.005);
    QV_NEAR("428 reduction", form428->taxReduction, expected.provincial.taxReduction, 0.01);
    QV_NEAR("428 credits", form428->totalCredits, expected.provincial.nonRefundableCredits, 0.01);
    QV_NEAR("line 47900", t1->line47900, expected.provincial.line47900, 0.01);
    if (form479) {
        QVERIFY(form479->refundableCredits > 0.0);
        QV_NEAR("479 credits", form479->refundableCredits, t1->line47900, 0.005);
    }
}

void TestTaxLawProvincial::disabledSpouse_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("handProvincialTax"); // the first spouse's; negative: no hand figure

    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s", kCodes[j]) << j << -1.0;
    // AB: taxable income 59,834.40 at 10% = 5,983.44, less 10% of 19,369 + spouse amount
    // (19,369 - 4,995.50) + 2,732.40 + 856.36 + the spouse's whole disability amount 14,940.
    QTest::newRow("AB hand-worked") << int(AB) << 756.31;
}

// A coupled return: an employee of 60,000 and a spouse with 5,000 of employment income who is
// eligible for the disability amount and cannot use it; the spouse's provincial Schedule 2 moves
// it to the first one.
void TestTaxLawProvincial::disabledSpouse()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, handProvincialTax);

    const Employee e[2] = {employee(jurisdiction, 60000), employee(jurisdiction, 5000)};
    const int ages[2] = {45, 47};
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    IndividualTaxData *members[2] = {f->self, f->spouse};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(fillMember(members[i], e[i], ages[i], true,
                           i == 0 ? QStringLiteral("046454286") : QStringLiteral("046454294")));
        members[i]->AddSchedule2();
    }
    f->spouse->GetT1()->disabilityCredit = 1;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in[2];
    for (int i = 0; i < 2; ++i) {
        in[i] = engineInput(e[i], ages[i]);
        in[i].claimCwb = false;
    }
    in[1].disabled = true;
    PersonTaxResult r[2];
    computeCoupleReturns(in[0], in[1], CoupleInput(), r[0], r[1]);
    if (jurisdiction != QC)
        QVERIFY(r[0].provincial.fromSpouse > 0.0);

    for (int i = 0; i < 2; ++i) {
        const TaxData_T1New *t1 = members[i]->GetT1();
        QVERIFY(t1);
        QV_NEAR("federal tax", t1->line42000, r[i].federal.line42000NetFederalTax, 1.0);
        QV_NEAR("provincial tax", t1->line42800, r[i].provincial.line42800, 1.0);
        QV_NEAR("balance", balanceOf(t1), balanceOf(r[i]), 1.0);
    }
    if (handProvincialTax >= 0.0)
        QV_NEAR("hand-worked provincial tax", f->self->GetT1()->line42800, handProvincialTax, 0.02);
}

void TestTaxLawProvincial::foreignTax_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("foreignTax");
    // -1: no hand figure; -2: 3,739.97 less what the federal credit left
    QTest::addColumn<double>("handProvincialTax");

    for (int j = 1; j <= 13; ++j)
        QTest::addRow("%s foreign tax 2000", kCodes[j]) << j << 2000.0 << -1.0;
    // AB: employee 50,000 and 10,000 of foreign income (net income 59,860.50). Alberta tax
    // 5,986.05 - 2,246.08 = 3,739.97; its limit 3,739.97 x 10,000 / 59,860.50 = 624.78. The
    // tax left after the federal credit (the foreign tax, at most 15% of the income, less the
    // T2209's credit of about 1,160) is under the limit.
    QTest::newRow("AB leftover under the limit") << int(AB) << 1300.0 << -2.0;
    // Tax over 15% of the income: only 1,500 counts for either credit.
    QTest::newRow("AB tax over 15% of the income") << int(AB) << 3000.0 << -2.0;
    // Hand figures of the limits: ON 2,627.23 - 600 + 10,000 x 9.15% = 2,942.23 before the
    // credit, limit 491.51; BC 2,027.26 + 10,000 x 7.7% = 2,797.26, limit 467.30. The 15% cap
    // keeps what the federal credit leaves under both.
    QTest::newRow("ON tax over 15% of the income") << int(ON) << 3000.0 << -1.0;
    QTest::newRow("BC tax over 15% of the income") << int(BC) << 3000.0 << -1.0;
    // No foreign tax left once the federal credit took it all.
    QTest::newRow("ON all used federally") << int(ON) << 900.0 << -1.0;
}

// Foreign non-business income and the tax on it from a T3 slip (boxes 25 and 34), claimed on a
// T2209.
void TestTaxLawProvincial::foreignTax()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, foreignTax);
    QFETCH(double, handProvincialTax);

    const double foreignIncome = 10000.0;
    const Employee e = employee(jurisdiction, 50000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    auto *t3 = dynamic_cast<TaxData_Slip_T3 *>(f->self->FindSlip(9, 0, true));
    QVERIFY(t3);
    t3->box25 = foreignIncome; // investment income (line 12100)
    t3->box34 = foreignTax;
    auto *t2209 = dynamic_cast<TaxData_T2209_2036 *>(f->self->GetFormData(35, true));
    QVERIFY(t2209);
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QCOMPARE(double(t1->line12100), foreignIncome);
    QCOMPARE(double(t2209->nonBusinessIncome), foreignIncome);
    QCOMPARE(double(t2209->nonBusinessTax), foreignTax);

    PersonTaxInput in = engineInput(e, 40);
    in.interest = foreignIncome;
    in.foreignTaxCredit = t1->line40500;
    in.foreignCountries[0].nonBusinessIncome = foreignIncome;
    const double creditable = std::min(foreignTax, 0.15 * foreignIncome);
    in.foreignCountries[0].taxNotClaimedFederally = std::max(0.0, creditable - t2209->result1);
    PersonTaxResult expected;
    computeSingleReturn(in, expected);

    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("federal tax", t1->line42000, expected.federal.line42000NetFederalTax, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
    if (creditable <= t2209->result1 + 0.005)
        QCOMPARE(expected.provincial.foreignTaxCredit, 0.0);
    if (handProvincialTax == -2.0)
        handProvincialTax = 3739.97 - (creditable - t2209->result1);
    if (handProvincialTax >= 0.0)
        QV_NEAR("hand-worked provincial tax", t1->line42800, handProvincialTax, 0.02);
}

void TestTaxLawProvincial::foreignInvestmentIncome_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("foreignTax");
    // Low income: the credits leave little basic federal tax, which limits the credit.
    QTest::newRow("ON 15,000") << int(ON) << 15000.0 << 300.0;
    QTest::newRow("ON 60,000") << int(ON) << 60000.0 << 300.0;
    QTest::newRow("BC 60,000, tax over 15% of the income") << int(BC) << 60000.0 << 1500.0;
    QTest::newRow("AB 90,000") << int(AB) << 90000.0 << 150.0;
}

// Foreign income on a T5 (boxes 15 and 16) is investment income, and the federal credit is
// limited to the basic federal tax (after the non-refundable credits) in the foreign income's
// share of net income.
void TestTaxLawProvincial::foreignInvestmentIncome()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, employment);
    QFETCH(double, foreignTax);

    const double foreignIncome = 2000.0;
    const Employee e = employee(jurisdiction, employment);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->FindSlip(8, 0, true));
    QVERIFY(t5);
    t5->box15 = foreignIncome;
    t5->box16 = foreignTax;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QCOMPARE(double(t1->line12100), foreignIncome);
    auto *t2209 = dynamic_cast<TaxData_T2209_2036 *>(f->self->GetFormData(35));
    QVERIFY(t2209);
    QCOMPARE(double(t2209->nonBusinessTax), foreignTax);

    PersonTaxInput in = engineInput(e, 40);
    in.interest = foreignIncome;
    PersonTaxResult before;
    computeSingleReturn(in, before);
    const double limit = before.federal.line42900BasicFederalTax * foreignIncome / before.income.line23600NetIncome;
    const double creditable = std::min(foreignTax, 0.15 * foreignIncome); // 15% of the income at most
    const double credit = std::min(creditable, limit);
    QV_NEAR("federal foreign tax credit", t1->line40500, credit, 1.0);

    in.foreignTaxCredit = credit;
    in.foreignCountries[0].nonBusinessIncome = foreignIncome;
    in.foreignCountries[0].taxNotClaimedFederally = creditable - credit;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected), 1.0);
}

void TestTaxLawProvincial::multipleJurisdictions_data()
{
    QTest::addColumn<int>("residence");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<int>("businessJurisdiction");

    QTest::newRow("ON resident, business in AB") << int(ON) << QStringLiteral("T5J 1A1") << int(AB);
    QTest::newRow("BC resident, business in NS") << int(BC) << QStringLiteral("B3H 1A1") << int(NS);
    QTest::newRow("MB resident, business at home") << int(MB) << QStringLiteral("R3C 1A1") << int(MB);
    QTest::newRow("NB resident, business in QC") << int(NB) << QStringLiteral("H2X 1A1") << int(QC);
}

// An employee of 50,000 with a business of 20,000 (a T2125 with the business's postal code) and
// the T2203: the business's jurisdiction taxes its share of the income, the residence the rest.
void TestTaxLawProvincial::multipleJurisdictions()
{
    QFETCH(int, residence);
    QFETCH(QString, postcode);
    QFETCH(int, businessJurisdiction);

    const Employee e = employee(residence, 50000);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(f->self->GetFormData(125, true));
    QVERIFY(t2125);
    t2125->businessPostcode = postcode;
    t2125->grossSales = 20000.0;
    auto *t2203 = dynamic_cast<TaxData_T2203 *>(f->self->GetFormData(156, true));
    QVERIFY(t2203);
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.businessIncome = 20000.0;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    double shares[kJurisdictionCount] = {};
    shares[businessJurisdiction] = 20000.0 / expected.income.line23600NetIncome;
    ProvincialTax own;
    const double line42800 = multipleJurisdictionsTax(in, expected.income, expected.credits, expected.federal,
                                                      SpouseFigures(), shares, own);
    if (businessJurisdiction == residence)
        QCOMPARE(line42800, expected.provincial.line42800);
    else
        QVERIFY(std::abs(line42800 - expected.provincial.line42800) > 1.0);

    const TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1);
    QV_NEAR("net income", t1->line23600, expected.income.line23600NetIncome, 1.0);
    QV_NEAR("provincial tax", t1->line42800, line42800, 1.0);
    // The form keeps its results after the calculation.
    QV_NEAR("T2203 provincial tax", t2203->line42800, t1->line42800, 0.01);
    // Quebec's share of the income also earns the refundable abatement on the federal tax.
    const double abatement = businessJurisdiction == QC
        ? expected.federal.line40600FederalTax * shares[QC] * federal().quebecAbatementRate : 0.0;
    QV_NEAR("Quebec abatement", t1->line44000, abatement, 1.0);
    QV_NEAR("balance", balanceOf(t1), balanceOf(expected) - expected.provincial.line42800 + line42800 - abatement, 1.0);
}

void TestTaxLawProvincial::enteredOnProvincialForms_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("lessTax");     // of line 42800
    QTest::addColumn<double>("moreCredits"); // of line 47900
    // Employee 60,000. Alberta: 1,100 to its parties gives 150 + 450 = 600 against the tax.
    QTest::newRow("AB political contributions") << int(AB) << 45 << QStringLiteral("politicalContributions") << 1100.0 << 600.0 << 0.0;
    // Ontario refunds its credit on the ON479: 317.25 + 338.50 = 655.75.
    QTest::newRow("ON political contributions") << int(ON) << 24 << QStringLiteral("politicalContributions") << 1100.0 << 0.0 << 655.75;
    // Manitoba: 1,000 of school taxes give the 700 education property tax credit (MB479).
    QTest::newRow("MB school taxes") << int(MB) << 85 << QStringLiteral("schoolTaxes") << 1000.0 << 0.0 << 700.0;
}

// What the user enters on the jurisdiction's 428 or 479 reaches its tax and credits.
void TestTaxLawProvincial::enteredOnProvincialForms()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, formType);
    QFETCH(QString, field);
    QFETCH(double, amount);
    QFETCH(double, lessTax);
    QFETCH(double, moreCredits);

    const Employee e = employee(jurisdiction, 60000);
    double tax[2] = {}, credits[2] = {};
    for (int entered = 0; entered < 2; ++entered) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
        QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
        CTaxData_Form *form = f->self->GetFormData(formType, true);
        QVERIFY(form);
        if (entered)
            QVERIFY(form->setFieldValue(field, amount));
        f->self->GetT1()->line40900 = 1000.0;
        f->Recalculate(-1, nullptr);
        const TaxData_T1New *t1 = f->self->GetT1();
        // 75% of 400, 50% of 350 and a third of 250.
        QV_NEAR("federal political contribution credit", t1->line41000, 558.33, 0.005);
        tax[entered] = t1->line42800;
        credits[entered] = t1->line47900;
    }
    QV_NEAR("less provincial tax", tax[0] - tax[1], lessTax, 0.005);
    QV_NEAR("more provincial credits", credits[1] - credits[0], moreCredits, 0.005);
}

void TestTaxLawProvincial::unknownMeasuresNamed_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<QString>("named"); // empty: nothing named
    // No 2020 floor (NL, SK): worked with 3% of net income and named; the floors of B12 (BC
    // 2,277, NU 2,397) and the others are the law's own.
    QTest::newRow("SK medical at 80,000") << int(SK) << 80000.0 << QStringLiteral("Saskatchewan medical expense credit");
    QTest::newRow("NL medical at 80,000") << int(NL) << 80000.0 << QStringLiteral("Newfoundland and Labrador medical expense credit");
    QTest::newRow("SK medical at 40,000: the law's figure") << int(SK) << 40000.0 << QString();
    QTest::newRow("BC medical at 80,000: computed") << int(BC) << 80000.0 << QString();
    QTest::newRow("NU medical at 80,000: computed") << int(NU) << 80000.0 << QString();
    QTest::newRow("ON medical at 80,000: computed") << int(ON) << 80000.0 << QString();
}

// 4,000 of medical expenses: the credit is always worked, as the whole-return arithmetic works it
// (SK at 80,000: net income 80,000 - 165.60 of enhanced CPP = 79,834.40, whose 3% is 2,395.03;
// (4,000 - 2,395.03) x 10.5% = 168.52); a measure worked without its 2020 figure is named by the pre-filing review,
// never by the validation, so it does not stop the filing.
void TestTaxLawProvincial::unknownMeasuresNamed()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(QString, named);

    const Employee e = employee(jurisdiction, income);
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, e, 40, false, QStringLiteral("046454286")));
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line33099 = 4000.0;
    f->Recalculate(-1, nullptr);

    PersonTaxInput in = engineInput(e, 40);
    in.medicalExpenses = 4000.0;
    PersonTaxResult expected;
    computeSingleReturn(in, expected);
    const double floor = std::min(0.03 * expected.income.line23600NetIncome,
                                  known(provincial(jurisdiction)->medicalFloor) ? provincial(jurisdiction)->medicalFloor : 1e9);
    QV_NEAR("allowable medical expenses", expected.provincial.medical, 4000.0 - floor, 0.01);
    QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);

    QList<ValidationMsgGroup *> groups;
    f->self->ValidateForms(2, groups);
    QStringList all;
    for (const ValidationMsgGroup *g : groups)
        all << g->messages;
    FreeValidationGroups(groups);
    QVERIFY2(all.filter(QStringLiteral("medical expense credit")).isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));

    const QStringList hits = f->self->provinceManager.collectProvWarnings(t1, nullptr).filter(QStringLiteral("medical expense credit"));
    if (named.isEmpty()) {
        QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(hits.size(), 1);
        QVERIFY2(hits.first().startsWith(named), qPrintable(hits.first()));
        QVERIFY2(hits.first().contains(QStringLiteral("3% of net income")), qPrintable(hits.first()));
    }
}

void TestTaxLawProvincial::reviewNotes_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("recovery"); // the MB479 answer field set, or empty
    QTest::addColumn<bool>("child");       // a child of 10 in the family's dependants table
    QTest::addColumn<QString>("note");     // the start of the expected note, or empty for none
    QTest::addColumn<double>("recoveryCredit");
    // Manitoba's 2020 seniors economic recovery credit (B11: 200, not for whoever received the
    // payment): asked of each person of 65 or older; claimed only when marked as not received.
    QTest::newRow("MB 70, not answered") << int(MB) << 70 << QString() << false
                                         << QStringLiteral("Manitoba seniors economic recovery credit: did you receive") << 0.0;
    QTest::newRow("MB 70, not received") << int(MB) << 70 << QStringLiteral("seniorsRecoveryNotReceived") << false
                                         << QStringLiteral("Manitoba seniors economic recovery credit: 200 is claimed for you") << 200.0;
    QTest::newRow("MB 70, received") << int(MB) << 70 << QStringLiteral("seniorsRecoveryAdvance") << false << QString() << 0.0;
    QTest::newRow("MB 40") << int(MB) << 40 << QString() << false << QString() << 0.0;
    // The children's activity credits this program does not work, where there is a child.
    QTest::newRow("MB with a child") << int(MB) << 40 << QString() << true
                                     << QStringLiteral("Manitoba fitness amount and children's arts") << 0.0;
    QTest::newRow("NL with a child") << int(NL) << 40 << QString() << true
                                     << QStringLiteral("Newfoundland and Labrador physical activity tax credit") << 0.0;
    QTest::newRow("YT with a child") << int(YT) << 40 << QString() << true
                                     << QStringLiteral("Yukon children's arts amount") << 0.0;
    QTest::newRow("NL without a child") << int(NL) << 40 << QString() << false << QString() << 0.0;
    QTest::newRow("ON with a child") << int(ON) << 40 << QString() << true << QString() << 0.0;
}

// The pre-filing review's notes of a province (an employee of 30,000): none of them is a
// validation message, so none stops a filing.
void TestTaxLawProvincial::reviewNotes()
{
    QFETCH(int, jurisdiction);
    QFETCH(int, age);
    QFETCH(QString, recovery);
    QFETCH(bool, child);
    QFETCH(QString, note);
    QFETCH(double, recoveryCredit);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QVERIFY(fillMember(f->self, employee(jurisdiction, 30000), age, false, QStringLiteral("046454286")));
    if (child)
        QVERIFY(addDependant(*f, "Kim", DependantRecord::Child, 2010));
    if (!recovery.isEmpty()) {
        CTaxData_Form *mb479 = f->self->GetFormData(85, true);
        QVERIFY(mb479);
        QVERIFY(mb479->setFieldValue(recovery, 1));
    }
    f->Recalculate(-1, nullptr);
    TaxData_T1New *t1 = f->self->GetT1();
    const QStringList notes = f->self->provinceManager.collectProvWarnings(t1, nullptr);
    if (note.isEmpty()) {
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(QLatin1Char('\n'))));
    } else {
        int hits = 0;
        for (const QString &n : notes)
            hits += n.startsWith(note);
        QVERIFY2(hits == 1, qPrintable(notes.join(QLatin1Char('\n'))));
    }
    if (auto *mb479 = dynamic_cast<TaxData_ProvTax *>(f->self->GetFormData(85, false)))
        QCOMPARE(double(mb479->seniorsRecoveryCredit), recoveryCredit);
    else
        QCOMPARE(recoveryCredit, 0.0);
    QList<ValidationMsgGroup *> groups;
    f->self->ValidateForms(2, groups);
    QStringList all;
    for (const ValidationMsgGroup *g : groups)
        all << g->messages;
    FreeValidationGroups(groups);
    for (const QString &n : notes)
        QVERIFY2(!all.contains(n), qPrintable(n));
    QVERIFY2(all.filter(QStringLiteral("economic recovery")).isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
}

// An Ontario employee of 40,000 with an infirm parent of the family's dependants table (net
// income 30,000: no caregiver amount) claims 460 more for the Ontario tax reduction: twice
// (249 + 460) = 1,418 passes the Ontario tax, which 498 alone does not.
void TestTaxLawProvincial::ontarioReductionImpairedDependant()
{
    const Employee e = employee(ON, 40000);
    double tax[2] = {};
    for (int infirm = 0; infirm < 2; ++infirm) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
        QVERIFY(fillMember(f->self, e, 45, false, QStringLiteral("046454286")));
        if (infirm) {
            DependantRecord *d = addDependant(*f, "Eve", DependantRecord::Parent, 1950);
            QVERIFY(d);
            d->infirm = 1;
            d->netIncome = 30000;
        }
        f->Recalculate(-1, nullptr);

        PersonTaxInput in = engineInput(e, 45);
        if (infirm) {
            in.dependants[0].present = true;
            in.dependants[0].age = 70;
            in.dependants[0].infirm = true;
            in.dependants[0].netIncome = 30000;
            in.onTaxReductionDependants = 1;
        }
        PersonTaxResult expected;
        computeSingleReturn(in, expected);
        QCOMPARE(expected.provincial.taxReduction > 0.0, bool(infirm));
        const TaxData_T1New *t1 = f->self->GetT1();
        QV_NEAR("provincial tax", t1->line42800, expected.provincial.line42800, 1.0);
        tax[infirm] = t1->line42800;
    }
    QVERIFY(tax[1] < tax[0]);
}

void TestTaxLawProvincial::coupledSchoolTaxes_data()
{
    QTest::addColumn<int>("enteredBy"); // 0 the higher income, 1 the lower
    QTest::newRow("entered by the claimant") << 0;
    QTest::newRow("entered by the other spouse") << 1;
}

// A Manitoba couple of 70 (employees of 40,000 and 15,000): the school taxes of 1,500 are claimed
// once, by the spouse with the higher net income, wherever they were entered. With a family
// income of about 54,600 the credit is 700 (1,100 less 1% of it is under 700) and the seniors'
// school tax rebate 470 - 2% of the income over 40,000; each spouse's 200 recovery credit, each
// marked on their own MB479 as not having received the 2020 payment, joins the claim.
void TestTaxLawProvincial::coupledSchoolTaxes()
{
    QFETCH(int, enteredBy);

    const Employee e[2] = {employee(MB, 40000), employee(MB, 15000)};
    double credits[2][2] = {};
    for (int entered = 0; entered < 2; ++entered) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
        IndividualTaxData *members[2] = {f->self, f->spouse};
        for (int i = 0; i < 2; ++i)
            QVERIFY(fillMember(members[i], e[i], 70, true, i == 0 ? QStringLiteral("046454286") : QStringLiteral("046454294")));
        for (IndividualTaxData *m : members) {
            CTaxData_Form *mb479 = m->GetFormData(85, true);
            QVERIFY(mb479);
            QVERIFY(mb479->setFieldValue(QStringLiteral("seniorsRecoveryNotReceived"), 1));
        }
        if (entered) {
            CTaxData_Form *mb479 = members[enteredBy]->GetFormData(85, true);
            QVERIFY(mb479);
            QVERIFY(mb479->setFieldValue(QStringLiteral("schoolTaxes"), 1500.0));
        }
        f->Recalculate(-1, nullptr);
        for (int i = 0; i < 2; ++i)
            credits[entered][i] = members[i]->GetT1()->line47900;
        if (entered) {
            const double family = members[0]->GetT1()->line23600 + members[1]->GetT1()->line23600;
            const double rebate = 470.0 - 0.02 * (family - 40000.0);
            QV_NEAR("claimant's school tax credits", credits[1][0] - credits[0][0], 700.0 + rebate, 0.01);
        } else {
            QVERIFY(credits[0][0] >= 400.0); // the recovery credit of both spouses
            QCOMPARE(double(dynamic_cast<TaxData_ProvTax *>(members[0]->GetFormData(85, false))->seniorsRecoveryCredit), 400.0);
        }
    }
    QV_NEAR("the other spouse's credits", credits[1][1], credits[0][1], 0.001);
}

void TestTaxLawProvincial::ontarioCareCredit_data()
{
    QTest::addColumn<double>("income");        // the claimant's T4
    QTest::addColumn<double>("spouseIncome");  // the other spouse's T4; negative: no spouse
    QTest::addColumn<double>("paid");          // child care for one child born 2016
    QTest::addColumn<double>("familyIncome");
    QTest::addColumn<double>("credit");

    // B13: the CARE credit is a rate of the child care deduction (line 21400, here the whole
    // amount paid: at most 8,000 for a child under 7 and two-thirds of the earned income), by
    // the family's net income: 75% to 20,000, then 2 points less for each 2,500 (or part) over
    // 20,000, each 5,000 over 40,000 and each 3,600 over 60,000; nil over 150,000.
    //
    // A single parent at 36,000 (22215 97.50) with 6,000: 29,902.50, four steps over 20,000:
    // 67% x 6,000 = 4,020.
    QTest::newRow("single parent at 36,000") << 36000.0 << -1.0 << 6000.0 << 29902.50 << 4020.0;
    // At 26,000 (22215 67.50): 19,932.50, 75% x 6,000 = 4,500.
    QTest::newRow("family income under 20,000") << 26000.0 << -1.0 << 6000.0 << 19932.50 << 4500.0;
    // At 50,000 (22215 139.50) with 8,000: 41,860.50, one step over 40,000: 57% = 4,560.
    QTest::newRow("family income just over 40,000") << 50000.0 << -1.0 << 8000.0 << 41860.50 << 4560.0;
    // At 80,000 (22215 165.60): 71,834.40, four steps of 3,600 over 60,000: 43% = 3,440.
    QTest::newRow("family income over 60,000") << 80000.0 << -1.0 << 8000.0 << 71834.40 << 3440.0;
    // At 170,000: 161,834.40, over 150,000: nil.
    QTest::newRow("family income over 150,000") << 170000.0 << -1.0 << 8000.0 << 161834.40 << 0.0;
    // A couple: the spouse with 12,000 (22215 25.50) deducts 8,000 (3,974.50 left), the other
    // has 59,834.40: 63,808.90, two steps over 60,000: 47% = 3,760, on the claimant's return.
    QTest::newRow("couple, the lower income claims") << 12000.0 << 60000.0 << 8000.0 << 63808.90 << 3760.0;
}

void TestTaxLawProvincial::ontarioCareCredit()
{
    QFETCH(double, income);
    QFETCH(double, spouseIncome);
    QFETCH(double, paid);
    QFETCH(double, familyIncome);
    QFETCH(double, credit);

    const bool couple = spouseIncome >= 0.0;
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    // The claimant is the spouse of a couple (the taxpayer has the other income).
    IndividualTaxData *claimant = couple ? f->spouse : f->self;
    QVERIFY(fillMember(claimant, employee(ON, income), 35, couple, QStringLiteral("046454294")));
    if (couple)
        QVERIFY(fillMember(f->self, employee(ON, spouseIncome), 35, true, QStringLiteral("046454286")));
    auto *t778 = dynamic_cast<TaxData_T778New *>(claimant->GetFormData(13, true));
    QVERIFY(t778);
    CFormRow &row = t778->children.append();
    row.text = QStringLiteral("Child");
    row.amount[0] = 2016;
    row.amount[1] = paid;
    QVERIFY(addDependant(*f, "Kid", DependantRecord::Child, 2016));
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = claimant->GetT1();
    QV_NEAR("line 21400", t1->line21400, paid, 0.01);
    const double other = couple ? double(f->self->GetT1()->line23600) : 0.0;
    QV_NEAR("family income", t1->line23600 + other, familyIncome, 0.01);
    QV_NEAR("line 47900", t1->line47900, credit, 0.01);
    if (couple)
        QV_NEAR("the other spouse's line 47900", f->self->GetT1()->line47900, 0.0, 0.01);
    checkDocument(*f, couple, {{47900, credit}});
}

void TestTaxLawProvincial::ontarioSeniorsTransit_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("costs");
    QTest::addColumn<double>("credit");

    // B13: 15% of the public transit costs of a person 65 or older, on at most 3,000 (450).
    QTest::newRow("70, 1,000 of costs") << 70 << 1000.0 << 150.0;
    QTest::newRow("65, 4,000 of costs: at most 3,000") << 65 << 4000.0 << 450.0;
    QTest::newRow("64: not a senior") << 64 << 1000.0 << 0.0;
}

// The costs are entered on the ON479; the credit joins line 47900 and the refund.
void TestTaxLawProvincial::ontarioSeniorsTransit()
{
    QFETCH(int, age);
    QFETCH(double, costs);
    QFETCH(double, credit);

    double credits[2] = {}, balance[2] = {};
    for (int entered = 0; entered < 2; ++entered) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
        QVERIFY(fillMember(f->self, employee(ON, 30000), age, false, QStringLiteral("046454286")));
        auto *on479 = dynamic_cast<TaxData_ProvTax *>(f->self->GetFormData(25, true));
        QVERIFY(on479);
        if (entered)
            QVERIFY(on479->setFieldValue(QStringLiteral("seniorsTransitCosts"), costs));
        f->Recalculate(-1, nullptr);
        const TaxData_T1New *t1 = f->self->GetT1();
        credits[entered] = t1->line47900;
        balance[entered] = balanceOf(t1);
        if (entered)
            QV_NEAR("the ON479's credit", on479->seniorsTransitCredit, credit, 0.01);
    }
    QV_NEAR("more provincial credits", credits[1] - credits[0], credit, 0.01);
    QV_NEAR("less owing", balance[0] - balance[1], credit, 0.01);
}

QV_TEST_GUILESS_MAIN(TestTaxLawProvincial)
#include "tst_taxlawprovincial.moc"
