#include "taxdata_slip_prpp.h"

QV_DEFINE_SCHEMA(TaxData_Slip_PRPP, QV_FIELDS_TaxData_Slip_PRPP)

TaxData_Slip_PRPP::TaxData_Slip_PRPP() : CTaxData_Form(22) {}
