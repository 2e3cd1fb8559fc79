#include "taxdata_t2125_new.h"

QV_DEFINE_SCHEMA(TaxData_T2125_New, QV_FIELDS_TaxData_T2125_New)

TaxData_T2125_New::TaxData_T2125_New(int formType) : CTaxData_Form(formType) {}
