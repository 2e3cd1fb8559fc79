#include "taxdata_scha_b.h"

QV_DEFINE_SCHEMA(TaxData_SchA_B, QV_FIELDS_TaxData_SchA_B)

TaxData_SchA_B::TaxData_SchA_B() : CTaxData_Form(167) {}
