#include "taxdata_slip_t4a.h"
#include "slipcodes.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T4A, QV_FIELDS_TaxData_Slip_T4A)

TaxData_Slip_T4A::TaxData_Slip_T4A() : CTaxData_Form(2) {}

int TaxData_Slip_T4A::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    return slipcodes::checkCodes(2, issuer, otherInfo, messages);
}
