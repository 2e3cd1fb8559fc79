#include "taxdata_sch12_2016.h"

QV_DEFINE_SCHEMA(TaxData_Sch12_2016, QV_FIELDS_TaxData_Sch12_2016)

TaxData_Sch12_2016::TaxData_Sch12_2016() : CTaxData_Form(157) {}
