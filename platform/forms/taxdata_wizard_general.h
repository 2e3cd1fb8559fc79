#pragma once
// Interview data: the general interview (questions that decide the forms of the return).

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Wizard_General(F) \
    F(Int, answer1, 0, "Were you a resident of Canada all year?", FF_List(ChoiceList::YesNo)) \
    F(Int, answer2, 0, "Were you self-employed?", FF_List(ChoiceList::YesNo)) \
    F(Int, answer3, 0, "Did you have rental income?", FF_List(ChoiceList::YesNo)) \
    F(Int, answer4, 0, "Did you sell capital property?", FF_List(ChoiceList::YesNo)) \
    F(Int, answer5, 0, "Did you pay child care expenses?", FF_List(ChoiceList::YesNo)) \
    F(Amount, amount1, 0, "Instalments paid", 0) \
    F(Amount, amount2, 0, "Political contributions", 0) \
    F(Amount, donations1, 0, "Charitable donations", 0) \
    F(Amount, donations2, 0, "Gifts of ecologically sensitive land", 0) \
    F(Amount, amount3, 0, "Other amount (kept as earlier files hold it; no line of the return takes it)", FF_Internal) \
    F(Int, answer6, 0, "Do you want to apply for the GST/HST credit?", FF_List(ChoiceList::YesNo)) \
    F(Int, answer7, 0, "Did you move for work or study?", FF_List(ChoiceList::YesNo)) \
    F(Int, donationsFromReceipts, 0, "Donations worked from the receipts of Schedule 9", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Wizard_General : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Wizard_General)

public:
    TaxData_Wizard_General();

    QV_FIELDS_TaxData_Wizard_General(QV_DECLARE_FIELD)
};
