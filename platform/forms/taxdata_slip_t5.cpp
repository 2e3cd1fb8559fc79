#include "taxdata_slip_t5.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T5, QV_FIELDS_TaxData_Slip_T5)

TaxData_Slip_T5::TaxData_Slip_T5() : CTaxData_Form(8)
{
    // A slip is the person's own until a share is given.
    share = 100.0;
}

bool TaxData_Slip_T5::isSharedWithSpouse() const
{
    return joint != 0;
}
