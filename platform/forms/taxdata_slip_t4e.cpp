#include "taxdata_slip_t4e.h"

#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_Slip_T4E, QV_FIELDS_TaxData_Slip_T4E)

TaxData_Slip_T4E::TaxData_Slip_T4E() : CTaxData_Form(5) {}

bool TaxData_Slip_T4E::fieldTyped(int index, bool blank)
{
    return markTypedAmount(index, blank, "box7", box7Flag);
}

QString TaxData_Slip_T4E::workedFrom(int index) const
{
    if (qstrcmp(schema().at(index).key, "box26") == 0)
        return QCoreApplication::translate("TaxData_Slip_T4E", "The repayment rate is box 7: enter it there.");
    return QString();
}

int TaxData_Slip_T4E::calculateForm()
{
    if (box7Flag == 0 && qvPresent(box26)) {
        box7 = double(box26);
        box7Flag = 1;
        box26 = 0.0;
    }
    return 0;
}
