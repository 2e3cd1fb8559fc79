#include "ctaxdata_t1219.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(CTaxData_T1219, QV_FIELDS_CTaxData_T1219)

CTaxData_T1219::CTaxData_T1219() : CTaxData_Form(89) {}

QString CTaxData_T1219::workedFrom(int index) const
{
    if (qstrcmp(schema().at(index).key, "carryover") == 0)
        return QCoreApplication::translate("CTaxData_T1219",
                                           "The province's share of the federal minimum tax carryover applied (line "
                                           "40427 of the T691): the calculation works it.");
    return QString();
}
