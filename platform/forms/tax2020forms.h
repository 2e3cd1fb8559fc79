#pragma once
// The 2020 arithmetic over a calculated T1: the engine's inputs read from the lines the
// calculation passes have filled, for the steps that take one part of the arithmetic (the
// provincial 428, the benefits) instead of the whole return.

#include "tax2020input.h"
#include "tax2020params.h"
#include "tax2020results.h"

class TaxData_T1New;

namespace tax2020 {

// The person's facts and the income and credit lines of the T1, as far as the provincial 428 and
// the benefits read them. `jurisdiction` is the province or territory of residence.
void inputFromT1(const TaxData_T1New &t1, int jurisdiction, PersonTaxInput &in, IncomeLines &income,
                 FederalCredits &credits, FederalTax &federalTax);

// What the T1 does not hold of the household: the eligible dependant claimed on Schedule 5 and
// the dependants for the Ontario tax reduction.
struct T1Household
{
    bool eligibleDependant = false;
    int dependantAge = 0;
    double dependantNetIncome = 0;
    bool dependantInfirm = false;      // depends on the person because of an impairment
    // The other infirm dependants of 18 or more whose caregiver amount the person claims
    // (federal line 30450).
    int otherInfirmAdults = 0;
    double otherInfirmNetIncome[kMaxDependants - 1] = {};
    int childrenUnder19 = 0;
    int impairedDependants = 0;        // of any age, children included
};

// What other calculated forms hand the 428: Schedule 9's allowable gifts (as claimed federally)
// and, country by country, the T2209's foreign non-business income with the tax on it that the
// federal credit left over (the T2036's inputs).
struct T1OtherForms
{
    double donationsClaimed = 0;
    int foreignCountryCount = 0;
    ForeignCountryInput foreignCountries[kMaxForeignCountries];
    // T2203: each jurisdiction's business income over the net income (all 0 without the form).
    double businessShare[kJurisdictionCount] = {};
    // The jurisdiction's Schedule 11: this year's eligible fees (with the Canada training credit
    // claimed federally), the unused amount of earlier years and the amount designated for the
    // spouse or a parent.
    double tuitionFees = 0;
    double canadaTrainingCredit = 0;
    double tuitionCarryForward = 0;
    double tuitionTransfer = 0;
    int studyMonths = 0;
    int fullTimeStudyMonths = 0;

    // Entered on the jurisdiction's 428 and 479: contributions to its parties and candidates, and
    // Manitoba's school taxes or rent of the principal residence with the advances received.
    double politicalContributions = 0;
    double schoolTaxes = 0;
    double rentPaid = 0;
    double educationPropertyAdvance = 0;
    bool seniorsRecoveryAdvance = false;
    bool spouseSeniorsRecoveryAdvance = false;
    bool seniorsRecoveryNotReceived = false;
    bool spouseSeniorsRecoveryNotReceived = false;
    double seniorsTransitCosts = 0;    // Ontario's 479: public transit costs of a person 65 or older

    // Adds one T2209; a country past the last slot joins the last one.
    void addForeignCountry(double nonBusinessIncome, double taxNotClaimed, double netIncome);
};

// The 428 of a calculated T1 for the jurisdiction of residence, and the tax for line 42800 (with
// business income in other jurisdictions, their taxes in the shares of the T2203). `spouse` holds what the partner's
// return hands over (its net income and unused amounts) when it is calculated with this one;
// `unusedForSpouse`, when given, receives this person's unused amounts for the partner's
// provincial Schedule 2.
double provincialTaxOfT1(const TaxData_T1New &t1, int jurisdiction, const SpouseFigures &spouse,
                         ProvincialTax &out, double *unusedForSpouse = nullptr,
                       const T1Household *household = nullptr, const T1OtherForms *otherForms = nullptr);

// A non-resident's provincial and territorial tax (T2203): each province's 428 of the calculated
// T1 in its share of the income, for line 42800; each jurisdiction's part goes to
// `taxByJurisdiction`. `scheduleBLimited`: Schedule B allows only the credits that do not depend
// on residence; `donationsClaimed`: Schedule 9's gifts claimed federally.
double nonResidentProvincialTaxOfT1(const TaxData_T1New &t1, const double (&share)[kJurisdictionCount],
                                    bool scheduleBLimited, double donationsClaimed,
                                    double (&taxByJurisdiction)[kJurisdictionCount]);

} // namespace tax2020
