#include "taxdata_t2091.h"

QV_DEFINE_SCHEMA(TaxData_T2091, QV_FIELDS_TaxData_T2091)

TaxData_T2091::TaxData_T2091(int formType) : CTaxData_Form(formType) {}

int TaxData_T2091::Calculate01()
{
    gain = proceeds - acb - outlays;
    netGain = gain - exemption;
    return 0;
}
