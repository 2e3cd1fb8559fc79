#pragma once
// The totals of a return's slips: one item per slip box group, in groups by slip kind, so that
// the calculation moves slip income, deductions, tax deducted and contributions into the T1 and
// the schedules in one place. The caller clears the record before every walk (clear()); the walk
// (IndividualTaxData::CalculateTotals) is the only place that sums slip amounts.

#include <QtGlobal>

struct SlipTotals
{
    // RC62, RC210
    double rc62Benefit;
    double rc210Advance;

    // T3
    double t3CapitalGains;          // box 21
    double t3CapitalGainsEligible;  // box 30
    double t3LumpSumPension;        // box 22
    double t3OtherDividendsActual;  // box 23
    double t3OtherDividends;        // box 32 (taxable)
    double t3OtherDtc;              // box 39
    double t3EligibleActual;        // box 49
    double t3EligibleDividends;     // box 50 (taxable)
    double t3EligibleDtc;           // box 51
    double t3ForeignBusiness;       // box 24
    double t3ForeignNonBusiness;    // box 25
    double t3OtherIncome;           // box 26
    double t3PensionIncome;         // box 31
    double t3ForeignBusinessTax;    // box 33
    double t3ForeignNonBusinessTax; // box 34

    // T4
    double t4EmploymentIncome;      // box 14
    double t4Cpp;                   // box 16
    double t4Qpp;                   // box 17
    double t4Ei;                    // box 18
    double t4Rpp;                   // box 20
    double t4TaxDeducted;           // box 22
    double t4EiInsurable;           // box 24
    double t4CppEarnings;           // box 26 outside province 11
    double t4QppEarnings;           // box 26 in province 11
    double t4UnionDues;             // box 44
    double t4Donations;             // box 46
    double t4PensionAdjustment;     // box 52
    double t4Ppip;                  // box 55
    double t4PpipInsurable;         // box 56 (box 14 of a slip with premiums and no box 56)
    double t4ExemptIncome;          // code 71
    double t4Commissions;           // code 42
    double t4EmergencyVolunteer;    // code 87
    double t4ExcludedMonths;        // slips exempt from CPP/QPP (box 28)

    // T5
    double t5OtherDividendsActual;  // box 10
    double t5OtherDividends;        // box 11
    double t5OtherDtc;              // box 12
    double t5Interest;              // box 13
    double t5OtherIncome;           // box 14
    double t5ForeignIncome;         // box 15
    double t5ForeignTax;            // box 16
    double t5Royalties;             // box 17
    double t5CapitalGains;          // box 18
    double t5EligibleActual;        // box 24
    double t5EligibleDividends;     // box 25
    double t5EligibleDtc;           // box 26

    // T4E
    double t4eTotalBenefits;        // box 14
    double t4eRegular;              // box 15
    double t4eSupportMeasures;      // box 17
    double t4eExempt;               // box 18
    double t4eNetBenefits;          // box 14 less box 18, each slip not below 0
    double t4eRepaid;               // box 20
    double t4eTaxDeducted;          // box 22
    double t4eQuebecTax;            // box 23 (present values only)
    double t4eNonResidentTax;       // box 24 (present values only)
    double t4eRepaymentRate;        // box 26: the last present value
    double t4eRepayment;            // box 30

    // T4RSP
    double rspIncome;               // boxes 16, 18, 22, 26, 28, 34
    double rspExcessRefund;         // box 20
    double rspHbp;                  // box 27
    double rspTaxDeducted;          // box 30
    double rspMarriageTransfer;     // box 35

    // T4A(OAS)
    double oasTaxable;              // box 18
    double oasGross;                // box 19
    double oasRecovered;            // box 20
    double oasNetSupplements;       // box 21
    double oasTaxDeducted;          // box 22

    // T4A(P)
    double cppDeathBenefit;         // box 14
    double cppChildBenefit;         // box 15 (largest)
    double cppDisability;           // box 16
    double cppSurvivor;             // box 17 (largest)
    double cppPostRetirement1;      // box 18 (largest)
    double cppPostRetirement2;      // box 19 (largest)
    double cppTaxable;              // box 20
    double cppTaxDeducted;          // box 22
    double cppNonDisability;        // box 20 less box 16

    // T4A and the tuition slips (T2202) after it
    double t4aPension;              // box 16, eligible at any age
    double t4aLumpSum;              // box 18
    double t4aCommissions;          // box 20
    double t4aTaxDeducted;          // box 22
    double t4aAnnuities;            // box 24, eligible pension income at 65 or more
    double t4aAnnuitiesUnder65;     // box 24 below 65
    double t4aFees;                 // box 48
    double t4aOtherIncome;          // code 28
    double t4aAip;                  // code 40 (accumulated income payments)
    double t4aEducationalAssistance;// code 42
    double t4aDonations;            // code 46
    double t4aScholarships;         // code 105 above the exemption
    double t4aScholarshipsExempt;   // code 105 of slips marked exempt
    double t4aDeathBenefit;         // code 106
    double t4aWageLoss;             // code 107
    double t4aRdsp;                 // code 131
    double tuitionFees;             // T2202 fees (first amounts)
    double tuitionTransferred;      // T2202 transferred (second amounts)
    double tuitionMonthsFullTime;   // months of a row with fees
    double tuitionMonthsPartTime;   // months of a row without fees

    // T5003
    double t5003Income;

    // T5007
    double t5007Compensation;       // box 10 (exempt slips: t5007Exempt)
    double t5007Exempt;
    double t5007SocialAssistance;   // box 11

    // T5013 (the slip's share of each amount)
    double t5013LimitedLoss;        // box 10
    double t5013LimitedBusiness;    // box 101
    double t5013LimitedFarming;     // box 104
    double t5013Interest;           // box 110
    double t5013Business;           // box 116
    double t5013TaxableGains;       // box 118
    double t5013Professional;       // box 120
    double t5013Commission;         // box 122
    double t5013Farming;            // box 124
    double t5013Fishing;            // box 126
    double t5013Rental;             // box 128
    double t5013CapitalGains;       // box 151

    // T4RIF
    double rifTaxable;              // box 16 (eligible at any age when the spouse's plan)
    double rifAgeDependent;         // box 16 at 65 or more
    double rifUnder65;              // box 16 below 65
    double rifDeathAmount;          // box 18
    double rifExcess;               // boxes 20, 24
    double rifOther;                // box 22
    double rifTaxDeducted;          // box 28

    // T4PS
    double t4psEligibleActual;      // box 24
    double t4psEligibleDividends;   // box 25
    double t4psEligibleDtc;         // box 26
    double t4psCapitalGains;        // boxes 30 and 34
    double t4psOtherActual;         // box 31
    double t4psOtherDividends;      // box 32
    double t4psOtherDtc;            // box 33
    double t4psEmployment;          // box 35
    double t4psForeignIncome;       // box 37
    double t4psContributions;       // box 41

    // T5006
    double t5006NetCost;            // box 10 less box 12, not below 0
    double t5006ProvNetCost;        // box 11 less box 13, not below 0
    double t5006FederalCredit;      // box 12

    // T4A-RCA
    double rcaIncome;               // boxes 14, 16, 18
    double rcaTaxDeducted;          // box 20

    // Manitoba shelter benefit, PRPP, T1204
    double shelterBenefit;
    double prppFirst60;             // PRPP contributions of the first 60 days
    double prppRest;                // of the rest of the year
    double prppEmployer;
    double prppSpousal;             // contributions to a spousal plan
    double t1204Fees;
    double t1204Mixed;

    // General items
    double deathBenefit;            // death benefits of all slips
    double otherIncome;             // other income of all slips (line 13000)
    double pensionIncome;           // pensions eligible at any age
    double agePension;              // pensions eligible only at 65 or more
    double taxableScholarships;
    double ratio;                   // starts at 1.0
    double lastGeneral;             // T4RIF amounts counted as pension income

    // NR4 (in Canadian dollars)
    double nr4Income;
    double nr4Tax;
    double nr4Income2;
    double nr4Tax2;
    // Items added later (kept after the others)
    double t4Housing;               // T4 code 30 (housing, board and lodging)
    double t4ExemptEarnings;        // box 26 of the T4 slips with exempt income (code 71)
    double t4OtherEligible;         // box 14 of the T4 slips of employment codes 12 and 13
    double t5013LossCarryForward;   // box 20 (limited partnership loss available to carry forward)

    // Markers
    quint8 exemptIncome;            // income exempt under the Indian Act
    quint8 t4CppExempt;             // a T4 exempt from CPP/QPP
    quint8 t4EiExempt;              // a T4 exempt from EI
    quint8 cppBox16Disability;      // a T4A(P) with disability benefits
    quint8 t5007ExemptMark;         // a T5007 marked exempt
    quint8 t4SecondPlan;            // a T4 with both CPP and QPP contributions
    quint8 t4Fishing;               // a T4 of a self-employed fisher (employment code 17)

    SlipTotals() { clear(); }
    // Every amount and marker 0, the ratio 1.0.
    void clear();
};
