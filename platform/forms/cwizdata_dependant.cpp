#include "cwizdata_dependant.h"

QV_DEFINE_SCHEMA(CWizData_Dependant, QV_FIELDS_CWizData_Dependant)

CWizData_Dependant::CWizData_Dependant() : CTaxData_Form(3) {}
