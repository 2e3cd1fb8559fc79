#include "taxdata_t929new.h"

QV_DEFINE_SCHEMA(TaxData_T929New, QV_FIELDS_TaxData_T929New)

TaxData_T929New::TaxData_T929New() : CTaxData_Form(14) {}
