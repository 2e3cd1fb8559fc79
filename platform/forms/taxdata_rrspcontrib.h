#pragma once
// Interview data: RRSP, PRPP and SPP contributions.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RRSPContrib(F) \
    F(Amount, contribFirst60, 0, "Contributions March 3, 2020 to December 31, 2020", 0) \
    F(Amount, contribLast60, 0, "Contributions January 1, 2021 to March 1, 2021", 0) \
    F(Amount, hbpRepayment, 0, "HBP repayment", 0) \
    F(Amount, llpRepayment, 0, "LLP repayment", 0) \
    F(Amount, transfers, 0, "Transfers", 0) \
    F(Amount, unusedCarryForward, 0, "Unused contributions carried forward", 0) \

// clang-format on

class TaxData_RRSPContrib : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RRSPContrib)

public:
    TaxData_RRSPContrib();

    QV_FIELDS_TaxData_RRSPContrib(QV_DECLARE_FIELD)
};
