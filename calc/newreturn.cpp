// A new family's taxpayer return set up from the new-return wizard's answers.

#include "familytaxdata.h"

#include "individualtaxdata.h"
#include "ppgdatanewreturnbasic.h"

int FamilyTaxData::ApplyNewReturnWizard(const PPgDataNewReturnBasic &data)
{
    if (!self)
        return 0;
    self->InitNewReturn(data.fld_TaxPronv, data.fld_FirstName, data.fld_LastName, data.fld_sin,
                        data.fld_dob, data.fld_MaritalStatus, data.fld_FirstNameSpouse,
                        data.fld_LastNameSpouse, data.fld_sinSpouse, data.fld_dobSpouse, 0);
    if (data.fld_bSch7)
        self->GetFormData(7, true);
    if (data.fld_bT776)
        self->GetFormData(12, true);
    if (data.fld_bSch11)
        self->AddSchedule11();
    if (data.HasSpouse())
        self->AddSchedule2();
    if (data.fld_bSch6)
        self->GetFormData(119, true);
    dependants.AllocData(DependantSlots);
    return Recalculate(-1, nullptr);
}
