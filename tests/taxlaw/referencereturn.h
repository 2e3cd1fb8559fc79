/*
 * Builds small one- or two-person tax cases for a jurisdiction number and works each into net
 * income, taxes, workers benefit and balance. A case comes from makeCase, which uses worker for
 * employees, and is handed to compute with an array of two outcomes. There, successive passes
 * share one Work record per person: net incomes first, then the credit amounts that depend on the
 * other spouse's income, then the taxes that depend on the other's unused amounts. A last step
 * moves a leftover reduction between spouses, so the passes cannot be merged or reordered. Amounts
 * stay unrounded throughout.
 */
#pragma once
// An independent, straight-line computation of simple 2020 returns (employment, pensions, OAS,
// CPP benefits, eligible dividends; single or coupled) for every province and territory, with the
// low-income reductions, Manitoba's family tax benefit and the refundable 479 credits, written
// directly from the published 2020 figures without the program's parameter table or functions.
// The engine must agree with it within a dollar; a mistyped figure or a misplaced step in either
// shows up as a difference.

#include <algorithm>
#include <initializer_list>

namespace ref {

// makeCase takes kinds 0 to 6; the last one is its default branch, so a new kind needs its own
// case there as well as a higher count here.
constexpr int kCaseKinds = 7;

struct Person
{
    int age = 40;
    double employment = 0, cppDeducted = 0, eiDeducted = 0;
    // Eligible dividends are the actual amount received; compute applies the 1.38 gross-up itself.
    double pension = 0, oas = 0, cppBenefits = 0, eligibleDividends = 0, taxDeducted = 0;
};

struct Case
{
    // Numbered 1 to 13 in the order of the two-letter codes (1 AB, 9 ON, 11 QC, 13 YT).
    int jurisdiction = 0;
    bool couple = false;
    // The second person is read only when couple is true.
    Person person[2];
};

struct Outcome
{
    // federalTax is before the Quebec abatement, which lowers the balance alone. A positive
    // balance is owed and a negative one is a refund.
    double netIncome = 0, federalTax = 0, provincialTax = 0, cwb = 0, balance = 0;
};

inline double pos(double v) { return v > 0 ? v : 0; }

// Tax under brackets given as {limit, rate} pairs, the last limit 0 meaning "no end".
inline double stairs(std::initializer_list<double> pairs, double income)
{
    // Limits must ascend and the list must hold whole pairs, since the pointer moves two values at
    // a time. With the federal brackets an income of 60,000 gives 48,535 x .15 + 11,465 x .205 =
    // 9,630.58.
    double tax = 0, from = 0;
    const double *p = pairs.begin();
    for (; p != pairs.end(); p += 2) {
        const double to = p[0] > 0 ? p[0] : 1e18;
        // Without this test a bracket above the income would add a negative slice.
        if (income > from)
            tax += (std::min(income, to) - from) * p[1];
        from = to;
    }
    return tax;
}

inline double federalStairs(double ti)
{
    // Callers pass net income, as these cases have no deductions between net and taxable income.
    return stairs({48535, .15, 97069, .205, 150473, .26, 214368, .29, 0, .33}, ti);
}

inline double provincialStairs(int j, double ti)
{
    // Quebec (11) has no row and falls to 0; compute skips the whole provincial part for it.
    switch (j) {
    case 1: return stairs({131220, .10, 157464, .12, 209952, .13, 314928, .14, 0, .15}, ti);
    case 2: return stairs({41725, .0506, 83451, .077, 95812, .105, 116344, .1229, 157748, .147, 220000, .168, 0, .205}, ti);
    case 3: return stairs({33389, .108, 72164, .1275, 0, .174}, ti);
    case 4: return stairs({43401, .0968, 86803, .1482, 141122, .1652, 160776, .1784, 0, .203}, ti);
    case 5: return stairs({37929, .087, 75858, .145, 135432, .158, 189604, .173, 0, .183}, ti);
    case 6: return stairs({29590, .0879, 59180, .1495, 93000, .1667, 150000, .175, 0, .21}, ti);
    case 7: return stairs({43957, .059, 87916, .086, 142932, .122, 0, .1405}, ti);
    case 8: return stairs({46277, .04, 92555, .07, 150473, .09, 0, .115}, ti);
    case 9: return stairs({44740, .0505, 89482, .0915, 150000, .1116, 220000, .1216, 0, .1316}, ti);
    case 10: return stairs({31984, .098, 63969, .138, 0, .167}, ti);
    case 12: return stairs({45225, .105, 129214, .125, 0, .145}, ti);
    case 13: return stairs({48535, .064, 97069, .09, 150473, .109, 500000, .128, 0, .15}, ti);
    default: return 0;
    }
}

// Basic, age, age threshold, spouse maximum, spouse reduction start, pension maximum, eligible
// dividend credit rate, lowest rate.
struct Prov { double bpa, age, ageThr, spouseMax, spouseFrom, pension, edtc, low; };

inline Prov prov(int j)
{
    // An unlisted jurisdiction gets zeros, and its lowest rate of 0 is what tells compute to leave
    // out provincial tax.
    switch (j) {
    case 1: return {19369, 5397, 40179, 19369, 0, 1491, .10, .10};
    case 2: return {10949, 4910, 36552, 9376, 938, 1000, .12, .0506};
    case 3: return {9838, 3728, 27749, 9134, 0, 1000, .08, .108};
    case 4: return {10459, 5107, 38019, 8882, 889, 1000, .14, .0968};
    case 5: return {9498, 6063, 33226, 7761, 777, 1000, .054, .087};
    case 6: return {8481, 4141, 30828, 8481, 848, 1173, .0885, .0879};
    case 7: return {15093, 7382, 38508, 15093, 0, 1000, .115, .059};
    case 8: return {16304, 10408, 38508, 16304, 0, 2000, .0551, .04};
    case 9: return {10783, 5265, 39193, 9156, 915, 1491, .10, .0505};
    case 10: return {10000, 3764, 28019, 8493, 849, 1000, .105, .098};
    case 12: return {16065, 4894, 36430, 16065, 1607, 1000, .11, .105};
    case 13: return {13229, 7637, 38508, 13229, 0, 2000, .1202, .064};
    default: return {0, 0, 0, 0, 0, 0, 0, 0};
    }
}

inline double federalBpa(double ni)
{
    if (ni <= 150473) return 13229;
    if (ni >= 214368) return 12298;
    // 931 is 13,229 - 12,298 and 63,895 is the width of the range, so the line meets both ends:
    // halfway, at 182,420.50, the amount is 12,763.50.
    return 13229 - 931 * (ni - 150473) / 63895;
}

inline Person worker(int j, int age, double employment)
{
    Person p;
    p.age = age;
    p.employment = employment;
    const bool qc = j == 11;
    // The same formula as compute's required contribution, so a generated worker has no
    // overpayment. At 35,000 outside Quebec: 31,500 x .0525 = 1,653.75, and EI is 553.00.
    p.cppDeducted = std::min(qc ? 3146.40 : 2898.0, pos(std::min(employment, 58700.0) - 3500) * (qc ? .057 : .0525));
    p.eiDeducted = std::min(employment, 54200.0) * (qc ? .012 : .0158);
    return p;
}

inline Case makeCase(int j, int kind)
{
    Case c;
    c.jurisdiction = j;
    switch (kind) {
    case 0: c.person[0] = worker(j, 40, 35000); break;
    case 1: c.person[0] = worker(j, 30, 14000); break;
    case 2: c.person[0] = worker(j, 50, 250000); c.person[0].taxDeducted = 60000; break;
    case 3:
        c.person[0].age = 72;
        c.person[0].pension = 25000;
        c.person[0].oas = 7500;
        c.person[0].cppBenefits = 9000;
        c.person[0].eligibleDividends = 2000;
        c.person[0].taxDeducted = 3000;
        break;
    case 4:
        // The second income stays under the basic amount, so a spouse amount is left to claim: net
        // income 12,000 - 25.50 = 11,974.50, and federally 13,229 - 11,974.50 = 1,254.50.
        c.couple = true;
        c.person[0] = worker(j, 45, 90000);
        c.person[1] = worker(j, 43, 12000);
        break;
    case 5:
        c.couple = true;
        c.person[0].age = 70;
        c.person[0].pension = 45000;
        c.person[0].oas = 7500;
        c.person[0].cppBenefits = 11000;
        // With 9,500 of income, all under the basic amount, this spouse's whole federal age amount
        // of 7,637 goes to the other.
        c.person[1].age = 68;
        c.person[1].oas = 7500;
        c.person[1].cppBenefits = 2000;
        break;
    default:
        c.couple = true;
        c.person[0] = worker(j, 55, 60000);
        c.person[0].eligibleDividends = 20000;
        c.person[1] = worker(j, 50, 30000);
        break;
    }
    return c;
}

// One person's intermediate figures, kept for both spouses because each one's credits and tax read
// the other's.
struct Work
{
    double enh = 0, base = 0, ei = 0, ni = 0, cppOver = 0, eiOver = 0;
    // The own amounts are used up first; age and pension are the part that can pass to a spouse,
    // and the amounts field holds both together.
    double fedAmounts = 0, fedTransferable = 0, fedOwn = 0;
    double provAmounts = 0, provTransferable = 0, provOwn = 0;
};

// Fills one outcome for a single person and two for a couple; out[1] is left as it was when there
// is no spouse.
inline void compute(const Case &c, Outcome out[2])
{
    const int j = c.jurisdiction;
    const bool qc = j == 11;
    const int n = c.couple ? 2 : 1;
    Work w[2];
    double benefitBase[2] = {0, 0}; // Manitoba's family tax benefit before the 9% of net income
    for (int i = 0; i < n; ++i) {
        const Person &p = c.person[i];
        const double rate = qc ? .057 : .0525;
        const double required = std::min(qc ? 3146.40 : 2898.0, pos(std::min(p.employment, 58700.0) - 3500) * rate);
        const double credited = std::min(p.cppDeducted, required);
        // The .003 share of the rate is deducted from income and the rest is credited. On 1,653.75
        // at .0525 that is 94.50 deducted and 1,559.25 credited.
        w[i].enh = credited * .003 / rate;
        w[i].base = credited - w[i].enh;
        w[i].cppOver = qc ? 0 : pos(p.cppDeducted - required);
        const double eiRequired = std::min(p.employment, 54200.0) * (qc ? .012 : .0158);
        w[i].ei = std::min(p.eiDeducted, eiRequired);
        w[i].eiOver = pos(p.eiDeducted - eiRequired);
        const double before = p.employment + p.pension + p.oas + p.cppBenefits + 1.38 * p.eligibleDividends - w[i].enh;
        // The recovery is measured on income before itself and cannot exceed the OAS received:
        // 89,054 of income gives .15 x 10,000 = 1,500.
        const double recovery = std::min(p.oas, .15 * pos(before - 79054));
        w[i].ni = before - recovery;
    }
    // The higher-income spouse claims the spouse amount.
    const int claimant = (c.couple && w[0].ni >= w[1].ni) ? 0 : 1;
    const Prov pr = prov(j);
    for (int i = 0; i < n; ++i) {
        const Person &p = c.person[i];
        const double ni = w[i].ni;
        const double other = c.couple ? w[1 - i].ni : 0;
        // A single person leaves claimant at 1, an index the loop does not reach, so no spouse
        // amount is claimed. Equal incomes give the claim to the first spouse.
        const bool claims = c.couple && i == claimant;
        const double bpa = federalBpa(ni);
        const double age = p.age >= 65 ? pos(7637 - .15 * pos(ni - 38508)) : 0;
        const double spouse = claims ? pos(bpa - other) : 0;
        const double cea = std::min(1245.0, p.employment);
        const double pension = std::min(2000.0, p.pension);
        w[i].fedOwn = bpa + spouse + w[i].base + w[i].ei + cea;
        w[i].fedAmounts = w[i].fedOwn + age + pension;
        // Dividing the tax by the lowest rate turns it into the amounts needed to cancel it. What
        // the own amounts do not cover is taken from age and pension, and the rest is
        // transferable.
        w[i].fedTransferable = pos(age + pension - pos(federalStairs(ni) / .15 - w[i].fedOwn));

        // Also keeps the division by the lowest rate below from dividing by zero.
        if (pr.low > 0) {
            double pbpa = j == 13 ? bpa : pr.bpa;
            double page = p.age >= 65 ? pos(pr.age - .15 * pos(ni - pr.ageThr)) : 0;
            // Both supplements run out at 75,000. At 35,000 the basic amount gains 3,000 - 600 =
            // 2,400, and the age amount of a senior gains 1,465 - 293 = 1,172.
            if (j == 6) {
                pbpa += pos(3000 - .06 * pos(ni - 25000));
                if (p.age >= 65)
                    page += pos(1465 - 1465.0 / 50000 * pos(ni - 25000));
            }
            // Saskatchewan's senior supplementary amount (B14 (d)), transferable as the age amount.
            if (j == 12 && p.age >= 65)
                page += 1292;
            double pspouse = 0;
            // Yukon follows the federal amount. Elsewhere the other's income is free up to the
            // start figure: in Ontario 3,000 gives 9,156 + 915 - 3,000 = 7,071, and the clamp
            // stops smaller incomes from exceeding 9,156.
            if (claims)
                pspouse = j == 13 ? pos(bpa - other) : std::clamp(pr.spouseMax + pr.spouseFrom - other, 0.0, pr.spouseMax);
            const double pcea = j == 13 ? cea : 0;
            const double ppension = std::min(pr.pension, p.pension);
            // Manitoba's family tax benefit (MB428-A), each spouse on their own net income, joins
            // the amounts; the spouse's age amount is added below, once the spouse's unused
            // amounts are known.
            double benefit = 0;
            if (j == 3) {
                benefitBase[i] = 2065 + (pspouse > 0 ? 2065 : 0) + (p.age >= 65 ? 2065 : 0);
                benefit = pos(benefitBase[i] - .09 * ni);
            }
            // The benefit counts among the own amounts, so it shelters tax before age and pension
            // do and leaves more to transfer.
            w[i].provOwn = pbpa + pspouse + w[i].base + w[i].ei + pcea + benefit;
            w[i].provAmounts = w[i].provOwn + page + ppension;
            w[i].provTransferable = pos(page + ppension - pos(provincialStairs(j, ni) / pr.low - w[i].provOwn));
        }
    }
    // MB428-A line 5: the spouse's age amount, for a spouse of 65 or older whose unused amounts
    // come over on the provincial Schedule 2.
    if (j == 3 && c.couple) {
        // Runs after both spouses' transferable amounts are settled. Adding the difference of two
        // floored benefits counts only the real increase: with a base of 4,130 and net income of
        // 50,000 the benefit goes from 0 to 6,195 - 4,500 = 1,695, not up by 2,065.
        for (int i = 0; i < n; ++i) {
            if (c.person[1 - i].age >= 65 && w[1 - i].provTransferable > 0.005)
                w[i].provAmounts += pos(benefitBase[i] + 2065 - .09 * w[i].ni) - pos(benefitBase[i] - .09 * w[i].ni);
        }
    }
    double unusedReduction[2] = {0, 0};
    for (int i = 0; i < n; ++i) {
        const Person &p = c.person[i];
        const double ni = w[i].ni;
        const double other = c.couple ? w[1 - i].ni : 0;
        const double fromSpouse = c.couple ? w[1 - i].fedTransferable : 0;
        const double grossed = 1.38 * p.eligibleDividends;
        // Floored at 0, so credits beyond the tax are lost, not refunded.
        const double basic = pos(federalStairs(ni) - .15 * (w[i].fedAmounts + fromSpouse) - .150198 * grossed);
        const double abatement = qc ? .165 * basic : 0;

        double ptax = 0;
        if (pr.low > 0) {
            const double amounts = w[i].provAmounts + (c.couple ? w[1 - i].provTransferable : 0);
            const double after = pos(provincialStairs(j, ni) - pr.low * amounts);
            const double dtc = pr.edtc * grossed;
            if (j == 9) {
                // Worked on the tax before the dividend credit. At 7,000: .20 x 2,170 + .36 x 818
                // = 728.48.
                const double surtax = .20 * pos(after - 4830) + .36 * pos(after - 6182);
                ptax = pos(after + surtax - dtc);
                // The tax reduction: twice 249 (no dependants here) less the tax, each spouse.
                ptax -= std::min(ptax, pos(2 * 249 - ptax));
                // The low-income credit shrinks by the larger excess, own income over 30,000 or
                // family income over 60,000. A single employee of 35,000 has 4,905.50 over, so 850
                // - 490.55 = 359.45.
                double over = pos(ni - 30000);
                if (c.couple)
                    over = std::max(over, pos(ni + other - 60000));
                ptax -= std::min(ptax, pos(std::min(850.0, .0505 * p.employment) - .10 * over));
                double premium = 0;
                // Each step is start, premium at the start, rate and cap. The last step reached
                // overwrites the earlier ones: 37,000 gives 300 + 1,000 x .25 capped by that row's
                // own rate of .06, so 360.
                const double steps[5][4] = {{20000, 0, .06, 300}, {36000, 300, .06, 450}, {48000, 450, .25, 600},
                                            {72000, 600, .25, 750}, {200000, 750, .25, 900}};
                for (const auto &s : steps)
                    if (ni > s[0])
                        premium = std::min(s[3], s[1] + (ni - s[0]) * s[2]);
                // Added after the reductions, which therefore cannot cancel it.
                ptax += premium;
            } else {
                ptax = pos(after - dtc);
                // Unlike Ontario's, this surtax is on the tax after the dividend credit.
                if (j == 10)
                    ptax += .10 * pos(ptax - 12500);
                if (j == 2)
                    ptax -= std::min(ptax, pos(476 - .0356 * pos(ni - 21185)));
            }
        }

        double cwb = 0;
        // A couple's benefit is worked once, on both incomes, and goes to the first person
        // whichever spouse has the higher income.
        if (i == 0 && (p.age >= 19 || c.couple)) {
            const double wi = p.employment + (c.couple ? c.person[1].employment : 0);
            const double ani = ni + (c.couple ? other : 0);
            if (qc) {
                const double rateIn = .274;
                const double base = c.couple ? 3600 : 2400, max = c.couple ? 3620.09 : 2319.14;
                const double thr = c.couple ? 18897.50 : 12308.41;
                cwb = pos(std::min(max, pos(wi - base) * rateIn) - .20 * pos(ani - thr));
            } else {
                double base = 3000, in = .26, max = c.couple ? 2379 : 1381, thr = c.couple ? 17348 : 13064, outRate = .12;
                if (j == 1) {
                    base = 2760; in = .21; max = c.couple ? 2216 : 1481; thr = c.couple ? 18291 : 13451;
                } else if (j == 8) {
                    base = 6000; in = c.couple ? .14 : .10; max = c.couple ? 1630 : 1085;
                    thr = c.couple ? 29551 : 21654; outRate = c.couple ? .08 : .04;
                }
                // The cap applies before the reduction. A single Ontario worker of 14,000: 11,000
                // x .26 is held to 1,381, less .12 x 904.50, leaving 1,272.46.
                cwb = pos(std::min(max, pos(wi - base) * in) - outRate * pos(ani - thr));
            }
        }

        // The refundable credits of the 479 forms (a couple's once) and the low-income reductions
        // of NB, NL, NS and PE, claimed once by a couple on the family's income.
        const bool familyClaimant = !c.couple || i == claimant;
        const int otherAge = c.couple ? c.person[1 - i].age : 0;
        const double family = ni + other;
        double refundable = 0;
        if (j == 2 && familyClaimant)
            refundable = pos((c.couple ? 150 : 75) - .02 * pos(family - (c.couple ? 18000 : 15000)));
        if (j == 3 && familyClaimant)
            // (The seniors economic recovery credit is claimed only for a person marked as not
            // having received the 2020 payment: none here.)
            refundable = pos(195 + (c.couple ? 195 : 0) + (p.age >= 65 ? 113 : 0) + (otherAge >= 65 ? 113 : 0) - .01 * family);
        if (j == 7) {
            // The brackets reach exactly 942 at 66,000 (312 + 450 + 180), and the last rate of 0
            // holds it there.
            auto living = [](double income) {
                return std::min(942.0, stairs({12000, .026, 48000, .0125, 66000, .01, 0, 0}, income));
            };
            // Each spouse has the credit on their own income; the claimant then tops the family up
            // to 350 per person, without passing 942 personally. A single person at 10,000 has 260
            // and gains 90.
            refundable = living(ni);
            if (familyClaimant && p.age >= 18)
                refundable += std::min(942 - living(ni),
                                       pos(350 * (c.couple ? 2 : 1) - living(ni) - (c.couple ? living(other) : 0)));
        }
        if (j == 8)
            refundable = std::min(1500.0, .02 * ni);
        double lowIncome = 0;
        if (familyClaimant) {
            if (j == 4)
                lowIncome = pos((c.couple ? 1356 : 678) - .03 * pos(family - 17455));
            if (j == 5 && !c.couple)
                lowIncome = pos(859 - .16 * pos(ni - 20537));
            if (j == 6)
                lowIncome = pos((c.couple ? 600 : 300) - .05 * pos(family - 15000));
            if (j == 10)
                lowIncome = pos(350 + (c.couple ? 350 : 0) + (p.age >= 65 ? 250 : 0) + (otherAge >= 65 ? 250 : 0)
                                - .05 * pos(family - 18000));
        }
        // The reduction stops at the tax; only New Brunswick's remainder is kept for the other
        // spouse.
        const double used = std::min(ptax, lowIncome);
        ptax -= used;
        unusedReduction[i] = j == 4 ? lowIncome - used : 0;

        out[i].netIncome = ni;
        out[i].federalTax = basic;
        out[i].provincialTax = ptax;
        out[i].cwb = cwb;
        out[i].balance = basic + ptax - p.taxDeducted - abatement - cwb - refundable - w[i].cppOver - w[i].eiOver;
    }
    // New Brunswick: what the claimant's tax left of the couple's reduction reduces the other's.
    if (c.couple)
        for (int i = 0; i < 2; ++i) {
            // Needs both final taxes, so it follows the loop. With 300 left over and 120 of tax on
            // the other side, 120 moves and the rest lapses; tax and balance fall together.
            const double moved = std::min(out[1 - i].provincialTax, unusedReduction[i]);
            out[1 - i].provincialTax -= moved;
            out[1 - i].balance -= moved;
        }
}

} // namespace ref
