#include "taxdata_slip_t4a.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4A, QV_FIELDS_TaxData_Slip_T4A)

TaxData_Slip_T4A::TaxData_Slip_T4A() : CTaxData_Form(2) {}
