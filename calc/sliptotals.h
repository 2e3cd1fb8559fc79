#pragma once
// The totals of a return's slips: one item per slip box group, in groups by slip kind, so that
// the calculation moves slip income, deductions, tax deducted and contributions into the T1 and
// the schedules in one place. The caller clears the record before every walk (clear()); the walk
// (IndividualTaxData::CalculateTotals) is the only place that sums slip amounts.

#include <QtGlobal>

class IndividualTaxData;

struct SlipTotals
{
    // RC62, RC210
    double rc62Benefit;             // box 10
    double rc62Repayment;           // boxes 11 and 12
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
    double t3DeathBenefit;          // box 35

    // T4
    double t4EmploymentIncome;      // box 14
    double t4Cpp;                   // box 16
    double t4Qpp;                   // box 17
    double t4Ei;                    // box 18
    double t4Rpp;                   // box 20
    double t4TaxDeducted;           // box 22
    double t4EiInsurable;           // box 24 (box 14 where blank and not exempt)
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
    double t4RetiringAllowances;    // codes 66 and 67
    double t4SecurityOptions;       // codes 39 and 41 (the deductions)
    double t4ForcesDeduction;       // code 43
    double t4PastService;           // codes 74 and 75
    double t4WcbRepaid;             // code 77
    double t4MedicalPremiums;       // code 85
    double t4AgencyIncome;          // code 81
    double t4TaxiIncome;            // code 82
    double t4FishingIncome;         // codes 78, 79 and 80
    double t4BarberIncome;          // code 83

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
    double t5AccruedAnnuities;      // box 19

    // T4E
    double t4eTotalBenefits;        // box 14
    double t4eRegular;              // box 15
    double t4eSupportMeasures;      // box 17
    double t4eExempt;               // box 18
    double t4eNetBenefits;          // box 14 less box 18, each slip not below 0
    double t4eTaxableTuition;       // box 20 (inside box 14)
    double t4eNonTaxableTuition;    // box 21
    double t4eTaxDeducted;          // box 22
    double t4eQuebecTax;            // box 23 (present values only)
    double t4eNonResidentTax;       // box 24 (present values only)
    double t4eRepaymentRate;        // box 26: the last present value
    double t4eRepayment;            // box 30

    // T4RSP
    double rspIncome;               // boxes 16 (below 65), 18, 20, 22, 26, 28, 34
    double rspAnnuityAge65;         // box 16 at 65 or more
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
    double oasQuebecTax;            // box 23

    // T4A(P)
    // Boxes 14 to 19 are parts of box 20, never added to it.
    double cppRetirement;           // box 14
    double cppSurvivor;             // box 15 (largest)
    double cppDisability;           // box 16
    double cppChild;                // box 17 (largest)
    double cppDeath;                // box 18 (largest)
    double cppPostRetirement;       // box 19 (largest)
    double cppTaxable;              // box 20
    double cppTaxDeducted;          // box 22
    double cppNonDisability;        // box 20 less box 16

    // T4A and the tuition slips (T2202) after it
    double t4aPension;              // box 16, eligible at any age
    double t4aLumpSum;              // box 18
    double t4aCommissions;          // box 20
    double t4aTaxDeducted;          // box 22
    double t4aAnnuities;            // box 24, eligible pension income at 65 or more
    double t4aAnnuitiesUnder65;     // box 24 below 65 (other income)
    double t4aFees;                 // box 48 (business income)
    double t4aOtherIncome;          // code 28
    double t4aAip;                  // code 40 (accumulated income payments)
    double t4aEducationalAssistance;// code 42
    double t4aDonations;            // code 46
    double t4aScholarships;         // code 105 above the exemption
    double t4aScholarshipsExempt;   // code 105 of slips marked exempt
    double t4aDeathBenefit;         // code 106
    double t4aWageLoss;             // code 107
    double t4aRdsp;                 // code 131
    double t4aRetiringAllowances;   // codes 26 and 27
    double t4aCovidBenefits;        // codes 197 to 204 (201 is a repayment)
    double t4aLineOtherIncome;      // the further codes of line 13000
    double t4aPastService;          // code 32
    double t4aPensionAdjustment;    // code 34
    double t4aResearchGrants;       // code 104
    double t4aEmploymentBenefits;   // codes 118 and 119
    double t4aPensionAnyAge;        // code 128 (eligible pension income)
    double t4aPensionAge65;         // code 115, and codes 133 and 194 at 65 or more
    double t4aMedicalPremiums;      // code 135
    double t4aUnrouted;             // codes 116 and 196 (no line of their own here)
    double t4aCovidRepaid;          // code 201 (COVID-19 benefits repaid in the year)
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
    double t5013LimitedLoss;        // box 10 (the total of the limited partner's boxes)
    double t5013LimitedFarming;     // box 101
    double t5013LimitedBusiness;    // box 104
    double t5013Rental;             // box 110
    double t5013Business;           // box 116
    double t5013GrossBusiness;      // box 118
    double t5013Professional;       // box 120
    double t5013Commission;         // box 122
    double t5013Farming;            // box 124
    double t5013Fishing;            // box 126
    double t5013Interest;           // box 128
    double t5013CapitalGains;       // box 151

    // T4RIF
    double rifTaxable;              // box 16 (eligible at any age when the spouse's plan)
    double rifAgeDependent;         // box 16 at 65 or more
    double rifUnder65;              // box 16 below 65
    double rifDeathAmount;          // box 18
    double rifDeregistration;       // box 20 below 65 (at 65 or more with box 16; box 24 is inside box 16)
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
    double t4psForfeited;           // box 36

    // T5006
    double t5006NetCost;            // box 10 less box 12, not below 0
    double t5006ProvNetCost;        // box 11 less box 13, not below 0
    double t5006FederalCredit;      // box 12
    double t5006ProvincialCredit;   // box 13

    // T4A-RCA
    double rcaIncome;               // boxes 14, 16, 18, 20
    double rcaTaxDeducted;          // box 22

    // Manitoba shelter benefit, PRPP, T1204
    double shelterBenefit;
    double prppFirst60;             // PRPP contributions of the first 60 days
    double prppRest;                // of the rest of the year
    double prppEmployer;
    double prppSpousal;             // contributions to a spousal plan
    double prppExemptContributions; // contributions from income exempt under the Indian Act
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
    double nr4Income;               // box 16
    double nr4Tax;                  // box 17
    double nr4Income2;              // box 26
    double nr4Tax2;                 // box 27
    double nr4Cpp;                  // income of code 46 (CPP/QPP benefits)
    double nr4Unrouted;             // income of the other codes
    // Items added later (kept after the others)
    double t4Housing;               // T4 code 30 (housing, board and lodging)
    double t4ExemptEarnings;        // box 26 of the T4 slips with exempt income (code 71)
    double t4OtherEligible;         // box 14 of the T4 slips of employment codes 12 and 13
    double t5013LossCarryForward;   // box 20 (limited partnership loss available to carry forward)
    double t5013LimitedFishing;     // box 103
    double t5013LimitedRental;      // box 107
    double t5003Amounts;            // T5003 amounts (claimed on the T5004)
    double pensionTaxDeducted;      // tax deducted on the eligible pension income of the slips (T1032)
    double t4aCrb;                  // code 202, Canada recovery benefit (in t4aCovidBenefits)
    double t4eRegularRepayable;     // box 15 of the T4E slips whose box 7 rate is not 0%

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

// The business income of slips that the law reports on a statement of activities: T4A boxes 020
// and 048 and T4 codes 81 and 82 (form T2125), T4 code 78 (form T2121). When the return has no
// such statement the amounts reach the activity lines directly, and the validation asks for the
// statement; with one, they are reported on it.
struct SlipBusinessIncome
{
    double business = 0;    // line 13500
    double commission = 0;  // line 13900
    double fishing = 0;     // line 14300
};
SlipBusinessIncome slipBusinessIncome(const IndividualTaxData &r, const SlipTotals &t);
