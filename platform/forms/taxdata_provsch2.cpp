#include "taxdata_provsch2.h"

QV_DEFINE_SCHEMA(TaxData_ProvSch2, QV_FIELDS_TaxData_ProvSch2)

TaxData_ProvSch2::TaxData_ProvSch2(int formType) : CTaxData_Form(formType) {}
