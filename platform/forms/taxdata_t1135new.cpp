#include "taxdata_t1135new.h"

QV_DEFINE_SCHEMA(TaxData_T1135New, QV_FIELDS_TaxData_T1135New)

TaxData_T1135New::TaxData_T1135New() : CTaxData_Form(101) {}
