#include "taxdata_t183new.h"

QV_DEFINE_SCHEMA(TaxData_T183New, QV_FIELDS_TaxData_T183New)

TaxData_T183New::TaxData_T183New() : CTaxData_Form(96) {}

int TaxData_T183New::Calculate01()
{
    return 0;
}
