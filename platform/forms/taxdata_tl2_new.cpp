#include "taxdata_tl2_new.h"

QV_DEFINE_SCHEMA(TaxData_TL2_New, QV_FIELDS_TaxData_TL2_New)

TaxData_TL2_New::TaxData_TL2_New() : CTaxData_Form(92) {}

int TaxData_TL2_New::Calculate01()
{
    const double claim = meals + lodging - allowance;
    result = claim > 0.0 ? claim : 0.0;
    return 0;
}
