#include "taxdata_t2203.h"

QV_DEFINE_SCHEMA(TaxData_T2203, QV_FIELDS_TaxData_T2203)

TaxData_T2203::TaxData_T2203() : CTaxData_Form(156) {}

int TaxData_T2203::Calculate01()
{
    line42800 = 0.0;
    return 0;
}
