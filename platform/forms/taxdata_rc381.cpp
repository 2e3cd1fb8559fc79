#include "taxdata_rc381.h"

QV_DEFINE_SCHEMA(TaxData_RC381, QV_FIELDS_TaxData_RC381)

TaxData_RC381::TaxData_RC381() : CTaxData_Form(148) {}
