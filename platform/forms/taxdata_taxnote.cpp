#include "taxdata_taxnote.h"

QV_DEFINE_SCHEMA(TaxData_TaxNote, QV_FIELDS_TaxData_TaxNote)

TaxData_TaxNote::TaxData_TaxNote() : CTaxData_Form(0) {}
