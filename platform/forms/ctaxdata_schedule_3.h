#pragma once
// Schedule 3: capital gains (or losses) in 2020, with its dispositions by kind.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_Schedule_3(F) \
    F(Rows, sharesUnits, 0, "Qualified small business corporation shares (description, year; proceeds, ACB, outlays, gain)", 0) \
    F(Rows, farmFishing, 0, "Qualified farm or fishing property", 0) \
    F(Rows, realEstate, 0, "Real estate, depreciable property and other properties", 0) \
    F(Rows, bonds, 0, "Bonds, debentures, promissory notes and other properties", 0) \
    F(Rows, equity, 0, "Publicly traded shares, mutual fund units and other shares (description, year, 1 when auto-filled; proceeds, ACB, outlays, gain, quantity)", 0) \
    F(Rows, personalUse, 0, "Personal-use property", 0) \
    F(Rows, listedPersonal, 0, "Listed personal property", 0) \
    F(Amount, line13100, 13100, "Gains from mortgage foreclosures and conditional sales repossessions", FF_Signed) \
    F(Amount, line13000, 0, "Capital gains reserves", FF_Calc) \
    F(Amount, line17400, 17400, "Capital gains of information slips not entered in the return (T4PS, T5, T5013)", FF_Signed) \
    F(Amount, line17600, 17600, "Capital gains of T3 slips not entered in the return", FF_Signed) \
    F(Amount, line19200, 19200, "Capital gains deferral from investment in eligible small businesses", 0) \
    F(Amount, line19700, 19700, "Total capital gains (or losses)", FF_Calc) \
    F(Amount, line19900, 19900, "Taxable capital gains (or net capital loss)", FF_Calc) \
    F(Amount, priorCapitalLosses, 0, "Net capital losses of other years (applied on line 25300 up to this year's taxable capital gains)", 0) \
    F(Amount, reserve, 0, "This year's reserves allowed (T2017)", FF_Calc) \
    F(Amount, sch3Result, 0, "Net result", FF_Calc | FF_Internal) \
    F(Amount, foreclosure, 0, "Mortgage foreclosure and conditional sale amount", FF_Calc) \
    F(Int, principalResidence, 0, "Disposed of a principal residence", FF_List(ChoiceList::YesNo)) \
    F(Int, line17900, 17900, "Principal residence designation (line 17900)", FF_List(ChoiceList::PrincipalResidence)) \
    F(Amount, line13200, 13200, "Flow-through entity: capital gains (first field)", 0) \
    F(Amount, line13200b, 0, "Flow-through entity: capital gains (second field)", 0) \
    F(Amount, line10700, 10700, "Reserves from previous years (line 10700)", 0) \
    F(Amount, line11000, 11000, "Reserves (line 11000)", 0) \
    F(Amount, gifted1, 0, "Gifted property: proceeds 1", 0) \
    F(Amount, gifted2, 0, "Gifted property: gain 1", FF_Signed) \
    F(Amount, gifted3, 0, "Gifted property: proceeds 2", 0) \
    F(Amount, gifted4, 0, "Gifted property: gain 2", FF_Signed) \
    F(Amount, gifted5, 0, "Gifted property: proceeds 3", 0) \
    F(Amount, gifted6, 0, "Gifted property: gain 3", FF_Signed) \
    F(Amount, gifted7, 0, "Gifted property: proceeds 4", 0) \
    F(Amount, gifted8, 0, "Gifted property: gain 4", FF_Signed) \
    F(Amount, slipCapitalGains, 0, "Capital gains from slips", FF_Calc) \
    F(Int, deceased, 0, "Return of a deceased person", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Amount, t2091Gain, 0, "Capital gain of the T2091 forms", FF_Calc) \
    F(Amount, t2017Amount, 0, "Reserves (T2017): last year's, less this year's allowed", FF_Calc) \
    F(Amount, t1170Proceeds1, 0, "Gifts of property (T1170): proceeds 1", FF_Calc) \
    F(Amount, t1170Gain1, 0, "Gifts of property (T1170): gain 1", FF_Calc) \
    F(Amount, t1170Eligible1, 0, "Gifts of property (T1170): eligible amount 1", FF_Calc) \
    F(Amount, t1170Proceeds2, 0, "Gifts of property (T1170): proceeds 2", FF_Calc) \
    F(Amount, t1170Gain2, 0, "Gifts of property (T1170): gain 2", FF_Calc) \
    F(Amount, t1170Eligible2, 0, "Gifts of property (T1170): eligible amount 2", FF_Calc) \
    F(Int, equityFlag, 0, "Shares entered in detail", FF_List(ChoiceList::YesNo)) \
    F(Amount, equityCount, 0, "Number of share entries", 0) \
    F(Amount, slipT3CapitalGains, 0, "Capital gains of the T3 slips", FF_Calc | FF_Internal) \

// clang-format on

class CTaxData_Schedule_3 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_Schedule_3)

public:
    // The line 17900 answer of a schedule where the user has given none.
    static constexpr int Unanswered = -1;
    CTaxData_Schedule_3();
    // Grows the rows of publicly traded shares to total (empty rows added at the end); rows are
    // never removed here.
    void AllocateMoreEquityEntries(int total);
    // The amount of mortgage foreclosures and conditional sales repossessions.
    double getMortgageForClosureAndConditionSale() const { return line13100; }

    // The capital gains (before inclusion) of the property the capital gains deduction is for:
    // qualified small business corporation shares with line 10700, and qualified farm or fishing
    // property with line 11000.
    double smallBusinessSharesGain() const;
    double farmFishingPropertyGain() const;

    void CalculateBeforeLine193();
    // The lines of the schedule; lines 17400 and 17600 hold the slips in the return with what
    // was entered.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    void CalculateToEnd();
    // The foreclosure and conditional-sale amounts of the schedule.
    void getMortgageForClosureAndConditionSale(CFloatField &first, CFloatField &second) const;

    QV_FIELDS_CTaxData_Schedule_3(QV_DECLARE_FIELD)
};
