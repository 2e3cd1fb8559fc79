#include "taxdata_slip_t5013.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T5013, QV_FIELDS_TaxData_Slip_T5013)

TaxData_Slip_T5013::TaxData_Slip_T5013() : CTaxData_Form(13)
{
    share = 100.0;
}

bool TaxData_Slip_T5013::isSharedWithSpouse() const
{
    return joint != 0;
}
