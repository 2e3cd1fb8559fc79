#pragma once
// The results of the 2020 arithmetic, by the line of the form that holds them. Every amount is
// rounded to the cent as the line is computed.

#include "formlines.h"

namespace tax2020 {

// Schedule 8 (CPP/QPP), the EI premiums and Schedule 10 (PPIP).
struct PayrollResult
{
    double requiredContribution = 0;           // on employment, for the months and earnings
    double line22200SelfEmployedDeduction = 0;  // employer-equivalent half and enhanced part of the other half
    double line22215EnhancedDeduction = 0;      // enhanced (first additional) part of the employee contributions
    double line22300PpipSelfEmployedDeduction = 0;
    double line30800BaseContributions = 0;      // base part of the employee contributions
    double line31000SelfEmployedBase = 0;       // base part of the self-employed employee half
    double line31200EiPremiums = 0;
    double line31205PpipPremiums = 0;
    double line31210PpipSelfEmployed = 0;
    double line31217EiSelfEmployed = 0;
    double line42100CppSelfEmployedPayable = 0;
    double line42120EiSelfEmployedPayable = 0;
    double line44800CppOverpayment = 0;
    double line45000EiOverpayment = 0;
    double eiRequired = 0;
    double ppipRequired = 0;
};

// Total, net and taxable income (lines 10100 to 26000).
struct IncomeLines
{
    double line10100Employment = 0;
    double line10400OtherEmployment = 0;
    double line11300Oas = 0;
    double line11400CppQpp = 0;
    double line11500OtherPensions = 0;
    double line11600SplitPension = 0;
    double line11900EiBenefits = 0;
    double line12000TaxableDividends = 0;      // eligible and other, grossed up
    double line12010OtherTaxableDividends = 0;
    double eligibleTaxableDividends = 0;        // grossed-up eligible part of 12000
    double line12100Interest = 0;
    double line12600Rental = 0;
    double line12700TaxableCapitalGains = 0;
    double netCapitalLossOfYear = 0;            // Schedule 3: a net loss carries forward
    double line12900Rrsp = 0;
    double line13000Other = 0;
    double line13500Business = 0;
    double line13700Professional = 0;
    double line13900Commission = 0;
    double line14100Farming = 0;
    double line14300Fishing = 0;
    double line14400WorkersComp = 0;
    double line14500SocialAssistance = 0;
    double line14600NetFederalSupplements = 0;
    double line15000TotalIncome = 0;

    double line20700Rpp = 0;
    double line20800Rrsp = 0;
    double line21000SplitPensionDeduction = 0;
    double line21200UnionDues = 0;
    double line21400ChildCare = 0;
    double line21500DisabilitySupports = 0;
    double line21700BusinessInvestmentLoss = 0;
    double line21900Moving = 0;
    double line22000Support = 0;
    double line22100CarryingCharges = 0;
    double line22200CppSelfEmployed = 0;
    double line22215EnhancedCpp = 0;
    double line22300PpipSelfEmployed = 0;
    double line22900EmploymentExpenses = 0;
    double line23100Clergy = 0;
    double line23200Other = 0;
    double line23300TotalDeductions = 0;
    double line23400NetBeforeAdjustments = 0;
    double eiRepayment = 0;
    double crbRepayment = 0;
    double oasRepayment = 0;
    double line23500SocialBenefitsRepayment = 0;
    double line23600NetIncome = 0;

    double line24400CanadianForces = 0;
    double line24900SecurityOptions = 0;
    double line25000OtherPayments = 0;
    double line25100LimitedPartnership = 0;
    double line25200NonCapitalLosses = 0;
    double line25300NetCapitalLosses = 0;
    double line25400CapitalGainsDeduction = 0;
    double line25500Northern = 0;
    double line25600Additional = 0;
    double line25700TotalDeductions = 0;
    double line26000TaxableIncome = 0;

    double selfEmploymentIncome = 0;            // 13500 + 13700 + 13900 + 14100 + 14300
    double workingIncome = 0;                   // employment plus self-employment (Schedule 6)
};

// Federal non-refundable credits (lines 30000 to 35000).
struct FederalCredits
{
    double line30000Basic = 0;
    double line30100Age = 0;
    double line30300Spouse = 0;
    double line30400EligibleDependant = 0;
    double line30425CaregiverSpouseOrDependant = 0;
    double line30450CaregiverOtherDependants = 0;
    double line30500CaregiverChildren = 0;
    double line30800CppQpp = 0;
    double line31000CppQppSelfEmployed = 0;
    double line31200Ei = 0;
    double line31205Ppip = 0;
    double line31210PpipSelfEmployed = 0;
    double line31217EiSelfEmployed = 0;
    double line31220VolunteerFirefighter = 0;
    double line31240SearchRescue = 0;
    double line31260CanadaEmployment = 0;
    double line31270HomeBuyers = 0;
    double line31285HomeAccessibility = 0;
    double line31300Adoption = 0;
    double line31350DigitalNews = 0;
    double line31400Pension = 0;
    double line31600Disability = 0;
    double line31800DisabilityTransfer = 0;
    double line31900StudentLoanInterest = 0;
    double line32300Tuition = 0;                 // Schedule 11
    double line32600FromSpouse = 0;              // Schedule 2
    double line33099Medical = 0;                 // expenses for self, spouse, children
    double line33199MedicalOtherDependants = 0;
    double line33200AllowableMedical = 0;
    double line33500Total = 0;
    double line33800Credits = 0;                 // 33500 x 15%
    double line34900Donations = 0;               // Schedule 9
    double line35000TotalCredits = 0;

    // Schedule 11 and Schedule 9 details.
    double tuitionAvailable = 0;
    double tuitionTransferred = 0;
    double tuitionCarryForward = 0;
    double donationsClaimed = 0;
    double donationsCarryForward = 0;
};

// Federal tax (T1 Step 5 Part C and Schedules A, B and C).
struct FederalTax
{
    double taxOnTaxableIncome = 0;               // Part A
    double line40424SplitIncomeTax = 0;
    double line40400FederalTax = 0;
    double line40425DividendCredit = 0;
    double line40427MinimumTaxCarryover = 0;
    double regularBasicTax = 0;                  // before the minimum tax
    double minimumAmount = 0;                    // T691: the minimum tax
    bool minimumTaxApplies = false;
    double minimumTaxCarryForward = 0;           // created this year
    double line42900BasicFederalTax = 0;
    double line40500ForeignTaxCredit = 0;
    double line40600FederalTax = 0;
    double line41000PoliticalCredit = 0;
    double line41200InvestmentCredit = 0;
    double line41400LabourSponsored = 0;
    double line41600 = 0;
    double line41500CwbAdvance = 0;
    double line41800SpecialTaxes = 0;
    double line42000NetFederalTax = 0;
    double line44000QuebecAbatement = 0;
    double nonResidentSurtax = 0;                // for jurisdictions 14 and 16 (in line 42000)
    double outsideProvinceShare = 0;             // T2203: a non-resident's income not earned in a province
    bool scheduleAAllCredits = true;             // Schedule A: 90% of world income is Canadian
    double scheduleBAllowedCredits = 0;          // Schedule B: credits a non-resident may claim
    double scheduleCReduction = 0;               // Schedule C: tax over the Part XIII tax on elected income
};

// Measures of a return the calculation could not work out for want of a 2020 figure (bits).
enum UnknownMeasure : unsigned {
    UnknownMedicalFloor = 1u << 0,        // medical expenses at a net income where the floor matters
    UnknownMinimumTax = 1u << 1,          // the jurisdiction's minimum tax (or its carryover)
    UnknownFamilyReduction = 1u << 2,     // the low-income reduction of a family
    UnknownTuition = 1u << 3,             // the tuition and education amounts
    UnknownEducationAmounts = 1u << 4,    // the monthly education amounts
    UnknownRentPropertyCredit = 1u << 5,  // the education property tax credit of a renter
    UnknownLabourSponsored = 1u << 6,     // the labour-sponsored funds credit of the slips
    UnknownAdoption = 1u << 7,            // adoption expenses over the latest known per-child limit
    UnusedLabourSponsoredCarried = 1u << 8, // YT: the part of the credit the tax leaves unused carries over (not worked)
    UnknownCaregiver = 1u << 9,           // the caregiver amount (or its income threshold)
    UnknownDisabilitySupplement = 1u << 10, // the disability amount supplement under 18
    SpouseClaimsChildrenFirst = 1u << 11, // SK: a spouse not in the file, of a lower income, claims line 58210 first
};

// A provincial or territorial 428 form.
struct ProvincialTax
{
    int jurisdiction = 0;
    double taxOnTaxableIncome = 0;
    double basicAmount = 0;
    double ageAmount = 0;
    double spouseAmount = 0;
    double eligibleDependantAmount = 0;
    double caregiverAmount = 0;
    int childAmountChildren = 0;                 // SK: the children of line 58210 (its count, 58209)
    double childAmount = 0;                      // SK: line 58210
    double seniorSupplement = 0;                 // SK: line 58220
    double cppQpp = 0;
    double ei = 0;
    double canadaEmployment = 0;
    double pensionAmount = 0;
    double disabilityAmount = 0;
    double disabilityTransfer = 0;               // from a dependant (line 58480)
    double studentLoanInterest = 0;
    double adoption = 0;                         // line 58330
    double tuitionAvailable = 0;                 // the jurisdiction's Schedule 11
    double tuition = 0;                          // claimed
    double tuitionTransferred = 0;               // designated for the spouse or a parent
    double tuitionCarryForward = 0;              // unused, to a later year
    double tuitionFromChild = 0;                 // transferred from a child (line 58600)
    double fromSpouse = 0;
    double medical = 0;
    double totalAmounts = 0;
    double donationCredit = 0;                   // gifts claimed federally: the first tier at the lowest rate
    double nonRefundableCredits = 0;             // totalAmounts x lowest rate, plus the donation credit
    double dividendCredit = 0;
    double basicTax = 0;                         // after credits and dividend credit
    double minimumTaxAdditional = 0;
    double minimumTaxCarryover = 0;              // the province's share of federal line 40427
    double surtax = 0;
    double familyTaxBenefit = 0;                 // MB: added to the credit amounts
    double taxReduction = 0;                     // ON tax reduction, BC tax reduction, low-income reductions
    double reductionFromSpouse = 0;              // NB: the spouse's unused low-income reduction
    double unusedReduction = 0;                  // NB: what this tax left of the reduction, for the spouse
    double foreignTaxCredit = 0;
    double liftCredit = 0;                       // ON
    double labourSponsoredCredit = 0;            // NS: the credit of its labour-sponsored fund slips
    double healthPremium = 0;                    // ON
    double politicalCredit = 0;                  // non-refundable: used against the tax
    double line42800 = 0;                        // the tax that goes on the T1
    // The refundable credits of the jurisdiction (its 479 form), for line 47900.
    double refundableCredit = 0;                 // BC sales tax credit, MB personal tax credit
    double costOfLivingCredit = 0;               // NT, NU: the basic credit
    double costOfLivingSupplement = 0;           // NT supplement, NU single-parent supplement
    double politicalRefund = 0;                  // ON, NU: the refundable political contribution credit
    double educationPropertyCredit = 0;          // MB, less the advance received
    double seniorsSchoolRebate = 0;              // MB
    double homeownersSchoolCredit = 0;           // MB
    double seniorsRecoveryCredit = 0;            // MB, 2020 only
    double childCareCredit = 0;                  // ON CARE credit (ON479-A)
    double seniorsTransitCredit = 0;             // ON seniors' public transit credit
    double line47900 = 0;
    unsigned unknownMeasures = 0;                // UnknownMeasure bits
    // The 428 line by line as worked above: its credit amounts give the credit total and its
    // lines the tax of line 42800.
    FormLines lines;
    // The 479 line by line: each refundable credit and their total, line 47900.
    FormLines refundableLines;
};

struct BenefitResult
{
    double cwbBasic = 0;
    double cwbSupplement = 0;
    double line45300Cwb = 0;
    double line44900ClimateActionIncentive = 0;
};

// Step 6: refund or balance owing.
struct BalanceLines
{
    double line42000NetFederalTax = 0;
    double line42100CppSelfEmployed = 0;
    double line42120EiSelfEmployed = 0;
    double line42200SocialBenefitsRepayment = 0;
    double line42800ProvincialTax = 0;
    double line43500TotalPayable = 0;
    double line43700TaxDeducted = 0;
    double line43800QuebecTransfer = 0;
    double line44000QuebecAbatement = 0;
    double line44800CppOverpayment = 0;
    double line44900ClimateActionIncentive = 0;
    double line45000EiOverpayment = 0;
    double line45200MedicalSupplement = 0;
    double line45300Cwb = 0;
    double line45350CanadaTraining = 0;
    double line45400InvestmentCreditRefund = 0;
    double line45600PartXii2 = 0;
    double line45700GstRebate = 0;
    double line46900Educator = 0;
    double line47555Journalism = 0;
    double line47600Instalments = 0;
    double line47900ProvincialCredits = 0;
    double line48200TotalCredits = 0;
    double line48400Refund = 0;
    double line48500BalanceOwing = 0;
};

// What one person's partner hands over for this person's spouse-related lines.
struct SpouseFigures
{
    bool present = false;                        // the partner's return is computed with this one
    double netIncome = 0;                        // 23600
    double taxableIncome = 0;                    // 26000
    double federalTransferable = 0;              // Schedule 2: the partner's unused amounts
    double provincialTransferable = 0;           // the provincial Schedule 2
    double workingIncome = 0;
    bool disabled = false;
    int age = 0;
    double provincialReduction = 0;              // the partner's unused low-income reduction (NB)
};

struct PersonTaxResult
{
    PayrollResult payroll;
    IncomeLines income;
    FederalCredits credits;
    FederalTax federal;
    ProvincialTax provincial;
    BenefitResult benefits;
    BalanceLines balance;
    // Amounts this person could transfer to the partner (Schedule 2), federal and provincial.
    double unusedTransferableFederal = 0;
    double unusedTransferableProvincial = 0;
};

struct Section216Result
{
    double line26000TaxableIncome = 0;
    double federalTax = 0;
    double nonResidentSurtax = 0;
    double totalPayable = 0;
    double partXiiiTaxWithheld = 0;
    double instalments = 0;
    double totalCredits = 0;
    double refund = 0;
    double balanceOwing = 0;
};

} // namespace tax2020
