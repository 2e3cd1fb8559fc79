// The 2020 parameter functions one by one: brackets, phase-outs, CPP/QPP, EI and PPIP, the Canada
// workers benefit with its variants, the climate action incentive, the benefit repayments and the
// credit helpers. Expected figures are worked by hand from the published 2020 amounts.

#include "tax2020benefits.h"
#include "tax2020federal.h"
#include "tax2020params.h"
#include "tax2020payroll.h"
#include "tax2020provincial.h"
#include "testmain.h"

#include <QtTest>

using namespace tax2020;

class TestTax2020Params : public QObject
{
    Q_OBJECT

private slots:
    void lookupIsBoundsChecked();
    void rounding_data();
    void rounding();
    void federalBrackets_data();
    void federalBrackets();
    void provincialBrackets_data();
    void provincialBrackets();
    void basicPersonalAmount_data();
    void basicPersonalAmount();
    void ageAmount_data();
    void ageAmount();
    void spouseAndCaregiver_data();
    void spouseAndCaregiver();
    void medicalAndDonations_data();
    void medicalAndDonations();
    void cppContribution_data();
    void cppContribution();
    void payroll_data();
    void payroll();
    void cwb_data();
    void cwb();
    void climateActionIncentive_data();
    void climateActionIncentive();
    void benefitRepayment_data();
    void benefitRepayment();
    void healthPremium_data();
    void healthPremium();
};

void TestTax2020Params::lookupIsBoundsChecked()
{
    QVERIFY(provincial(-1) == nullptr);
    QVERIFY(provincial(kJurisdictionCount) == nullptr);
    QVERIFY(provincial(1000000) == nullptr);
    for (int code = 0; code < kJurisdictionCount; ++code) {
        const ProvincialParams *p = provincial(code);
        QVERIFY(p != nullptr);
        QCOMPARE(p->code, code);
        QCOMPARE(p->taxOnT1, isResidentProvince(code) && code != QC);
    }
    // Codes without a provincial tax give none, and an unknown code gives 0, not a crash.
    QCOMPARE(provincialTaxOnIncome(QC, 100000), 0.0);
    QCOMPARE(provincialTaxOnIncome(NonResident, 100000), 0.0);
    QCOMPARE(provincialTaxOnIncome(-3, 100000), 0.0);
    QCOMPARE(provincialTaxOnIncome(99, 100000), 0.0);
}

void TestTax2020Params::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("half cent up") << 2992.575 << 2992.58;
    QTest::newRow("below half") << 0.004 << 0.0;
    QTest::newRow("negative half") << -0.125 << -0.13;
    QTest::newRow("whole") << 12298.0 << 12298.0;
    QTest::newRow("product of rates") << 19950.5 * 0.0505 << 1007.50;
}

void TestTax2020Params::rounding()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(cents(value), expected);
}

void TestTax2020Params::federalBrackets_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expected");
    // The published tax at each threshold: 7,280, 17,230, 31,115 and 49,644.
    QTest::newRow("nothing") << 0.0 << 0.0;
    QTest::newRow("negative income") << -5000.0 << 0.0;
    QTest::newRow("first threshold") << 48535.0 << 7280.25;
    QTest::newRow("second threshold") << 97069.0 << 17229.72;
    QTest::newRow("third threshold") << 150473.0 << 31114.76;
    QTest::newRow("fourth threshold") << 214368.0 << 49644.31;
    QTest::newRow("in the top bracket") << 300000.0 << 77902.87;
    QTest::newRow("one dollar into the second") << 48536.0 << 7280.46;
}

void TestTax2020Params::federalBrackets()
{
    QFETCH(double, income);
    QFETCH(double, expected);
    QCOMPARE(federalTaxOnIncome(income), expected);
}

void TestTax2020Params::provincialBrackets_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("at100k");
    QTest::addColumn<double>("at600k");
    QTest::newRow("AB") << int(AB) << 10000.00 << 80552.16;
    QTest::newRow("BC") << int(BC) << 7136.80 << 103590.20;
    QTest::newRow("MB") << int(MB) << 13393.29 << 100393.29;
    QTest::newRow("NB") << int(NB) << 12813.54 << 112275.64;
    QTest::newRow("NL") << int(NL) << 12613.96 << 102686.44;
    QTest::newRow("NS") << int(NS) << 13887.46 << 117137.46;
    QTest::newRow("NT") << int(NT) << 7848.19 << 77303.94;
    QTest::newRow("NU") << int(NU) << 5760.59 << 61998.77;
    QTest::newRow("ON") << int(ON) << 7527.07 << 71627.07;
    QTest::newRow("PE") << int(PE) << 13565.54 << 97065.54;
    QTest::newRow("SK") << int(SK) << 11595.50 << 83511.22;
    QTest::newRow("YT") << int(YT) << 7793.78 << 73034.79;
    QTest::newRow("QC has no tax on the T1") << int(QC) << 0.0 << 0.0;
}

void TestTax2020Params::provincialBrackets()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, at100k);
    QFETCH(double, at600k);
    QCOMPARE(provincialTaxOnIncome(jurisdiction, 100000), at100k);
    QCOMPARE(provincialTaxOnIncome(jurisdiction, 600000), at600k);
}

void TestTax2020Params::basicPersonalAmount_data()
{
    QTest::addColumn<double>("netIncome");
    QTest::addColumn<double>("expected");
    QTest::newRow("low income") << 20000.0 << 13229.0;
    QTest::newRow("phase-out start") << 150473.0 << 13229.0;
    QTest::newRow("quarter way") << 166446.75 << 12996.25;
    QTest::newRow("175,000") << 175000.0 << 12871.62;
    QTest::newRow("phase-out end") << 214368.0 << 12298.0;
    QTest::newRow("above the end") << 600000.0 << 12298.0;
}

void TestTax2020Params::basicPersonalAmount()
{
    QFETCH(double, netIncome);
    QFETCH(double, expected);
    QCOMPARE(tax2020::basicPersonalAmount(netIncome), expected);
}

void TestTax2020Params::ageAmount_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("netIncome");
    QTest::addColumn<double>("expected");
    QTest::newRow("under 65") << 64 << 20000.0 << 0.0;
    QTest::newRow("full at the threshold") << 65 << 38508.0 << 7637.0;
    QTest::newRow("partly reduced") << 70 << 50000.0 << 5913.20;
    QTest::newRow("five cents left at 89,421") << 80 << 89421.0 << 0.05;
    QTest::newRow("nil at 89,422") << 80 << 89422.0 << 0.0;
}

void TestTax2020Params::ageAmount()
{
    QFETCH(int, age);
    QFETCH(double, netIncome);
    QFETCH(double, expected);
    QCOMPARE(tax2020::ageAmount(age, netIncome), expected);
}

void TestTax2020Params::spouseAndCaregiver_data()
{
    QTest::addColumn<double>("claimantBpa");
    QTest::addColumn<double>("otherNetIncome");
    QTest::addColumn<bool>("infirm");
    QTest::addColumn<double>("spouseAmount");
    QTest::addColumn<double>("caregiver");
    QTest::newRow("no income") << 13229.0 << 0.0 << false << 13229.0 << 7276.0;
    QTest::newRow("some income") << 13229.0 << 5000.0 << false << 8229.0 << 7276.0;
    QTest::newRow("infirm adds 2,273") << 13229.0 << 5000.0 << true << 10502.0 << 7276.0;
    QTest::newRow("high-income claimant's lower BPA") << 12298.0 << 1000.0 << false << 11298.0 << 7276.0;
    QTest::newRow("nil spouse amount") << 13229.0 << 13229.0 << false << 0.0 << 7276.0;
    QTest::newRow("caregiver reduced") << 13229.0 << 20000.0 << true << 0.0 << 4361.0;
    QTest::newRow("caregiver nil at 24,361") << 13229.0 << 24361.0 << true << 0.0 << 0.0;
}

void TestTax2020Params::spouseAndCaregiver()
{
    QFETCH(double, claimantBpa);
    QFETCH(double, otherNetIncome);
    QFETCH(bool, infirm);
    QFETCH(double, spouseAmount);
    QFETCH(double, caregiver);
    QCOMPARE(spouseOrDependantAmount(claimantBpa, otherNetIncome, infirm), spouseAmount);
    QCOMPARE(caregiverAmount(otherNetIncome), caregiver);
}

void TestTax2020Params::medicalAndDonations_data()
{
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("netIncome");
    QTest::addColumn<double>("medical");
    QTest::addColumn<double>("gifts");
    QTest::addColumn<double>("taxableIncome");
    QTest::addColumn<double>("donationCredit");
    // 3% of 50,000 is 1,500 (under the 2,397 floor); 3% of 100,000 is over it.
    QTest::newRow("3% threshold") << 3000.0 << 50000.0 << 1500.0 << 150.0 << 50000.0 << 22.5;
    QTest::newRow("dollar floor") << 3000.0 << 100000.0 << 603.0 << 1000.0 << 50000.0 << 262.0;
    QTest::newRow("below threshold") << 1000.0 << 50000.0 << 0.0 << 1000.0 << 300000.0 << 294.0;
    // 200 x 15% + 5,632 x 33% (income over 214,368) + 4,168 x 29%.
    QTest::newRow("top rate on part") << 0.0 << 0.0 << 0.0 << 10000.0 << 220000.0 << 3097.28;
}

void TestTax2020Params::medicalAndDonations()
{
    QFETCH(double, expenses);
    QFETCH(double, netIncome);
    QFETCH(double, medical);
    QFETCH(double, gifts);
    QFETCH(double, taxableIncome);
    QFETCH(double, donationCredit);
    QCOMPARE(allowableMedical(expenses, netIncome, federal().medicalFloor), medical);
    QCOMPARE(tax2020::donationCredit(gifts, taxableIncome), donationCredit);
}

void TestTax2020Params::cppContribution_data()
{
    QTest::addColumn<bool>("qpp");
    QTest::addColumn<double>("earnings");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("expected");
    QTest::newRow("under the exemption") << false << 3000.0 << 12 << 0.0;
    QTest::newRow("20,000") << false << 20000.0 << 12 << 866.25;
    QTest::newRow("50,000") << false << 50000.0 << 12 << 2441.25;
    QTest::newRow("at the YMPE") << false << 58700.0 << 12 << 2898.0;
    QTest::newRow("above the YMPE") << false << 90000.0 << 12 << 2898.0;
    QTest::newRow("six months") << false << 30000.0 << 6 << 1449.0;
    QTest::newRow("no months") << false << 30000.0 << 0 << 0.0;
    QTest::newRow("months out of range") << false << 90000.0 << 40 << 2898.0;
    QTest::newRow("QPP maximum") << true << 90000.0 << 12 << 3146.40;
    QTest::newRow("QPP 20,000") << true << 20000.0 << 12 << 940.50;
}

void TestTax2020Params::cppContribution()
{
    QFETCH(bool, qpp);
    QFETCH(double, earnings);
    QFETCH(int, months);
    QFETCH(double, expected);
    QCOMPARE(requiredEmployeeContribution(qpp ? federal().qpp : federal().cpp, earnings, months), expected);
}

void TestTax2020Params::payroll_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("contributions");
    QTest::addColumn<double>("earnings");
    QTest::addColumn<double>("selfEmployed");
    QTest::addColumn<double>("eiPremiums");
    QTest::addColumn<double>("base30800");
    QTest::addColumn<double>("enhanced22215");
    QTest::addColumn<double>("overpaid44800");
    QTest::addColumn<double>("base31000");
    QTest::addColumn<double>("deduction22200");
    QTest::addColumn<double>("payable42100");
    QTest::addColumn<double>("ei31200");
    QTest::addColumn<double>("eiOverpaid45000");

    QTest::newRow("maximum employee")
        << int(ON) << 2898.0 << 60000.0 << 0.0 << 856.36
        << 2732.40 << 165.60 << 0.0 << 0.0 << 0.0 << 0.0 << 856.36 << 0.0;
    QTest::newRow("two employers overpaid")
        << int(ON) << 3000.0 << 58700.0 << 0.0 << 900.0
        << 2732.40 << 165.60 << 102.0 << 0.0 << 0.0 << 0.0 << 856.36 << 43.64;
    // 10.5% of (50,000 - 3,500) = 4,882.50; half 2,441.25: base 2,301.75, enhanced 139.50.
    QTest::newRow("self-employed only")
        << int(SK) << 0.0 << 0.0 << 50000.0 << 0.0
        << 0.0 << 0.0 << 0.0 << 2301.75 << 2580.75 << 4882.50 << 0.0 << 0.0;
    // Employee 1,391.25 on 30,000; combined capped at 58,700: 5,796 - 2 x 1,391.25 = 3,013.50.
    QTest::newRow("employee and self-employed")
        << int(MB) << 1391.25 << 30000.0 << 40000.0 << 474.0
        << 1311.75 << 79.50 << 0.0 << 1420.65 << 1592.85 << 3013.50 << 474.0 << 0.0;
    // Quebec: QPP at 5.70% (base 5.40%), EI at 1.20%; the QPP overpayment and the QPP on
    // self-employment are on the provincial return.
    QTest::newRow("Quebec employee overpaid")
        << int(QC) << 3200.0 << 60000.0 << 0.0 << 700.0
        << 2980.80 << 165.60 << 0.0 << 0.0 << 0.0 << 0.0 << 650.40 << 49.60;
}

void TestTax2020Params::payroll()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, contributions);
    QFETCH(double, earnings);
    QFETCH(double, selfEmployed);
    QFETCH(double, eiPremiums);

    PayrollInput in;
    in.jurisdiction = jurisdiction;
    in.employeeContributions = contributions;
    in.pensionableEarnings = earnings;
    in.selfEmploymentEarnings = selfEmployed;
    in.eiPremiums = eiPremiums;
    in.eiInsurableEarnings = earnings;
    PayrollResult r;
    computePayroll(in, r);

    QTEST(r.line30800BaseContributions, "base30800");
    QTEST(r.line22215EnhancedDeduction, "enhanced22215");
    QTEST(r.line44800CppOverpayment, "overpaid44800");
    QTEST(r.line31000SelfEmployedBase, "base31000");
    QTEST(r.line22200SelfEmployedDeduction, "deduction22200");
    QTEST(r.line42100CppSelfEmployedPayable, "payable42100");
    QTEST(r.line31200EiPremiums, "ei31200");
    QTEST(r.line45000EiOverpayment, "eiOverpaid45000");
}

void TestTax2020Params::cwb_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("spouse");
    QTest::addColumn<bool>("dependant");
    QTest::addColumn<double>("ownIncome");
    QTest::addColumn<double>("spouseIncome");
    QTest::addColumn<double>("adjustedNetIncome");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("spouseDisabled");
    QTest::addColumn<double>("basic");
    QTest::addColumn<double>("supplement");

    // Most provinces: 26% over 3,000 up to 1,381 / 2,379; 12% over 13,064 / 17,348.
    QTest::newRow("single phase-in") << int(ON) << false << false << 5000.0 << 0.0 << 5000.0 << false << false << 520.0 << 0.0;
    QTest::newRow("single maximum") << int(NS) << false << false << 10000.0 << 0.0 << 10000.0 << false << false << 1381.0 << 0.0;
    QTest::newRow("single phase-out") << int(BC) << false << false << 20000.0 << 0.0 << 19950.5 << false << false << 554.62 << 0.0;
    QTest::newRow("single nil") << int(BC) << false << false << 30000.0 << 0.0 << 25000.0 << false << false << 0.0 << 0.0;
    QTest::newRow("family maximum") << int(NB) << true << false << 8000.0 << 5000.0 << 12000.0 << false << false << 2379.0 << 0.0;
    QTest::newRow("family phase-out") << int(NL) << true << false << 15000.0 << 10000.0 << 25000.0 << false << false << 1460.76 << 0.0;
    QTest::newRow("single parent") << int(PE) << false << true << 20000.0 << 0.0 << 20000.0 << false << false << 2060.76 << 0.0;
    // Alberta: 21% over 2,760, maximum 1,481, 12% over 13,451.
    QTest::newRow("Alberta single") << int(AB) << false << false << 8000.0 << 0.0 << 8000.0 << false << false << 1100.40 << 0.0;
    QTest::newRow("Alberta phase-out") << int(AB) << false << false << 20000.0 << 0.0 << 20000.0 << false << false << 695.12 << 0.0;
    // Nunavut: 10% over 6,000 (single), 14% (family), maximum 1,085 / 1,630, 4% / 8% phase-out.
    QTest::newRow("Nunavut single") << int(NU) << false << false << 15000.0 << 0.0 << 15000.0 << false << false << 900.0 << 0.0;
    QTest::newRow("Nunavut single phase-out") << int(NU) << false << false << 30000.0 << 0.0 << 30000.0 << false << false << 751.16 << 0.0;
    QTest::newRow("Nunavut family") << int(NU) << true << false << 12000.0 << 3000.0 << 15000.0 << false << false << 1260.0 << 0.0;
    // Quebec: 27.4% over 2,400, maximum 2,319.14, 20% over 12,308.41.
    QTest::newRow("Quebec single") << int(QC) << false << false << 6000.0 << 0.0 << 6000.0 << false << false << 986.40 << 0.0;
    QTest::newRow("Quebec single phase-out") << int(QC) << false << false << 20000.0 << 0.0 << 20000.0 << false << false << 780.82 << 0.0;
    QTest::newRow("Quebec couple maximum") << int(QC) << true << false << 10000.0 << 10000.0 << 15000.0 << false << false << 3620.09 << 0.0;
    // Supplement: 26% over 1,150 up to 713; 12% over 30,511 - 713 / 12%.
    QTest::newRow("supplement full") << int(ON) << false << false << 20000.0 << 0.0 << 20000.0 << true << false << 548.68 << 713.0;
    QTest::newRow("supplement phase-out") << int(ON) << false << false << 27000.0 << 0.0 << 27000.0 << true << false << 0.0 << 421.32;
    QTest::newRow("supplement both spouses at 6%") << int(ON) << true << false << 30000.0 << 25000.0 << 45000.0 << true << true << 0.0 << 487.16;
    QTest::newRow("Quebec supplement") << int(QC) << false << false << 3000.0 << 0.0 << 3000.0 << true << false << 164.40 << 720.0;
}

void TestTax2020Params::cwb()
{
    QFETCH(int, jurisdiction);
    CwbInput in;
    in.jurisdiction = jurisdiction;
    in.eligible = true;
    QFETCH(bool, spouse);
    QFETCH(bool, dependant);
    in.hasSpouse = spouse;
    in.hasEligibleDependant = dependant;
    QFETCH(double, ownIncome);
    QFETCH(double, spouseIncome);
    QFETCH(double, adjustedNetIncome);
    in.ownWorkingIncome = ownIncome;
    in.spouseWorkingIncome = spouseIncome;
    in.adjustedNetIncome = adjustedNetIncome;
    QFETCH(bool, disabled);
    QFETCH(bool, spouseDisabled);
    in.disabled = disabled;
    in.spouseDisabled = spouseDisabled;
    CwbResult r;
    computeCwb(in, r);
    QTEST(r.basic, "basic");
    QTEST(r.supplement, "supplement");
    QCOMPARE(r.total, cents(r.basic + r.supplement));

    // Not eligible, or not resident in a province: nothing.
    in.eligible = false;
    computeCwb(in, r);
    QCOMPARE(r.total, 0.0);
    in.eligible = true;
    in.jurisdiction = NonResident;
    computeCwb(in, r);
    QCOMPARE(r.total, 0.0);
}

void TestTax2020Params::climateActionIncentive_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("spouse");
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("rural");
    QTest::addColumn<double>("expected");
    QTest::newRow("ON single") << int(ON) << false << 0 << false << 300.0;
    QTest::newRow("ON family of four") << int(ON) << true << 2 << false << 600.0;
    QTest::newRow("ON single parent of two") << int(ON) << false << 2 << false << 525.0;
    QTest::newRow("ON rural single") << int(ON) << false << 0 << true << 330.0;
    QTest::newRow("MB family of four") << int(MB) << true << 2 << false << 720.0;
    QTest::newRow("SK family of four") << int(SK) << true << 2 << false << 1000.0;
    QTest::newRow("AB family of four") << int(AB) << true << 2 << false << 981.0;
    QTest::newRow("AB rural couple") << int(AB) << true << 0 << true << 808.50;
    QTest::newRow("NB has none") << int(NB) << true << 2 << false << 0.0;
    QTest::newRow("non-resident has none") << int(NonResident) << false << 0 << false << 0.0;
    QTest::newRow("unknown code") << 42 << false << 0 << false << 0.0;
}

void TestTax2020Params::climateActionIncentive()
{
    CaiInput in;
    QFETCH(int, jurisdiction);
    QFETCH(bool, spouse);
    QFETCH(int, children);
    QFETCH(bool, rural);
    in.jurisdiction = jurisdiction;
    in.claims = true;
    in.eligible = true;
    in.hasSpouse = spouse;
    in.childrenUnder18 = children;
    in.rural = rural;
    QTEST(computeClimateActionIncentive(in), "expected");
    in.claims = false;
    QCOMPARE(computeClimateActionIncentive(in), 0.0);
}

void TestTax2020Params::benefitRepayment_data()
{
    QTest::addColumn<double>("netIncome");
    QTest::addColumn<double>("oas");
    QTest::addColumn<double>("eiRegular");
    QTest::addColumn<bool>("exempt");
    QTest::addColumn<double>("eiRepayment");
    QTest::addColumn<double>("oasRepayment");
    QTest::newRow("below both thresholds") << 60000.0 << 7000.0 << 5000.0 << false << 0.0 << 0.0;
    QTest::newRow("OAS partly recovered") << 100000.0 << 7000.0 << 0.0 << false << 0.0 << 3141.90;
    QTest::newRow("OAS wholly recovered") << 200000.0 << 7000.0 << 0.0 << false << 0.0 << 7000.0;
    QTest::newRow("EI limited by the excess") << 70000.0 << 0.0 << 5000.0 << false << 675.0 << 0.0;
    QTest::newRow("EI limited by the benefits") << 90000.0 << 0.0 << 5000.0 << false << 1500.0 << 0.0;
    QTest::newRow("EI exempt") << 90000.0 << 0.0 << 5000.0 << true << 0.0 << 0.0;
    // The OAS recovery is on the income after the EI repayment: 15% x (90,000 - 1,500 - 79,054).
    QTest::newRow("EI then OAS") << 90000.0 << 7000.0 << 5000.0 << false << 1500.0 << 1416.90;
}

void TestTax2020Params::benefitRepayment()
{
    RepaymentInput in;
    QFETCH(double, netIncome);
    QFETCH(double, oas);
    QFETCH(double, eiRegular);
    QFETCH(bool, exempt);
    in.netIncomeBeforeAdjustments = netIncome;
    in.oasPension = oas;
    in.eiRegularBenefits = eiRegular;
    in.eiRepaymentExempt = exempt;
    RepaymentResult r;
    computeSocialBenefitRepayment(in, r);
    QTEST(r.eiRepayment, "eiRepayment");
    QTEST(r.oasRepayment, "oasRepayment");
    QCOMPARE(r.total, cents(r.eiRepayment + r.oasRepayment));
}

void TestTax2020Params::healthPremium_data()
{
    QTest::addColumn<double>("taxableIncome");
    QTest::addColumn<double>("expected");
    QTest::newRow("20,000") << 20000.0 << 0.0;
    QTest::newRow("22,000") << 22000.0 << 120.0;
    QTest::newRow("30,000") << 30000.0 << 300.0;
    QTest::newRow("37,000") << 37000.0 << 360.0;
    QTest::newRow("45,000") << 45000.0 << 450.0;
    QTest::newRow("48,300") << 48300.0 << 525.0;
    QTest::newRow("60,000") << 60000.0 << 600.0;
    QTest::newRow("72,300") << 72300.0 << 675.0;
    QTest::newRow("100,000") << 100000.0 << 750.0;
    QTest::newRow("200,300") << 200300.0 << 825.0;
    QTest::newRow("300,000") << 300000.0 << 900.0;
}

void TestTax2020Params::healthPremium()
{
    QFETCH(double, taxableIncome);
    QFETCH(double, expected);
    QCOMPARE(ontarioHealthPremium(taxableIncome), expected);
}

QV_TEST_GUILESS_MAIN(TestTax2020Params)
#include "tst_tax2020params.moc"
