#pragma once
// T2017: summary of reserves on dispositions of capital property.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2017New(F) \
    F(Rows, reserves, 0, "Reserves (description, year of disposition; last year's reserve, this year's reserve claimed, gain, proceeds, proceeds not due until after 2020, family farm or fishing property, reserve allowed)", 0) \
    F(Amount, line12700, 0, "Last year's reserves, included in the capital gains", FF_Calc) \
    F(Amount, amount, 0, "This year's reserves allowed, deducted from the capital gains", FF_Calc) \
    F(Amount, line66843, 66843, "Reserve at the beginning", 0) \
    F(Amount, line66844, 66844, "Reserve claimed", 0) \
    F(Amount, line66850, 66850, "Reserve at the beginning, other property", 0) \
    F(Amount, line66883, 66883, "Reserve claimed, other property", 0) \
    F(Amount, line66905, 66905, "Reserve on gifts", 0) \

// clang-format on

class TaxData_T2017New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2017New)

public:
    TaxData_T2017New();

    enum { TaxYear = 2020 };
    // Columns of a reserve row.
    enum ReserveColumn { PriorReserve = 0, ClaimedReserve = 1, Gain = 2, Proceeds = 3, NotDue = 4,
                         FamilyFarmFishing = 5, AllowedReserve = 6 };
    // The most that may be kept back of a gain this year: the part of the gain that the
    // proceeds not yet due are of the proceeds, and at most the part of the gain that the years
    // left of the reserve period allow (at least a fifth of the gain comes in each year, a tenth
    // for family farm or fishing property).
    static double reserveLimit(double gain, double proceeds, double notDue, int yearOfDisposition,
                               bool familyFarmFishing);
    // Each row's allowed reserve (the one claimed, at most its limit) and the totals.
    int Calculate01();
    // A reserve claimed on a row without the year of disposition, the gain, the proceeds or the
    // proceeds not yet due: its limit is 0, so the claim counts for nothing.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_T2017New(QV_DECLARE_FIELD)
};
