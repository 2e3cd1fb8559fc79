#include "taxdata_t224.h"

QV_DEFINE_SCHEMA(TaxData_T224, QV_FIELDS_TaxData_T224)

TaxData_T224::TaxData_T224() : CTaxData_Form(173) {}

int TaxData_T224::Calculate01()
{
    return 0;
}
