#include "taxdata_sch5.h"
#include "tax2020federal.h"
#include "tax2020params.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_Sch5, QV_FIELDS_TaxData_Sch5)

TaxData_Sch5::TaxData_Sch5() : CTaxData_Form(6) {}

QString TaxData_Sch5::workedFrom(int index) const
{
    if (isCoupledReturn() && qstrcmp(schema().at(index).key, "spouseNetIncome") == 0)
        return QCoreApplication::translate("TaxData_Sch5", "Line 23600 of the spouse's return: change it there.");
    return QString();
}

int TaxData_Sch5::Calculate01()
{
    line30300 = 0.0;
    line30400 = 0.0;
    line30425 = 0.0;
    // A dependant designated on the schedule is claimed by a person without a spouse.
    eligibleDependantCount = (hasSpouse == 0 && (dependantBirthDate.IsValid() || !dependantName.value().trimmed().isEmpty())) ? 1 : 0;
    if (spouseFlag != 0 && canClaimSpouse != 0) {
        const bool infirm = spouseInfirm != 0;
        line30300 = tax2020::spouseOrDependantAmount(claimantBpa, spouseNetIncome, infirm);
        // An infirm spouse: the caregiver amount beyond the line 30300 claim.
        if (infirm)
            line30425 = tax2020::cents(std::max(0.0, tax2020::caregiverAmount(spouseNetIncome) - line30300));
    } else if (eligibleDependantCount > 0) {
        const bool infirm = dependantInfirm != 0;
        line30400 = tax2020::spouseOrDependantAmount(claimantBpa, dependantNetIncome, infirm);
        // An infirm dependant of 18 or more: the caregiver amount beyond the line 30400 claim.
        const int age = dependantBirthDate.IsValid() ? 2020 - dependantBirthDate.year() : -1;
        if (infirm && age >= tax2020::federal().adultAge)
            line30425 = tax2020::cents(std::max(0.0, tax2020::caregiverAmount(dependantNetIncome) - line30400));
    }
    line30450 = std::max(0.0, double(otherCaregiverBase));
    if (daysInYear > 0 && daysInCanada < daysInYear) {
        for (CFloatField *amount : {&line30300, &line30400, &line30425, &line30450})
            *amount = tax2020::cents(*amount * daysInCanada / daysInYear);
    }
    result4 = double(line30450);
    return 0;
}
