// The rules of a return that reach into several forms at once: the foreign tax credits of the
// T2209 forms, their link to the minimum tax, the income allocation among jurisdictions on the
// T2203, and the pension split of the T1032.

#include "individualtaxdata.h"

#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "formcast.h"
#include "tax2020params.h"
#include "taxamount.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t691new.h"
#include "taxhelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The deductions between net income and taxable income.
CFloatField TaxData_T1New::*const kNetToTaxableDeductions[] = {
    &TaxData_T1New::line24400, &TaxData_T1New::line24900, &TaxData_T1New::line25000,
    &TaxData_T1New::line25100, &TaxData_T1New::line25200, &TaxData_T1New::line25300,
    &TaxData_T1New::line25400, &TaxData_T1New::line25500, &TaxData_T1New::line25600,
};

// Whole dollars, half away from zero; a value counts as negative only from -0.009 down.
double roundDollars(double v)
{
    if (v <= -0.009)
        return -std::floor(-v + 0.5);
    return std::floor(v + 0.5);
}

QList<TaxData_T2209_2036 *> t2209Forms(const IndividualTaxData &r)
{
    QList<TaxData_T2209_2036 *> list;
    for (const FormEntry *e : r.forms)
        if (e->formType == 35)
            if (auto *f = dynamic_cast<TaxData_T2209_2036 *>(e->form))
                list.append(f);
    return list;
}

template <class T>
T *formOf(IndividualTaxData *r, int type)
{
    return formCast<T>(r->GetFormData(type, false));
}

} // namespace

int IndividualTaxData::AdjustForeignTaxCredits()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;
    t1->foreignTaxTotal = 0.0;
    for (TaxData_T2209_2036 *f : t2209Forms(*this)) {
        f->Adjust15Percent();
        t1->foreignTaxTotal += f->adjusted;
    }
    return 0;
}

void IndividualTaxData::CalculateForeignTaxCredits()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    const auto *t1206 = formOf<TaxData_T1206New>(this, 29);
    double net = t1->line23600 + (t1206 ? double(t1206->splitIncome) : 0.0);
    for (auto line : kNetToTaxableDeductions)
        net -= t1->*line;
    // The limits use the tax otherwise payable: the tax on taxable income and on split income
    // less the non-refundable credits and the minimum tax carryover, before the dividend tax
    // credit (ITA 126(7): before any deduction under section 121).
    const double a = t1->line40400;
    const double s = std::max(0.0, a + t1->line40424 - t1->line35000);
    const double d = std::max(0.0, s - t1->line40427);

    const QList<TaxData_T2209_2036 *> list = t2209Forms(*this);
    for (TaxData_T2209_2036 *f : list) {
        if (f->overrideFlag == 0)
            f->netIncome = net;
        f->taxInputA = a;
        f->taxInputS = s;
        f->taxInputD = d;
        f->Calculate01();
    }
    t1->foreignCredit1 = 0.0;
    t1->foreignCredit2 = 0.0;
    t1->foreignCredit3 = 0.0;
    t1->foreignCredit4 = 0.0;
    t1->foreignCredit5 = 0.0;
    for (TaxData_T2209_2036 *f : list) {
        t1->foreignCredit1 += f->result1;
        t1->foreignCredit2 += f->result2;
        t1->foreignCredit3 += roundDollars(f->result3);
        t1->foreignCredit4 += f->result4;
        t1->foreignCredit5 += roundDollars(f->result5);
    }
    // The federal foreign tax credit: the non-business and business credits of every T2209,
    // never more than the basic federal tax.
    t1->line40500 = tax2020::cents(std::clamp(t1->foreignCredit1 + t1->foreignCredit2, 0.0,
                                              std::max(0.0, double(t1->line42900))));
    if (auto *t691 = formOf<TaxData_T691New>(this, 31)) {
        t691->foreignCredit = double(t1->foreignCredit1);
        if (!list.isEmpty()) {
            t691->amount1 = double(list.last()->result3);
            t691->amount2 = double(list.last()->result2);
        }
    }
}

int IndividualTaxData::LinkForeignTaxCreditsToMinimumTax()
{
    const auto *t691 = formOf<TaxData_T691New>(this, 31);
    for (TaxData_T2209_2036 *f : t2209Forms(*this)) {
        f->mtInput1 = double(f->nonBusinessIncome);
        f->mtInput2 = double(f->nonBusinessTax);
        f->mtInput3 = double(f->result1);
        if (t691 && qvPresent(t691->foreignCredit))
            f->mtInput4 = double(t691->amount2);
        else
            f->mtInput4 = double(f->result2);
    }
    return 0;
}

int IndividualTaxData::UpdateMultipleJurisdictions()
{
    TaxData_T1New *t1 = GetT1();
    if (t1 && (province == 14 || province == 16)) {
        // A non-resident: the income earned in each province, employment and permanent
        // establishments; the form comes with the first such income.
        double earned[17];
        const bool inProvince = NonResidentEarnedIncome(earned);
        auto *t2203 = inProvince ? dynamic_cast<TaxData_T2203 *>(GetFormData(156, true))
                                 : formOf<TaxData_T2203>(this, 156);
        if (!t2203)
            return 0;
        t2203->setMainTaxProvince(province);
        t2203->netIncome = t1->line23600 + t1->splitIncome;
        t2203->resetBusiIncFromAllProvs();
        t2203->resetEarnedInProvs();
        t2203->businessTotal = 0.0;
        for (int code = 1; code <= 13; ++code)
            t2203->addEarnedInc(code, earned[code]);
        t2203->Calculate01();
        return 0;
    }
    auto *t2203 = formOf<TaxData_T2203>(this, 156);
    if (!t2203 || !t1)
        return 0;
    t2203->netIncome = t1->line23600 + t1->splitIncome;
    t2203->resetBusiIncFromAllProvs();
    t2203->resetEarnedInProvs();
    const double partnership = t1->line12200 >= 0.009 ? double(t1->line12200) : 0.0;
    t2203->addBusiInc(province, partnership);
    t2203->businessTotal = partnership + t1->line13500 + t1->line13700 + t1->line13900
        + t1->line14100 + t1->line14300;
    // Income of a statement whose postal code names no province or territory is not lost: it
    // stays in the return's own province.
    auto provinceOf = [this](const QString &postcode) {
        const int prov = CPostCodeInfo::ProvFromPostCode(postcode.left(3).toUtf8());
        return prov >= 1 && prov <= 13 ? prov : int(province);
    };
    for (const FormEntry *e : forms) {
        switch (e->formType) {
        case 125:
            if (auto *f = dynamic_cast<const TaxData_T2125_New *>(e->form))
                t2203->addBusiInc(provinceOf(f->businessPostcode), f->getNetIncome());
            break;
        case 21:
            if (auto *f = dynamic_cast<const CTaxData_T2042 *>(e->form))
                t2203->addBusiInc(provinceOf(f->businessPostcode), f->netIncomeAfter);
            break;
        case 51:
            if (auto *f = dynamic_cast<const CTaxData_T2121 *>(e->form))
                t2203->addBusiInc(provinceOf(f->businessPostcode), f->netIncomeAfter);
            break;
        default:
            break;
        }
    }
    t2203->Calculate01();
    return 0;
}

void IndividualTaxData::PrepareT1032()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    auto *c = formOf<TaxData_T1032_New>(this, 118);
    const int role = c ? int(c->role) : -1;
    if (role != 0 && role != 1) {
        t1->line11600 = 0.0;
        t1->line21000 = 0.0;
        t1->pensionSplitFigure = 0.0;
        t1->taxDeductedTransfer = 0.0;
        return;
    }
    // Whether the spouse's return holds the T1032 is known only in a coupled file (the family's
    // exchange marks it); a return filed alone claims its election as entered.
    if (!coupled)
        c->partnerMissing = 0;
    const bool partnerKnown = t1->HasSpouse() || t1->IsWidowedInTaxYear();
    auto fillOwn = [&](bool pensioner) {
        if (pensioner) {
            c->pensionerLastName = t1->lastName.value();
            c->pensionerFirstName = t1->firstName.value();
            c->pensionerSin = t1->sin.value();
            c->pensionerAge = t1->GetAge();
            c->pensionerAddress = t1->GetFullAddressWithoutPostcode(0);
            c->pensionerText = t1->text15.value();
        } else {
            c->transfereeLastName = t1->lastName.value();
            c->transfereeFirstName = t1->firstName.value();
            c->transfereeSin = t1->sin.value();
            c->transfereeAge = t1->GetAge();
        }
    };
    auto fillPartner = [&](bool pensioner) {
        const QString first = partnerKnown ? t1->spouseFirstName.value() : QString();
        const QString last = partnerKnown ? t1->spouseLastName.value() : QString();
        const QString sin = partnerKnown ? t1->spouseSin.value() : QString();
        if (pensioner) {
            c->pensionerFirstName = first;
            c->pensionerLastName = last;
            c->pensionerSin = sin;
            c->pensionerAge = t1->GetSpouseAge();
        } else {
            c->transfereeFirstName = first;
            c->transfereeLastName = last;
            c->transfereeSin = sin;
            c->transfereeAge = t1->GetSpouseAge();
        }
    };
    if (role == 0) {
        fillOwn(true);
        fillPartner(false);
        c->pensionInput = double(t1->eligiblePension);
        c->pensionInput2 = std::min(double(c->pensionTaxDeducted), std::max(0.0, double(t1->slipTaxDeducted)));
        c->CalculateMaxSplitInc();
        t1->line11600 = 0.0;
        t1->pensionSplitFigure = 0.0;
        t1->line21000 = c->SplitAmount();
    } else {
        fillOwn(false);
        fillPartner(true);
        c->transfereePension = double(t1->eligiblePension);
        c->CalculateMaxSplitInc();
        t1->line11600 = c->SplitAmount();
        t1->line21000 = 0.0;
    }
}

void IndividualTaxData::ApplyPensionSplit()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    auto *c = formOf<TaxData_T1032_New>(this, 118);
    const int role = c ? int(c->role) : -1;
    const double cap = tax2020::federal().pensionAmountMax;
    if (role == 0) {
        c->CalculatePensionInc();
        c->CalculateIncomeTax();
        t1->line31400 = std::min(double(c->pensionerEligible), cap);
        t1->taxDeductedTransfer = -double(c->transferredTax);
        t1->line43700 = t1->slipTaxDeducted + t1->taxDeductedTransfer;
    } else if (role == 1) {
        c->CalculatePensionInc();
        c->CalculateIncomeTax();
        t1->pensionSplitFigure = c->getF5344();
        t1->line31400 = std::min(double(c->transfereeEligible), cap);
        t1->taxDeductedTransfer = double(c->transferredTax);
        t1->line43700 = t1->slipTaxDeducted + t1->taxDeductedTransfer;
    } else {
        t1->pensionSplitFigure = 0.0;
        t1->line11600 = 0.0;
        t1->line21000 = 0.0;
        t1->taxDeductedTransfer = 0.0;
    }
}
