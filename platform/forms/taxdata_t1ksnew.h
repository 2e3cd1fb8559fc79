#pragma once
// The return summary (form type 93; 159 keeps the summary of the return as first filed, 165
// the prior year's). Refilled from the T1 and the other forms at the end of every round.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1KSNew(F) \
    F(Int, provinceCode, 0, "Province or territory", FF_List(ChoiceList::Province)) \
    F(Text, firstName, 0, "First name", 0) \
    F(Text, lastName, 0, "Last name", 0) \
    F(Text, fullName, 0, "Name", 0) \
    F(Text, address, 0, "Address", 0) \
    F(Text, careOf, 0, "Care of", 0) \
    F(Text, sin, 0, "Social insurance number", 0) \
    F(Text, taxYearText, 0, "Tax year", 0) \
    F(Int, maritalStatus, 0, "Marital status", FF_List(ChoiceList::MaritalStatus)) \
    F(Int, age, 0, "Age", FF_Number) \
    F(Amount, totalIncome, 15000, "Total income", FF_Signed) \
    F(Amount, netIncome, 23600, "Net income", FF_Signed) \
    F(Amount, taxableIncome, 26000, "Taxable income", FF_Signed) \
    F(Amount, fedCredits, 35000, "Total federal non-refundable tax credits", 0) \
    F(Amount, netFedTax, 42000, "Net federal tax", 0) \
    F(Amount, provTax, 42800, "Provincial or territorial tax", 0) \
    F(Amount, totalPayable, 43500, "Total payable", 0) \
    F(Amount, taxDeducted, 43700, "Total income tax deducted", 0) \
    F(Amount, totalCredits, 48200, "Total credits", 0) \
    F(Amount, refund, 48400, "Refund", 0) \
    F(Amount, balanceOwing, 48500, "Balance owing", 0) \
    F(Amount, balance, 0, "Balance (positive owing, negative refund)", FF_Signed) \
    F(Rows, t1Lines, 0, "Lines of the T1 (line code, amount)", 0) \
    F(Int, refundFlag, 0, "Refund or balance owing", FF_Calc | FF_List(ChoiceList::RefundOrOwing)) \
    F(Amount, payablePercent, 0, "Total payable as a percentage of total income", FF_Calc) \
    F(Amount, nextRrspLimit, 0, "RRSP deduction limit for 2021", FF_Calc) \
    F(Amount, capitalLoss, 0, "Net capital loss available", FF_Calc) \
    F(Amount, gstCredit, 0, "GST/HST credit estimate", FF_Calc) \
    F(Amount, childBenefit, 0, "Canada child benefit estimate", FF_Calc) \
    F(Amount, benefitEstimate2, 0, "Further benefit estimate", FF_Calc) \
    F(Amount, benefitEstimate3, 0, "Further benefit estimate", FF_Calc) \
    F(Int, higherIncomeElection, 0, "Benefits paid to the spouse with the higher income", FF_List(ChoiceList::YesNo)) \
    F(Amount, sch2Transferred, 32600, "Schedule 2: amounts transferred from the spouse", 0) \
    F(Amount, sch3NetGain, 12700, "Schedule 3: taxable capital gains", FF_Signed) \
    F(Amount, sch7Unused, 0, "Schedule 7: unused RRSP contributions", 0) \
    F(Amount, sch7Deduction, 20800, "Schedule 7: RRSP deduction", 0) \
    F(Amount, sch9Donations, 34900, "Schedule 9: donations and gifts", 0) \
    F(Amount, sch11Unused, 0, "Schedule 11: unused tuition carried forward", 0) \
    F(Amount, t1aCarryback, 0, "T1A: losses carried back", 0) \
    F(Int, t1ddFlag, 0, "T1-DD: direct deposit requested", FF_List(ChoiceList::YesNo)) \
    F(Amount, t626Credit, 0, "T626: overseas employment credit", 0) \
    F(Amount, t691MinimumTax, 0, "T691: minimum tax", 0) \
    F(Amount, t691Carryover, 0, "T691: minimum tax carryover", 0) \
    F(Amount, t778Deduction, 21400, "T778: child care deduction", 0) \
    F(Amount, t936Cnil, 0, "T936: cumulative net investment loss", 0) \
    F(Amount, t1172Tax, 0, "T1172: additional tax on AIPs", 0) \
    F(Amount, t1206Tax, 40424, "T1206: tax on split income", 0) \
    F(Amount, t1212Balance, 0, "T1212: deferred security options", 0) \
    F(Amount, t2017Reserve, 0, "T2017: reserves", 0) \
    F(Amount, gst370Rebate, 45700, "GST370: rebate", 0) \
    F(Amount, t2038Credit, 41200, "T2038: investment tax credit", 0) \
    F(Amount, t5004Claim, 0, "T5004: tax shelter claim", 0) \
    F(Amount, t2222Deduction, 25500, "T2222: northern residents deductions", 0) \
    F(Amount, provCredits, 47900, "Provincial or territorial credits", 0) \
    F(ProvAmounts, provAmounts, 0, "Provincial amounts by jurisdiction", 0) \
    F(Rows, provLines, 0, "Provincial lines (line code, amount)", 0) \
    F(Amount, movingCarryForward, 0, "T1M: moving expenses not yet deducted", FF_Calc) \

// clang-format on

class TaxData_T1KSNew : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1KSNew)

public:
    TaxData_T1KSNew();
    // Copies every value of another summary (159 and 165 are made as copies of 93).
    TaxData_T1KSNew &operator=(const TaxData_T1KSNew &other);
    // Empties the T1 part (identity and the T1's amounts).
    void resetT1Part();

    QV_FIELDS_TaxData_T1KSNew(QV_DECLARE_FIELD)
};
