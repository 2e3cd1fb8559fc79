#include "taxdata_t1206new.h"

QV_DEFINE_SCHEMA(TaxData_T1206New, QV_FIELDS_TaxData_T1206New)

TaxData_T1206New::TaxData_T1206New() : CTaxData_Form(29) {}
