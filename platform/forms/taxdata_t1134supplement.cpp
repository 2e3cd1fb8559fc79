#include "taxdata_t1134supplement.h"

QV_DEFINE_SCHEMA(TaxData_T1134Supplement, QV_FIELDS_TaxData_T1134Supplement)

TaxData_T1134Supplement::TaxData_T1134Supplement() : CTaxData_Form(178) {}
