#include "taxdata_sch13.h"

QV_DEFINE_SCHEMA(TaxData_Sch13, QV_FIELDS_TaxData_Sch13)

TaxData_Sch13::TaxData_Sch13() : CTaxData_Form(139) {}
