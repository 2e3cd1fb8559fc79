#include "taxdata_slip_mbshelterassist.h"

QV_DEFINE_SCHEMA(TaxData_Slip_MBShelterAssist, QV_FIELDS_TaxData_Slip_MBShelterAssist)

TaxData_Slip_MBShelterAssist::TaxData_Slip_MBShelterAssist() : CTaxData_Form(21) {}
