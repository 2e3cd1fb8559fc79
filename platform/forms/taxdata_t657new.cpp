#include "taxdata_t657new.h"

QV_DEFINE_SCHEMA(TaxData_T657New, QV_FIELDS_TaxData_T657New)

TaxData_T657New::TaxData_T657New() : CTaxData_Form(40) {}
