#include "taxdata_t185.h"

QV_DEFINE_SCHEMA(TaxData_T185, QV_FIELDS_TaxData_T185)

TaxData_T185::TaxData_T185() : CTaxData_Form(181) {}

bool TaxData_T185::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}
