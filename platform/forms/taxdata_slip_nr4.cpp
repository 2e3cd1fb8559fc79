#include "taxdata_slip_nr4.h"

QV_DEFINE_SCHEMA(TaxData_Slip_NR4, QV_FIELDS_TaxData_Slip_NR4)

TaxData_Slip_NR4::TaxData_Slip_NR4() : CTaxData_Form(24)
{
    exchangeRate = 1.0;
}
