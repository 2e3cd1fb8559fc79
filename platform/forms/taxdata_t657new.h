#pragma once
// T657: calculation of capital gains deduction for 2020.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T657New(F) \
    F(Amount, gainsQsbc, 0, "Taxable capital gains on qualified small business corporation shares", FF_Calc) \
    F(Amount, gainsFarm, 0, "Taxable capital gains on qualified farm or fishing property", FF_Calc) \
    F(Amount, cnil, 0, "Cumulative net investment loss", FF_Signed | FF_Calc) \
    F(Amount, priorDeduction, 0, "Deductions claimed in previous years", FF_Keep) \
    F(Amount, line25400, 25400, "Capital gains deduction", FF_Calc) \
    F(Amount, gainsFarmOfEarlierFile, 0, "Taxable capital gains on qualified farm or fishing property typed in an earlier version (the deduction now takes Schedule 3's)", FF_Calc) \

// clang-format on

class TaxData_T657New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T657New)

public:
    TaxData_T657New();

    // Line 25400 from the taxable gains on the property the deduction is for (gainsQsbc and
    // gainsFarm, from Schedule 3): the least of
    //   - the annual gains limit: those gains, at most the year's net taxable capital gains
    //     (`netTaxableGains`, line 12700), less the net capital losses of other years applied
    //     (`netCapitalLossesApplied`, line 25300) beyond the other gains, less the allowable
    //     business investment losses (`businessInvestmentLoss`, line 21700);
    //   - the cumulative gains limit: the annual gains limit less the CNIL (the limits of earlier
    //     years are taken as the deductions claimed in them, the least they can have been);
    //   - the lifetime limit less the deductions of earlier years: farm or fishing property first
    //     (its limit is the larger), then the shares within their own limit.
    int Calculate01(double netTaxableGains, double netCapitalLossesApplied, double businessInvestmentLoss);
    // The farm or fishing property gain was typed on this form before Schedule 3 gave it: a file
    // of that time keeps what was typed (`gainsFarmOfEarlierFile`), and while Schedule 3 gives
    // less the review before filing names both.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    void collectFilingWarnings(QStringList &warnings) override;

    QV_FIELDS_TaxData_T657New(QV_DECLARE_FIELD)
};
