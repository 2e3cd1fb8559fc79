#include "cslipdata_rc210.h"

QV_DEFINE_SCHEMA(CSlipData_RC210, QV_FIELDS_CSlipData_RC210)

CSlipData_RC210::CSlipData_RC210() : CTaxData_Form(18) {}
