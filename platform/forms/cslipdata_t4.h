#pragma once
// T4 slip: Statement of Remuneration Paid.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_T4(F) \
    F(Text, issuer, 0, "Employer's name", FF_Desc) \
    F(Int, province, 10, "Province of employment", FF_List(ChoiceList::Province)) \
    F(Amount, box14, 14, "Employment income", 0) \
    F(Amount, box16, 16, "Employee's CPP contributions", 0) \
    F(Amount, box17, 17, "Employee's QPP contributions", 0) \
    F(Amount, box18, 18, "Employee's EI premiums", 0) \
    F(Amount, box20, 20, "RPP contributions", 0) \
    F(Amount, box22, 22, "Income tax deducted", 0) \
    F(Amount, box24, 24, "EI insurable earnings", 0) \
    F(Amount, box26, 26, "CPP/QPP pensionable earnings", 0) \
    F(Int, box28cpp, 28, "Exempt: CPP/QPP", FF_List(ChoiceList::YesNo)) \
    F(Int, box28ei, 0, "Exempt: EI", FF_List(ChoiceList::YesNo)) \
    F(Int, box28ppip, 0, "Exempt: PPIP", FF_List(ChoiceList::YesNo)) \
    F(Int, box29, 29, "Employment code", FF_List(ChoiceList::EmploymentCode)) \
    F(Amount, box44, 44, "Union dues", 0) \
    F(Amount, box46, 46, "Charitable donations", 0) \
    F(Text, box50, 50, "RPP or DPSP registration number", 0) \
    F(Amount, box52, 52, "Pension adjustment", 0) \
    F(Amount, box55, 55, "Employee's PPIP premiums", 0) \
    F(Amount, box56, 56, "PPIP insurable earnings", 0) \
    F(Rows, otherInfo, 0, "Other information (box code, amount)", 0) \
    F(Int, box24Flag, 0, "Box 24 given (EI insurable earnings entered)", FF_List(ChoiceList::YesNo)) \
    F(Int, box26Flag, 0, "Box 26 given (CPP/QPP pensionable earnings entered)", FF_List(ChoiceList::YesNo)) \

// clang-format on

class CSlipData_T4 : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_T4)

public:
    CSlipData_T4();
    // True when the slip carries income exempt under the Indian Act (other information box 71).
    bool containIndianItem() const;
    // The CPP/QPP pensionable earnings of the slip: box 26, or the employment income (box 14)
    // when box 26 is blank.
    double pensionableEarnings() const;
    // The EI insurable earnings of the slip: box 24, or, when box 24 is blank, the employment
    // income unless the slip is exempt from EI.
    double insurableEarnings() const;
    // Every "other information" code is one of the slip's 2020 codes.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_CSlipData_T4(QV_DECLARE_FIELD)
};
