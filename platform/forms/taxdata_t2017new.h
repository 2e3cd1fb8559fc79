#pragma once
// T2017: summary of reserves on dispositions of capital property.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2017New(F) \
    F(Rows, reserves, 0, "Reserves (description; prior reserve, current reserve)", 0) \
    F(Amount, line12700, 0, "Reserves included in income", FF_Calc) \
    F(Amount, amount, 0, "Total reserve", FF_Calc) \
    F(Amount, line66843, 66843, "Reserve at the beginning (field 66843)", 0) \
    F(Amount, line66844, 66844, "Reserve claimed (field 66844)", 0) \
    F(Amount, line66850, 66850, "Reserve at the beginning, other property (field 66850)", 0) \
    F(Amount, line66883, 66883, "Reserve claimed, other property (field 66883)", 0) \
    F(Amount, line66905, 66905, "Reserve on gifts (field 66905)", 0) \

// clang-format on

class TaxData_T2017New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2017New)

public:
    TaxData_T2017New();

    int Calculate01();

    QV_FIELDS_TaxData_T2017New(QV_DECLARE_FIELD)
};
