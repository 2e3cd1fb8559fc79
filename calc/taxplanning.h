#pragma once
// The what-if arithmetic of tax planning on a working copy of the family: an RRSP contribution,
// a donation, a further income item and a further deduction item for the current member.

#include <QString>

class FamilyTaxData;

struct TaxPlanningAmounts
{
    double rrspMax = 0.0;
    double donationMax = 0.0;
    double incomeMax = 0.0;
    double deductionMax = 0.0;
    double rrsp = 0.0;
    double donation = 0.0;
    double income = 0.0;
    double deduction = 0.0;
};

// The largest maximum a planning slider can take.
constexpr double TaxPlanningMaximumCap = 999999999.0;

// A typed maximum: text that is no finite number reads as 0 ("nan" included), a negative one
// as 0, and anything above the cap ("inf" included) as the cap.
double parsePlanningMaximum(const QString &text);

// The starting RRSP and donation maximums and amounts from the member's Schedules 7 and 9.
void readTaxPlanningStart(FamilyTaxData &family, TaxPlanningAmounts &amounts);

// Writes the four what-if amounts into the member's return and recalculates after each.
void applyTaxPlanning(FamilyTaxData &family, const TaxPlanningAmounts &amounts);
