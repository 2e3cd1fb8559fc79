#include "taxdata_t777new.h"

QV_DEFINE_SCHEMA(TaxData_T777New, QV_FIELDS_TaxData_T777New)

TaxData_T777New::TaxData_T777New() : CTaxData_Form(59) {}
