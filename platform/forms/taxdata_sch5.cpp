#include "taxdata_sch5.h"
#include "tax2020federal.h"

QV_DEFINE_SCHEMA(TaxData_Sch5, QV_FIELDS_TaxData_Sch5)

TaxData_Sch5::TaxData_Sch5() : CTaxData_Form(6) {}

int TaxData_Sch5::Calculate01()
{
    line30300 = 0.0;
    line30400 = 0.0;
    // A dependant designated on the schedule is claimed by a person without a spouse.
    eligibleDependantCount = (hasSpouse == 0 && (dependantBirthDate.IsValid() || !dependantName.value().trimmed().isEmpty())) ? 1 : 0;
    if (spouseFlag != 0 && canClaimSpouse != 0)
        line30300 = tax2020::spouseOrDependantAmount(claimantBpa, spouseNetIncome, false);
    else if (eligibleDependantCount > 0)
        line30400 = tax2020::spouseOrDependantAmount(claimantBpa, dependantNetIncome, false);
    if (daysInYear > 0 && daysInCanada < daysInYear) {
        line30300 = line30300 * daysInCanada / daysInYear;
        line30400 = line30400 * daysInCanada / daysInYear;
    }
    return 0;
}
