#pragma once
// T5013 slip: Statement of Partnership Income.

#include "choicelists.h"
#include "ctaxdata_form.h"

#include <QPair>
#include <QVector>

// clang-format off
#define QV_FIELDS_TaxData_Slip_T5013(F) \
    F(Text, issuer, 0, "Partnership's name", FF_Desc|FF_Shared) \
    F(Int, joint, 0, "Joint slip with the spouse", FF_Shared | FF_List(ChoiceList::YesNo)) \
    F(Text, partnershipAccount, 1, "Partnership's account number", FF_Shared) \
    F(Amount, box010, 10, "Total limited partner business income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box020, 20, "Limited partnership loss available for carryforward", FF_Shared) \
    F(Amount, box101, 101, "Limited partner's farming income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box104, 104, "Limited partner's business income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box110, 110, "Canadian and foreign net rental income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box116, 116, "Business income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box118, 118, "Gross business income", FF_Shared) \
    F(Amount, box120, 120, "Professional income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box122, 122, "Commission income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box124, 124, "Farming income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box126, 126, "Fishing income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box128, 128, "Interest from Canadian sources", FF_Shared) \
    F(Amount, box151, 151, "Capital gains (losses)", FF_Shared | FF_Signed) \
    F(Rows, otherInfo, 0, "Other information kept by an earlier version, not calculated: enter each amount in its box or on its form, then remove the row", FF_Shared | FF_Internal) \
    F(Amount, share, 0, "Your share of the amounts (percent)", FF_Shared) \
    F(Text, taxShelterId, 0, "Tax shelter identification number", FF_Shared) \
    F(Amount, box103, 103, "Limited partner's fishing income (loss)", FF_Shared | FF_Signed) \
    F(Amount, box107, 107, "Limited partner's rental income (loss)", FF_Shared | FF_Signed) \

// clang-format on

class TaxData_Slip_T5013 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T5013)

public:
    TaxData_Slip_T5013();
    // A joint slip is shared with the spouse.
    bool isSharedWithSpouse() const override;
    // Earlier versions kept boxes as other-information rows (box code, amount); a row of a box
    // the slip has is brought to that box when the slip is read.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // The other-information rows of boxes this slip does not calculate (each box code with its
    // amount), for the preparer to be told of them.
    QVector<QPair<int, double>> uncountedBoxes() const;

    QV_FIELDS_TaxData_Slip_T5013(QV_DECLARE_FIELD)
};
