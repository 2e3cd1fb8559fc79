#include "taxdata_provsch11.h"

QV_DEFINE_SCHEMA(TaxData_ProvSch11, QV_FIELDS_TaxData_ProvSch11)

TaxData_ProvSch11::TaxData_ProvSch11(int formType) : CTaxData_Form(formType) {}
