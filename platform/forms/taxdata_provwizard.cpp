#include "taxdata_provwizard.h"

QV_DEFINE_SCHEMA(TaxData_ProvWizard, QV_FIELDS_TaxData_ProvWizard)

TaxData_ProvWizard::TaxData_ProvWizard() : CTaxData_Form(6) {}
