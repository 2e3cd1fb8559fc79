#include "taxdata_t1013new.h"

QV_DEFINE_SCHEMA(TaxData_T1013New, QV_FIELDS_TaxData_T1013New)

TaxData_T1013New::TaxData_T1013New() : CTaxData_Form(117) {}
