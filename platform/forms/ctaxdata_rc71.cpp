#include "ctaxdata_rc71.h"

QV_DEFINE_SCHEMA(CTaxData_RC71, QV_FIELDS_CTaxData_RC71)

CTaxData_RC71::CTaxData_RC71() : CTaxData_Form(53) {}

bool CTaxData_RC71::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}

int CTaxData_RC71::Calculate01()
{
    return 0;
}
