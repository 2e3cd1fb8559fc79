#pragma once
// T776: statement of real estate rentals.

#include "activityidentification.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T776(F) \
    QV_FIELDS_ACTIVITY_IDENTIFICATION(F) \
    F(Text, propertyAddress, 0, "Address of the property", FF_Desc|FF_Shared) \
    F(Int, units, 0, "Number of units", FF_Shared | FF_Number) \
    F(Amount, grossRents, 8141, "Gross rents", FF_Shared) \
    F(Amount, otherIncome, 8230, "Other related income", FF_Shared) \
    F(Amount, advertising, 8521, "Advertising", FF_Shared) \
    F(Amount, insurance, 8690, "Insurance", FF_Shared) \
    F(Amount, interest, 8710, "Interest and bank charges", FF_Shared) \
    F(Amount, maintenance, 8960, "Maintenance and repairs", FF_Shared) \
    F(Amount, managementFees, 8871, "Management and administration fees", FF_Shared) \
    F(Amount, motorVehicle, 9281, "Motor vehicle expenses", FF_Shared) \
    F(Amount, officeExpenses, 8810, "Office expenses", FF_Shared) \
    F(Amount, professionalFees, 8860, "Legal, accounting, and other professional fees", FF_Shared) \
    F(Amount, propertyTaxes, 9180, "Property taxes", FF_Shared) \
    F(Amount, salaries, 9060, "Salaries, wages, and benefits", FF_Shared) \
    F(Amount, travel, 9200, "Travel", FF_Shared) \
    F(Amount, utilities, 9220, "Utilities", FF_Shared) \
    F(Amount, otherExpenses, 9270, "Other expenses", FF_Shared) \
    F(Amount, personalPortion, 9949, "Personal portion", FF_Shared) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Amount, netIncome, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, grossTotal, 0, "Gross rental income", FF_Calc) \
    F(Rows, assets, 0, "Capital cost allowance by class", FF_Shared) \
    F(Amount, runningRentalIncome, 0, "Net rental income of the return so far", FF_Calc|FF_Internal) \
    QV_FIELDS_SFD_IDENTIFICATION(F) \
    F(Int, ccaFromRows, 0, "Capital cost allowance worked from the classes", FF_Calc | FF_Internal | FF_Shared) \
    F(Amount, otherRentalIncome, 0, "Net rental income of the return apart from this statement", FF_Calc | FF_Internal) \
    F(Int, rentalRoomGiven, 0, "The calculation has given the rest of the return's rental income", FF_Calc | FF_Internal) \
    F(Text, noPropertyLeft, 0, "Classes with no property left at the end of the year (one line per class)", FF_Shared | FF_Internal) \
    F(Amount, recapture, 9947, "Recaptured capital cost allowance", FF_Calc) \
    F(Amount, terminalLoss, 9948, "Terminal loss", FF_Calc) \
    F(Amount, ccaTaken, 0, "Capital cost allowance claimed (within the rental income)", FF_Calc)

// clang-format on

class CTaxData_T776 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T776)

public:
    CTaxData_T776();

    int Calculate01();
    // An older payload's total beside its rows is brought to the rows (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // Recaptured allowance, a claim above a class's maximum or above what the rental income
    // allows, a class without a rate.
    void collectFilingWarnings(QStringList &warnings) override;

    // The statement's net income before capital cost allowance: the person's share of the rents
    // less the expenses, with the classes' recapture added and their terminal losses deducted.
    double incomeBeforeCca() const;
    // The form's lines, with the allowance as claimed within the rental income.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    // The most capital cost allowance the statement may claim: CCA cannot make or increase a
    // loss of the return's rental income (its statements and partnerships together), so the
    // statement's income before CCA plus the rest of that income (otherRentalIncome, given by
    // the calculation: the statements before this one after their CCA, those after it before
    // theirs, and the partnerships' rental income). Negative while the calculation has not
    // given that income (a statement read from an older file keeps its figure until then).
    double ccaRoom() const;
    // Given before the statement is calculated, in the return's order of statements: the rest of
    // the return's rental income is earlierIncome (after allowance) plus laterBeforeCca, the
    // statements after this one before theirs (this one's own is taken out of it here).
    void takeRentalRoom(double earlierIncome, double &laterBeforeCca);
    // Works the CCA of each class (cca.h) within the room: the statement's allowance is their sum.
    static void workClasses(CTaxData_Form *form);

    QV_FIELDS_CTaxData_T776(QV_DECLARE_FIELD)
};
