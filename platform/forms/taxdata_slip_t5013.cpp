#include "taxdata_slip_t5013.h"
#include "mydatastream.h"
#include "taxamount.h"

QV_DEFINE_SCHEMA(TaxData_Slip_T5013, QV_FIELDS_TaxData_Slip_T5013)

namespace {

// The slip's own amount field of a box code ("box151" for 151), or null.
CFloatField *boxField(CTaxData_Form *slip, int code)
{
    if (code <= 0)
        return nullptr;
    const FormSchema &schema = slip->schema();
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (d.kind == FieldKind::Amount && d.line == code && qstrncmp(d.key, "box", 3) == 0)
            return static_cast<CFloatField *>(slip->fieldPtr(i));
    }
    return nullptr;
}

} // namespace

TaxData_Slip_T5013::TaxData_Slip_T5013() : CTaxData_Form(13)
{
    share = 100.0;
}

bool TaxData_Slip_T5013::isSharedWithSpouse() const
{
    return joint != 0;
}

int TaxData_Slip_T5013::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (ar.IsStoring() || rc != 0)
        return rc;
    // A row of a box the slip has goes to the box when the box is empty or already holds the
    // same amount (the same money typed twice). A box holding another amount keeps its row: which
    // of the two is right is the preparer's to say, and validation names it.
    QVector<CFormRow> &rows = otherInfo.rows();
    for (int i = rows.size() - 1; i >= 0; --i) {
        const CFormRow &row = rows.at(i);
        if (!row.holdsAnything()) {
            rows.remove(i);
            continue;
        }
        CFloatField *box = boxField(this, row.number);
        if (!box)
            continue;
        const double amount = row.amount[0];
        if (!qvPresent(box->value()))
            *box = amount;
        else if (qvPresent(box->value() - amount))
            continue;
        rows.remove(i);
    }
    return rc;
}

QVector<QPair<int, double>> TaxData_Slip_T5013::uncountedBoxes() const
{
    QVector<QPair<int, double>> out;
    for (const CFormRow &row : otherInfo.rows())
        if (qvPresent(row.amount[0]))
            out.append({row.number, row.amount[0]});
    return out;
}
