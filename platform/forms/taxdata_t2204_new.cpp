#include "taxdata_t2204_new.h"

QV_DEFINE_SCHEMA(TaxData_T2204_New, QV_FIELDS_TaxData_T2204_New)

TaxData_T2204_New::TaxData_T2204_New() : CTaxData_Form(23) {}
