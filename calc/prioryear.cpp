// Last year's return file becoming this year's family, and the report of members not filed.

#include "familytaxdata.h"

#include "taxdata_t1new.h"

void FamilyTaxData::ApplyPriorYearImport(const quint8 *options)
{
    if (!options)
        return;
    self->ApplyPriorYearImport(options);
    const bool wasCoupled = IsCoupled();
    if (options[4] == 0) {
        if (wasCoupled)
            spouse->ApplyPriorYearImport(options);
        return;
    }

    if (wasCoupled) {
        // Already a coupled file: both returns are carried forward with the statuses they hold.
        spouse->ApplyPriorYearImport(options);
        self->SetCoupled(true);
        spouse->SetCoupled(true);
        return;
    }
    // Making a single return coupled needs the taxpayer's T1 (it holds the spouse's identity);
    // a return without one (a section 216 return) stays single.
    TaxData_T1New *t1 = self->GetT1();
    if (!t1)
        return;
    // A status that already names a spouse is kept; otherwise the option chooses.
    int status = 1 - int(options[5] != 0);
    const int held = t1->maritalStatus;
    if (held == TaxData_T1New::Married || held == TaxData_T1New::CommonLaw)
        status = held;
    self->SetT1StateValue(status);
    self->SetCoupled(true);

    spouse->InitNewReturn(self->province, self->GetSpouseFirstName(), self->GetSpouseLastName(),
                          self->GetSpouseSIN(), self->GetSpouseBirthDate(), status,
                          self->GetFirstName(), self->GetLastName(), self->GetSIN(),
                          self->GetBirthDate());
    spouse->SetCoupled(true);
}

void FamilyTaxData::GetFilingStatusText(int, QString &text) const
{
    const TaxData_T1New *people[2] = {self ? self->GetT1() : nullptr,
                                      IsCoupled() ? spouse->GetT1() : nullptr};
    for (const TaxData_T1New *t1 : people) {
        if (!t1)
            continue;
        const int status = t1->filingStatus;
        if (status == 1 || status == 3)
            continue;
        text += t1->ConstructFullName();
        text += status == 2 ? QStringLiteral(": (amended)") : QStringLiteral(": (not filed/unknown)");
        text += QStringLiteral("  ");
    }
}
