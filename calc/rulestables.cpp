#include "rulestables.h"

#include "taxamount.h"

#include <QtGlobal>

#include <algorithm>

namespace rules2020 {

const ChildBenefitFigures kChildBenefit = {
    6765, 5708, 31711, 36997, 68708,
    {0.07, 0.135, 0.19, 0.23},
    {0.032, 0.057, 0.08, 0.095},
    2886,
    {0.032, 0.057},
};

const GstCreditFigures kGstCredit = {592, 155, 296, 155, 9590, 0.02, 38507, 0.05};

const CwbSuggestRow kCwbSuggest[CwbSuggestRows] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                                 // 0 unset
    {910, 20817, 910, 28183, 2760, 17733, 2760, 25100},        // 1 AB
    {2295, 21294, 2295, 29264, 4750, 18265, 4750, 26235},      // 2 BC
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 3 MB
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 4 NB
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 5 NL
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 6 NS
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 7 NT
    {4800, 36433, 4800, 41933, 6000, 34500, 6000, 40000},      // 8 NU
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 9 ON
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 10 PE
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 11 QC
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 12 SK
    {1150, 19750, 1150, 28783, 3000, 16667, 3000, 25700},      // 13 YT
};

namespace {

// Quebec: by spouse and children, no disability variant.
const CwbTestLimits kCwbQuebec[2][2] = {
    // no children, children
    {{20332.99, 2400}, {16974.03, 2400}},   // no spouse
    {{31434.05, 3600}, {23718.79, 2400}},   // spouse
};

// Others: [jurisdiction group][family][disabled]; groups: 0 any other, 1 AB, 2 NU.
const CwbTestLimits kCwbOther[3][2][2] = {
    {{{24111, 3000}, {29944, 1150}}, {{36483, 3000}, {42316, 1150}}},
    {{{25308, 2760}, {31141, 910}}, {{36075, 2760}, {41908, 910}}},
    {{{47875, 6000}, {53708, 4800}}, {{49000, 6000}, {54833, 4800}}},
};

} // namespace

const CwbSuggestRow *cwbSuggestRow(int province)
{
    if (province < 0 || province >= CwbSuggestRows)
        return nullptr;
    return &kCwbSuggest[province];
}

CwbTestLimits cwbTestLimits(int province, bool hasSpouse, bool hasChildren, bool disabled)
{
    if (province == 11)
        return kCwbQuebec[hasSpouse ? 1 : 0][hasChildren ? 1 : 0];
    const int group = province == 1 ? 1 : province == 8 ? 2 : 0;
    const bool family = hasSpouse || hasChildren;
    return kCwbOther[group][family ? 1 : 0][disabled ? 1 : 0];
}

double estimateChildBenefit(int province, int under6, int from6to17, int disabled, double income)
{
    Q_UNUSED(province)
    const ChildBenefitFigures &f = kChildBenefit;
    const int n = under6 + from6to17;
    if (n <= 0)
        return 0.0;
    const int band = std::min(n, 4) - 1;
    double reduction = 0.0;
    if (income > f.reductionStart) {
        reduction = std::min(income - f.reductionStart, f.firstBand) * f.firstRate[band];
        if (income > f.secondStart)
            reduction += (income - f.secondStart) * f.secondRate[band];
    }
    double result = std::max(0.0, under6 * f.under6 + from6to17 * f.from6to17 - reduction);
    if (disabled > 0) {
        const double rate = f.disabilityRate[disabled > 1 ? 1 : 0];
        result += std::max(0.0, disabled * f.disabilityPerChild
                                    - std::max(0.0, income - f.secondStart) * rate);
    }
    return result;
}

double estimateGstCredit(double income, bool hasSpouse, double spouseIncome, bool singleParent,
                         int children)
{
    const GstCreditFigures &f = kGstCredit;
    double base;
    if (hasSpouse)
        base = f.coupleBase + f.perChild * children;
    else if (singleParent)
        base = f.coupleBase + f.perChild * std::max(children, 0);
    else
        base = f.singleBase;
    double supplement = 0.0;
    if (!hasSpouse) {
        // A single parent receives the whole supplement, as a single person with children does.
        if (children > 0 || singleParent)
            supplement = f.singleSupplement;
        else
            supplement = std::min(f.singleSupplement,
                                  std::max(0.0, (income - f.supplementStart) * f.supplementRate));
    }
    const double reduction = f.reductionRate * std::max(0.0, income + spouseIncome - f.reductionStart);
    return std::max(0.0, base + supplement - reduction);
}

int cppContributionMonths(int age, int birthMonth, int deathMonth, int exclude)
{
    if (age < 18 || age > 70)
        return 0;
    const int d = deathMonth >= 1 && deathMonth <= 12 ? deathMonth : 12;
    int a = d;
    if (age == 18)
        a = 12 - birthMonth;
    else if (age == 70)
        a = birthMonth;
    const int months = std::min({std::min(12 - exclude, 12), d, a});
    return std::max(0, months);
}

int qppContributionMonths(int age, int birthMonth, int deathMonth, int exclude)
{
    if (age <= 17)
        return 0;
    const int d = deathMonth >= 1 && deathMonth <= 12 ? deathMonth : 12;
    int months = std::min({12 - exclude, 12, d});
    if (age == 18)
        months = std::min(months, 12 - birthMonth);
    // More months excluded than the year has leaves none, never a negative count.
    return std::max(0, months);
}

double restrictedFarmNetIncome(double farmingTotal, bool restricted, bool *applied)
{
    const double threshold = -2500.0;
    const bool limit = restricted && qvExceeds(threshold, farmingTotal);
    if (applied)
        *applied = limit;
    if (!limit)
        return farmingTotal;
    if (farmingTotal <= -32500.0)
        return -17500.0;
    return std::max(farmingTotal, -(2500.0 + (-farmingTotal - 2500.0) * 0.5));
}

} // namespace rules2020
