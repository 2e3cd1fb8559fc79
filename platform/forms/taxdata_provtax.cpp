#include "taxdata_provtax.h"

QV_DEFINE_SCHEMA(TaxData_ProvTax, QV_FIELDS_TaxData_ProvTax)

TaxData_ProvTax::TaxData_ProvTax(int formType) : CTaxData_Form(formType) {}
