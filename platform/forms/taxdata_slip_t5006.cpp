#include "taxdata_slip_t5006.h"

#include "mydatastream.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T5006, QV_FIELDS_TaxData_Slip_T5006)

TaxData_Slip_T5006::TaxData_Slip_T5006() : CTaxData_Form(16)
{
    // A slip is the person's own until a share is given.
    share = 100.0;
}

int TaxData_Slip_T5006::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("share")))
        share = 100.0;
    return rc;
}

bool TaxData_Slip_T5006::isSharedWithSpouse() const
{
    return joint != 0;
}
