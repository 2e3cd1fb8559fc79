#include "cslipdata_t5003.h"

#include "mydatastream.h"

QV_DEFINE_SCHEMA(CSlipData_T5003, QV_FIELDS_CSlipData_T5003)

CSlipData_T5003::CSlipData_T5003() : CTaxData_Form(10)
{
    // A slip is the person's own until a share is given.
    share = 100.0;
}

int CSlipData_T5003::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("share")))
        share = 100.0;
    return rc;
}

bool CSlipData_T5003::isSharedWithSpouse() const
{
    return joint != 0;
}
