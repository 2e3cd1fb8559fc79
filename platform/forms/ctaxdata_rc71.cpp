#include "ctaxdata_rc71.h"

QV_DEFINE_SCHEMA(CTaxData_RC71, QV_FIELDS_CTaxData_RC71)

CTaxData_RC71::CTaxData_RC71() : CTaxData_Form(53) {}
