#pragma once
// T1170: capital gains on gifts of certain capital property. Each part's gain is exempt in the
// share of its proceeds that the eligible amount of the gift is (Schedule 3 works it against the
// gains of the gifted property reported there).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1170(F) \
    F(Amount, proceeds1, 0, "Proceeds of disposition (part 1)", 0) \
    F(Amount, gain1, 0, "Capital gain (part 1)", FF_Signed) \
    F(Amount, eligible1, 0, "Eligible amount (part 1)", 0) \
    F(Amount, proceeds2, 0, "Proceeds of disposition (part 2)", 0) \
    F(Amount, gain2, 0, "Capital gain (part 2)", FF_Signed) \
    F(Amount, eligible2, 0, "Eligible amount (part 2)", 0) \
    F(Amount, result, 0, "Capital gains on gifts", FF_Calc) \

// clang-format on

class CTaxData_T1170 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1170)

public:
    CTaxData_T1170();

    int Calculate01();

    QV_FIELDS_CTaxData_T1170(QV_DECLARE_FIELD)
};
