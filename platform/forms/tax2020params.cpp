#include "tax2020params.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tax2020 {

double bracketTax(const Brackets &b, double amount)
{
    if (!(amount > 0.0))
        return 0.0;
    double tax = 0.0;
    for (int i = 0; i < b.count; ++i) {
        const double from = b.lower[i];
        if (amount <= from)
            break;
        const double to = (i + 1 < b.count) ? b.lower[i + 1] : amount;
        const double slice = (amount < to ? amount : to) - from;
        tax += slice * b.rate[i];
    }
    return tax;
}

double phaseOut(double full, double income, double from, double rate)
{
    const double over = income - from;
    const double v = over > 0.0 ? full - over * rate : full;
    return v > 0.0 ? v : 0.0;
}

double childCareCreditRate(const ChildCareCredit &c, double familyIncome)
{
    if (!(c.topRate > 0.0) || familyIncome > c.endsAbove)
        return 0.0;
    double rate = c.topRate;
    for (int i = 0; i < c.bandCount && i < 3; ++i) {
        const double to = i + 1 < c.bandCount ? c.bandFrom[i + 1] : c.endsAbove;
        const double over = std::min(familyIncome, to) - c.bandFrom[i];
        if (over > 0.0 && c.bandStep[i] > 0.0)
            rate -= c.cut * std::ceil(over / c.bandStep[i] - 1e-9);
    }
    return rate > 0.0 ? rate : 0.0;
}

double politicalContributionCredit(const PoliticalCredit &c, double contributions)
{
    if (!(c.max > 0.0) || !(contributions > 0.0))
        return 0.0;
    const double credit = bracketTax(c.bands, contributions);
    return cents(credit < c.max ? credit : c.max);
}

namespace {

Brackets brackets(std::initializer_list<double> upper, std::initializer_list<double> rates)
{
    Brackets b{};
    b.count = int(rates.size());
    int i = 0;
    b.lower[0] = 0.0;
    for (double u : upper)
        b.lower[++i] = u;
    i = 0;
    for (double r : rates)
        b.rate[i++] = r;
    return b;
}

FederalParams makeFederal()
{
    FederalParams f{};
    f.brackets = brackets({48535, 97069, 150473, 214368}, {0.15, 0.205, 0.26, 0.29, 0.33});
    f.creditRate = 0.15;

    f.bpaMax = 13229;
    f.bpaMin = 12298;
    f.bpaPhaseOutFrom = 150473;
    f.bpaPhaseOutTo = 214368;

    f.ageAmount = 7637;
    f.ageThreshold = 38508;
    f.ageReductionRate = 0.15;
    f.infirmAddition = 2273;
    f.caregiverAmount = 7276;
    f.caregiverThreshold = 17085;
    f.disabilityAmount = 8576;
    f.disabilitySupplement = 5003;
    f.disabilitySupplementCareFloor = 2930;
    f.canadaEmploymentAmount = 1245;
    // Income Tax Act (2020 text): s. 67.1(1) 50% of food, beverages and entertainment; s. 8(1)(s)
    // tools over the Canada employment amount, at most 500; s. 8(1)(c)(iv) the clergy residence
    // limit; s. 40(1)(a)(iii) and 40(1.1) capital gains reserves over 5 and 10 years.
    f.mealsEntertainmentShare = 0.5;
    f.tradesToolsMax = 500;
    f.clergyFlatAmount = 10000;
    f.clergyHalfShare = 0.5;
    f.clergyThirdShare = 1.0 / 3.0;
    // Form T777S (2020): 2 a day worked from home, at most 200 days (400).
    f.homeOfficeFlatRatePerDay = 2;
    f.homeOfficeFlatRateMaxDays = 200;
    // Form GST370 (2020): 5% GST; 13% HST in Ontario; 15% HST in NB, NL, NS and PE.
    f.gstRate = 0.05;
    f.hstRate13 = 0.13;
    f.hstRate15 = 0.15;
    // Income Tax Act s. 122.91: the lesser of the training amount limit and half the fees, from
    // 26 to 65 years of age at the end of the year.
    f.trainingCreditShare = 0.5;
    f.trainingCreditMinAge = 26;
    f.trainingCreditMaxAge = 65;
    // Income Tax Act s. 118.1(1) "total gifts" limit (d) and (e): 25% of the taxable capital
    // gains and of the recapture on gifts.
    f.donationGiftGainShare = 0.25;
    f.reserveYears = 5;
    f.reserveYearsFamilyFarmFishing = 10;
    f.pensionAmountMax = 2000;
    f.labourSponsoredRate = 0.15;
    f.labourSponsoredMax = 750;
    f.adoptionMaxPerChild = 16563;
    f.homeBuyersAmount = 5000;
    f.homeAccessibilityMax = 10000;
    f.volunteerFirefighterAmount = 3000;
    f.searchRescueAmount = 3000;
    f.digitalNewsMax = 500;
    f.medicalFloor = 2397;
    f.medicalIncomeRate = 0.03;
    // A14: the refundable medical expense supplement (threshold (d)).
    f.medicalSupplementMax = 1272;
    f.medicalSupplementRate = 0.25;
    f.medicalSupplementMinEarned = 3714;
    f.medicalSupplementThreshold = 28164;
    f.medicalSupplementReduction = 0.05;
    f.donationLowTier = 200;
    f.donationTopRate = 0.33;
    f.donationMidRate = 0.29;
    f.donationIncomeLimitRate = 0.75;
    // B11: 75% of the first 400, 50% of the next 350, a third of the next 525; at most 650.
    f.political = {brackets({400, 750}, {0.75, 0.50, 1.0 / 3.0}), 650, false};

    f.eligibleGrossUp = 0.38;
    f.otherGrossUp = 0.15;
    f.eligibleDtcRate = 0.150198;
    f.otherDtcRate = 0.090301;

    f.capitalGainsInclusion = 0.5;
    f.lcgeQsbcTaxable = 441692;
    f.lcgeFarmFishTaxable = 500000;

    f.rrspDollarLimit = 27230;

    f.oasRecoveryThreshold = 79054;
    f.oasRecoveryRate = 0.15;
    f.eiRepaymentThreshold = 67750;
    f.eiRepaymentRate = 0.30;
    // B13: 50 cents a dollar of net income over 38,000 (the benefit and the repayment deduction
    // left out), at most the benefit.
    f.crbRepaymentThreshold = 38000;
    f.crbRepaymentRate = 0.5;

    f.amtExemption = 40000;
    f.amtRate = 0.15;
    f.amtCapitalGainsAddBack = 0.6; // 80% of the gain instead of 50%: 3/5 of the taxable gain
    f.amtSecurityOptionsAddBack = 0.6; // 80% of the benefit instead of 50%: 3/5 of the deduction
    f.amtBusinessInvestmentLoss = 0.6; // 80% of the loss instead of 50%: a further 3/5 of 21700

    f.aipTaxRate = 0.20;
    f.aipTaxRateQuebec = 0.12;
    f.aipRrspLifetimeLimit = 50000;

    f.seniorAge = 65;
    f.adultAge = 18;
    f.cwbMinimumAge = 19;
    f.pensionSplitMaxShare = 0.5;

    // 2020 T2222, Part 1: 11.00 a day of basic and 11.00 of additional residency amount; half in
    // the intermediate zone; at most 20% of net income.
    f.northernBasicPerDay = 11.0;
    f.northernAdditionalPerDay = 11.0;
    f.intermediateZoneShare = 0.5;
    f.northernNetIncomeShare = 0.20;

    // 2020 T778: 8,000 (born 2014 or later), 5,000 (born 2004 to 2013, or older and infirm),
    // 11,000 (eligible for the disability amount); two-thirds of earned income; Part C's weekly
    // amounts are 200, 125 and 275 (the yearly limits over 40 weeks).
    f.childCareUnder7 = 8000;
    f.childCare7To16 = 5000;
    f.childCareDisabled = 11000;
    f.childCareWeeksPerYear = 40;
    f.childCareEarnedIncomeShare = 2.0 / 3.0;
    f.childCareYoungAge = 7;
    f.childCareOlderAge = 16;

    // 2020 Schedule 11: a student transfers at most 5,000 less this year's amount the student used.
    f.tuitionTransferMax = 5000;

    f.quebecAbatementRate = 0.165;
    f.nonResidentSurtaxRate = 0.48;
    f.nonResidentAllCreditsShare = 0.90;

    f.cpp = {58700, 3500, 55200, 0.0525, 0.0495, 0.0030, 0.1050, 2898.00, 5796.00};
    f.qpp = {58700, 3500, 55200, 0.0570, 0.0540, 0.0030, 0.1140, 3146.40, 6292.80};
    f.ei = {54200, 0.0158, 856.36};
    f.eiQuebec = {54200, 0.0120, 650.40};
    f.eiRefundedEarnings = 2000;
    f.qpip = {78500, 0.00494, 0.00692, 0.00878, 387.79, 689.23};

    // The supplement's phase-out start is where its published end point less the maximum over
    // the phase-out rate falls.
    auto cwb = [](double base, double inS, double inF, double maxS, double maxF, double thrS,
                  double thrF, double outS, double outF, double suppBase, double suppEndS,
                  double suppEndF) {
        CwbFactors c{};
        c.workingIncomeBase = base;
        c.phaseInSingle = inS;
        c.phaseInFamily = inF;
        c.maxSingle = maxS;
        c.maxFamily = maxF;
        c.thresholdSingle = thrS;
        c.thresholdFamily = thrF;
        c.phaseOutSingle = outS;
        c.phaseOutFamily = outF;
        c.suppWorkingIncomeBase = suppBase;
        c.suppPhaseIn = 0.26;
        c.suppMax = 713;
        c.suppPhaseOut = 0.12;
        c.suppPhaseOutBothEligible = 0.06;
        c.suppThresholdSingle = suppEndS - c.suppMax / c.suppPhaseOut;
        c.suppThresholdFamily = suppEndF - c.suppMax / c.suppPhaseOut;
        return c;
    };
    f.cwb = cwb(3000, 0.26, 0.26, 1381, 2379, 13064, 17348, 0.12, 0.12, 1150, 30511, 43118);
    f.cwbAlberta = cwb(2760, 0.21, 0.21, 1481, 2216, 13451, 18291, 0.12, 0.12, 910, 31735, 42700);
    f.cwbNunavut = cwb(6000, 0.10, 0.14, 1085, 1630, 21654, 29551, 0.04, 0.08, 4800, 54721, 55868);

    CwbQuebecFactors &q = f.cwbQuebec;
    q.workingIncomeBaseSingle = 2400;
    q.workingIncomeBaseFamily = 3600;
    q.phaseInSingle = 0.274;
    q.phaseInCoupleNoDependant = 0.274;
    q.phaseInSingleParent = 0.15;
    q.phaseInCoupleWithDependant = 0.14;
    q.maxSingle = 2319.14;
    q.maxFamily = 3620.09;
    q.thresholdSingle = 12308.41;
    q.thresholdFamily = 18897.50;
    q.phaseOut = 0.20;
    q.suppWorkingIncomeBase = 1200;
    q.suppPhaseInSingle = 0.40;
    q.suppPhaseInFamily = 0.20;
    q.suppMaxSingle = 1269.60;
    q.suppMaxFamily = 1849.68;
    q.suppThresholdSingle = 12304.80;
    q.suppThresholdFamily = 18905.35;
    q.suppPhaseOut = 0.20;
    return f;
}

// A row with the defaults every province shares: 15% age-amount reduction, no special features,
// unknown figures marked as such.
ProvincialParams row(int code)
{
    ProvincialParams p{};
    p.code = code;
    p.ageReductionRate = 0.15;
    p.caregiverAmount = kUnknown;
    p.caregiverThreshold = kUnknown;
    p.disabilitySupplement = kUnknown;
    p.disabilitySupplementCareFloor = kUnknown;
    p.medicalFloor = kUnknown;
    // 3% of 60,000 is 1,800, under any floor a province could have set for 2020.
    p.medicalUnknownFloorIncomeLimit = 60000;
    p.amtRate = kUnknown;
    p.donationLowTier = 0.0;
    p.donationHighRate = kUnknown;
    p.taxReductionBasic = kUnknown;
    p.taxReductionPerDependant = kUnknown;
    p.educationFullTimeMonthly = kUnknown;
    p.educationPartTimeMonthly = kUnknown;
    return p;
}

// A measure phased out on the claimant's own income, or on the couple's, from one threshold.
FamilyMeasure measure(double basic, double spouse, double eligibleDependant, double rate, double threshold,
                      bool familyIncome)
{
    FamilyMeasure m{};
    m.basic = basic;
    m.spouse = spouse;
    m.eligibleDependant = eligibleDependant;
    m.rate = rate;
    m.thresholdSingle = threshold;
    m.thresholdFamily = threshold;
    m.thresholdFamilyAtMost = threshold;
    m.familyIncome = familyIncome;
    m.onePerCouple = familyIncome;
    return m;
}

struct Table
{
    ProvincialParams rows[kJurisdictionCount];
};

// Each row's figures come from the fact sheet of 2020 figures: brackets B1, credit amounts B2,
// dividend credits B3 and B10, special features B4, minimum tax factors B5, low-income reductions
// and refundable credits B6, medical floors B7, donation rates B8, tuition B9, and the measures
// sourced since (B11, B12). A figure the fact sheet marks as unconfirmed is kUnknown, never
// guessed: the calculation then takes the known side of a lesser-of rule (the smallest credit
// the law allows) or leaves the measure out, and the return names it.
Table makeProvincial()
{
    Table t;
    for (int c = 0; c < kJurisdictionCount; ++c)
        t.rows[c] = row(c);

    // The first gifts at the lowest rate follow the federal tier.
    const double giftTier = makeFederal().donationLowTier;
    auto credits = [giftTier](ProvincialParams &p, double bpa, double age, double ageThr, double spouse,
                              double spouseFrom, double pension, double disability) {
        p.taxOnT1 = true;
        p.donationLowTier = giftTier;
        p.bpa = bpa;
        p.ageAmount = age;
        p.ageThreshold = ageThr;
        p.spouseMax = spouse;
        p.spouseReductionFrom = spouseFrom;
        p.pensionMax = pension;
        p.disabilityAmount = disability;
    };
    auto dtc = [](ProvincialParams &p, double eligible, double other) {
        p.eligibleDtcRate = eligible;
        p.otherDtcRate = other;
    };
    // B11: political contribution credits, 75% to the first limit, 50% to the second and a third
    // above it, at most the maximum (which the third band reaches).
    auto political = [](ProvincialParams &p, double first, double second, double max) {
        p.political = {brackets({first, second}, {0.75, 0.50, 1.0 / 3.0}), max, false};
    };

    ProvincialParams &ab = t.rows[AB];
    ab.amtRate = 0.35;   // minimum tax, share of the federal additional tax
    ab.brackets = brackets({131220, 157464, 209952, 314928}, {0.10, 0.12, 0.13, 0.14, 0.15});
    credits(ab, 19369, 5397, 40179, 19369, 0, 1491, 14940);
    dtc(ab, 0.10, 0.0218);
    ab.cai = {490, 245, 123, 0.10};
    ab.donationHighRate = 0.21;         // B8
    ab.tuitionCarryForward = true;      // B9: unused amounts only
    ab.medicalFloor = 2503;             // B11 (d)
    // B2: caregiver amount 11,212; the income where its reduction starts was not found.
    ab.caregiverAmount = 11212;
    political(ab, 200, 1100, 1000);

    ProvincialParams &bc = t.rows[BC];
    bc.brackets = brackets({41725, 83451, 95812, 116344, 157748, 220000},
                           {0.0506, 0.077, 0.105, 0.1229, 0.147, 0.168, 0.205});
    credits(bc, 10949, 4910, 36552, 9376, 938, 1000, 8212);
    dtc(bc, 0.12, 0.0196);
    bc.amtRate = 0.337;
    // B6: BC tax reduction, on the claimant's own net income.
    bc.lowIncomeReduction = measure(476, 0, 0, 0.0356, 21185, false);
    // B6: BC sales tax credit (BC479), 15,000 alone and 18,000 with a spouse.
    bc.refundableCredit = measure(75, 75, 0, 0.02, 15000, true);
    bc.refundableCredit.thresholdFamily = 18000;
    bc.donationHighRate = 0.168;        // B8, with the top rate on income over 220,000
    bc.donationTopRate = 0.205;
    bc.donationTopFrom = 220000;
    bc.tuitionCurrentYear = true;       // B9: tuition only; education amounts carried forward
    bc.tuitionCarryForward = true;
    political(bc, 100, 550, 500);
    // B12: employee venture capital credit, 15% of the certificate, at most 2,000 a year.
    bc.labourSponsoredRate = 0.15;
    bc.labourSponsoredMax = 2000;
    bc.medicalFloor = 2277;             // B12 (d)
    // B2: caregiver amount 4,792; TD1BC-WS 2020 gives it in full to a dependant's net income of
    // 21,007 less 4,792 and nil from 21,007 (the 2021 start, 16,394, is this one at BC's 1.1%).
    bc.caregiverAmount = 4792;
    bc.caregiverThreshold = 21007 - 4792;

    ProvincialParams &mb = t.rows[MB];
    mb.amtRate = 0.50;   // minimum tax, share of the federal additional tax
    mb.brackets = brackets({33389, 72164}, {0.108, 0.1275, 0.174});
    credits(mb, 9838, 3728, 27749, 9134, 0, 1000, 6180);
    dtc(mb, 0.08, 0.007835);
    mb.medicalFloor = 1728;             // B7
    mb.donationHighRate = 0.174;        // B8
    mb.tuitionCurrentYear = true;       // B9
    mb.tuitionCarryForward = true;
    mb.tuitionLessTrainingCredit = true;
    // B6: family tax benefit (MB428-A), each spouse on their own net income, added to the credit
    // amounts.
    mb.creditAmountBenefit = measure(2065, 2065, 2065, 0.09, 0, false);
    mb.creditAmountBenefit.age = 2065;
    mb.creditAmountBenefit.spouseAge = 2065;
    mb.creditAmountBenefit.disability = 2752;
    mb.creditAmountBenefit.perDisabledDependant = 2752;
    mb.creditAmountBenefit.perChild = 2752;
    // B6: personal tax credit (MB479), on the family's net income.
    mb.refundableCredit = measure(195, 195, 195, 0.01, 0, true);
    mb.refundableCredit.age = 113;
    mb.refundableCredit.spouseAge = 113;
    mb.refundableCredit.disability = 113;
    mb.refundableCredit.perDisabledDependant = 113;
    mb.refundableCredit.perInfirmAdult = 62;
    mb.refundableCredit.perChild = 26;
    mb.cai = {360, 180, 90, 0.10};
    mb.educationAmounts = true;         // B9
    political(mb, 400, 750, 1000);
    // B12: 15%, at most 1,800 a year in total (the slip holds the fund's own limit).
    mb.labourSponsoredRate = 0.15;
    mb.labourSponsoredMax = 1800;
    // B11: education property tax credit, seniors' school tax rebate, school tax credit for
    // homeowners, 2020 seniors economic recovery credit; B12: 20% of rent counts for the credit.
    mb.schoolCredits = {700, 1100, 0.01, 470, 40000, 0.02, 55, 175, 15000, 0.02, 200, 0.20};

    ProvincialParams &nb = t.rows[NB];
    nb.amtRate = 0.57;   // minimum tax, share of the federal additional tax
    nb.brackets = brackets({43401, 86803, 141122, 160776}, {0.0968, 0.1482, 0.1652, 0.1784, 0.203});
    credits(nb, 10459, 5107, 38019, 8882, 889, 1000, 8468);
    dtc(nb, 0.14, 0.0275);
    nb.medicalFloor = 2367;             // B7 (d)
    nb.disabilitySupplement = 4940;     // TT-NRC (confirmed 2020 version)
    nb.disabilitySupplementCareFloor = 2893;
    nb.donationHighRate = 0.1795;       // B8
    // B6 (d): low-income tax reduction on the family's net income; what the claimant's tax leaves
    // unused goes to the spouse.
    nb.lowIncomeReduction = measure(678, 678, 678, 0.03, 17455, true);
    nb.lowIncomeReduction.transferToSpouse = true;
    // B11: the tuition credit is back (current fees and unused amounts); no education amount.
    nb.tuitionCurrentYear = true;
    nb.tuitionCarryForward = true;
    political(nb, 200, 550, 500);
    // B12: 20% of up to 10,000 of shares: at most 2,000.
    nb.labourSponsoredRate = 0.20;
    nb.labourSponsoredMax = 2000;

    ProvincialParams &nl = t.rows[NL];
    nl.brackets = brackets({37929, 75858, 135432, 189604}, {0.087, 0.145, 0.158, 0.173, 0.183});
    credits(nl, 9498, 6063, 33226, 7761, 777, 1000, 6409);
    dtc(nl, 0.054, 0.035);
    nl.donationHighRate = 0.183;        // B8 (d)
    nl.disabilitySupplement = 3016;     // TT-NRC (confirmed 2020 version)
    nl.disabilitySupplementCareFloor = 2564;
    // B6: low-income tax reduction; the threshold of a family was not found, so a family has none.
    nl.lowIncomeReduction = measure(859, 479, 479, 0.16, 20537, true);
    nl.lowIncomeReduction.thresholdFamily = kUnknown;
    // The 2023 family threshold (37,957): indexation has only raised it since 2020.
    nl.lowIncomeReduction.thresholdFamilyAtMost = 37957;
    nl.tuitionCurrentYear = true;       // B11: tuition and education amounts kept
    nl.tuitionCarryForward = true;
    nl.educationAmounts = true;
    political(nl, 100, 550, 500);

    ProvincialParams &ns = t.rows[NS];
    ns.amtRate = 0.575;   // minimum tax, share of the federal additional tax
    ns.brackets = brackets({29590, 59180, 93000, 150000}, {0.0879, 0.1495, 0.1667, 0.175, 0.21});
    credits(ns, 8481, 4141, 30828, 8481, 848, 1173, 7341);
    dtc(ns, 0.0885, 0.0299);
    ns.bpaSupplement = 3000;
    ns.ageSupplement = 1465;
    ns.supplementFrom = 25000;
    ns.supplementTo = 75000;
    ns.medicalFloor = 1637;             // B7
    ns.disabilitySupplement = 3449;     // TT-NRC (confirmed 2020 version)
    ns.disabilitySupplementCareFloor = 2346;
    ns.donationHighRate = 0.21;         // B8
    // B6 (d): low-income tax reduction on the family's net income.
    ns.lowIncomeReduction = measure(300, 300, 300, 0.05, 15000, true);
    ns.lowIncomeReduction.perChild = 165;
    // B12: tuition and education amounts kept (not indexed); the monthly figures not found.
    ns.tuitionCurrentYear = true;
    ns.tuitionCarryForward = true;
    ns.educationAmounts = true;
    ns.labourSponsoredMax = 2000;       // B11: the slip's amount (NSLVS)
    ns.political = {brackets({1000}, {0.75, 0.0}), 750, false}; // B11: 75% to 1,000

    ProvincialParams &nt = t.rows[NT];
    nt.amtRate = 0.45;   // minimum tax, share of the federal additional tax
    nt.brackets = brackets({43957, 87916, 142932}, {0.059, 0.086, 0.122, 0.1405});
    credits(nt, 15093, 7382, 38508, 15093, 0, 1000, 12239);
    dtc(nt, 0.115, 0.06);
    nt.medicalFloor = makeFederal().medicalFloor; // B7 (d): the federal floor
    nt.donationHighRate = 0.1405;       // B8
    nt.tuitionCurrentYear = true;       // B9
    nt.tuitionCarryForward = true;
    // B6 (d): cost of living tax credit (NT479) with its supplement.
    nt.costOfLiving.rates = brackets({12000, 48000, 66000}, {0.026, 0.0125, 0.01, 0.0});
    nt.costOfLiving.basicMax = 942;
    nt.costOfLiving.supplementPerAdult = 350;
    nt.costOfLiving.totalMax = 942;
    nt.educationAmounts = true;         // B9
    // B11: all of the first 100, half of the next 800; at most 500.
    nt.political = {brackets({100, 900}, {1.0, 0.5, 0.0}), 500, false};

    ProvincialParams &nu = t.rows[NU];
    nu.amtRate = 0.45;   // minimum tax, share of the federal additional tax
    nu.brackets = brackets({46277, 92555, 150473}, {0.04, 0.07, 0.09, 0.115});
    credits(nu, 16304, 10408, 38508, 16304, 0, 2000, 13877);
    dtc(nu, 0.0551, 0.0261);
    nu.donationHighRate = 0.115;        // B8 (d)
    // B6: cost of living tax credit (NU479) with the single-parent supplement.
    nu.costOfLiving.rates = brackets({}, {0.02});
    nu.costOfLiving.basicMax = 1500;
    nu.costOfLiving.singleParentRate = 0.02;
    nu.costOfLiving.singleParentFrom = 60000;
    nu.costOfLiving.singleParentMax = 255.12;
    nu.medicalFloor = makeFederal().medicalFloor; // B12 (d): the federal floor
    // B12: tuition, education and textbook amounts kept: 400 + 65 a month of full-time study,
    // 120 + 20 a month of part-time study.
    nu.tuitionCurrentYear = true;
    nu.tuitionCarryForward = true;
    nu.educationAmounts = true;
    nu.educationFullTimeMonthly = 400 + 65;
    nu.educationPartTimeMonthly = 120 + 20;
    nu.political = {brackets({100, 900}, {1.0, 0.5, 0.0}), 500, true}; // B11: refundable in 2020

    ProvincialParams &on = t.rows[ON];
    on.brackets = brackets({44740, 89482, 150000, 220000}, {0.0505, 0.0915, 0.1116, 0.1216, 0.1316});
    credits(on, 10783, 5265, 39193, 9156, 915, 1491, 8712);
    dtc(on, 0.10, 0.029863);
    on.caregiverAmount = 5082;
    on.caregiverThreshold = 17388;
    on.disabilitySupplement = 5081;     // TT-NRC (confirmed 2020 version)
    on.disabilitySupplementCareFloor = 2976;
    on.medicalFloor = 2440;
    on.medicalOtherDependantCap = 13156; // B7 (1)
    on.amtRate = 0.3367;
    on.surtax1Threshold = 4830;
    on.surtax1Rate = 0.20;
    on.surtax2Threshold = 6182;
    on.surtax2Rate = 0.36;
    on.donationHighRate = 0.1116;       // B8
    // B11: the Ontario tax reduction, 249 for each person and 460 for each dependant; the
    // reduction is twice their sum less the Ontario tax.
    on.taxReductionBasic = 249;
    on.taxReductionPerDependant = 460;
    on.tuitionCarryForward = true;      // B11: unused amounts of earlier years only
    // B11: refundable (ON479): 75% to 423, 50% to 1,410, a third to 3,208; at most 1,410.
    on.political = {brackets({423, 1410}, {0.75, 0.50, 1.0 / 3.0}), 1410, true};
    on.liftMax = 850;
    on.liftRate = 0.0505;
    on.liftIndividualFrom = 30000;
    on.liftFamilyFrom = 60000;
    on.liftPhaseOut = 0.10;
    on.premiumStepCount = 5;
    on.premium[0] = {20000, 0, 0.06, 300};
    on.premium[1] = {36000, 300, 0.06, 450};
    on.premium[2] = {48000, 450, 0.25, 600};
    on.premium[3] = {72000, 600, 0.25, 750};
    on.premium[4] = {200000, 750, 0.25, 900};
    on.cai = {300, 150, 75, 0.10};
    // B13: the CARE credit, 75% up to a family income of 20,000; 2 points less for each 2,500 (or
    // part) over 20,000, each 5,000 over 40,000 and each 3,600 over 60,000; nil over 150,000.
    on.childCareCredit = {0.75, 0.02, 3, {20000, 40000, 60000}, {2500, 5000, 3600}, 150000};
    // B13: the seniors' public transit credit, 15% of at most 3,000 of costs.
    on.seniorsTransitRate = 0.15;
    on.seniorsTransitMaxCosts = 3000;

    ProvincialParams &pe = t.rows[PE];
    pe.amtRate = 0.575;   // minimum tax, share of the federal additional tax
    pe.brackets = brackets({31984, 63969}, {0.098, 0.138, 0.167});
    credits(pe, 10000, 3764, 28019, 8493, 849, 1000, 6890);
    dtc(pe, 0.105, 0.0274);
    pe.surtax1Threshold = 12500;
    pe.surtax1Rate = 0.10;
    pe.medicalFloor = 1678;             // B7
    pe.disabilitySupplement = 4019;     // TT-NRC (confirmed 2020 version)
    pe.disabilitySupplementCareFloor = 2354;
    pe.donationHighRate = 0.167;        // B8 (d)
    // B6: low-income tax reduction on the family's net income.
    pe.lowIncomeReduction = measure(350, 350, 350, 0.05, 18000, true);
    pe.lowIncomeReduction.age = 250;
    pe.lowIncomeReduction.spouseAge = 250;
    pe.lowIncomeReduction.perChild = 300;
    pe.tuitionUnknown = true;           // B11: not confirmed
    political(pe, 100, 550, 500);

    // Quebec's own tax is on its own return: nothing provincial on the T1.
    ProvincialParams &qc = t.rows[QC];
    qc.taxOnT1 = false;

    ProvincialParams &sk = t.rows[SK];
    sk.amtRate = 0.50;   // minimum tax, share of the federal additional tax
    sk.brackets = brackets({45225, 129214}, {0.105, 0.125, 0.145});
    credits(sk, 16065, 4894, 36430, 16065, 1607, 1000, 9464);
    dtc(sk, 0.11, 0.03362);
    sk.cai = {500, 250, 125, 0.10};
    sk.donationHighRate = 0.145;        // B8 (d)
    sk.tuitionCarryForward = true;      // B9: unused amounts only
    sk.childAmount = 6094;              // B14 (d): line 58210, each child under 18
    sk.seniorSupplement = 1292;         // B14 (d): line 58220, at 65 or older
    political(sk, 400, 750, 650);
    // B12: 17.5% of up to 5,000 of shares: at most 875.
    sk.labourSponsoredRate = 0.175;
    sk.labourSponsoredMax = 875;

    ProvincialParams &yt = t.rows[YT];
    yt.brackets = brackets({48535, 97069, 150473, 500000}, {0.064, 0.09, 0.109, 0.128, 0.15});
    credits(yt, 13229, 7637, 38508, 13229, 0, 2000, 8576);
    yt.mirrorsFederalAmounts = true;
    // B13 (d): Yukon's non-refundable amounts follow the federal ones, the disability supplement
    // under 18 and the caregiver amount for an infirm dependant of 18 or more among them.
    yt.disabilitySupplement = makeFederal().disabilitySupplement;
    yt.disabilitySupplementCareFloor = makeFederal().disabilitySupplementCareFloor;
    yt.caregiverAmount = makeFederal().caregiverAmount;
    yt.caregiverThreshold = makeFederal().caregiverThreshold;
    yt.canadaEmploymentAmount = 1245;
    dtc(yt, 0.1202, 0.0230);            // B10: non-eligible 2.30%
    yt.medicalFloor = makeFederal().medicalFloor; // B7 (d): the federal floor
    yt.donationHighRate = 0.128;        // B8
    yt.tuitionCurrentYear = true;       // B9
    yt.tuitionCarryForward = true;
    yt.educationAmounts = true;
    political(yt, 400, 750, 650);
    // B12: 25% of the investment, at most 1,250 a year (an unused part carries over).
    yt.labourSponsoredRate = 0.25;
    yt.labourSponsoredMax = 1250;
    yt.labourSponsoredCarries = true;

    // Adoption expenses amounts (line 58330), per child. The six jurisdictions that have one
    // (the agency's line 31300 page names NL, ON, MB, AB, BC and YT):
    // - AB 13,247 (d): the 2018 figure 12,936 (a 2018 table of the provincial amounts) x 1.024,
    //   Alberta's 2019 factor (its basic amount 18,915 x 1.024 = 19,369, B2); not indexed for
    //   2020 (B1), and the 2021 AB428 help page shows the same 13,247;
    // - MB 10,000, not indexed (the 2015 and 2018 tables show the same figure);
    // - YT: the federal amount, as Yukon's personal amounts mirror the federal ones (B2);
    // - BC, NL, ON: no 2020 figure found; the 2018 figures (BC 15,905, NL 12,479, ON 12,632 on the
    //   2018 ON428 help page and table) are floors, as indexing has only raised them since.
    auto adoption = [&t](int code, double max, bool floor) {
        t.rows[code].adoptionMax = max;
        t.rows[code].adoptionMaxIsFloor = floor;
    };
    adoption(AB, 13247, false);
    adoption(MB, 10000, false);
    adoption(YT, makeFederal().adoptionMaxPerChild, false);
    adoption(BC, 15905, true);
    adoption(NL, 12479, true);
    adoption(ON, 12632, true);

    return t;
}

} // namespace

const FederalParams &federal()
{
    static const FederalParams f = makeFederal();
    return f;
}

const ProvincialParams *provincial(int code)
{
    static const Table t = makeProvincial();
    if (!isValidJurisdiction(code))
        return nullptr;
    return &t.rows[code];
}

} // namespace tax2020
