#include "cslipdata_t5007.h"

QV_DEFINE_SCHEMA(CSlipData_T5007, QV_FIELDS_CSlipData_T5007)

CSlipData_T5007::CSlipData_T5007() : CTaxData_Form(11) {}
