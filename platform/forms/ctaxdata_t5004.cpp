#include "ctaxdata_t5004.h"

QV_DEFINE_SCHEMA(CTaxData_T5004, QV_FIELDS_CTaxData_T5004)

CTaxData_T5004::CTaxData_T5004() : CTaxData_Form(55) {}
