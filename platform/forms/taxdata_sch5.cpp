#include "taxdata_sch5.h"

QV_DEFINE_SCHEMA(TaxData_Sch5, QV_FIELDS_TaxData_Sch5)

TaxData_Sch5::TaxData_Sch5() : CTaxData_Form(6) {}
