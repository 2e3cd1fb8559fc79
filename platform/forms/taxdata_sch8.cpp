#include "taxdata_sch8.h"

QV_DEFINE_SCHEMA(TaxData_Sch8, QV_FIELDS_TaxData_Sch8)

TaxData_Sch8::TaxData_Sch8() : CTaxData_Form(8) {}
