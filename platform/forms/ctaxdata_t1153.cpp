#include "ctaxdata_t1153.h"

QV_DEFINE_SCHEMA(CTaxData_T1153, QV_FIELDS_CTaxData_T1153)

CTaxData_T1153::CTaxData_T1153() : CTaxData_Form(97) {}

bool CTaxData_T1153::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}
