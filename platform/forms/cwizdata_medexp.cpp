#include "cwizdata_medexp.h"

QV_DEFINE_SCHEMA(CWizData_MedExp, QV_FIELDS_CWizData_MedExp)

CWizData_MedExp::CWizData_MedExp() : CTaxData_Form(4) {}
