#include "taxdata_slip_rc62.h"

QV_DEFINE_SCHEMA(TaxData_Slip_RC62, QV_FIELDS_TaxData_Slip_RC62)

TaxData_Slip_RC62::TaxData_Slip_RC62() : CTaxData_Form(17) {}
