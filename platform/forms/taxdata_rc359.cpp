#include "taxdata_rc359.h"

QV_DEFINE_SCHEMA(TaxData_RC359, QV_FIELDS_TaxData_RC359)

TaxData_RC359::TaxData_RC359() : CTaxData_Form(145) {}

int TaxData_RC359::Calculate01()
{
    return 0;
}
