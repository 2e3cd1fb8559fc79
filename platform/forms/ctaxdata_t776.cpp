#include "ctaxdata_t776.h"

QV_DEFINE_SCHEMA(CTaxData_T776, QV_FIELDS_CTaxData_T776)

CTaxData_T776::CTaxData_T776() : CTaxData_Form(12) {}
