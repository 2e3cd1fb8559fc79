#include "taxdata_t225.h"

#include "taxdata_t224.h"

QV_DEFINE_SCHEMA(TaxData_T225, QV_FIELDS_TaxData_T225)

TaxData_T225::TaxData_T225() : CTaxData_Form(174) {}

int TaxData_T225::Calculate01()
{
    return 0;
}

int TaxData_T225::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    return TaxData_T224::nameAmountCountingForNothing("T225", amount, messages);
}
