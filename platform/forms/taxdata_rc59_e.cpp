#include "taxdata_rc59_e.h"

QV_DEFINE_SCHEMA(TaxData_RC59_e, QV_FIELDS_TaxData_RC59_e)

TaxData_RC59_e::TaxData_RC59_e() : CTaxData_Form(184) {}

bool TaxData_RC59_e::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}
