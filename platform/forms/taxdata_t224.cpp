#include "taxdata_t224.h"

#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_T224, QV_FIELDS_TaxData_T224)

TaxData_T224::TaxData_T224() : CTaxData_Form(173) {}

int TaxData_T224::Calculate01()
{
    return 0;
}

int TaxData_T224::nameAmountCountingForNothing(const char *form, double amount, QStringList &messages)
{
    if (!qvPresent(amount))
        return 0;
    messages << QCoreApplication::translate("TaxData_T224",
                                            "%1: the amount entered, %2, changes no figure of a 2020 return. Remove the form.")
                    .arg(QLatin1String(form), QString::number(amount, 'f', 2));
    return 1;
}

int TaxData_T224::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    return nameAmountCountingForNothing("T224", amount, messages);
}
