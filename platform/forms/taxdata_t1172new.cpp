#include "taxdata_t1172new.h"

QV_DEFINE_SCHEMA(TaxData_T1172New, QV_FIELDS_TaxData_T1172New)

TaxData_T1172New::TaxData_T1172New() : CTaxData_Form(17) {}
