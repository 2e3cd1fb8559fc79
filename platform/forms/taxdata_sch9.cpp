#include "taxdata_sch9.h"

QV_DEFINE_SCHEMA(TaxData_Sch9, QV_FIELDS_TaxData_Sch9)

TaxData_Sch9::TaxData_Sch9() : CTaxData_Form(9) {}
