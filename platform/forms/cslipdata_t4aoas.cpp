#include "cslipdata_t4aoas.h"

QV_DEFINE_SCHEMA(CSlipData_T4AOAS, QV_FIELDS_CSlipData_T4AOAS)

CSlipData_T4AOAS::CSlipData_T4AOAS() : CTaxData_Form(6) {}
