#include "taxdata_t225.h"

QV_DEFINE_SCHEMA(TaxData_T225, QV_FIELDS_TaxData_T225)

TaxData_T225::TaxData_T225() : CTaxData_Form(174) {}

int TaxData_T225::Calculate01()
{
    return 0;
}
