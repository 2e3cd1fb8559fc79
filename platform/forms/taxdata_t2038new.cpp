#include "taxdata_t2038new.h"

QV_DEFINE_SCHEMA(TaxData_T2038New, QV_FIELDS_TaxData_T2038New)

TaxData_T2038New::TaxData_T2038New() : CTaxData_Form(20) {}
