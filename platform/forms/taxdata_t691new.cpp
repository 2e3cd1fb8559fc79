#include "taxdata_t691new.h"

QV_DEFINE_SCHEMA(TaxData_T691New, QV_FIELDS_TaxData_T691New)

TaxData_T691New::TaxData_T691New() : CTaxData_Form(31) {}
