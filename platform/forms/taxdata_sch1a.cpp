#include "taxdata_sch1a.h"

QV_DEFINE_SCHEMA(TaxData_Sch1A, QV_FIELDS_TaxData_Sch1A)

TaxData_Sch1A::TaxData_Sch1A() : CTaxData_Form(151) {}
