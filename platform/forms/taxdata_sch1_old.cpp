#include "taxdata_sch1_old.h"

QV_DEFINE_SCHEMA(TaxData_Sch1_Old, QV_FIELDS_TaxData_Sch1_Old)

TaxData_Sch1_Old::TaxData_Sch1_Old() : CTaxData_Form(2) {}
