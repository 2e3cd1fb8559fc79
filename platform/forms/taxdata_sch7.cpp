#include "taxdata_sch7.h"

QV_DEFINE_SCHEMA(TaxData_Sch7, QV_FIELDS_TaxData_Sch7)

TaxData_Sch7::TaxData_Sch7() : CTaxData_Form(7) {}
