#pragma once
// The 2020 figures of the benefit estimators and of the Canada workers benefit tests, held in one
// place, and the pure helpers built on them (no return needed, so they are tested by table).

namespace rules2020 {

// Canada child benefit estimate.
struct ChildBenefitFigures
{
    double under6;                  // per child under 6
    double from6to17;               // per child aged 6 to 17
    double reductionStart;          // family income where the first reduction starts
    double firstBand;               // width of the first reduction band
    double secondStart;             // family income where the second reduction starts
    double firstRate[4];            // one, two, three, four or more children
    double secondRate[4];
    double disabilityPerChild;      // child disability benefit
    double disabilityRate[2];       // one disabled child, more
};

// GST/HST credit estimate.
struct GstCreditFigures
{
    double coupleBase;              // also a single parent's base
    double perChild;
    double singleBase;
    double singleSupplement;
    double supplementStart;
    double supplementRate;
    double reductionStart;
    double reductionRate;
};

// One row of the single person's Canada workers benefit table (codes 0 to 13).
struct CwbSuggestRow
{
    double singleDisabledMinWorking, singleDisabledMaxNet;
    double familyDisabledMinWorking, familyDisabledMaxNet;
    double singleMinWorking, singleMaxNet;
    double familyMinWorking, familyMaxNet;
};

// End of the phase-out (E) and working-income threshold (T) of the pre-filing test.
struct CwbTestLimits
{
    double end;
    double threshold;
};

extern const ChildBenefitFigures kChildBenefit;
extern const GstCreditFigures kGstCredit;
enum { CwbSuggestRows = 14 };
extern const CwbSuggestRow kCwbSuggest[CwbSuggestRows];

// The row of a jurisdiction code; null outside 0..13.
const CwbSuggestRow *cwbSuggestRow(int province);

// E and T of the Canada workers benefit test.
CwbTestLimits cwbTestLimits(int province, bool hasSpouse, bool hasChildren, bool disabled);

double estimateChildBenefit(int province, int under6, int from6to17, int disabled, double income);
double estimateGstCredit(double income, bool hasSpouse, double spouseIncome, bool singleParent,
                         int children);

// Months of CPP contributions. age at the end of 2020; birthMonth 1-12; deathMonth the month of
// death in 2020, 0 when none; exclude the months to leave out.
int cppContributionMonths(int age, int birthMonth, int deathMonth, int exclude);
int qppContributionMonths(int age, int birthMonth, int deathMonth, int exclude);

// The net farming income of a farming total F: with the restricted-farm-loss flag and a loss of
// more than 2500, the loss allowed is 2500 plus half the rest, at most 17500. applied tells
// whether the limit was used; the caller keeps the flag as the user set it.
double restrictedFarmNetIncome(double farmingTotal, bool restricted, bool *applied = nullptr);


} // namespace rules2020
