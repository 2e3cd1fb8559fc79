#pragma once
// T2038(IND): investment tax credit of an individual.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2038New(F) \
    F(Amount, creditBase, 0, "Credit base", 0) \
    F(Amount, t691Input, 0, "Input from the T691", FF_Calc) \
    F(Amount, t1Input, 0, "Input from the T1", FF_Calc) \
    F(Amount, explorationInput, 0, "Flow-through mining expenditure", FF_Calc) \
    F(Amount, plainResult, 0, "Credit", FF_Calc) \
    F(Amount, amtResult, 0, "Credit limited by the minimum tax", FF_Calc) \
    F(Amount, refundable, 45400, "Refund of investment tax credit", FF_Calc) \
    F(Amount, carryForward, 0, "Credit carried forward", FF_Keep | FF_Calc) \

// clang-format on

class TaxData_T2038New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2038New)

public:
    TaxData_T2038New();

    void CalculateToLineC();
    void CalculateToLineD();
    void CalculateToEnd(bool amt);

    QV_FIELDS_TaxData_T2038New(QV_DECLARE_FIELD)
};
