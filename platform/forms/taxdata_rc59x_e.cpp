#include "taxdata_rc59x_e.h"

QV_DEFINE_SCHEMA(TaxData_RC59X_e, QV_FIELDS_TaxData_RC59X_e)

TaxData_RC59X_e::TaxData_RC59X_e() : CTaxData_Form(185) {}
