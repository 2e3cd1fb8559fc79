#include "taxdata_slip_t3.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T3, QV_FIELDS_TaxData_Slip_T3)

TaxData_Slip_T3::TaxData_Slip_T3() : CTaxData_Form(9)
{
    // A slip is the person's own until a share is given.
    share = 100.0;
}

bool TaxData_Slip_T3::isSharedWithSpouse() const
{
    return joint != 0;
}
