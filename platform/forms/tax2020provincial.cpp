#include "tax2020provincial.h"

#include "tax2020federal.h"
#include "tax2020params.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tax2020 {

namespace {

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

double lowestRate(const ProvincialParams &p)
{
    return p.brackets.count > 0 ? p.brackets.rate[0] : 0.0;
}

// Spouse or eligible-dependant amount: the maximum, less the other person's net income over the
// reduction start; Yukon follows the federal amount, with its addition for an infirm spouse or
// dependant.
double provincialSpouseAmount(const ProvincialParams &p, double claimantNetIncome, double otherNetIncome,
                              bool infirm)
{
    if (p.mirrorsFederalAmounts)
        return spouseOrDependantAmount(basicPersonalAmount(claimantNetIncome), otherNetIncome, infirm);
    return cents(std::clamp(p.spouseMax + p.spouseReductionFrom - positive(otherNetIncome), 0.0, p.spouseMax));
}

// The caregiver amount for a dependant of the net income. Where a figure of it is unknown,
// `uncertain` is set and the claim is the smallest the law allows: nothing without the amount;
// without the threshold, the amount less the whole net income.
double provincialCaregiver(const ProvincialParams &p, double dependantNetIncome, bool &uncertain)
{
    if (!known(p.caregiverAmount)) {
        uncertain = true;
        return 0.0;
    }
    double threshold = p.caregiverThreshold;
    if (!known(threshold)) {
        threshold = 0.0;
        if (positive(dependantNetIncome) > 0.0)
            uncertain = true;
    }
    return cents(phaseOut(p.caregiverAmount, dependantNetIncome, threshold, 1.0));
}

// The disability amount supplement of a person under 18 with these child care and attendant
// care expenses; `uncertain` is set (and nothing given) where the jurisdiction's figures are
// unknown.
double provincialDisabilitySupplement(const ProvincialParams &p, double careExpenses, bool &uncertain)
{
    if (!known(p.disabilitySupplement) || !known(p.disabilitySupplementCareFloor)) {
        uncertain = true;
        return 0.0;
    }
    return cents(phaseOut(p.disabilitySupplement, careExpenses, p.disabilitySupplementCareFloor, 1.0));
}

// Surtax on a tax amount (Ontario's two tiers, Prince Edward Island's one).
double surtaxOn(const ProvincialParams &p, double tax)
{
    double s = 0.0;
    if (p.surtax1Rate > 0.0)
        s += positive(tax - p.surtax1Threshold) * p.surtax1Rate;
    if (p.surtax2Rate > 0.0)
        s += positive(tax - p.surtax2Threshold) * p.surtax2Rate;
    return cents(s);
}

// Who a family measure counts, and the incomes it is phased out on.
struct Household
{
    bool spouse = false;
    bool dependentSpouse = false;      // the spouse amount is claimed
    bool eligibleDependant = false;
    int age = 0;
    int spouseAge = 0;
    bool disabled = false;
    bool spouseDisabled = false;
    int disabledDependants = 0;
    int infirmAdults = 0;
    int children = 0;
    double ownIncome = 0;
    double familyIncome = 0;
};

// A low-income reduction, family benefit or refundable credit for its claimant (nothing for the
// spouse who does not claim a measure of the couple, nor for a family whose threshold is unknown).
double familyMeasureAmount(const FamilyMeasure &m, const Household &h, bool claimant)
{
    if (!(m.basic > 0.0) || (m.onePerCouple && h.spouse && !claimant))
        return 0.0;
    const bool family = h.spouse || (h.eligibleDependant && m.eligibleDependant > 0.0);
    const double threshold = family ? m.thresholdFamily : m.thresholdSingle;
    if (!known(threshold))
        return 0.0;
    const int seniorAge = federal().seniorAge;
    double amount = m.basic;
    if (h.spouse) {
        if (h.dependentSpouse || !m.spouseOnlyIfDependent)
            amount += m.spouse;
        if (h.spouseAge >= seniorAge)
            amount += m.spouseAge;
        if (h.spouseDisabled)
            amount += m.disability;
    } else if (h.eligibleDependant) {
        amount += m.eligibleDependant;
    }
    if (h.age >= seniorAge)
        amount += m.age;
    if (h.disabled)
        amount += m.disability;
    amount += m.perDisabledDependant * h.disabledDependants + m.perInfirmAdult * h.infirmAdults
              + m.perChild * h.children;
    return cents(phaseOut(amount, m.familyIncome ? h.familyIncome : h.ownIncome, threshold, m.rate));
}

// The floor of the lesser-of rule for a net income: the jurisdiction's own. Where no 2020 floor
// is known, 3% of the income itself: the highest threshold the rule can give, so the smallest
// credit the law allows. Under the limit income that is the law's own figure; from it on,
// `uncertain` is set, as the unknown floor may be lower and the credit more.
double medicalFloorFor(const ProvincialParams &p, double netIncome, bool &uncertain)
{
    if (known(p.medicalFloor))
        return p.medicalFloor;
    if (!(netIncome < p.medicalUnknownFloorIncomeLimit))
        uncertain = true;
    return federal().medicalIncomeRate * positive(netIncome);
}

// Manitoba's family tax benefit (Schedule MB428-A), worked by each spouse on their own return
// and net income: the basic amount; the amount for a dependent spouse or an eligible dependant
// claimed on the 428; the age amount and the disability amount for self; the spouse's age and
// disability amounts when this person claims the spouse's unused amounts (provincial
// Schedule 2); and, by the spouse with the higher net income only (or a person without a
// spouse), each disabled dependant and each dependent child not claimed as the eligible
// dependant; less 9% of the net income.
double manitobaFamilyTaxBenefit(const FamilyMeasure &m, const Household &h, bool claimsDependants,
                                bool spouseAmountsTransferred, int childrenClaimedElsewhere)
{
    if (!(m.basic > 0.0))
        return 0.0;
    const int seniorAge = federal().seniorAge;
    double amount = m.basic;
    if (h.spouse && h.dependentSpouse)
        amount += m.spouse;
    else if (!h.spouse && h.eligibleDependant)
        amount += m.eligibleDependant;
    if (h.age >= seniorAge)
        amount += m.age;
    if (h.disabled)
        amount += m.disability;
    if (h.spouse && spouseAmountsTransferred) {
        if (h.spouseAge >= seniorAge)
            amount += m.spouseAge;
        if (h.spouseDisabled)
            amount += m.disability;
    }
    if (claimsDependants)
        amount += m.perDisabledDependant * h.disabledDependants
                  + m.perChild * std::max(0, h.children - childrenClaimedElsewhere);
    return cents(phaseOut(amount, h.ownIncome, m.thresholdSingle, m.rate));
}

// Manitoba's school tax credits on the net school taxes of the principal residence, each on what
// the credits before it left of those taxes; and the seniors economic recovery credit.
void manitobaSchoolCredits(const ManitobaSchoolCredits &c, const PersonTaxInput &in, const Household &h,
                           ProvincialTax &o)
{
    const int seniorAge = federal().seniorAge;
    const bool senior = h.age >= seniorAge || (h.spouse && h.spouseAge >= seniorAge);
    const double taxes = positive(in.schoolTaxes);
    // A renter's occupancy cost is a share of the rent; only school taxes themselves are left
    // for the homeowners' rebates after the credit.
    const double occupancy = taxes + c.rentShare * positive(in.rentPaid);
    double cap = c.educationPropertyMax;
    if (senior)
        cap = std::max(cap, c.educationPropertySeniorMax - c.educationPropertySeniorRate * positive(h.familyIncome));
    const double entitlement = std::min(occupancy, cap);
    o.educationPropertyCredit = cents(positive(entitlement - positive(in.educationPropertyAdvance)));
    double left = positive(taxes - entitlement);
    if (senior)
        o.seniorsSchoolRebate = cents(std::min(left, phaseOut(c.seniorsRebateMax, h.familyIncome, c.seniorsRebateFrom,
                                                              c.seniorsRebateRate)));
    left -= o.seniorsSchoolRebate;
    if (h.age >= c.homeownersMinAge || (h.spouse && h.spouseAge >= c.homeownersMinAge))
        o.homeownersSchoolCredit = cents(std::min(positive(left), phaseOut(c.homeownersMax, h.familyIncome,
                                                                         c.homeownersFrom, c.homeownersRate)));
    // Most seniors received the recovery payment in 2020: the credit is claimed only for a person
    // the preparer marks as not having received it.
    double recovery = 0.0;
    if (h.age >= seniorAge && in.seniorsRecoveryNotReceived && !in.seniorsRecoveryAdvance)
        recovery += c.seniorsRecovery;
    if (h.spouse && h.spouseAge >= seniorAge && in.spouseSeniorsRecoveryNotReceived && !in.spouseSeniorsRecoveryAdvance)
        recovery += c.seniorsRecovery;
    o.seniorsRecoveryCredit = cents(recovery);
}

// The line of the 428 that holds the caregiver amounts.
int caregiverLine(int jurisdiction)
{
    switch (jurisdiction) {
    case BC: return 58175;
    case ON: return 58185;
    default: return 58400;
    }
}

double costOfLivingBasic(const CostOfLivingCredit &c, double adjustedNetIncome)
{
    if (!(c.basicMax > 0.0))
        return 0.0;
    return cents(std::min(c.basicMax, bracketTax(c.rates, adjustedNetIncome)));
}

} // namespace

double provincialTaxOnIncome(int jurisdiction, double taxableIncome)
{
    const ProvincialParams *p = provincial(jurisdiction);
    if (!p || !p->taxOnT1)
        return 0.0;
    return cents(bracketTax(p->brackets, taxableIncome));
}

double ontarioHealthPremium(double taxableIncome)
{
    const ProvincialParams *p = provincial(ON);
    double premium = 0.0;
    for (int i = 0; i < p->premiumStepCount; ++i) {
        const PremiumStep &s = p->premium[i];
        if (taxableIncome > s.from)
            premium = std::min(s.cap, s.base + (taxableIncome - s.from) * s.rate);
    }
    return cents(premium);
}

double provincialDonationCredit(int jurisdiction, double claimed, double taxableIncome)
{
    const ProvincialParams *p = provincial(jurisdiction);
    if (!p || !p->taxOnT1 || !(claimed > 0.0))
        return 0.0;
    const double low = std::min(claimed, p->donationLowTier);
    double credit = low * lowestRate(*p);
    if (known(p->donationHighRate)) {
        const double over = claimed - low;
        const double top = p->donationTopRate > 0.0 ? std::min(over, positive(taxableIncome - p->donationTopFrom)) : 0.0;
        credit += top * p->donationTopRate + (over - top) * p->donationHighRate;
    }
    return cents(credit);
}

double provincialForeignTaxCredit(double taxNotClaimed, double foreignIncome, double netIncome,
                                  double provincialTax)
{
    if (!(taxNotClaimed > 0.0) || !(foreignIncome > 0.0) || !(netIncome > 0.0) || !(provincialTax > 0.0))
        return 0.0;
    const double share = std::min(1.0, foreignIncome / netIncome);
    return cents(std::min(taxNotClaimed, provincialTax * share));
}

void computeProvincialTax(const PersonTaxInput &in, const IncomeLines &income, const FederalCredits &fc,
                          const FederalTax &ft, const SpouseFigures &spouse, ProvincialTax &o)
{
    o = ProvincialTax();
    o.jurisdiction = in.jurisdiction;
    const ProvincialParams *pp = provincial(in.jurisdiction);
    if (!pp)
        return;
    const ProvincialParams &p = *pp;
    // A non-resident's provincial tax is the sum of the shares of the provinces where income was
    // earned (nonResidentProvincialTax); the rest bears the federal surtax.
    if (in.jurisdiction == NonResident || in.jurisdiction == NonResidentScheduleC)
        return;
    if (!p.taxOnT1)
        return;

    const double ni = income.line23600NetIncome;
    const double ti = income.line26000TaxableIncome;
    const double rate = lowestRate(p);

    o.taxOnTaxableIncome = cents(bracketTax(p.brackets, ti));
    FormLines &lines = o.lines;
    lines.part("Part A \u2013 %1 tax on taxable income");
    lines.start(0, "Taxable income from line 26000 of the return", ti);
    lines.start(0, "%1 tax on taxable income", o.taxOnTaxableIncome);

    // Basic personal amount (Yukon: the federal one; Nova Scotia: plus the supplement).
    if (p.mirrorsFederalAmounts)
        o.basicAmount = basicPersonalAmount(ni);
    else
        o.basicAmount = p.bpa;
    if (p.bpaSupplement > 0.0)
        o.basicAmount = cents(o.basicAmount + phaseOut(p.bpaSupplement, ti, p.supplementFrom,
                                                      p.bpaSupplement / (p.supplementTo - p.supplementFrom)));
    const FederalParams &f = federal();
    if (in.age >= f.seniorAge) {
        o.ageAmount = cents(phaseOut(p.ageAmount, ni, p.ageThreshold, p.ageReductionRate));
        if (p.ageSupplement > 0.0)
            o.ageAmount = cents(o.ageAmount + phaseOut(p.ageSupplement, ti, p.supplementFrom,
                                                      p.ageSupplement / (p.supplementTo - p.supplementFrom)));
    }

    // Spouse or eligible dependant, as claimed federally, and the caregiver amounts.
    bool caregiverUncertain = false;
    if (in.hasSpouse && in.claimSpouseAmount) {
        const double spouseNi = spouse.present ? spouse.netIncome : in.spouseNetIncome;
        o.spouseAmount = provincialSpouseAmount(p, ni, spouseNi, in.spouseInfirm);
        if (in.spouseInfirm)
            o.caregiverAmount += positive(provincialCaregiver(p, spouseNi, caregiverUncertain) - o.spouseAmount);
    }
    int eligibleIndex = -1;
    if (!in.hasSpouse && in.claimEligibleDependant && in.eligibleDependantIndex >= 0
        && in.eligibleDependantIndex < kMaxDependants && in.dependants[in.eligibleDependantIndex].present) {
        eligibleIndex = in.eligibleDependantIndex;
        const DependantInput &d = in.dependants[eligibleIndex];
        o.eligibleDependantAmount = provincialSpouseAmount(p, ni, d.netIncome, d.infirm);
        if (d.infirm && d.age >= f.adultAge)
            o.caregiverAmount += positive(provincialCaregiver(p, d.netIncome, caregiverUncertain)
                                          - o.eligibleDependantAmount);
    }
    double otherMedical = 0.0;
    bool otherMedicalItemized = false;
    for (int i = 0; i < kMaxDependants; ++i) {
        const DependantInput &d = in.dependants[i];
        if (!d.present)
            continue;
        if (d.age >= f.adultAge && d.medicalExpenses > 0.0) {
            otherMedicalItemized = true;
            bool uncertain = false;
            const double floor = medicalFloorFor(p, d.netIncome, uncertain);
            const double allowable = allowableMedical(d.medicalExpenses, d.netIncome, floor);
            otherMedical += p.medicalOtherDependantCap > 0.0 ? std::min(allowable, p.medicalOtherDependantCap)
                                                             : allowable;
            if (uncertain)
                o.unknownMeasures |= UnknownMedicalFloor;
        }
        if (i != eligibleIndex && d.infirm && d.age >= f.adultAge)
            o.caregiverAmount += provincialCaregiver(p, d.netIncome, caregiverUncertain);
    }
    o.caregiverAmount = cents(o.caregiverAmount);
    if (caregiverUncertain)
        o.unknownMeasures |= UnknownCaregiver;

    // Saskatchewan's amount for each dependent child under 18 living with the person, other than
    // the one claimed as the eligible dependant (line 58210): of a couple, the spouse with the lower
    // taxable income claims it (on equal incomes the one who does not claim the family measures),
    // and what that spouse's tax leaves passes to the other on the provincial Schedule 2. A
    // spouse whose return is not worked with this one cannot pass the rest: the amount is claimed
    // here, less what a spouse with a lower net income (so a lower taxable income) uses first,
    // at most the amounts that bring the tax on that net income to nil after the basic personal
    // amount. The senior supplementary amount at 65 or older (line 58220) passes the same way.
    if (p.childAmount > 0.0) {
        const int eligibleChild = (eligibleIndex >= 0 && in.dependants[eligibleIndex].age < f.adultAge) ? 1 : 0;
        bool claimsChildren = true;
        double spouseClaims = 0.0;
        if (in.hasSpouse && spouse.present) {
            const double spouseTi = spouse.taxableIncome;
            claimsChildren = ti < spouseTi - 0.005 || (std::abs(ti - spouseTi) < 0.005 && !in.familyCreditClaimant);
        } else if (in.hasSpouse && positive(in.spouseNetIncome) < ti - 0.005) {
            spouseClaims = positive(bracketTax(p.brackets, positive(in.spouseNetIncome)) / rate - p.bpa);
        }
        if (claimsChildren) {
            o.childAmountChildren = std::max(0, in.childrenUnder18 - eligibleChild);
            const double amount = o.childAmountChildren * p.childAmount;
            o.childAmount = cents(positive(amount - spouseClaims));
            if (o.childAmountChildren > 0 && spouseClaims >= 0.005)
                o.unknownMeasures |= SpouseClaimsChildrenFirst;
        }
    }
    if (p.seniorSupplement > 0.0 && in.age >= f.seniorAge)
        o.seniorSupplement = p.seniorSupplement;

    o.cppQpp = cents(fc.line30800CppQpp + fc.line31000CppQppSelfEmployed);
    o.ei = cents(fc.line31200Ei + fc.line31217EiSelfEmployed);
    if (p.canadaEmploymentAmount > 0.0)
        o.canadaEmployment = cents(std::min(p.canadaEmploymentAmount,
                                            positive(income.line10100Employment + income.line10400OtherEmployment)));
    o.pensionAmount = cents(std::min(p.pensionMax, positive(in.eligiblePensionIncome) + positive(in.splitPensionEligibleForCredit)));
    // The disability amount; under 18 with its supplement, as federally.
    bool supplementUncertain = false;
    if (in.disabled) {
        o.disabilityAmount = p.disabilityAmount;
        if (in.age < f.adultAge)
            o.disabilityAmount = cents(o.disabilityAmount
                                       + provincialDisabilitySupplement(p, positive(in.disabilityCareExpenses),
                                                                        supplementUncertain));
    }
    // A newcomer or an emigrant: the personal amounts for the days resident, as federally.
    const double share = residenceShare(in);
    if (share < 1.0) {
        for (double *amount : {&o.basicAmount, &o.ageAmount, &o.spouseAmount, &o.eligibleDependantAmount,
                               &o.caregiverAmount, &o.childAmount, &o.seniorSupplement, &o.disabilityAmount})
            *amount = cents(*amount * share);
    }
    // The disability amount transferred from a dependant, as claimed federally (line 31800): the
    // jurisdiction's disability amount in the share the federal claim has of the federal amount.
    // Of a family with a child under 18, a federal claim over the federal amount holds the
    // child's supplement: the care expenses it was reduced by are what the jurisdiction's
    // supplement is reduced by too.
    const double transfer = positive(fc.line31800DisabilityTransfer);
    if (transfer > 0.0 && f.disabilityAmount > 0.0 && known(p.disabilityAmount)) {
        o.disabilityTransfer = cents(std::min(1.0, transfer / f.disabilityAmount) * p.disabilityAmount);
        const double federalSupplement = std::min(transfer - f.disabilityAmount, f.disabilitySupplement);
        if (federalSupplement >= 0.005 && in.childrenUnder18 > 0) {
            const double care = federalSupplement > f.disabilitySupplement - 0.005
                                    ? 0.0
                                    : f.disabilitySupplementCareFloor + f.disabilitySupplement - federalSupplement;
            o.disabilityTransfer = cents(o.disabilityTransfer
                                         + provincialDisabilitySupplement(p, care, supplementUncertain));
        }
    }
    if (supplementUncertain)
        o.unknownMeasures |= UnknownDisabilitySupplement;
    o.studentLoanInterest = fc.line31900StudentLoanInterest;
    // Adoption expenses, as claimed federally, at most the jurisdiction's amount for one child
    // (the return does not tell the expenses of each child apart). Where that amount is only a
    // floor, or the expenses are for more than one child, a claim over it is noted.
    const double adoptionExpenses = positive(in.adoptionExpenses);
    if (p.adoptionMax > 0.0 && adoptionExpenses > 0.0) {
        o.adoption = cents(std::min(adoptionExpenses, p.adoptionMax));
        if (adoptionExpenses > p.adoptionMax + 0.005
            && (p.adoptionMaxIsFloor || adoptionExpenses > f.adoptionMaxPerChild + 0.005))
            o.unknownMeasures |= UnknownAdoption;
    }
    o.fromSpouse = (in.hasSpouse && spouse.present) ? cents(positive(spouse.provincialTransferable)) : 0.0;
    // Other dependants' expenses each have their own threshold. A return that does not itemize
    // them holds only their allowable amount (line 33199), worked out at the federal floor: the
    // same threshold unless 3% of a dependant's net income passes that floor.
    if (!otherMedicalItemized)
        otherMedical = positive(fc.line33199MedicalOtherDependants);
    bool floorUncertain = false;
    const double floor = medicalFloorFor(p, ni, floorUncertain);
    o.medical = cents(allowableMedical(fc.line33099Medical, ni, floor) + otherMedical);
    if (floorUncertain && fc.line33099Medical > 0.0)
        o.unknownMeasures |= UnknownMedicalFloor;

    // The household the family measures count.
    Household h;
    h.spouse = in.hasSpouse;
    h.dependentSpouse = o.spouseAmount > 0.0;
    h.eligibleDependant = eligibleIndex >= 0;
    h.age = in.age;
    h.spouseAge = spouse.present ? spouse.age : in.spouseAge;
    h.disabled = in.disabled;
    h.spouseDisabled = in.hasSpouse && (spouse.present ? spouse.disabled : in.spouseDisabled);
    for (const DependantInput &d : in.dependants) {
        if (!d.present)
            continue;
        h.disabledDependants += d.disabled ? 1 : 0;
        h.infirmAdults += (d.infirm && d.age >= f.adultAge) ? 1 : 0;
    }
    // A child under 18 is also under 19.
    h.children = std::max({0, in.childrenUnder19, in.childrenUnder18});
    h.ownIncome = ni;
    const double spouseNi = in.hasSpouse ? positive(spouse.present ? spouse.netIncome : in.spouseNetIncome) : 0.0;
    h.familyIncome = ni + spouseNi;
    const bool claimant = in.familyCreditClaimant;
    const bool resident = in.residentOfJurisdiction;

    // Manitoba's family tax benefit joins the credit amounts (line 61470). The child claimed as
    // the eligible dependant is not counted again as a dependent child.
    const int eligibleChild = (eligibleIndex >= 0 && in.dependants[eligibleIndex].age <= f.adultAge) ? 1 : 0;
    o.familyTaxBenefit = resident ? manitobaFamilyTaxBenefit(p.creditAmountBenefit, h, claimant, o.fromSpouse > 0.0,
                                                             eligibleChild)
                                  : 0.0;
    // Schedule B of a non-resident whose Canadian income is under 90% of the world income: only
    // the amounts that do not depend on residence.
    if (in.scheduleBLimited) {
        o.basicAmount = o.ageAmount = o.spouseAmount = o.eligibleDependantAmount = o.caregiverAmount = 0.0;
        o.childAmount = o.seniorSupplement = 0.0;
        o.adoption = o.pensionAmount = o.fromSpouse = o.medical = o.familyTaxBenefit = 0.0;
    }

    // The credit amounts, each on its line of the 428; their total is the sum of the lines.
    lines.part("Part B \u2013 %1 non-refundable tax credits");
    lines.add(58040, "Basic personal amount", o.basicAmount);
    lines.add(58080, "Age amount", o.ageAmount);
    lines.add(58120, "Spouse or common-law partner amount", o.spouseAmount);
    lines.add(58160, "Amount for an eligible dependant", o.eligibleDependantAmount);
    lines.add(caregiverLine(in.jurisdiction), "Caregiver amount", o.caregiverAmount);
    lines.add(58210, "Amount for dependent children under 18", o.childAmount);
    lines.add(58220, "Senior supplementary amount", o.seniorSupplement);
    lines.add(58240, "CPP or QPP contributions through employment", fc.line30800CppQpp);
    lines.add(58280, "CPP or QPP contributions on self-employment income",
              fc.line31000CppQppSelfEmployed);
    lines.add(58300, "Employment insurance premiums through employment", fc.line31200Ei);
    lines.add(58305, "Employment insurance premiums on self-employment and other eligible earnings",
              fc.line31217EiSelfEmployed);
    lines.add(58310, "Canada employment amount", o.canadaEmployment);
    lines.add(58330, "Adoption expenses", o.adoption);
    lines.add(58360, "Pension income amount", o.pensionAmount);
    lines.add(58440, "Disability amount for self", o.disabilityAmount);
    lines.add(58480, "Disability amount transferred from a dependant", o.disabilityTransfer);
    lines.add(58520, "Interest paid on your student loans", o.studentLoanInterest);
    lines.add(61470, "Family tax benefit", o.familyTaxBenefit);

    // The jurisdiction's Schedule 11, where tuition amounts remain: what brings the tax to nil
    // after the amounts before it, the unused amount of earlier years first; what the person
    // designates for the spouse or a parent comes out of this year's unused fees.
    double fees = p.tuitionCurrentYear
                      ? positive(positive(in.tuitionFees)
                                 - (p.tuitionLessTrainingCredit ? positive(in.canadaTrainingCredit) : 0.0))
                      : 0.0;
    const double carried = p.tuitionCarryForward ? positive(in.provincialTuitionCarryForward) : 0.0;
    if (p.tuitionUnknown && (positive(in.tuitionFees) > 0.0 || positive(in.provincialTuitionCarryForward) > 0.0))
        o.unknownMeasures |= UnknownTuition;
    // The education (and textbook) amounts for the months of study, where their 2020 figures
    // are known; otherwise the months give nothing and the return says so.
    const int months = std::clamp(in.studyMonths, 0, 12);
    if (p.educationAmounts && !p.tuitionUnknown && months > 0 && known(p.educationFullTimeMonthly)
        && known(p.educationPartTimeMonthly)) {
        const int fullTime = std::clamp(in.fullTimeStudyMonths, 0, months);
        fees += fullTime * p.educationFullTimeMonthly + (months - fullTime) * p.educationPartTimeMonthly;
    } else if ((p.educationAmounts || p.tuitionUnknown) && months > 0) {
        o.unknownMeasures |= UnknownEducationAmounts;
    }
    o.tuitionAvailable = cents(fees + carried);
    if (o.tuitionAvailable > 0.0 && rate > 0.0) {
        const double before = lines.running();
        const double needed = positive(o.taxOnTaxableIncome / rate - before);
        o.tuition = cents(std::min(o.tuitionAvailable, needed));
        const double currentUsed = positive(o.tuition - carried);
        o.tuitionTransferred = cents(std::min(positive(in.tuitionTransferToPartner), positive(fees - currentUsed)));
        o.tuitionCarryForward = cents(o.tuitionAvailable - o.tuition - o.tuitionTransferred);
    }

    lines.add(58560, "Your tuition and education amounts", o.tuition);
    // A child's unused tuition amount transferred to the parent or grandparent (federal line
    // 32400) has its twin where the year's tuition gives a provincial amount, at most the
    // transfer limit; where the 2020 rules are not known the return says so.
    if (p.tuitionCurrentYear && !p.tuitionUnknown)
        o.tuitionFromChild = cents(std::min(positive(in.tuitionFromChild), f.tuitionTransferMax));
    else if (p.tuitionUnknown && positive(in.tuitionFromChild) > 0.0)
        o.unknownMeasures |= UnknownTuition;
    lines.add(58600, "Tuition amount transferred from a child", o.tuitionFromChild);
    lines.add(58640, "Amounts transferred from your spouse or common-law partner", o.fromSpouse);
    lines.add(58769, "Allowable amount of medical expenses", o.medical);
    o.totalAmounts = lines.total(58800, "Total amount");
    o.donationCredit = provincialDonationCredit(in.jurisdiction, fc.donationsClaimed, ti);
    lines.multiply(58840, "Line 58800 multiplied by %2", rate);
    lines.add(58969, "Donations and gifts", o.donationCredit);
    o.nonRefundableCredits = lines.total(61500, "%1 non-refundable tax credits");
    o.dividendCredit = cents(income.eligibleTaxableDividends * p.eligibleDtcRate
                             + income.line12010OtherTaxableDividends * p.otherDtcRate);

    // Ontario takes its surtax on the tax after the credits and the minimum tax carryover but
    // before the dividend credit; elsewhere the surtax is on the tax after the dividend credit.
    lines.part("Part C \u2013 %1 tax");
    lines.start(0, "%1 tax on taxable income", o.taxOnTaxableIncome);
    lines.subtract(61500, "%1 non-refundable tax credits", o.nonRefundableCredits);
    const double afterCredits = lines.totalAtLeastZero(0, "Tax after the non-refundable tax credits (if negative, enter 0)");
    const bool carryoverApplies = !ft.minimumTaxApplies && ft.line40427MinimumTaxCarryover > 0.0 && known(p.amtRate);
    double tax = 0.0;
    if (in.jurisdiction == ON) {
        double surtaxBase = afterCredits;
        if (carryoverApplies) {
            o.minimumTaxCarryover = cents(std::min(afterCredits, ft.line40427MinimumTaxCarryover * p.amtRate));
            lines.subtract(61540, "%1 minimum tax carryover", o.minimumTaxCarryover);
            surtaxBase = lines.total(0, "Tax after the minimum tax carryover");
        }
        o.surtax = surtaxOn(p, surtaxBase);
        o.basicTax = cents(positive(surtaxBase - o.dividendCredit));
        lines.add(0, "%1 surtax", o.surtax);
        lines.subtract(61520, "%1 dividend tax credit", o.dividendCredit);
        tax = lines.totalAtLeastZero(0, "Tax after the surtax and the dividend tax credit (if negative, enter 0)");
    } else {
        lines.subtract(61520, "%1 dividend tax credit", o.dividendCredit);
        o.basicTax = lines.totalAtLeastZero(0, "Tax after the dividend tax credit (if negative, enter 0)");
        o.surtax = surtaxOn(p, o.basicTax);
        lines.add(0, "%1 surtax", o.surtax);
        tax = lines.total(0, "Tax after the surtax");
    }

    // Minimum tax: the province's share of the federal additional tax, with its surtax.
    if (ft.minimumTaxApplies && known(p.amtRate)) {
        const double basicAdditional = cents(ft.minimumTaxCarryForward * p.amtRate);
        const double base = in.jurisdiction == ON ? afterCredits : o.basicTax;
        o.minimumTaxAdditional = cents(basicAdditional + surtaxOn(p, base + basicAdditional) - o.surtax);
        lines.add(0, "%1 additional tax for minimum tax purposes", o.minimumTaxAdditional);
        tax = lines.total(0, "Tax with the additional tax for minimum tax purposes");
    } else if (carryoverApplies && in.jurisdiction != ON) {
        // Earlier years' additional tax carried over, in the province's share of the federal.
        o.minimumTaxCarryover = cents(std::min(positive(tax), ft.line40427MinimumTaxCarryover * p.amtRate));
        lines.subtract(61540, "%1 minimum tax carryover", o.minimumTaxCarryover);
        tax = lines.total(0, "Tax after the minimum tax carryover");
    } else if ((ft.minimumTaxApplies || ft.line40427MinimumTaxCarryover > 0.0) && !known(p.amtRate)) {
        o.unknownMeasures |= UnknownMinimumTax;
    }

    // Ontario tax reduction, not with additional tax for minimum tax purposes: twice the sum of
    // the basic amount and the dependants' amounts, less the tax, and at most the tax. Each
    // person claims the basic amount; only the spouse with the higher net income claims the
    // dependants.
    if (resident && known(p.taxReductionBasic) && known(p.taxReductionPerDependant) && p.taxReductionBasic > 0.0
        && tax > 0.0 && !(o.minimumTaxAdditional > 0.0)) {
        const bool claimsDependants = in.claimOntarioTaxReduction && (!in.hasSpouse || ni >= spouseNi);
        const int dependants = claimsDependants ? std::max(0, in.onTaxReductionDependants) : 0;
        const double room = 2.0 * (p.taxReductionBasic + p.taxReductionPerDependant * dependants);
        o.taxReduction = cents(std::min(tax, positive(room - tax)));
    }
    // The low-income reductions (BC on the person's own income; NB, NL, NS and PE one per couple
    // on the family's), never below nil. New Brunswick's unused part goes to the spouse.
    const double lowIncome = resident ? familyMeasureAmount(p.lowIncomeReduction, h, claimant) : 0.0;
    // A family whose threshold is unknown: noted while its income is under the point where the
    // reduction would end at the highest threshold it can have.
    const FamilyMeasure &lir = p.lowIncomeReduction;
    if (resident && lir.basic > 0.0 && !known(lir.thresholdFamily) && claimant && (h.spouse || h.eligibleDependant)
        && positive(tax - o.taxReduction) > 0.0 && lir.rate > 0.0
        && h.familyIncome < lir.thresholdFamilyAtMost + (lir.basic + lir.spouse) / lir.rate)
        o.unknownMeasures |= UnknownFamilyReduction;
    const double lowIncomeUsed = std::min(positive(tax - o.taxReduction), lowIncome);
    lines.subtract(0, "%1 tax reduction", o.taxReduction);
    lines.subtract(0, in.jurisdiction == BC ? "%1 tax reduction" : "%1 low-income tax reduction", lowIncomeUsed);
    o.taxReduction = cents(o.taxReduction + lowIncomeUsed);
    if (p.lowIncomeReduction.transferToSpouse && in.hasSpouse) {
        o.unusedReduction = cents(lowIncome - lowIncomeUsed);
        if (!claimant && spouse.present)
            o.reductionFromSpouse = cents(std::min(positive(tax - o.taxReduction), positive(spouse.provincialReduction)));
    }
    lines.subtract(0, "Low-income tax reduction transferred from your spouse or common-law partner", o.reductionFromSpouse);
    tax = lines.settle();

    // T2036, country by country, on the tax after the reductions.
    double foreign = 0.0;
    for (const ForeignCountryInput &c : in.foreignCountries)
        foreign += provincialForeignTaxCredit(c.taxNotClaimedFederally, c.nonBusinessIncome,
                                              c.netIncome > 0.0 ? c.netIncome : ni, tax);
    o.foreignTaxCredit = cents(std::min(tax, foreign));
    lines.subtract(0, "Provincial or territorial foreign tax credit (Form T2036)", o.foreignTaxCredit);
    tax = lines.settle();
    // The labour-sponsored funds credit of the slips, within the jurisdiction's limit and, where
    // the shares' net cost is known, its share of that cost.
    double slipsCredit = positive(in.provincialLabourSponsoredCredit);
    if (p.labourSponsoredRate > 0.0 && positive(in.provincialLabourSponsoredCost) > 0.0)
        slipsCredit = std::min(slipsCredit, p.labourSponsoredRate * positive(in.provincialLabourSponsoredCost));
    if (known(p.labourSponsoredMax)) {
        o.labourSponsoredCredit = cents(std::min({tax, slipsCredit, p.labourSponsoredMax}));
        if (p.labourSponsoredCarries && std::min(slipsCredit, p.labourSponsoredMax) > o.labourSponsoredCredit + 0.005)
            o.unknownMeasures |= UnusedLabourSponsoredCarried;
    } else if (slipsCredit > 0.0) {
        o.unknownMeasures |= UnknownLabourSponsored;
    }
    lines.subtract(0, "Labour-sponsored funds tax credit", o.labourSponsoredCredit);
    tax = lines.settle();

    // The political contribution credit: against the tax, or refunded on the 479 (ON, NU).
    const double political = politicalContributionCredit(p.political, in.provincialPoliticalContributions);
    if (p.political.refundable) {
        o.politicalRefund = political;
    } else {
        o.politicalCredit = cents(std::min(tax, political));
        lines.subtract(0, "%1 political contribution tax credit", o.politicalCredit);
        tax = lines.settle();
    }

    if (resident && p.liftMax > 0.0) {
        const double employment = positive(income.line10100Employment + income.line10400OtherEmployment);
        double over = positive(ni - p.liftIndividualFrom);
        if (in.hasSpouse)
            over = std::max(over, positive(ni + spouseNi - p.liftFamilyFrom));
        const double lift = positive(std::min(p.liftMax, employment * p.liftRate) - over * p.liftPhaseOut);
        o.liftCredit = cents(std::min(tax, lift));
        lines.subtract(62140, "Low-income individuals and families tax (LIFT) credit", o.liftCredit);
        tax = lines.settle();
    }

    if (resident && p.premiumStepCount > 0)
        o.healthPremium = ontarioHealthPremium(ti);
    lines.add(0, "Ontario health premium", o.healthPremium);
    o.line42800 = lines.total(0, "%1 tax (line 42800 of the return)");
    if (!resident)
        return;

    // The refundable credits of the 479 form: a couple's sales tax or personal tax credit once,
    // on the claimant's return.
    o.refundableCredit = familyMeasureAmount(p.refundableCredit, h, claimant);
    const CostOfLivingCredit &col = p.costOfLiving;
    if (col.basicMax > 0.0) {
        const double adjusted = positive(ni - positive(income.line24400CanadianForces)
                                         - positive(income.line25000OtherPayments));
        o.costOfLivingCredit = costOfLivingBasic(col, adjusted);
        if (col.supplementPerAdult > 0.0 && claimant && in.age >= f.adultAge) {
            // Northwest Territories: the couple's supplement, less both basic credits.
            const double adults = in.hasSpouse ? 2.0 : 1.0;
            const double spouseBasic = in.hasSpouse ? costOfLivingBasic(col, spouseNi) : 0.0;
            const double supplement = positive(col.supplementPerAdult * adults - o.costOfLivingCredit - spouseBasic);
            o.costOfLivingSupplement = cents(std::min(supplement, positive(col.totalMax - o.costOfLivingCredit)));
        }
        const bool singleParent = !in.hasSpouse && (h.children > 0 || h.eligibleDependant);
        if (col.singleParentMax > 0.0 && singleParent)
            o.costOfLivingSupplement = cents(std::min(col.singleParentMax,
                                                      positive(adjusted - col.singleParentFrom) * col.singleParentRate));
    }
    if (p.schoolCredits.educationPropertyMax > 0.0 && claimant)
        manitobaSchoolCredits(p.schoolCredits, in, h, o);
    // Ontario's CARE credit: each spouse on the child care expenses deducted on his or her own
    // return, at the rate of the family's income; the seniors' public transit credit on the
    // costs a person 65 or older paid.
    o.childCareCredit = cents(positive(income.line21400ChildCare) * childCareCreditRate(p.childCareCredit, h.familyIncome));
    if (in.age >= f.seniorAge)
        o.seniorsTransitCredit = cents(std::min(positive(in.seniorsTransitCosts), p.seniorsTransitMaxCosts)
                                       * p.seniorsTransitRate);
    // The 479 names each credit; line 47900 is their total.
    FormLines &credits = o.refundableLines;
    credits.part("%1 refundable tax credits");
    credits.add(0, in.jurisdiction == BC ? "Sales tax credit" : "Personal tax credit", o.refundableCredit);
    credits.add(0, "Cost of living tax credit", o.costOfLivingCredit);
    credits.add(0, in.jurisdiction == NU ? "Cost of living tax credit supplement for single parents"
                                         : "Cost of living supplement",
                o.costOfLivingSupplement);
    credits.add(0, "%1 political contribution tax credit", o.politicalRefund);
    credits.add(0, "Education property tax credit", o.educationPropertyCredit);
    credits.add(0, "Seniors' school tax rebate", o.seniorsSchoolRebate);
    credits.add(0, "School tax credit for homeowners", o.homeownersSchoolCredit);
    credits.add(0, "Seniors economic recovery credit", o.seniorsRecoveryCredit);
    credits.add(0, "Ontario child care access and relief from expenses (CARE) tax credit", o.childCareCredit);
    credits.add(0, "Ontario seniors' public transit tax credit", o.seniorsTransitCredit);
    o.line47900 = credits.total(47900, "Total refundable credits (line 47900 of the return)");
}

double multipleJurisdictionsTax(const PersonTaxInput &in, const IncomeLines &income, const FederalCredits &fc,
                                const FederalTax &ft, const SpouseFigures &spouse,
                                const double (&businessShare)[kJurisdictionCount], ProvincialTax &residence)
{
    computeProvincialTax(in, income, fc, ft, spouse, residence);
    if (!isResidentProvince(in.jurisdiction))
        return residence.line42800;
    // The shares elsewhere are at most the whole income (business income over the net income
    // is spread over them in proportion).
    double elsewhere = 0.0;
    for (int code = AB; code <= YT; ++code)
        if (code != in.jurisdiction)
            elsewhere += positive(businessShare[code]);
    const double scale = elsewhere > 1.0 ? 1.0 / elsewhere : 1.0;
    double total = 0.0;
    for (int code = AB; code <= YT; ++code) {
        if (code == in.jurisdiction)
            continue;
        const double share = positive(businessShare[code]) * scale;
        if (!(share > 0.0))
            continue;
        PersonTaxInput there = in;
        there.jurisdiction = code;
        // Contributions go to the parties of the jurisdiction of residence only, and the slips'
        // labour-sponsored funds amount is its credit.
        there.provincialPoliticalContributions = 0;
        there.provincialLabourSponsoredCredit = 0;
        ProvincialTax tax;
        computeProvincialTax(there, income, fc, ft, spouse, tax);
        total += cents(tax.line42800 * share);
    }
    if (!(elsewhere > 0.0))
        return residence.line42800;
    const double own = std::clamp(1.0 - elsewhere * scale, 0.0, 1.0);
    return cents(total + cents(residence.line42800 * own));
}

double nonResidentShares(const double (&earned)[kJurisdictionCount], double income, double (&share)[kJurisdictionCount])
{
    double total = 0.0;
    for (int code = 0; code < kJurisdictionCount; ++code) {
        share[code] = 0.0;
        if (isResidentProvince(code))
            total += positive(earned[code]);
    }
    if (!(total > 0.0) || !(income > 0.0))
        return 1.0;
    const double scale = total > income ? 1.0 / total : 1.0 / income;
    double inProvinces = 0.0;
    for (int code = AB; code <= YT; ++code) {
        share[code] = positive(earned[code]) * scale;
        inProvinces += share[code];
    }
    return std::clamp(1.0 - inProvinces, 0.0, 1.0);
}

double nonResidentProvincialTax(const PersonTaxInput &in, const IncomeLines &income, const FederalCredits &fc,
                                const FederalTax &ft, const SpouseFigures &spouse,
                                const double (&share)[kJurisdictionCount], double (&taxByJurisdiction)[kJurisdictionCount],
                                ProvincialTax *first)
{
    double total = 0.0;
    bool filled = false;
    for (int code = 0; code < kJurisdictionCount; ++code) {
        taxByJurisdiction[code] = 0.0;
        if (!isResidentProvince(code) || !(share[code] > 0.0))
            continue;
        PersonTaxInput there = in;
        there.jurisdiction = code;
        there.residentOfJurisdiction = false;
        there.provincialPoliticalContributions = 0;
        there.provincialLabourSponsoredCredit = 0;
        ProvincialTax tax;
        computeProvincialTax(there, income, fc, ft, spouse, tax);
        taxByJurisdiction[code] = cents(tax.line42800 * share[code]);
        total += taxByJurisdiction[code];
        if (first && !filled) {
            *first = tax;
            filled = true;
        }
    }
    return cents(total);
}

double provincialTransferableToSpouse(const PersonTaxInput &in, const IncomeLines &income, const ProvincialTax &t)
{
    const ProvincialParams *p = provincial(in.jurisdiction);
    if (!p || !p->taxOnT1)
        return 0.0;
    const double transferable = t.ageAmount + t.childAmount + t.seniorSupplement + t.pensionAmount
                                + t.disabilityAmount + t.tuitionTransferred;
    if (!(transferable > 0.0))
        return 0.0;
    const double rate = lowestRate(*p);
    // Manitoba's family tax benefit is not among the amounts Schedule MB(S2) takes from the
    // spouse's tax: it does not use up what the spouse can transfer.
    const double own = t.basicAmount + t.spouseAmount + t.eligibleDependantAmount + t.caregiverAmount + t.cppQpp + t.ei
                       + t.canadaEmployment + t.studentLoanInterest + t.adoption + t.tuition
                       + t.tuitionFromChild + t.disabilityTransfer;
    // The spouse's taxable income as the schedule takes it: as it is within the first bracket,
    // otherwise the tax on it over the lowest rate.
    const double ti = positive(income.line26000TaxableIncome);
    const bool firstBracket = p->brackets.count < 2 || ti <= p->brackets.lower[1];
    const double taxBase = firstBracket ? ti : rate > 0.0 ? cents(bracketTax(p->brackets, ti)) / rate : 0.0;
    return cents(positive(transferable - positive(taxBase - own)));
}

} // namespace tax2020
