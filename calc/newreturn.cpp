// A new family set up from the new-return wizard's answers: the taxpayer's return, the forms asked
// for from the start and, for a coupled return, the spouse's return.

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
    if (data.fld_bSch3)
        self->GetFormData(4, true);
    if (data.fld_bSch4)
        self->GetFormData(5, true);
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

    // A coupled return: the spouse's own return from the spouse page, coupled the way two single
    // files are. A non-resident spouse files no return here and is never coupled.
    if (data.fld_Coupled && data.HasSpouse() && !data.fld_SpouseNonResident && spouse) {
        FamilyTaxData other(creationFlag);
        other.self->InitNewReturn(data.fld_TaxPronvSpouse, data.fld_FirstNameSpouse,
                                  data.fld_LastNameSpouse, data.fld_sinSpouse, data.fld_dobSpouse,
                                  data.fld_MaritalStatus, data.fld_FirstName, data.fld_LastName,
                                  data.fld_sin, data.fld_dob, 0);
        other.self->AddSchedule2();
        CoupleWith(other);
    }
    dependants.AllocData(DependantSlots);
    return Recalculate(-1, nullptr);
}
