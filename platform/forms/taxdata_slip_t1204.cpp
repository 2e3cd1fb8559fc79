#include "taxdata_slip_t1204.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T1204, QV_FIELDS_TaxData_Slip_T1204)

TaxData_Slip_T1204::TaxData_Slip_T1204() : CTaxData_Form(23) {}
