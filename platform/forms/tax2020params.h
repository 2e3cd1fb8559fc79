#pragma once
// The 2020 tax figures: the one table of rates, brackets, thresholds and amounts that every
// calculation of the federal return and of the provincial forms reads. No other file holds a
// figure of the law; the calculation files only hold the arithmetic.
//
// Jurisdiction codes: 0 unset; 1 AB, 2 BC, 3 MB, 4 NB, 5 NL, 6 NS, 7 NT, 8 NU, 9 ON, 10 PE,
// 11 QC, 12 SK, 13 YT; 14 non-resident (Schedules A and B); 15 section 216 return; 16 non-resident
// with Schedule C. Every lookup by code is bounds-checked.

#include <cmath>

namespace tax2020 {

enum Jurisdiction : int {
    Unset = 0,
    AB = 1, BC = 2, MB = 3, NB = 4, NL = 5, NS = 6, NT = 7, NU = 8, ON = 9, PE = 10, QC = 11,
    SK = 12, YT = 13,
    NonResident = 14,
    Section216 = 15,
    NonResidentScheduleC = 16,
};
constexpr int kJurisdictionCount = 17; // codes 0..16

inline bool isValidJurisdiction(int code) { return code >= 0 && code < kJurisdictionCount; }
// A province or territory of residence whose tax is on the T1 (its 428 form); Quebec's is not.
inline bool isResidentProvince(int code) { return code >= AB && code <= YT; }
inline bool isNonResident(int code)
{
    return code == NonResident || code == Section216 || code == NonResidentScheduleC;
}

// A figure that no source confirmed for 2020 and for which we hold no best value: the
// computation that needs it is left out (gives 0), never guessed.
constexpr double kUnknown = -1.0;
inline bool known(double v) { return v >= 0.0; }

// Graduated rates: rate[i] applies from lower[i] up to lower[i + 1] (the last one without end).
struct Brackets
{
    int count;
    double lower[8];
    double rate[8];
};

// Tax on an amount under a set of brackets (not rounded).
double bracketTax(const Brackets &b, double amount);

// A linear phase-out of an amount: full up to `from`, reduced by `rate` per dollar over it.
double phaseOut(double full, double income, double from, double rate);

// Rounds to the cent, halves away from zero (as the forms do on every line). The tiny nudge
// makes a value like 2992.575, stored as 2992.57499..., round as the form would. Inline: the
// calculation rounds thousands of lines a recalculation.
inline double cents(double v)
{
    if (v >= 0.0)
        return std::floor(v * 100.0 + 0.5 + 1e-7) / 100.0;
    return -std::floor(-v * 100.0 + 0.5 + 1e-7) / 100.0;
}

struct CppPlan
{
    double ympe;                 // year's maximum pensionable earnings
    double basicExemption;
    double maxContributory;      // ympe - basic exemption
    double employeeRate;         // base + first additional
    double baseRate;
    double firstAdditionalRate;
    double selfEmployedRate;
    double maxEmployee;
    double maxSelfEmployed;
};

struct EiPlan
{
    double maxInsurable;
    double employeeRate;
    double maxEmployee;
};

struct QpipPlan
{
    double maxInsurable;
    double employeeRate;
    double employerRate;
    double selfEmployedRate;
    double maxEmployee;
    double maxSelfEmployed;
};

// Canada workers benefit (Schedule 6): one column of factors.
struct CwbFactors
{
    double workingIncomeBase;          // working income over this is phased in
    double phaseInSingle;
    double phaseInFamily;
    double maxSingle;
    double maxFamily;
    double thresholdSingle;            // adjusted net income where the phase-out starts
    double thresholdFamily;
    double phaseOutSingle;
    double phaseOutFamily;
    double suppWorkingIncomeBase;      // disability supplement
    double suppPhaseIn;
    double suppMax;                    // per eligible person
    double suppThresholdSingle;
    double suppThresholdFamily;
    double suppPhaseOut;
    double suppPhaseOutBothEligible;   // each spouse's supplement when both are eligible
};

// Quebec's reconfigured Canada workers benefit (four columns: basic single, basic family,
// supplement single, supplement family).
struct CwbQuebecFactors
{
    double workingIncomeBaseSingle;
    double workingIncomeBaseFamily;
    double phaseInSingle;
    double phaseInCoupleNoDependant;
    double phaseInSingleParent;
    double phaseInCoupleWithDependant;
    double maxSingle;
    double maxFamily;
    double thresholdSingle;
    double thresholdFamily;
    double phaseOut;
    double suppWorkingIncomeBase;
    double suppPhaseInSingle;
    double suppPhaseInFamily;
    double suppMaxSingle;
    double suppMaxFamily;
    double suppThresholdSingle;
    double suppThresholdFamily;
    double suppPhaseOut;
};

// A credit on political contributions: rate[i] of the contributions between the band limits, at
// most `max` (0: the jurisdiction has none). A refundable one is paid on the jurisdiction's 479;
// the others reduce its tax.
struct PoliticalCredit
{
    Brackets bands;
    double max;
    bool refundable;
};

// The credit on political contributions (not rounded down to the tax it may reduce).
double politicalContributionCredit(const PoliticalCredit &c, double contributions);

// Climate action incentive (Schedule 14); all 0 where the province has none.
struct CaiAmounts
{
    double firstAdult;
    double secondAdultOrFirstChildOfSingleParent;
    double eachChild;
    double ruralSupplementRate;
};

struct FederalParams
{
    Brackets brackets;
    double creditRate;                 // lowest rate: the rate of the non-refundable credits

    // Line 30000, phased out across the 29% bracket on net income.
    double bpaMax;
    double bpaMin;
    double bpaPhaseOutFrom;
    double bpaPhaseOutTo;

    double ageAmount;                  // 30100
    double ageThreshold;
    double ageReductionRate;
    double infirmAddition;             // added to 30300/30400 for an infirm spouse or dependant; 30500 per child
    double caregiverAmount;            // 30425 / 30450
    double caregiverThreshold;
    double disabilityAmount;           // 31600
    double disabilitySupplement;       // under 18
    double disabilitySupplementCareFloor;
    double canadaEmploymentAmount;     // 31260
    // Employment expenses (T777), the clergy residence deduction (23100) and capital gains
    // reserves (T2017), as the Income Tax Act sets them.
    double mealsEntertainmentShare;    // s. 67.1: food, beverages and entertainment count at this share
    double tradesToolsMax;             // s. 8(1)(s): tools' cost over the Canada employment amount, at most this
    double clergyFlatAmount;           // s. 8(1)(c)(iv): this, or the half share of the remuneration when less,
    double clergyHalfShare;            // or else the third share of the remuneration when greater
    double clergyThirdShare;
    // Working from home in 2020 (T777S): the temporary flat rate per day worked from home, for
    // at most the days given.
    double homeOfficeFlatRatePerDay;
    int homeOfficeFlatRateMaxDays;
    // GST/HST rebate (GST370): the tax rates whose tax-included expenses give back rate / (1 +
    // rate) of the amount.
    double gstRate;
    double hstRate13;
    double hstRate15;
    // Canada training credit (45350): this share of the eligible tuition, within the limit of the
    // notice of assessment, for a person of these ages at the end of the year.
    double trainingCreditShare;
    int trainingCreditMinAge;
    int trainingCreditMaxAge;
    // Schedule 9: the gifts claimable also take this share of the taxable capital gains from
    // gifts of capital property (33700) and of the recapture on gifts of depreciable property
    // (33900).
    double donationGiftGainShare;
    int reserveYears;                  // s. 40(1)(a)(iii): at least 1/this of the gain comes in each year
    int reserveYearsFamilyFarmFishing; // s. 40(1.1): family farm or fishing property, and small business shares, to a child
    double pensionAmountMax;           // 31400
    double adoptionMaxPerChild;        // 31300
    double homeBuyersAmount;           // 31270
    double homeAccessibilityMax;       // 31285
    double volunteerFirefighterAmount; // 31220
    double searchRescueAmount;         // 31240
    double digitalNewsMax;             // 31350
    double medicalFloor;               // 33099: expenses over the lesser of 3% of NI and this
    double medicalIncomeRate;
    double medicalSupplementMax;       // 45200: refundable medical expense supplement
    double medicalSupplementRate;      // share of the allowable expenses and disability supports
    double medicalSupplementMinEarned; // earned income needed
    double medicalSupplementThreshold; // family net income where the reduction starts
    double medicalSupplementReduction;
    double donationLowTier;            // 34900: first 200 at the credit rate
    double donationTopRate;            // on gifts over 200 up to the income over the top bracket
    double donationMidRate;            // on the rest
    double donationIncomeLimitRate;    // gifts claimable up to this share of net income
    PoliticalCredit political;         // 41000, on the contributions of line 40900

    double eligibleGrossUp;
    double otherGrossUp;
    double eligibleDtcRate;            // of the grossed-up amount
    double otherDtcRate;

    double capitalGainsInclusion;
    double lcgeQsbcTaxable;            // capital gains deduction limits, as taxable gains
    double lcgeFarmFishTaxable;

    double rrspDollarLimit;

    double oasRecoveryThreshold;       // 23500 / 42200
    double oasRecoveryRate;
    double eiRepaymentThreshold;       // 1.25 x maximum insurable earnings
    double eiRepaymentRate;
    // Canada recovery benefit repayment: this share of the net income without the benefit over
    // the threshold, at most the benefit received.
    double crbRepaymentThreshold;
    double crbRepaymentRate;

    double amtExemption;               // T691
    double amtRate;
    double amtCapitalGainsAddBack;     // share of the taxable capital gain added to adjusted taxable income
    double amtSecurityOptionsAddBack;  // share of the security options deduction (24900) added back
    double amtBusinessInvestmentLoss;  // further share of the allowable business investment loss (21700) deducted

    // T1172: the additional tax on accumulated income payments from an RESP not transferred to an
    // RRSP (a Quebec resident's rate is lower: Quebec taxes the rest), and the most of them a
    // person may transfer to an RRSP in a lifetime.
    double aipTaxRate;
    double aipTaxRateQuebec;
    double aipRrspLifetimeLimit;

    int seniorAge;                     // the age amount from this age at the end of the year
    int adultAge;                      // caregiver amounts (18 and older), disability supplement (under), CAI
    int cwbMinimumAge;                 // Canada workers benefit without a spouse or child
    double pensionSplitMaxShare;       // T1032: share of the eligible pension that may be allocated

    // T2222: the residency amounts a day in the northern zone (the intermediate zone gives the
    // share below), limited to a share of net income.
    double northernBasicPerDay;
    double northernAdditionalPerDay;
    double intermediateZoneShare;
    double northernNetIncomeShare;

    // T778: the yearly limit for each child (under 7 at the end of the year; 7 to 16, or older and
    // infirm; eligible for the disability amount), a child's weekly amount under Part C (the
    // yearly limit over 40 weeks), and the share of earned income.
    double childCareUnder7;
    double childCare7To16;
    double childCareDisabled;
    double childCareWeeksPerYear;
    double childCareEarnedIncomeShare;
    int childCareYoungAge;             // under this age at the end of the year: the larger limit
    int childCareOlderAge;             // up to this age: the smaller limit (older: only if infirm)

    double tuitionTransferMax;         // Schedule 11: at most this, less this year's amount used, to the spouse or a parent

    double quebecAbatementRate;        // 44000
    double nonResidentSurtaxRate;      // tax not payable to a province
    double nonResidentAllCreditsShare; // Schedule A: Canadian share of world income that allows every credit

    CppPlan cpp;
    CppPlan qpp;
    EiPlan ei;
    EiPlan eiQuebec;
    // Insurable earnings of this much or less bear no premium: every premium deducted is refunded,
    // and above it the refund shrinks by the earnings over it (T2204 lines 7 and 8).
    double eiRefundedEarnings;
    QpipPlan qpip;

    CwbFactors cwb;                    // most provinces and territories
    CwbFactors cwbAlberta;
    CwbFactors cwbNunavut;
    CwbQuebecFactors cwbQuebec;

    double labourSponsoredRate;        // 41400: share of the net cost of the shares (41300)
    double labourSponsoredMax;
};

// A provincial amount built from the members of a family and phased out on income: the low-income
// tax reductions, Manitoba's family tax benefit and the refundable sales tax and personal tax
// credits. Every member amount is 0 where the measure has none.
struct FamilyMeasure
{
    double basic;                      // the claimant (0: the measure does not exist)
    double spouse;                     // a spouse or common-law partner
    double eligibleDependant;          // an eligible dependant claimed without a spouse
    double age;                        // the claimant 65 or older
    double spouseAge;                  // the spouse 65 or older
    double disability;                 // the claimant and the spouse, each eligible for the disability amount
    double perDisabledDependant;       // each other dependant eligible for the disability amount
    double perInfirmAdult;             // each other dependant 18 or older with an impairment
    double perChild;                   // each dependent child under 19
    double rate;                       // taken off per dollar of income over the threshold
    double thresholdSingle;
    double thresholdFamily;            // with a spouse (kUnknown: the measure is left out for a couple)
    double thresholdFamilyAtMost;      // where thresholdFamily is unknown: no family threshold is above this
    bool familyIncome;                 // phased out on the couple's net income (else the claimant's own)
    bool onePerCouple;                 // only one spouse claims it
    bool transferToSpouse;             // the part the claimant's tax leaves unused goes to the spouse
    bool spouseOnlyIfDependent;        // the spouse counts only when the spouse amount is claimed
};

// The territorial cost of living credits (refundable), on adjusted net income.
struct CostOfLivingCredit
{
    Brackets rates;                    // the basic credit: rate[i] of the income between the limits
    double basicMax;
    double supplementPerAdult;         // NT: for the claimant 18 or older and for a spouse, less both basic credits
    double totalMax;                   // NT: basic credit and supplement together
    double singleParentRate;           // NU: the single-parent supplement on income over the start
    double singleParentFrom;
    double singleParentMax;
};

// Manitoba's school tax credits and the 2020 seniors economic recovery credit (MB479, refundable),
// claimed once per couple on the family's net income.
struct ManitobaSchoolCredits
{
    double educationPropertyMax;       // of the net school taxes paid
    double educationPropertySeniorMax; // 65 or older: this, less a share of the family income,
    double educationPropertySeniorRate; // but not below educationPropertyMax
    double seniorsRebateMax;           // seniors' school tax rebate, on the school taxes left
    double seniorsRebateFrom;
    double seniorsRebateRate;
    int homeownersMinAge;              // school tax credit for homeowners
    double homeownersMax;
    double homeownersFrom;
    double homeownersRate;
    double seniorsRecovery;            // each person 65 or older without the advance payment
    double rentShare;                  // the share of rent paid that counts as school taxes (EPTC)
};

// Ontario's childcare access and relief from expenses (CARE) credit (ON479-A, refundable): a rate
// of the child care expense deduction by family income. The top rate up to the first band's
// start; in each band the rate loses `cut` for each step of income (or part of one) over the
// band's start; nothing over `endsAbove`.
struct ChildCareCredit
{
    double topRate;                    // 0: the jurisdiction has no such credit
    double cut;
    int bandCount;
    double bandFrom[3];
    double bandStep[3];
    double endsAbove;
};

// The rate of the credit at a family income (0 without the credit or above its end).
double childCareCreditRate(const ChildCareCredit &c, double familyIncome);

// One segment of the Ontario health premium: from `from`, base + rate x (income - from), at most cap.
struct PremiumStep
{
    double from;
    double base;
    double rate;
    double cap;
};

struct ProvincialParams
{
    int code;
    bool taxOnT1;                      // a 428 form with tax on the federal return
    Brackets brackets;                 // the lowest rate is also the credit rate

    double bpa;
    bool mirrorsFederalAmounts;        // Yukon: basic, spouse and eligible-dependant amounts follow the federal ones
    double ageAmount;
    double ageThreshold;
    double ageReductionRate;
    double spouseMax;                  // also the eligible-dependant maximum
    double spouseReductionFrom;        // reduced dollar for dollar by the spouse's NI over this
    double pensionMax;
    double disabilityAmount;
    // The caregiver amount (its 428 line) for an infirm dependant of 18 or more, reduced by the
    // dependant's net income over the threshold. kUnknown where no 2020 figure was found: with
    // the amount unknown nothing is claimed; with only the threshold unknown the amount is
    // reduced by the whole net income (the smallest claim the law allows). Either way the
    // return says so.
    double caregiverAmount;
    double caregiverThreshold;
    // The disability amount supplement for a person under 18, reduced by the child care and
    // attendant care expenses over the floor; kUnknown where no 2020 figure was found (the
    // supplement is then not claimed and the return says so).
    double disabilitySupplement;
    double disabilitySupplementCareFloor;
    double medicalFloor;               // kUnknown where no 2020 floor was found
    // Where the floor is unknown the threshold is taken as 3% of net income, the most the
    // lesser-of rule can give (so the smallest credit the law allows). Below this net income 3% of
    // it is under every plausible floor, so that is the law's own figure; from it on the return
    // says the credit may be more.
    double medicalUnknownFloorIncomeLimit;
    double medicalOtherDependantCap;   // ON: the claim for each other dependant at most this (0: no cap)
    double canadaEmploymentAmount;     // 0 where the province has none
    // SK: the amount for each dependent child under 18 (line 58210) and the senior supplementary
    // amount at 65 or older (line 58220); each one's unused part passes to the spouse on the
    // provincial Schedule 2. 0 elsewhere.
    double childAmount;
    double seniorSupplement;
    // The adoption expenses amount (its 428 line 58330), per child; 0 where the jurisdiction has
    // none. Where no 2020 figure was found it holds the latest earlier one (indexing only raised
    // it): a claim above it is limited to it and the return says so.
    double adoptionMax;
    bool adoptionMaxIsFloor;
    double eligibleDtcRate;            // of the grossed-up dividend
    double otherDtcRate;
    double amtRate;                    // provincial minimum tax, share of the federal; kUnknown elsewhere

    // Special features (0 where they do not apply).
    double surtax1Threshold, surtax1Rate;   // ON (two tiers), PE (one)
    double surtax2Threshold, surtax2Rate;
    double taxReductionBasic;               // ON tax reduction, each person (kUnknown: left out)
    double taxReductionPerDependant;        // each dependent child under 19 and each dependant with an impairment
    FamilyMeasure lowIncomeReduction;       // BC tax reduction; NB, NL, NS, PE low-income reductions
    FamilyMeasure creditAmountBenefit;      // MB family tax benefit: added to the credit amounts
    FamilyMeasure refundableCredit;         // BC sales tax credit, MB personal tax credit (479)
    CostOfLivingCredit costOfLiving;        // NT, NU (479)
    ManitobaSchoolCredits schoolCredits;    // MB (479); all 0 elsewhere
    ChildCareCredit childCareCredit;        // ON CARE credit (479); all 0 elsewhere
    // ON seniors' public transit credit (479): this rate of the public transit costs a person 65
    // or older paid, on at most the maximum of costs; 0 elsewhere.
    double seniorsTransitRate;
    double seniorsTransitMaxCosts;
    // The labour-sponsored funds credit of the slips (their provincial amount), at most this;
    // 0 where the jurisdiction has none, kUnknown where no 2020 limit was found. Where the rate
    // is given, the credit is also at most that share of the shares' net cost (when known).
    double labourSponsoredMax;
    double labourSponsoredRate;
    bool labourSponsoredCarries;            // YT: an unused part carries to other years
    PoliticalCredit political;
    double liftMax;                         // ON LIFT credit
    double liftRate;
    double liftIndividualFrom;
    double liftFamilyFrom;
    double liftPhaseOut;
    int premiumStepCount;                   // ON health premium
    PremiumStep premium[5];
    double bpaSupplement;                   // NS: BPA and age supplements on taxable income
    double ageSupplement;
    double supplementFrom;
    double supplementTo;

    CaiAmounts cai;

    // Donations and gifts: the first gifts claimed, at the lowest rate; the rate on the gifts over
    // that tier (kUnknown where no 2020 figure was found: that part gives no credit).
    double donationLowTier;
    double donationHighRate;
    double donationTopRate;                 // BC: on the gifts over the tier up to the taxable income over
    double donationTopFrom;                 // this start (0: no such rule)

    // Tuition and education amounts (Schedule 11 of the jurisdiction).
    bool tuitionCurrentYear;                // the year's fees give a provincial amount
    bool tuitionCarryForward;               // unused amounts of earlier years may be claimed
    bool tuitionLessTrainingCredit;         // MB: the fees less the Canada training credit claimed
    bool tuitionUnknown;                    // the 2020 rules were not found: tuition amounts give nothing
    bool educationAmounts;                  // months of study give education amounts
    // The education (and textbook) amount for each month of full-time and of part-time study;
    // kUnknown where the 2020 figures were not found (the months then give no amount).
    double educationFullTimeMonthly;
    double educationPartTimeMonthly;
};

const FederalParams &federal();

// Parameters of a jurisdiction, or null for a code outside 0..16. Codes 0, 14, 15 and 16 give a
// row with no provincial tax.
const ProvincialParams *provincial(int code);

} // namespace tax2020
