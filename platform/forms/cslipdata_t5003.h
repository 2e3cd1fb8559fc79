#pragma once
// T5003 slip: Statement of Tax Shelter Information.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_T5003(F) \
    F(Text, issuer, 0, "Tax shelter name", FF_Desc|FF_Shared) \
    F(Int, joint, 0, "Joint slip with the spouse", FF_Shared | FF_List(ChoiceList::YesNo)) \
    F(Text, shelterNumber, 0, "Tax shelter identification number", FF_Shared) \
    F(Amount, box121, 121, "Investment income", FF_Shared | FF_Signed) \
    F(Amount, box124, 124, "Business income", FF_Shared | FF_Signed) \
    F(Amount, box126, 126, "Rental income", FF_Shared | FF_Signed) \
    F(Amount, box127, 127, "Other income", FF_Shared | FF_Signed) \
    F(Amount, box128, 128, "Other deductions", FF_Shared) \
    F(Amount, share, 0, "Your share of a joint slip (percent)", FF_Shared) \

// clang-format on

class CSlipData_T5003 : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_T5003)

public:
    CSlipData_T5003();
    // A joint slip is shared with the spouse.
    bool isSharedWithSpouse() const override;
    // A slip written before it had a share is the person's whole.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    QV_FIELDS_CSlipData_T5003(QV_DECLARE_FIELD)
};
