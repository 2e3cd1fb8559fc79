#include "taxdata_slip_t4arca.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4ARCA, QV_FIELDS_TaxData_Slip_T4ARCA)

TaxData_Slip_T4ARCA::TaxData_Slip_T4ARCA() : CTaxData_Form(15) {}
