#include "taxdata_sch8_14.h"

QV_DEFINE_SCHEMA(TaxData_Sch8_14, QV_FIELDS_TaxData_Sch8_14)

TaxData_Sch8_14::TaxData_Sch8_14() : CTaxData_Form(150) {}
