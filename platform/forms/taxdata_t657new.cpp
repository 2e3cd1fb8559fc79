#include "taxdata_t657new.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T657New, QV_FIELDS_TaxData_T657New)

TaxData_T657New::TaxData_T657New() : CTaxData_Form(40) {}

int TaxData_T657New::Calculate01()
{
    const double available = gainsQsbc + gainsFarm - cnil - priorDeduction;
    line25400 = qMax(0.0, qMin(available, tax2020::federal().lcgeQsbcTaxable));
    return 0;
}
