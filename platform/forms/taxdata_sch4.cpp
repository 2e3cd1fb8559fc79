#include "taxdata_sch4.h"

QV_DEFINE_SCHEMA(TaxData_Sch4, QV_FIELDS_TaxData_Sch4)

TaxData_Sch4::TaxData_Sch4() : CTaxData_Form(5) {}
