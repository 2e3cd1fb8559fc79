#include "taxdata_t777new.h"

QV_DEFINE_SCHEMA(TaxData_T777New, QV_FIELDS_TaxData_T777New)

TaxData_T777New::TaxData_T777New() : CTaxData_Form(59) {}

int TaxData_T777New::Calculate01()
{
    total = accounting + advertising + food + lodging + parking + supplies + other + motorVehicle + cca
            + workspace + wages - allowance;
    line22900 = total > 0.0 ? double(total) : 0.0;
    return 0;
}
