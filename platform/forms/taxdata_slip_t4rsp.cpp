#include "taxdata_slip_t4rsp.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4RSP, QV_FIELDS_TaxData_Slip_T4RSP)

TaxData_Slip_T4RSP::TaxData_Slip_T4RSP() : CTaxData_Form(4) {}
