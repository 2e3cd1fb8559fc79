#include "taxdata_wizard_general.h"

QV_DEFINE_SCHEMA(TaxData_Wizard_General, QV_FIELDS_TaxData_Wizard_General)

TaxData_Wizard_General::TaxData_Wizard_General() : CTaxData_Form(1) {}
