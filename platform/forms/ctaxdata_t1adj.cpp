#include "ctaxdata_t1adj.h"

QV_DEFINE_SCHEMA(CTaxData_T1ADJ, QV_FIELDS_CTaxData_T1ADJ)

CTaxData_T1ADJ::CTaxData_T1ADJ() : CTaxData_Form(116) {}

bool CTaxData_T1ADJ::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}

int CTaxData_T1ADJ::Calculate01()
{
    return 0;
}
