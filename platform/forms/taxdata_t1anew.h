#pragma once
// T1A: request for loss carryback.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1ANew(F) \
    F(Rows, amounts, 0, "Losses applied to 2017, 2018 and 2019 (kind; amounts)", FF_Calc) \
    F(Amount, carryback, 0, "Net capital loss carried back", FF_Calc) \
    F(Int, marker, 0, "Request made", FF_List(ChoiceList::YesNo)) \
    F(Date, requestDate, 0, "Date of the request", 0) \
    F(Text, fullName, 0, "Full name", FF_Calc) \
    F(Text, address, 0, "Address", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, phone, 0, "Telephone", FF_Calc) \
    F(Amount, taxableGains, 0, "Taxable capital gains", FF_Calc) \
    F(Amount, otherIncome, 0, "Other income", FF_Calc) \
    F(Amount, deductions, 0, "Deductions", FF_Calc) \
    F(Amount, netCapitalLoss, 0, "Net capital loss", FF_Calc) \

// clang-format on

class TaxData_T1ANew : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1ANew)

public:
    TaxData_T1ANew();
    bool keepOnImport(qint8 edition, int province) const override;

    int Calculate01();
    enum Kind { Employment, Investment, Partnership, Rental, Business, Professional, Commission, Farming, Fishing, KindCount };
    // The row of an income kind: income in the first column, a loss in the second.
    void setIncome(int kind, double value);

    QV_FIELDS_TaxData_T1ANew(QV_DECLARE_FIELD)
};
