#include "taxdata_t936new.h"

QV_DEFINE_SCHEMA(TaxData_T936New, QV_FIELDS_TaxData_T936New)

TaxData_T936New::TaxData_T936New() : CTaxData_Form(32) {}
