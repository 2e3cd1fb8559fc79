#pragma once
// What one person's 2020 return holds before the arithmetic: the amounts by T1 line (filled by the
// T1 form from its fields and slips), the payroll slips' boxes, the credit inputs and the
// household facts. Plain data, all amounts in dollars, every member 0 or false by default.

namespace tax2020 {

constexpr int kMaxDependants = 6;
constexpr int kMaxForeignCountries = 4;

// One country's foreign non-business income for the provincial foreign tax credit (T2036).
struct ForeignCountryInput
{
    double nonBusinessIncome = 0;
    double taxNotClaimedFederally = 0; // non-business income tax paid less the federal credit on it (T2209)
    double netIncome = 0;              // net income for the credit; 0 takes line 23600
};

// A dependant other than the spouse, for the caregiver (30450), medical (33199) and household
// counts. `infirm` is an impairment in physical or mental functions.
struct DependantInput
{
    bool present = false;
    int age = 0;                       // at the end of 2020
    double netIncome = 0;
    bool infirm = false;
    double medicalExpenses = 0;        // paid for this dependant (with the person's own under 18, else 33199)
    bool disabled = false;             // eligible for the disability amount
};

struct PersonTaxInput
{
    int jurisdiction = 0;              // province or territory of residence on December 31, 2020
    // A newcomer's or emigrant's days resident in Canada in 2020 and the days of the year (0: the
    // whole year): the personal amounts are prorated by them.
    int daysResident = 0;
    int daysInYear = 0;
    int age = 0;                       // at the end of 2020
    bool ruralResident = false;        // Schedule 14 supplement
    bool disabled = false;             // eligible for the disability tax credit (T2201)
    double disabilityCareExpenses = 0; // child care and attendant care claimed, for the under-18 supplement

    // Household on December 31.
    bool hasSpouse = false;            // married or common-law partner
    bool spouseInfirm = false;
    bool spouseDisabled = false;       // the spouse is eligible for the disability tax credit
    double spouseNetIncome = 0;        // used when the spouse's return is not computed with this one
    int spouseAge = 0;                 // likewise
    bool claimSpouseAmount = true;     // 30300 (the spouse must be supported)
    bool claimEligibleDependant = false; // 30400, only without a spouse: dependants[eligibleDependantIndex]
    int eligibleDependantIndex = 0;
    int childrenUnder18 = 0;           // living with the person (Schedule 14, ON tax reduction, CWB family)
    // The Ontario tax reduction: each person claims the basic amount; only the spouse with the
    // higher net income claims the amount for the dependants (each dependent child under 19 and
    // each dependant with an impairment; a child with an impairment counts twice).
    int onTaxReductionDependants = 0;
    bool claimOntarioTaxReduction = true; // claims the dependants' part (the couple calculation leaves it to the higher-income spouse)
    // The provincial measures one spouse claims for the couple (low-income reductions, sales tax,
    // personal and cost of living supplements): the couple calculation leaves them to the
    // higher-income spouse, as the Ontario tax reduction.
    bool familyCreditClaimant = true;
    int childrenUnder19 = 0;           // dependent children under 19 (provincial reductions and credits)
    DependantInput dependants[kMaxDependants];

    // Total income (lines 10100 to 14600).
    double employmentIncome = 0;       // 10100 (T4 box 14)
    double otherEmploymentIncome = 0;  // 10400
    double oasPension = 0;             // 11300
    double cppQppBenefits = 0;         // 11400
    double otherPensions = 0;          // 11500
    double eligiblePensionIncome = 0;  // the part of 11500 (and of 12900/13000 annuities) that gives the pension amount and can be split
    double splitPensionReceived = 0;   // 11600 (set by the couple calculation from the partner's T1032)
    double splitPensionEligibleForCredit = 0; // part of 11600 that counts for 31400
    double eiBenefits = 0;             // 11900
    double eiRegularBenefits = 0;      // part of 11900 subject to the benefit repayment
    bool eiRepaymentExempt = false;    // no regular benefits in the last ten years
    double eligibleDividends = 0;      // actual amounts; the gross-up is computed (12000, 12010)
    double otherDividends = 0;
    double interest = 0;               // 12100
    double netRentalIncome = 0;        // 12600
    double capitalGains = 0;           // Schedule 3: the year's gains (before inclusion)
    double capitalLosses = 0;          // Schedule 3: the year's losses (before inclusion)
    double rrspIncome = 0;             // 12900
    double otherIncome = 0;            // 13000
    double crbReceived = 0;            // Canada recovery benefit (T4A code 202), part of 13000
    double businessIncome = 0;         // 13500
    double professionalIncome = 0;     // 13700
    double commissionIncome = 0;       // 13900
    double farmingIncome = 0;          // 14100
    double fishingIncome = 0;          // 14300
    double workersCompensation = 0;    // 14400
    double socialAssistance = 0;       // 14500
    double netFederalSupplements = 0;  // 14600

    // Deductions (lines 20700 to 23200).
    double rppContributions = 0;       // 20700
    double rrspContributions = 0;      // Schedule 7: unused earlier plus 2020 contributions available
    double rrspDeductionLimit = 0;     // from the notice of assessment
    double rrspClaim = -1;             // amount chosen; negative claims the most allowed
    double unionDues = 0;              // 21200
    double childCareExpenses = 0;      // 21400 (T778 result)
    double disabilitySupports = 0;     // 21500
    double businessInvestmentLoss = 0; // 21700
    double movingExpenses = 0;         // 21900
    double supportPaymentsDeductible = 0; // 22000
    double carryingCharges = 0;        // 22100
    double employmentExpenses = 0;     // 22900
    double clergyResidence = 0;        // 23100
    double otherDeductions = 0;        // 23200
    double pensionSplitDeduction = 0;  // 21000 (set by the couple calculation)

    // Deductions to taxable income (lines 24400 to 25600).
    double canadianForcesDeduction = 0; // 24400
    double securityOptionsDeduction = 0; // 24900
    double limitedPartnershipLosses = 0; // 25100
    double nonCapitalLosses = 0;        // 25200
    double netCapitalLossesAvailable = 0; // 25300, limited to the taxable gains
    double capitalGainsDeductionClaim = 0; // 25400, limited to the gains and the lifetime limit
    bool capitalGainsDeductionFarmFish = false; // the claim is on farm or fishing property
    double northernResidentsDeduction = 0; // 25500
    double additionalDeductions = 0;     // 25600

    // Payroll (T4 boxes and Schedules 8, 10 and 13).
    int pensionMonths = 12;            // months CPP/QPP contributions were required (18 to 70)
    double cppContributions = 0;       // box 16
    double qppContributions = 0;       // box 17
    double pensionableEarnings = 0;    // box 26; 0 takes the employment income
    double eiPremiums = 0;             // box 18
    double eiInsurableEarnings = 0;    // box 24; 0 takes the employment income
    double ppipPremiums = 0;           // box 55
    double ppipInsurableEarnings = 0;  // box 56; 0 takes the employment income
    double eiSelfEmployedPremiums = 0; // Schedule 13 premium (31217 and 42120), as that schedule gives it

    // Non-refundable credit inputs.
    double adoptionExpenses = 0;       // 31300 (per-child limit applied over adoptedChildren)
    int adoptedChildren = 0;
    bool firstTimeHomeBuyer = false;   // 31270
    double homeAccessibilityExpenses = 0; // 31285
    bool volunteerFirefighter = false; // 31220
    bool searchRescueVolunteer = false; // 31240
    double digitalNewsSubscriptions = 0; // 31350
    double disabilityTransferFromDependant = 0; // 31800, as the dependant's unused amount
    double studentLoanInterest = 0;    // 31900
    double tuitionCarryForward = 0;    // Schedule 11: unused amount from 2019
    double tuitionFees = 0;            // Schedule 11: eligible 2020 fees
    double tuitionTransferToPartner = 0; // amount designated for the spouse or a parent (Schedule 11)
    double tuitionFromChild = 0;       // 32400: a child's unused amount transferred to this parent or grandparent
    double provincialTuitionCarryForward = 0; // the jurisdiction's Schedule 11: unused amount from 2019
    int studyMonths = 0;               // months of full-time and part-time study in 2020
    int fullTimeStudyMonths = 0;       // of those, the months of full-time study
    double medicalExpenses = 0;        // 33099: for self and spouse (children's are in `dependants`)
    double donations = 0;              // Schedule 9: eligible gifts claimed this year
    bool deceased = false;

    // Federal tax inputs computed on forms of their own.
    double splitIncomeTax = 0;         // 40424 (T1206)
    double minimumTaxCarryover = 0;    // 40427: available from earlier years
    double foreignTaxCredit = 0;       // 40500 (T2209)
    double politicalContributions = 0; // 40900: federal political contributions (the credit goes on 41000)
    double provincialPoliticalContributions = 0; // to the jurisdiction's parties and candidates
    double investmentTaxCredit = 0;    // 41200 (T2038)
    double labourSponsoredCredit = 0;  // 41400
    double provincialLabourSponsoredCredit = 0; // the slips' provincial labour-sponsored funds amount
    double provincialLabourSponsoredCost = 0; // the shares' net cost (41300); 0 when not known
    double cwbAdvancePayments = 0;     // 41500
    double specialTaxes = 0;           // 41800
    ForeignCountryInput foreignCountries[kMaxForeignCountries]; // T2036, one per country

    // Canada workers benefit.
    bool fullTimeStudentOver13Weeks = false;
    bool confinedToPrison90Days = false;
    bool claimCwb = true;
    bool claimClimateActionIncentive = false; // Schedule 14 filed

    // Non-residents (Schedules A, B and C).
    double worldNetIncome = 0;         // Schedule A: net world income (incl. the Canadian income)
    double electedSection217Income = 0; // Schedule C: Part XIII income elected (already in the income lines)
    double partXiiiTaxOnElected = 0;   // Schedule C: Part XIII tax withheld on that income
    // T2203: a non-resident's income earned in each province or territory (employment income by
    // the T4's province of employment, business income of a permanent establishment there), by
    // jurisdiction code 0..16. That province taxes its share of the income; the federal surtax
    // takes the share not earned in a province.
    double earnedInJurisdiction[17] = {};
    // The 428 of a jurisdiction where the person did not reside on December 31 (a non-resident's):
    // none of the measures the jurisdiction keeps for its residents (tax and low-income
    // reductions, family benefits, the Ontario health premium and LIFT credit, the 479 credits).
    bool residentOfJurisdiction = true;
    // Schedule B: less than 90% of the world income is Canadian, so only the credits that do not
    // depend on residence are allowed (the 428's amounts likewise).
    bool scheduleBLimited = false;

    // Payments and refundable credits (lines 43700 to 47900).
    double taxDeducted = 0;            // 43700
    double pensionTaxDeducted = 0;     // part of 43700 withheld from the splittable pension
    double quebecTaxTransfer = 0;      // 43800
    double canadaTrainingCredit = 0;   // 45350
    double investmentTaxCreditRefund = 0; // 45400
    double partXii2TrustTaxCredit = 0; // 45600
    double gstRebate = 0;              // 45700
    double eligibleEducatorCredit = 0; // 46900
    double journalismLabourCredit = 0; // 47555
    double instalments = 0;            // 47600
    double provincialRefundableCredits = 0; // 47900

    // Manitoba's school tax credits (MB479).
    double schoolTaxes = 0;            // net school taxes paid on the principal residence
    double rentPaid = 0;               // rent paid for the principal residence
    double educationPropertyAdvance = 0; // education property tax credit already received as an advance
    // The 2020 seniors economic recovery payment: most seniors received it, so the credit is
    // claimed only for a person the preparer says did not (and not when also marked received).
    bool seniorsRecoveryAdvance = false; // received the payment
    bool spouseSeniorsRecoveryAdvance = false;
    bool seniorsRecoveryNotReceived = false; // did not receive it: the credit is claimed
    bool spouseSeniorsRecoveryNotReceived = false;

    // Ontario's seniors' public transit credit (ON479): eligible public transit costs paid.
    double seniorsTransitCosts = 0;
};

// The couple's choices that link the two returns.
struct CoupleInput
{
    double pensionSplit = 0;           // T1032: amount the pensioner allocates (at most half the eligible pension)
    int pensioner = 0;                 // 0 the first person, 1 the second
    bool splitCountsForTransfereeCredit = true; // the split pension is eligible for the transferee's 31400
    int cwbClaimant = 0;               // which spouse claims the Canada workers benefit
    int caiClaimant = 0;               // which spouse claims the climate action incentive
};

// Section 216 return (T1159): a non-resident's net Canadian rental income.
struct Section216Input
{
    double grossRents = 0;             // total of the T776 statements (reported on the T1159)
    double netRentalIncome = 0;        // total of the T776 statements
    double partXiiiTaxWithheld = 0;    // 25% withheld on the gross rents and remitted
    double instalments = 0;
};

} // namespace tax2020
