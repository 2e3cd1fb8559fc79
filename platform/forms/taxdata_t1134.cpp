#include "taxdata_t1134.h"

QV_DEFINE_SCHEMA(TaxData_T1134, QV_FIELDS_TaxData_T1134)

TaxData_T1134::TaxData_T1134() : CTaxData_Form(177) {}
