#include "taxdata_rc383.h"

QV_DEFINE_SCHEMA(TaxData_RC383, QV_FIELDS_TaxData_RC383)

TaxData_RC383::TaxData_RC383() : CTaxData_Form(149) {}

int TaxData_RC383::Calculate01()
{
    return 0;
}
