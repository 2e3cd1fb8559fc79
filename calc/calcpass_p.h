#pragma once
// The working values of one call of IndividualTaxData::CalculatePass, shared by the passes.

#include <QtGlobal>

class IndividualTaxData;
class TaxData_T1New;
class TaxData_Sch5;

struct CalcPassContext
{
    qint8 interviewFlag = 0;
    int changedType = 0;
    qint8 spouseFlag = 0;
    bool settingFlag = false;
    TaxData_T1New *t1 = nullptr;
    int daysInYear = 365;
    int bankruptDays = 0;
    int daysInCanada = 365;
};

namespace calcpass {

void pass0(IndividualTaxData &r, CalcPassContext &c);
void pass1(IndividualTaxData &r, CalcPassContext &c);
void pass2(IndividualTaxData &r, CalcPassContext &c);
void pass3(IndividualTaxData &r, CalcPassContext &c);
void pass4(IndividualTaxData &r, CalcPassContext &c);
void pass5(IndividualTaxData &r, CalcPassContext &c);
void pass6(IndividualTaxData &r, CalcPassContext &c);

// Schedule 5 for the eligible dependant of a person without a spouse (pass 3); the schedule
// the return then holds, or null.
TaxData_Sch5 *designateEligibleDependant(IndividualTaxData &r, const TaxData_T1New &t1, TaxData_Sch5 *sch5);

// Whether the eligible dependant of Schedule 5 is an infirm child under 18 whose line 30400
// claim carries the addition for an infirm dependant (the amount of line 30500 for that child).
bool eligibleDependantCarriesInfirmChild(const TaxData_Sch5 *sch5);
// The children of line 30500: those counted on line 30499, less the one the eligible-dependant
// claim already carries unless the dependants table holds as many other infirm children under 18.
int childrenForCaregiverAmount(const IndividualTaxData &r, const TaxData_T1New &t1, const TaxData_Sch5 *sch5);
// Line 30499 left blank, or as last worked, counts the infirm children under 18 of the dependants
// table, on the return that claims the spouse amount (the higher net income of a couple): less the
// one the eligible-dependant claim carries and those the spouse's return counts. A count the
// preparer typed stays as typed.
void workCaregiverChildCount(const IndividualTaxData &r, TaxData_T1New &t1, const TaxData_Sch5 *sch5);

// The income before capital cost allowance of all the return's rental statements (T776): what
// the statements still to be calculated hold before the first (CTaxData_T776::takeRentalRoom).
double rentalIncomeBeforeCca(const IndividualTaxData &r);

// The months of full-time study of the year: the T2202 slips' full-time months, or those entered
// on Schedule 11 when more (never more than the year's 12). More than three make a full-time
// student for more than 13 weeks (Schedule 6).
int fullTimeStudyMonths(IndividualTaxData &r);

// The one form of a type as its class, or null (none, several, or another class).
template<class T>
T *formOf(IndividualTaxData &r, int formType);

} // namespace calcpass

#include "formcast.h"
#include "individualtaxdata.h"

template<class T>
T *calcpass::formOf(IndividualTaxData &r, int formType)
{
    return formCast<T>(r.GetFormData(formType, false));
}
