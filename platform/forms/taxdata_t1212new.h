#pragma once
// T1212: statement of deferred security options benefits.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1212New(F) \
    F(Amount, amount1, 0, "Deferred security option benefits at the end of 2019", FF_Keep) \
    F(Amount, line4, 65210, "Deferred security options benefits (line 4)", FF_Calc) \
    F(Amount, deferred, 0, "Deferred benefits of the year", 0) \
    F(Amount, balance, 0, "Balance at the end of 2020", FF_Calc) \

// clang-format on

class TaxData_T1212New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1212New)

public:
    TaxData_T1212New();

    int Calculate01();

    QV_FIELDS_TaxData_T1212New(QV_DECLARE_FIELD)
};
