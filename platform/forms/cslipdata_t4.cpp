#include "cslipdata_t4.h"
#include "slipcodes.h"

QV_DEFINE_SCHEMA(CSlipData_T4, QV_FIELDS_CSlipData_T4)

CSlipData_T4::CSlipData_T4() : CTaxData_Form(1) {}

bool CSlipData_T4::containIndianItem() const
{
    for (const CFormRow &r : otherInfo.rows())
        if (r.number == 71 && qvPresent(r.at(0)))
            return true;
    return false;
}

double CSlipData_T4::pensionableEarnings() const
{
    return qvPresent(box26) ? double(box26) : double(box14);
}

double CSlipData_T4::insurableEarnings() const
{
    if (qvPresent(box24))
        return box24;
    return box28ei == 0 ? double(box14) : 0.0;
}

int CSlipData_T4::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    return slipcodes::checkCodes(1, issuer, otherInfo, messages);
}
