#include "taxdata_slip_t5006.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T5006, QV_FIELDS_TaxData_Slip_T5006)

TaxData_Slip_T5006::TaxData_Slip_T5006() : CTaxData_Form(16) {}

bool TaxData_Slip_T5006::isSharedWithSpouse() const
{
    return joint != 0;
}
