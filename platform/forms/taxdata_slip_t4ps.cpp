#include "taxdata_slip_t4ps.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4PS, QV_FIELDS_TaxData_Slip_T4PS)

TaxData_Slip_T4PS::TaxData_Slip_T4PS() : CTaxData_Form(14) {}
