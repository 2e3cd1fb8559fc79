#include "taxdata_t2209_2036.h"

QV_DEFINE_SCHEMA(TaxData_T2209_2036, QV_FIELDS_TaxData_T2209_2036)

TaxData_T2209_2036::TaxData_T2209_2036() : CTaxData_Form(35) {}
