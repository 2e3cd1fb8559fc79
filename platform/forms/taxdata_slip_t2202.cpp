#include "taxdata_slip_t2202.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T2202, QV_FIELDS_TaxData_Slip_T2202)

TaxData_Slip_T2202::TaxData_Slip_T2202() : CTaxData_Form(25) {}
