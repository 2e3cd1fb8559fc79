#include "taxdata_t90.h"

#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_T90, QV_FIELDS_TaxData_T90)

TaxData_T90::TaxData_T90() : CTaxData_Form(171) {}

QString TaxData_T90::workedFrom(int index) const
{
    if (qstrcmp(schema().at(index).key, "line10026") == 0)
        return QCoreApplication::translate("TaxData_T90",
                                           "Exempt employment income on a slip comes from the slip; without a slip it "
                                           "is exempt working income: enter it on field 10000.");
    return QString();
}

int TaxData_T90::Calculate01()
{
    if (qvPresent(line10026) && !qvPresent(line10000)) {
        line10000 = double(line10026);
        line10026 = 0.0;
    }
    const double slips = income - amount2;
    const double entered = line10000;
    exemptWorkingIncome = (slips > 0.0 ? slips : 0.0) + (entered > 0.0 ? entered : 0.0);
    return 0;
}
