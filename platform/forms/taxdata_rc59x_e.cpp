#include "taxdata_rc59x_e.h"

QV_DEFINE_SCHEMA(TaxData_RC59X_e, QV_FIELDS_TaxData_RC59X_e)

TaxData_RC59X_e::TaxData_RC59X_e() : CTaxData_Form(185) {}

bool TaxData_RC59X_e::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}
