#include "taxdata_slip_t4e.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4E, QV_FIELDS_TaxData_Slip_T4E)

TaxData_Slip_T4E::TaxData_Slip_T4E() : CTaxData_Form(5) {}
