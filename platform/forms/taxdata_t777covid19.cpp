#include "taxdata_t777covid19.h"

QV_DEFINE_SCHEMA(TaxData_T777Covid19, QV_FIELDS_TaxData_T777Covid19)

TaxData_T777Covid19::TaxData_T777Covid19() : CTaxData_Form(179) {}
