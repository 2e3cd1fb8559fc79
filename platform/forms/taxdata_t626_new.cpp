#include "taxdata_t626_new.h"

QV_DEFINE_SCHEMA(TaxData_T626_New, QV_FIELDS_TaxData_T626_New)

TaxData_T626_New::TaxData_T626_New() : CTaxData_Form(30) {}
