#include "taxdata_sch2.h"

QV_DEFINE_SCHEMA(TaxData_Sch2, QV_FIELDS_TaxData_Sch2)

TaxData_Sch2::TaxData_Sch2() : CTaxData_Form(3) {}
