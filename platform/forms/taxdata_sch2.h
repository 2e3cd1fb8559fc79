#pragma once
// Schedule 2: federal amounts transferred from the spouse or common-law partner.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch2(F) \
    F(Amount, spouseTaxableIncome, 0, "Spouse's taxable income (line 26000 of their return)", FF_Calc) \
    F(Int, spouse65, 0, "Spouse is 65 or older", FF_Calc | FF_Internal) \
    F(Int, spouse18, 0, "Spouse is 18 or older", FF_Calc | FF_Internal) \
    F(Int, canClaim, 0, "Spouse amounts can be transferred", FF_Calc | FF_Internal) \
    F(Amount, line35200, 35200, "Spouse's age amount", 0) \
    F(Amount, line35300, 35300, "Spouse's pension income amount", 0) \
    F(Amount, line35500, 35500, "Spouse's Canada caregiver amount for infirm children under 18", 0) \
    F(Amount, line35700, 35700, "Spouse's disability amount", 0) \
    F(Amount, line36000, 36000, "Spouse's tuition transferred", 0) \
    F(Amount, line36100, 36100, "Total of the spouse's amounts above", FF_Calc) \
    F(Amount, line36300, 36300, "Spouse's taxable income less credits", FF_Calc) \
    F(Amount, spouseCredits, 0, "Spouse's own credits (basic personal amount, contributions, tuition claimed and the others)", 0) \
    F(Amount, line32600, 32600, "Amounts transferred from the spouse", FF_Calc) \
    F(Int, days1, 0, "Days in Canada (spouse)", FF_Calc | FF_Number) \
    F(Int, days2, 0, "Days in the year", FF_Calc | FF_Number) \
    F(Amount, spouseAgeAmount, 0, "Spouse's age amount", FF_Calc) \
    F(Int, immigrantProration, 0, "Prorate for an immigrant spouse", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Sch2 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch2)

public:
    TaxData_Sch2();

    int Calculate01();
    // Reads a file written before the spouse's own credits had a field of their own: line 36100
    // held them.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // Nothing to transfer: no line of the schedule is filed.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    // In a coupled file the spouse's amounts and own credits come from the spouse's return.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_Sch2(QV_DECLARE_FIELD)
};
