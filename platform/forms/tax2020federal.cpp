#include "tax2020federal.h"

#include "tax2020benefits.h"
#include "tax2020params.h"
#include "tax2020provincial.h"

#include <algorithm>
#include <initializer_list>

namespace tax2020 {

namespace {

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

bool validDependant(const PersonTaxInput &in, int i)
{
    return i >= 0 && i < kMaxDependants && in.dependants[i].present;
}

} // namespace

double basicPersonalAmount(double netIncome)
{
    const FederalParams &f = federal();
    if (netIncome <= f.bpaPhaseOutFrom)
        return f.bpaMax;
    if (netIncome >= f.bpaPhaseOutTo)
        return f.bpaMin;
    const double extra = f.bpaMax - f.bpaMin;
    return cents(f.bpaMax - extra * (netIncome - f.bpaPhaseOutFrom) / (f.bpaPhaseOutTo - f.bpaPhaseOutFrom));
}

double residenceShare(int daysResident, int daysInYear)
{
    if (daysInYear <= 0 || daysResident >= daysInYear)
        return 1.0;
    return std::max(0, daysResident) / double(daysInYear);
}

double residenceShare(const PersonTaxInput &in)
{
    return residenceShare(in.daysResident, in.daysInYear);
}

double ageAmount(int age, double netIncome)
{
    const FederalParams &f = federal();
    if (age < f.seniorAge)
        return 0.0;
    return cents(phaseOut(f.ageAmount, netIncome, f.ageThreshold, f.ageReductionRate));
}

double spouseOrDependantAmount(double claimantBpa, double otherNetIncome, bool infirm)
{
    const double base = claimantBpa + (infirm ? federal().infirmAddition : 0.0);
    return cents(positive(base - positive(otherNetIncome)));
}

double caregiverAmount(double dependantNetIncome)
{
    const FederalParams &f = federal();
    return cents(phaseOut(f.caregiverAmount, dependantNetIncome, f.caregiverThreshold, 1.0));
}

double allowableMedical(double expenses, double netIncome, double floor)
{
    if (!(expenses > 0.0))
        return 0.0;
    const double threshold = std::min(positive(netIncome) * federal().medicalIncomeRate, floor);
    return cents(positive(expenses - threshold));
}

double medicalExpenseSupplement(double allowableMedical, double disabilitySupports, double earnedIncome,
                                double familyNetIncome, int age)
{
    const FederalParams &f = federal();
    if (age < f.adultAge || earnedIncome < f.medicalSupplementMinEarned)
        return 0.0;
    const double base = std::min(f.medicalSupplementMax,
                                 (positive(allowableMedical) + positive(disabilitySupports)) * f.medicalSupplementRate);
    return cents(phaseOut(base, familyNetIncome, f.medicalSupplementThreshold, f.medicalSupplementReduction));
}

double medicalSupplementEarnedIncome(double employment, double rpp, double unionDues, double employmentExpenses,
                                     double clergy, const double (&selfEmployment)[5])
{
    double earned = positive(employment) - positive(rpp) - positive(unionDues) - positive(employmentExpenses)
                    - positive(clergy);
    for (double profit : selfEmployment)
        earned += positive(profit);
    return cents(positive(earned));
}

double donationCredit(double claimed, double taxableIncome)
{
    const FederalParams &f = federal();
    if (!(claimed > 0.0))
        return 0.0;
    const double low = std::min(claimed, f.donationLowTier);
    const double rest = claimed - low;
    const double topIncome = positive(taxableIncome - f.brackets.lower[f.brackets.count - 1]);
    const double atTop = std::min(rest, topIncome);
    return cents(low * f.creditRate + atTop * f.donationTopRate + (rest - atTop) * f.donationMidRate);
}

double federalTaxOnIncome(double taxableIncome)
{
    return cents(bracketTax(federal().brackets, taxableIncome));
}

double creditBaseForTax(double taxableIncome, double splitIncomeTax)
{
    const FederalParams &f = federal();
    const double base = taxableIncome <= f.brackets.lower[1] ? taxableIncome
                                                             : federalTaxOnIncome(taxableIncome) / f.creditRate;
    return base + positive(splitIncomeTax) / f.creditRate;
}

void computeIncome(const PersonTaxInput &in, const PayrollResult &payroll, IncomeLines &o)
{
    o = IncomeLines();
    const FederalParams &f = federal();

    o.line10100Employment = cents(in.employmentIncome);
    o.line10400OtherEmployment = cents(in.otherEmploymentIncome);
    o.line11300Oas = cents(in.oasPension);
    o.line11400CppQpp = cents(in.cppQppBenefits);
    o.line11500OtherPensions = cents(in.otherPensions);
    o.line11600SplitPension = cents(in.splitPensionReceived);
    o.line11900EiBenefits = cents(in.eiBenefits);
    o.eligibleTaxableDividends = cents(positive(in.eligibleDividends) * (1.0 + f.eligibleGrossUp));
    o.line12010OtherTaxableDividends = cents(positive(in.otherDividends) * (1.0 + f.otherGrossUp));
    o.line12000TaxableDividends = cents(o.eligibleTaxableDividends + o.line12010OtherTaxableDividends);
    o.line12100Interest = cents(in.interest);
    o.line12600Rental = cents(in.netRentalIncome);

    // Schedule 3: the year's net gain is included at one half; a net loss is carried forward.
    const double net = in.capitalGains - in.capitalLosses;
    o.line12700TaxableCapitalGains = cents(positive(net) * f.capitalGainsInclusion);
    o.netCapitalLossOfYear = cents(positive(-net) * f.capitalGainsInclusion);

    o.line12900Rrsp = cents(in.rrspIncome);
    o.line13000Other = cents(in.otherIncome);
    o.line13500Business = cents(in.businessIncome);
    o.line13700Professional = cents(in.professionalIncome);
    o.line13900Commission = cents(in.commissionIncome);
    o.line14100Farming = cents(in.farmingIncome);
    o.line14300Fishing = cents(in.fishingIncome);
    o.line14400WorkersComp = cents(in.workersCompensation);
    o.line14500SocialAssistance = cents(in.socialAssistance);
    o.line14600NetFederalSupplements = cents(in.netFederalSupplements);
    o.selfEmploymentIncome = o.line13500Business + o.line13700Professional + o.line13900Commission
                             + o.line14100Farming + o.line14300Fishing;

    o.line15000TotalIncome = cents(o.line10100Employment + o.line10400OtherEmployment + o.line11300Oas
                                   + o.line11400CppQpp + o.line11500OtherPensions + o.line11600SplitPension
                                   + o.line11900EiBenefits + o.line12000TaxableDividends + o.line12100Interest
                                   + o.line12600Rental + o.line12700TaxableCapitalGains + o.line12900Rrsp
                                   + o.line13000Other + o.selfEmploymentIncome + o.line14400WorkersComp
                                   + o.line14500SocialAssistance + o.line14600NetFederalSupplements);

    // Schedule 7: the deduction is limited by the contributions available and the deduction limit.
    const double rrspAllowed = positive(std::min(in.rrspContributions, in.rrspDeductionLimit));
    o.line20700Rpp = cents(positive(in.rppContributions));
    o.line20800Rrsp = cents(in.rrspClaim < 0.0 ? rrspAllowed : std::min(in.rrspClaim, rrspAllowed));
    o.line21000SplitPensionDeduction = cents(positive(in.pensionSplitDeduction));
    o.line21200UnionDues = cents(positive(in.unionDues));
    o.line21400ChildCare = cents(positive(in.childCareExpenses));
    o.line21500DisabilitySupports = cents(positive(in.disabilitySupports));
    o.line21700BusinessInvestmentLoss = cents(positive(in.businessInvestmentLoss));
    o.line21900Moving = cents(positive(in.movingExpenses));
    o.line22000Support = cents(positive(in.supportPaymentsDeductible));
    o.line22100CarryingCharges = cents(positive(in.carryingCharges));
    o.line22200CppSelfEmployed = payroll.line22200SelfEmployedDeduction;
    o.line22215EnhancedCpp = payroll.line22215EnhancedDeduction;
    o.line22300PpipSelfEmployed = payroll.line22300PpipSelfEmployedDeduction;
    o.line22900EmploymentExpenses = cents(positive(in.employmentExpenses));
    o.line23100Clergy = cents(positive(in.clergyResidence));
    o.line23200Other = cents(positive(in.otherDeductions));
    o.line23300TotalDeductions = cents(o.line20700Rpp + o.line20800Rrsp + o.line21000SplitPensionDeduction
                                       + o.line21200UnionDues + o.line21400ChildCare + o.line21500DisabilitySupports
                                       + o.line21700BusinessInvestmentLoss + o.line21900Moving + o.line22000Support
                                       + o.line22100CarryingCharges + o.line22200CppSelfEmployed
                                       + o.line22215EnhancedCpp + o.line22300PpipSelfEmployed
                                       + o.line22900EmploymentExpenses + o.line23100Clergy + o.line23200Other);
    o.line23400NetBeforeAdjustments = cents(o.line15000TotalIncome - o.line23300TotalDeductions);

    RepaymentInput rin;
    rin.netIncomeBeforeAdjustments = o.line23400NetBeforeAdjustments;
    rin.oasPension = o.line11300Oas;
    rin.eiRegularBenefits = std::min(positive(in.eiRegularBenefits), o.line11900EiBenefits);
    rin.eiRepaymentExempt = in.eiRepaymentExempt;
    rin.crbReceived = std::min(positive(in.crbReceived), positive(o.line13000Other));
    RepaymentResult rep;
    computeSocialBenefitRepayment(rin, rep);
    o.eiRepayment = rep.eiRepayment;
    o.crbRepayment = rep.crbRepayment;
    o.oasRepayment = rep.oasRepayment;
    o.line23500SocialBenefitsRepayment = rep.total;
    o.line23600NetIncome = cents(positive(o.line23400NetBeforeAdjustments - o.line23500SocialBenefitsRepayment));

    o.line24400CanadianForces = cents(positive(in.canadianForcesDeduction));
    o.line24900SecurityOptions = cents(positive(in.securityOptionsDeduction));
    o.line25000OtherPayments = cents(positive(o.line14400WorkersComp + o.line14500SocialAssistance
                                              + o.line14600NetFederalSupplements));
    o.line25100LimitedPartnership = cents(positive(in.limitedPartnershipLosses));
    o.line25200NonCapitalLosses = cents(positive(in.nonCapitalLosses));
    // Losses of other years only offset this year's taxable gains; the capital gains deduction is
    // limited to the gains left and to the lifetime limit.
    o.line25300NetCapitalLosses = cents(std::min(positive(in.netCapitalLossesAvailable), o.line12700TaxableCapitalGains));
    const double lcgeLimit = in.capitalGainsDeductionFarmFish ? f.lcgeFarmFishTaxable : f.lcgeQsbcTaxable;
    o.line25400CapitalGainsDeduction = cents(std::min({positive(in.capitalGainsDeductionClaim),
                                                       o.line12700TaxableCapitalGains - o.line25300NetCapitalLosses,
                                                       lcgeLimit}));
    o.line25500Northern = cents(positive(in.northernResidentsDeduction));
    o.line25600Additional = cents(positive(in.additionalDeductions));
    o.line25700TotalDeductions = cents(o.line24400CanadianForces + o.line24900SecurityOptions + o.line25000OtherPayments
                                       + o.line25100LimitedPartnership + o.line25200NonCapitalLosses
                                       + o.line25300NetCapitalLosses + o.line25400CapitalGainsDeduction
                                       + o.line25500Northern + o.line25600Additional);
    o.line26000TaxableIncome = cents(positive(o.line23600NetIncome - o.line25700TotalDeductions));

    o.workingIncome = cents(positive(o.line10100Employment + o.line10400OtherEmployment + o.selfEmploymentIncome));
}

double disabilityAmount(int age, double careExpenses)
{
    const FederalParams &f = federal();
    double amount = f.disabilityAmount;
    if (age < f.adultAge)
        amount += phaseOut(f.disabilitySupplement, careExpenses, f.disabilitySupplementCareFloor, 1.0);
    return cents(amount);
}

void computeFederalCredits(const PersonTaxInput &in, const IncomeLines &income,
                           const PayrollResult &payroll, const SpouseFigures &spouse,
                           FederalCredits &o)
{
    o = FederalCredits();
    const FederalParams &f = federal();
    const double ni = income.line23600NetIncome;

    o.line30000Basic = basicPersonalAmount(ni);
    o.line30100Age = ageAmount(in.age, ni);

    // Schedule 5: the spouse amount, or (without a spouse) the amount for an eligible dependant,
    // and the caregiver amounts for them; the 30425 claim is what the caregiver amount exceeds
    // the 30300/30400 claim by.
    int eligibleIndex = -1;
    if (in.hasSpouse) {
        const double spouseNi = spouse.present ? spouse.netIncome : in.spouseNetIncome;
        if (in.claimSpouseAmount) {
            o.line30300Spouse = spouseOrDependantAmount(o.line30000Basic, spouseNi, in.spouseInfirm);
            if (in.spouseInfirm)
                o.line30425CaregiverSpouseOrDependant = cents(positive(caregiverAmount(spouseNi) - o.line30300Spouse));
        }
    } else if (in.claimEligibleDependant && validDependant(in, in.eligibleDependantIndex)) {
        eligibleIndex = in.eligibleDependantIndex;
        const DependantInput &d = in.dependants[eligibleIndex];
        o.line30400EligibleDependant = spouseOrDependantAmount(o.line30000Basic, d.netIncome, d.infirm);
        if (d.infirm && d.age >= f.adultAge)
            o.line30425CaregiverSpouseOrDependant = cents(positive(caregiverAmount(d.netIncome) - o.line30400EligibleDependant));
    }
    double caregiverOthers = 0.0;
    int infirmChildren = 0;
    // Children under 18 share the person's own medical claim (33099); other dependants each have
    // their own threshold (33199).
    double childMedical = 0.0;
    double otherMedical = 0.0;
    for (int i = 0; i < kMaxDependants; ++i) {
        const DependantInput &d = in.dependants[i];
        if (!d.present)
            continue;
        if (d.age < f.adultAge)
            childMedical += positive(d.medicalExpenses);
        else
            otherMedical += allowableMedical(d.medicalExpenses, d.netIncome, f.medicalFloor);
        if (i == eligibleIndex || !d.infirm)
            continue;
        if (d.age >= f.adultAge)
            caregiverOthers += caregiverAmount(d.netIncome);
        else
            ++infirmChildren;
    }
    o.line30450CaregiverOtherDependants = cents(caregiverOthers);
    o.line30500CaregiverChildren = cents(infirmChildren * f.infirmAddition);

    o.line30800CppQpp = payroll.line30800BaseContributions;
    o.line31000CppQppSelfEmployed = payroll.line31000SelfEmployedBase;
    o.line31200Ei = payroll.line31200EiPremiums;
    o.line31205Ppip = payroll.line31205PpipPremiums;
    o.line31210PpipSelfEmployed = payroll.line31210PpipSelfEmployed;
    o.line31217EiSelfEmployed = payroll.line31217EiSelfEmployed;
    // One of the two volunteer amounts, not both.
    if (in.volunteerFirefighter)
        o.line31220VolunteerFirefighter = f.volunteerFirefighterAmount;
    else if (in.searchRescueVolunteer)
        o.line31240SearchRescue = f.searchRescueAmount;
    o.line31260CanadaEmployment = cents(std::min(f.canadaEmploymentAmount,
                                                 positive(income.line10100Employment + income.line10400OtherEmployment)));
    o.line31270HomeBuyers = in.firstTimeHomeBuyer ? f.homeBuyersAmount : 0.0;
    o.line31285HomeAccessibility = cents(std::min(positive(in.homeAccessibilityExpenses), f.homeAccessibilityMax));
    o.line31300Adoption = cents(std::min(positive(in.adoptionExpenses), f.adoptionMaxPerChild * std::max(1, in.adoptedChildren)));
    o.line31350DigitalNews = cents(std::min(positive(in.digitalNewsSubscriptions), f.digitalNewsMax));
    o.line31400Pension = cents(std::min(f.pensionAmountMax,
                                        positive(in.eligiblePensionIncome) + positive(in.splitPensionEligibleForCredit)));
    if (in.disabled)
        o.line31600Disability = disabilityAmount(in.age, in.disabilityCareExpenses);
    o.line31800DisabilityTransfer = cents(positive(in.disabilityTransferFromDependant));
    o.line31900StudentLoanInterest = cents(positive(in.studentLoanInterest));

    // A newcomer or an emigrant: the personal amounts for the days resident.
    const double share = residenceShare(in);
    if (share < 1.0) {
        for (double *amount : {&o.line30000Basic, &o.line30100Age, &o.line30300Spouse, &o.line30400EligibleDependant,
                               &o.line30425CaregiverSpouseOrDependant, &o.line30450CaregiverOtherDependants,
                               &o.line30500CaregiverChildren, &o.line31600Disability, &o.line31800DisabilityTransfer})
            *amount = cents(*amount * share);
    }

    // Schedule 11: the tuition amount used is what brings the tax to nil after the amounts above;
    // the unused amount from 2019 goes first. What the person designates for the spouse or a
    // parent comes out of this year's unused fees; the rest carries forward.
    const double beforeTuition = o.line30000Basic + o.line30100Age + o.line30300Spouse + o.line30400EligibleDependant
                                 + o.line30425CaregiverSpouseOrDependant + o.line30450CaregiverOtherDependants
                                 + o.line30500CaregiverChildren + o.line30800CppQpp + o.line31000CppQppSelfEmployed
                                 + o.line31200Ei + o.line31205Ppip + o.line31210PpipSelfEmployed
                                 + o.line31217EiSelfEmployed + o.line31220VolunteerFirefighter
                                 + o.line31240SearchRescue + o.line31260CanadaEmployment + o.line31270HomeBuyers
                                 + o.line31285HomeAccessibility + o.line31300Adoption + o.line31350DigitalNews
                                 + o.line31400Pension + o.line31600Disability + o.line31800DisabilityTransfer
                                 + o.line31900StudentLoanInterest;
    const double carry = positive(in.tuitionCarryForward);
    const double fees = positive(in.tuitionFees);
    o.tuitionAvailable = cents(carry + fees);
    if (o.tuitionAvailable > 0.0) {
        const double taxBase = creditBaseForTax(income.line26000TaxableIncome, in.splitIncomeTax);
        const double needed = positive(taxBase - beforeTuition);
        o.line32300Tuition = cents(std::min(o.tuitionAvailable, needed));
        const double currentUsed = positive(o.line32300Tuition - carry);
        o.tuitionTransferred = cents(std::min(positive(in.tuitionTransferToPartner), positive(fees - currentUsed)));
        o.tuitionCarryForward = cents(o.tuitionAvailable - o.line32300Tuition - o.tuitionTransferred);
    }

    o.line32600FromSpouse = (in.hasSpouse && spouse.present) ? cents(positive(spouse.federalTransferable)) : 0.0;

    o.line33099Medical = cents(positive(in.medicalExpenses) + childMedical);
    o.line33199MedicalOtherDependants = cents(otherMedical);
    o.line33200AllowableMedical = cents(allowableMedical(o.line33099Medical, ni, f.medicalFloor)
                                        + o.line33199MedicalOtherDependants);

    o.line33500Total = cents(beforeTuition + o.line32300Tuition + o.line32600FromSpouse + o.line33200AllowableMedical);
    o.line33800Credits = cents(o.line33500Total * f.creditRate);

    // Schedule 9: gifts up to 75% of net income (all of it in the year of death).
    const double limit = in.deceased ? ni : ni * f.donationIncomeLimitRate;
    o.donationsClaimed = cents(std::min(positive(in.donations), positive(limit)));
    o.donationsCarryForward = cents(positive(in.donations) - o.donationsClaimed);
    o.line34900Donations = donationCredit(o.donationsClaimed, income.line26000TaxableIncome);

    o.line35000TotalCredits = cents(o.line33800Credits + o.line34900Donations);
}

double federalTransferableToSpouse(const PersonTaxInput &in, const FederalCredits &c, const IncomeLines &income)
{
    const double transferable = c.line30100Age + c.line30500CaregiverChildren + c.line31400Pension + c.line31600Disability
                                + c.tuitionTransferred;
    if (!(transferable > 0.0))
        return 0.0;
    const double own = c.line30000Basic + c.line30300Spouse + c.line30400EligibleDependant
                       + c.line30425CaregiverSpouseOrDependant + c.line30450CaregiverOtherDependants
                       + c.line30800CppQpp + c.line31000CppQppSelfEmployed + c.line31200Ei + c.line31205Ppip
                       + c.line31210PpipSelfEmployed + c.line31217EiSelfEmployed + c.line31220VolunteerFirefighter
                       + c.line31240SearchRescue + c.line31260CanadaEmployment + c.line31270HomeBuyers
                       + c.line31285HomeAccessibility + c.line31300Adoption + c.line31350DigitalNews
                       + c.line31800DisabilityTransfer + c.line31900StudentLoanInterest + c.line32300Tuition;
    const double needed = positive(creditBaseForTax(income.line26000TaxableIncome, in.splitIncomeTax) - own);
    return cents(positive(transferable - needed));
}

double minimumTaxAmount(double taxableIncome, double taxableCapitalGains, double dividendGrossUp,
                        double totalCredits, double pensionAmount)
{
    return workMinimumTax(taxableIncome, taxableCapitalGains, dividendGrossUp, totalCredits, pensionAmount).minimumAmount;
}

MinimumTaxWork workMinimumTax(double taxableIncome, double taxableCapitalGains, double dividendGrossUp,
                              double totalCredits, double pensionAmount)
{
    const FederalParams &f = federal();
    MinimumTaxWork w;
    w.taxableIncome = cents(taxableIncome);
    w.gainsAddedBack = cents(taxableCapitalGains * f.amtCapitalGainsAddBack);
    w.dividendGrossUp = cents(positive(dividendGrossUp));
    w.adjustedIncome = w.taxableIncome + w.gainsAddedBack - w.dividendGrossUp;
    w.exemption = f.amtExemption;
    w.overExemption = cents(positive(w.adjustedIncome - w.exemption));
    w.beforeCredit = cents(w.overExemption * f.amtRate);
    w.basicCredit = cents(positive(totalCredits - cents(pensionAmount * f.creditRate)));
    w.minimumAmount = cents(positive(w.beforeCredit - w.basicCredit));
    return w;
}

void computeFederalTax(const PersonTaxInput &in, const IncomeLines &income, const FederalCredits &c, FederalTax &o)
{
    o = FederalTax();
    const FederalParams &f = federal();

    o.taxOnTaxableIncome = federalTaxOnIncome(income.line26000TaxableIncome);
    o.line40424SplitIncomeTax = cents(positive(in.splitIncomeTax));
    o.line40400FederalTax = cents(o.taxOnTaxableIncome + o.line40424SplitIncomeTax);
    o.line40425DividendCredit = cents(income.eligibleTaxableDividends * f.eligibleDtcRate
                                      + income.line12010OtherTaxableDividends * f.otherDtcRate);

    // Schedules A and B: a non-resident whose Canadian income is under 90% of the world income
    // keeps only the credits that do not depend on residence.
    double credits = c.line35000TotalCredits;
    if (in.jurisdiction == NonResident || in.jurisdiction == NonResidentScheduleC) {
        const double world = in.worldNetIncome;
        o.scheduleAAllCredits = !(world > 0.0) || income.line23600NetIncome >= world * f.nonResidentAllCreditsShare;
        if (!o.scheduleAAllCredits) {
            const double allowed = c.line30800CppQpp + c.line31000CppQppSelfEmployed + c.line31200Ei + c.line31205Ppip
                                   + c.line31210PpipSelfEmployed + c.line31217EiSelfEmployed
                                   + c.line31260CanadaEmployment + c.line31600Disability
                                   + c.line31900StudentLoanInterest + c.line32300Tuition;
            credits = cents(allowed * f.creditRate + c.line34900Donations);
        }
        o.scheduleBAllowedCredits = credits;
    }

    o.regularBasicTax = cents(positive(o.line40400FederalTax - credits - o.line40425DividendCredit));

    // T691: adjusted taxable income adds back 3/5 of the taxable gains and takes the dividend
    // gross-up out; the basic minimum tax credit is the credits other than the pension amount.
    // No minimum tax in the year of death.
    if (!in.deceased) {
        const double grossUp = positive(income.line12000TaxableDividends - positive(in.eligibleDividends) - positive(in.otherDividends));
        o.minimumAmount = minimumTaxAmount(income.line26000TaxableIncome, income.line12700TaxableCapitalGains,
                                           grossUp, credits, c.line31400Pension);
    }
    if (o.minimumAmount > o.regularBasicTax + 0.005) {
        o.minimumTaxApplies = true;
        o.minimumTaxCarryForward = cents(o.minimumAmount - o.regularBasicTax);
        o.line42900BasicFederalTax = o.minimumAmount;
    } else {
        // A carry-over from earlier years brings the tax down to the minimum amount, no further.
        o.line40427MinimumTaxCarryover = cents(std::min(positive(in.minimumTaxCarryover),
                                                        positive(o.regularBasicTax - o.minimumAmount)));
        o.line42900BasicFederalTax = cents(o.regularBasicTax - o.line40427MinimumTaxCarryover);
    }

    o.line40500ForeignTaxCredit = cents(std::min(positive(in.foreignTaxCredit), o.line42900BasicFederalTax));
    o.line40600FederalTax = cents(o.line42900BasicFederalTax - o.line40500ForeignTaxCredit);
    o.line41000PoliticalCredit = politicalContributionCredit(f.political, in.politicalContributions);
    o.line41200InvestmentCredit = cents(positive(in.investmentTaxCredit));
    o.line41400LabourSponsored = cents(positive(in.labourSponsoredCredit));
    o.line41600 = cents(positive(o.line40600FederalTax - o.line41000PoliticalCredit - o.line41200InvestmentCredit
                                 - o.line41400LabourSponsored));
    o.line41500CwbAdvance = cents(positive(in.cwbAdvancePayments));
    o.line41800SpecialTaxes = cents(positive(in.specialTaxes));
    // A non-resident's federal surtax on income earned outside Canada (T2203): 48% of the basic
    // federal tax (the minimum amount when the minimum tax applies), in the share of the income
    // not earned in a province or territory. It is part of the net federal tax.
    if (in.jurisdiction == NonResident || in.jurisdiction == NonResidentScheduleC) {
        double shares[kJurisdictionCount];
        o.outsideProvinceShare = nonResidentShares(in.earnedInJurisdiction, income.line23600NetIncome, shares);
        o.nonResidentSurtax = cents(o.line42900BasicFederalTax * f.nonResidentSurtaxRate * o.outsideProvinceShare);
        // Income earned in Quebec is taxed by Quebec's own return: the refundable abatement on its share.
        o.line44000QuebecAbatement = cents(o.line42900BasicFederalTax * f.quebecAbatementRate * shares[QC]);
    }
    o.line42000NetFederalTax = cents(o.line41600 + o.line41500CwbAdvance + o.line41800SpecialTaxes
                                     + o.nonResidentSurtax);

    if (in.jurisdiction == QC)
        o.line44000QuebecAbatement = cents(o.line42900BasicFederalTax * f.quebecAbatementRate);
}

void computeSection216(const Section216Input &in, Section216Result &o)
{
    o = Section216Result();
    const FederalParams &f = federal();
    o.line26000TaxableIncome = cents(positive(in.netRentalIncome));
    o.federalTax = federalTaxOnIncome(o.line26000TaxableIncome);
    o.nonResidentSurtax = cents(o.federalTax * f.nonResidentSurtaxRate);
    o.totalPayable = cents(o.federalTax + o.nonResidentSurtax);
    o.partXiiiTaxWithheld = cents(positive(in.partXiiiTaxWithheld));
    o.instalments = cents(positive(in.instalments));
    o.totalCredits = cents(o.partXiiiTaxWithheld + o.instalments);
    const double balance = cents(o.totalPayable - o.totalCredits);
    o.refund = balance < 0.0 ? -balance : 0.0;
    o.balanceOwing = balance > 0.0 ? balance : 0.0;
}

} // namespace tax2020
