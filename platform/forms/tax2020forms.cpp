/*
 * Runs the provincial part of the 2020 arithmetic on a T1 that is already calculated. The two tax
 * functions declare fresh input structures, have inputFromT1 fill them from the T1's lines, then
 * lay over them what the T1 does not hold before calling the provincial calculation. That order
 * matters, because inputFromT1 resets all four structures first and would wipe anything set
 * earlier. The T1 is taken as const and no state is kept between calls; the foreign countries
 * gathered by addForeignCountry reach the calculation through T1OtherForms.
 */
#include "tax2020forms.h"

#include "tax2020params.h"
#include "tax2020provincial.h"
#include "taxdata_t1new.h"

#include <algorithm>
#include <cmath>

namespace tax2020 {

namespace {

// Floors an amount at zero. A NaN also gives 0, since its comparison with 0 is false.
double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

} // namespace

// All four outputs are overwritten, so a caller may reuse old structures. A member not assigned
// below keeps its default, which is not always 0 or false: residentOfJurisdiction, for one, stays
// true.
void inputFromT1(const TaxData_T1New &t1, int jurisdiction, PersonTaxInput &in, IncomeLines &income,
                 FederalCredits &credits, FederalTax &federalTax)
{
    in = PersonTaxInput();
    income = IncomeLines();
    credits = FederalCredits();
    federalTax = FederalTax();

    in.jurisdiction = jurisdiction;
    in.daysResident = t1.daysInCanada;
    in.daysInYear = t1.daysInYear;
    in.age = std::max(0, t1.GetAge());
    in.disabled = t1.line31600 > 0.0;
    in.hasSpouse = t1.HasSpouse();
    in.spouseInfirm = in.hasSpouse && t1.spouseInfirm != 0;
    in.spouseNetIncome = positive(t1.spouseNetIncome);
    // Only the partner with the higher net income claims the spouse amount and the Ontario tax
    // reduction; on equal net incomes, the first person of a coupled file.
    const bool claims = t1.ClaimsSpouseAmount();
    in.claimSpouseAmount = claims;
    in.claimOntarioTaxReduction = claims;
    in.familyCreditClaimant = claims;
    in.spouseAge = std::max(0, t1.GetSpouseAge());
    // The larger of the two figures is taken, so the pension income still counts when only one of
    // them is filled.
    in.eligiblePensionIncome = std::max(double(t1.eligiblePension), double(t1.line31400));
    in.employmentIncome = t1.line10100;
    in.otherEmploymentIncome = t1.line10400;
    in.provincialLabourSponsoredCredit = t1.lsvccProvincialCredit;
    in.provincialLabourSponsoredCost = positive(t1.line41300);
    in.politicalContributions = positive(t1.line40900);
    in.adoptionExpenses = positive(t1.adoptionExpenses);
    in.tuitionFromChild = positive(t1.line32400);

    income.line10100Employment = t1.line10100;
    income.line10400OtherEmployment = t1.line10400;
    income.line12000TaxableDividends = t1.line12000;
    income.line12010OtherTaxableDividends = t1.line12010;
    income.eligibleTaxableDividends = positive(t1.line12000 - t1.line12010);
    income.line15000TotalIncome = t1.line15000;
    income.line21400ChildCare = t1.line21400;
    income.line23600NetIncome = t1.line23600;
    income.line24400CanadianForces = t1.line24400;
    income.line25000OtherPayments = t1.line25000;
    income.line26000TaxableIncome = t1.line26000;

    credits.line30800CppQpp = t1.line30800;
    credits.line31000CppQppSelfEmployed = t1.line31000;
    credits.line31200Ei = t1.line31200;
    credits.line31217EiSelfEmployed = t1.line31217;
    credits.line31800DisabilityTransfer = positive(t1.line31800);
    credits.line31900StudentLoanInterest = t1.line31900;
    credits.line33099Medical = t1.medicalExpensesTotal();
    credits.line33199MedicalOtherDependants = positive(t1.line33199);

    federalTax.line40400FederalTax = t1.line40400;
    // The minimum tax: the provinces take their share of the additional tax, and of the
    // carryover applied.
    federalTax.minimumAmount = t1.minimumTaxAmount;
    // Half a cent is the threshold, so a floating-point residue such as 0.004 does not switch the
    // minimum tax on. The amount itself is still passed on unrounded below.
    federalTax.minimumTaxApplies = t1.minimumTaxAdditional >= 0.005;
    federalTax.minimumTaxCarryForward = t1.minimumTaxAdditional;
    federalTax.line40427MinimumTaxCarryover = t1.line40427;
    federalTax.line42000NetFederalTax = t1.line42000;
}

// Fills the next free slot; once all four are taken, the amounts are added to the fourth. If the
// fourth holds 300 of income and a fifth country brings 200, the slot holds 500. The count stays
// at 4, and the slot keeps the net income given with the fourth country.
void T1OtherForms::addForeignCountry(double nonBusinessIncome, double taxNotClaimed, double netIncome)
{
    if (foreignCountryCount < kMaxForeignCountries) {
        ForeignCountryInput &c = foreignCountries[foreignCountryCount++];
        c.nonBusinessIncome = nonBusinessIncome;
        c.taxNotClaimedFederally = taxNotClaimed;
        c.netIncome = netIncome;
        return;
    }
    ForeignCountryInput &last = foreignCountries[kMaxForeignCountries - 1];
    last.nonBusinessIncome += nonBusinessIncome;
    last.taxNotClaimedFederally += taxNotClaimed;
}

double nonResidentProvincialTaxOfT1(const TaxData_T1New &t1, const double (&share)[kJurisdictionCount],
                                    bool scheduleBLimited, double donationsClaimed,
                                    double (&taxByJurisdiction)[kJurisdictionCount])
{
    PersonTaxInput in;
    IncomeLines income;
    FederalCredits credits;
    FederalTax federalTax;
    // The T1's main tax province serves as the jurisdiction here; the split between provinces
    // comes from `share`.
    inputFromT1(t1, t1.getMainTaxProvince(), in, income, credits, federalTax);
    in.scheduleBLimited = scheduleBLimited;
    credits.donationsClaimed = positive(donationsClaimed);
    // An empty SpouseFigures is passed, so no amounts from a partner's return enter this
    // calculation.
    return nonResidentProvincialTax(in, income, credits, federalTax, SpouseFigures(), share, taxByJurisdiction);
}

double provincialTaxOfT1(const TaxData_T1New &t1, int jurisdiction, const SpouseFigures &spouse,
                         ProvincialTax &out, double *unusedForSpouse, const T1Household *household,
                         const T1OtherForms *otherForms)
{
    PersonTaxInput in;
    IncomeLines income;
    FederalCredits credits;
    FederalTax federalTax;
    inputFromT1(t1, jurisdiction, in, income, credits, federalTax);
    if (household) {
        // Slot 0 is kept for the eligible dependant and stays empty when there is none. A person
        // with a spouse gets no such claim, whatever the household says.
        if (household->eligibleDependant && !in.hasSpouse) {
            in.claimEligibleDependant = true;
            in.eligibleDependantIndex = 0;
            in.dependants[0].present = true;
            in.dependants[0].age = household->dependantAge;
            in.dependants[0].netIncome = household->dependantNetIncome;
            in.dependants[0].infirm = household->dependantInfirm;
        }
        // The other infirm dependants of 18 or more whose caregiver amount the person claims.
        for (int i = 0; i < household->otherInfirmAdults && i + 1 < kMaxDependants; ++i) {
            // Starting at slot 1 leaves the eligible dependant's place alone. The loop bound
            // allows five people at most, which also keeps the read inside otherInfirmNetIncome;
            // with a count of 7, the last two are not carried over.
            DependantInput &d = in.dependants[i + 1];
            d.present = true;
            d.infirm = true;
            // The household gives no age for these dependants, only that they are adults, so the
            // adult age from the parameters is used for each.
            d.age = federal().adultAge;
            d.netIncome = household->otherInfirmNetIncome[i];
        }
        // A child under 19 with an impairment is in both counts and so weighs twice: two children,
        // one of them impaired, give 2 + 1 = 3.
        in.onTaxReductionDependants = household->childrenUnder19 + household->impairedDependants;
        in.childrenUnder19 = household->childrenUnder19;
        in.childrenUnder18 = household->childrenUnder18;
    }
    if (otherForms) {
        // Amounts below zero are taken as 0 in this block, so a negative entry cannot turn a
        // credit into a charge.
        credits.donationsClaimed = positive(otherForms->donationsClaimed);
        for (int i = 0; i < kMaxForeignCountries; ++i)
            in.foreignCountries[i] = otherForms->foreignCountries[i];
        in.tuitionFees = positive(otherForms->tuitionFees);
        in.canadaTrainingCredit = positive(otherForms->canadaTrainingCredit);
        in.provincialTuitionCarryForward = positive(otherForms->tuitionCarryForward);
        in.tuitionTransferToPartner = positive(otherForms->tuitionTransfer);
        // This must be settled before the next line, where it is the upper limit: std::clamp needs
        // a limit not below 0. With 8 months of study and 10 entered as full-time, 8 full-time
        // months are kept.
        in.studyMonths = std::max(0, otherForms->studyMonths);
        in.fullTimeStudyMonths = std::clamp(otherForms->fullTimeStudyMonths, 0, in.studyMonths);
        in.provincialPoliticalContributions = positive(otherForms->politicalContributions);
        in.schoolTaxes = positive(otherForms->schoolTaxes);
        in.rentPaid = positive(otherForms->rentPaid);
        in.educationPropertyAdvance = positive(otherForms->educationPropertyAdvance);
        in.seniorsRecoveryAdvance = otherForms->seniorsRecoveryAdvance;
        in.spouseSeniorsRecoveryAdvance = otherForms->spouseSeniorsRecoveryAdvance;
        in.seniorsRecoveryNotReceived = otherForms->seniorsRecoveryNotReceived;
        in.spouseSeniorsRecoveryNotReceived = otherForms->spouseSeniorsRecoveryNotReceived;
        in.seniorsTransitCosts = positive(otherForms->seniorsTransitCosts);
    }
    double line42800 = 0.0;
    if (otherForms)
        line42800 = multipleJurisdictionsTax(in, income, credits, federalTax, spouse, otherForms->businessShare, out);
    else {
        computeProvincialTax(in, income, credits, federalTax, spouse, out);
        line42800 = out.line42800;
    }
    // This has to follow the tax calculation, because the unused amounts are worked out from the
    // `out` it has filled.
    if (unusedForSpouse)
        *unusedForSpouse = provincialTransferableToSpouse(in, income, out);
    return line42800;
}

} // namespace tax2020
