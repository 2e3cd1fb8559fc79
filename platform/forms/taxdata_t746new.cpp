#include "taxdata_t746new.h"

QV_DEFINE_SCHEMA(TaxData_T746New, QV_FIELDS_TaxData_T746New)

TaxData_T746New::TaxData_T746New() : CTaxData_Form(105) {}

int TaxData_T746New::Calculate01()
{
    line23200 = refund;
    return 0;
}
