#include "taxdata_t183new.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_T183New, QV_FIELDS_TaxData_T183New)

TaxData_T183New::TaxData_T183New() : CTaxData_Form(96) {}

int TaxData_T183New::Calculate01()
{
    return 0;
}

QString TaxData_T183New::workedFrom(int index) const
{
    if (qstrcmp(schema().at(index).key, "preparerName") == 0)
        return QCoreApplication::translate("TaxData_T183New",
                                           "The tax preparer's business name of the preferences: change it there.");
    return QString();
}
