#include "taxdata_t1anew.h"

QV_DEFINE_SCHEMA(TaxData_T1ANew, QV_FIELDS_TaxData_T1ANew)

TaxData_T1ANew::TaxData_T1ANew() : CTaxData_Form(39) {}

bool TaxData_T1ANew::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}
