#include "taxdata_rrspcontrib.h"

QV_DEFINE_SCHEMA(TaxData_RRSPContrib, QV_FIELDS_TaxData_RRSPContrib)

TaxData_RRSPContrib::TaxData_RRSPContrib() : CTaxData_Form(5) {}
