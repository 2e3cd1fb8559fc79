#include "taxdata_t1mnew.h"

QV_DEFINE_SCHEMA(TaxData_T1MNew, QV_FIELDS_TaxData_T1MNew)

TaxData_T1MNew::TaxData_T1MNew() : CTaxData_Form(102) {}
