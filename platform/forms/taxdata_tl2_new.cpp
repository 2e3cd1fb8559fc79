#include "taxdata_tl2_new.h"

QV_DEFINE_SCHEMA(TaxData_TL2_New, QV_FIELDS_TaxData_TL2_New)

TaxData_TL2_New::TaxData_TL2_New() : CTaxData_Form(92) {}
