#pragma once
// T2125: statement of business or professional activities (125) or of commission
// income (131); the kind member tells business (0) from professional (1).

#include "activityidentification.h"
#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2125_New(F) \
    QV_FIELDS_ACTIVITY_IDENTIFICATION(F) \
    F(Int, kind, 0, "Kind of activity", FF_Keep | FF_List(ChoiceList::BusinessKind)) \
    F(Int, useGrossSet, 0, "Uses the lines of the second set (professional or commission)", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, placementAgency, 0, "Income through a placement or employment agency", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Amount, grossSales, 8000, "Gross sales, commissions or fees", FF_Shared) \
    F(Amount, gst, 8290, "GST/HST and PST included", FF_Shared) \
    F(Amount, returns, 8222, "Returns, allowances and discounts", FF_Shared) \
    F(Amount, otherIncome, 8230, "Other income", FF_Shared) \
    F(Amount, grossIncome, 8299, "Gross business or professional income", FF_Shared | FF_Calc) \
    F(Amount, costOfGoods, 8518, "Cost of goods sold", FF_Shared) \
    F(Amount, advertising, 8521, "Advertising", FF_Shared) \
    F(Amount, meals, 8523, "Meals and entertainment", FF_Shared) \
    F(Amount, insurance, 8690, "Insurance", FF_Shared) \
    F(Amount, interest, 8710, "Interest and bank charges", FF_Shared) \
    F(Amount, officeExpenses, 8810, "Office expenses", FF_Shared) \
    F(Amount, supplies, 8811, "Supplies", FF_Shared) \
    F(Amount, professionalFees, 8860, "Legal, accounting and other professional fees", FF_Shared) \
    F(Amount, managementFees, 8871, "Management and administration fees", FF_Shared) \
    F(Amount, rent, 8910, "Rent", FF_Shared) \
    F(Amount, repairs, 8960, "Repairs and maintenance", FF_Shared) \
    F(Amount, salaries, 9060, "Salaries, wages and benefits", FF_Shared) \
    F(Amount, propertyTaxes, 9180, "Property taxes", FF_Shared) \
    F(Amount, travel, 9200, "Travel expenses", FF_Shared) \
    F(Amount, utilities, 9220, "Utilities", FF_Shared) \
    F(Amount, fuel, 9224, "Fuel costs (except for motor vehicles)", FF_Shared) \
    F(Amount, delivery, 9275, "Delivery, freight and express", FF_Shared) \
    F(Amount, motorVehicle, 9281, "Motor vehicle expenses", FF_Shared) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Amount, otherExpenses, 9270, "Other expenses", FF_Shared) \
    F(Amount, totalExpenses, 9368, "Total expenses", FF_Calc) \
    F(Amount, netIncome1, 9369, "Net income (loss) before adjustments", FF_Calc) \
    F(Amount, netIncome, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, netIncome2, 0, "Net income (loss) of the second set", FF_Calc | FF_Internal) \
    F(Amount, homeOffice, 0, "Business-use-of-home expenses (the year's and those carried forward from 2019)", FF_Shared) \
    F(Rows, assets, 0, "Capital cost allowance by class", FF_Shared) \
    F(Text, partnerName, 0, "Partner's name", FF_Calc) \
    F(Int, eiElection, 0, "Elected to pay EI on self-employment", FF_List(ChoiceList::YesNo)) \
    F(Amount, partnerGstRebate, 9974, "GST/HST rebate for partners received in the year", 0) \
    F(Amount, partnerOtherDeductions, 9943, "Other amounts deductible from your share of net partnership income", 0) \
    QV_FIELDS_SFD_IDENTIFICATION(F) \
    QV_FIELDS_T2125_IDENTIFICATION(F) \
    F(Int, ccaFromRows, 0, "Capital cost allowance worked from the classes", FF_Calc | FF_Internal | FF_Shared) \
    F(Text, noPropertyLeft, 0, "Classes with no property left at the end of the year (one line per class)", FF_Shared | FF_Internal) \
    F(Amount, recapture, 0, "Recaptured capital cost allowance (in other income, line 8230)", FF_Calc) \
    F(Amount, terminalLoss, 0, "Terminal loss (in other expenses, line 9270)", FF_Calc) \
    F(Amount, homeOfficeClaimed, 9945, "Business-use-of-home expenses claimed (at most the income before them)", FF_Calc) \
    F(Amount, homeOfficeCarryForward, 0, "Business-use-of-home expenses carried forward to 2021", FF_Calc)

// clang-format on

class TaxData_T2125_New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2125_New)

public:
    explicit TaxData_T2125_New(int formType);
    // The person's net income of the statement (line 9946).
    double getNetIncome() const { return netIncome; }

    // Gross income with the classes' recapture, expenses with their terminal losses; net income
    // before adjustments (9369); the partner's share of it before the partner's own amounts, with
    // the GST/HST rebate for partners (9974) added and other deductible amounts (9943) taken off;
    // then the business-use-of-home expenses (9945), at most what is left (the rest carried
    // forward): the person's net income (9946).
    int Calculate01();
    // The form's lines, other income and other expenses with the recapture and terminal losses
    // the classes add to them.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    // An older payload's total beside its rows is brought to the rows (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // Recaptured allowance, a claim above a class's maximum, a class without a rate.
    void collectFilingWarnings(QStringList &warnings) override;
    // Works the CCA of each class (cca.h): the statement's allowance is their sum.
    static void workClasses(CTaxData_Form *form);

    QV_FIELDS_TaxData_T2125_New(QV_DECLARE_FIELD)
};
