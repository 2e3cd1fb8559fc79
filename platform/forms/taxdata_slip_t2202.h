#pragma once
// T2202: Tuition and Enrolment Certificate.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T2202(F) \
    F(Text, issuer, 0, "Educational institution", FF_Desc) \
    F(Amount, box23, 23, "Eligible tuition fees for the session periods", 0) \
    F(Int, box24, 24, "Months of part-time study", FF_Number) \
    F(Int, box25, 25, "Months of full-time study", FF_Number) \
    F(Amount, transferred, 0, "Tuition transferred to a parent or grandparent", 0) \
    F(Int, transferTo, 0, "Transferred to", FF_List(ChoiceList::TuitionTransferee)) \
    F(Text, box11, 11, "School type", 0) \
    F(Text, box12, 12, "Flying school or club", 0) \
    F(Text, box13, 13, "Name of program or course", 0) \
    F(Text, box14, 14, "Student number", 0) \
    F(Text, box15, 15, "Filer account number", 0) \
    F(Rows, periods, 0, "Session periods (from, to; part-time months, full-time months, eligible fees)", 0) \
    F(Int, feesFromPeriods, 0, "Eligible fees worked from the session periods", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Slip_T2202 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T2202)

public:
    TaxData_Slip_T2202();

    // The slip's boxes 23 to 25 are the sums of the session periods that give them.
    int calculateForm() override;
    QString workedFrom(int index) const override;
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // Whether a session period gives months (part-time or full-time).
    bool periodsGiveMonths() const;

    QV_FIELDS_TaxData_Slip_T2202(QV_DECLARE_FIELD)
};
