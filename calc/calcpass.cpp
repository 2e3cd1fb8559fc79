// The calculation of one return, pass by pass: the frame, pass 0 and the section 216 return.

#include "calcpass_p.h"

#include "appcore.h"
#include "ctaxdata_t1dd.h"
#include "ctaxdata_t776.h"
#include "taxdata_sch5.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1159.h"
#include "taxdata_t183new.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxhelpers.h"
#include "validation.h"
#include "taxdata_taxnote.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {

// The forms of a return by (instance id, object), in list order: ids are never handed out
// twice, so a form removed and another created between two snapshots always shows as two
// changes. An array on the stack for the forms of a usual return: the passes take a snapshot
// before each pass, and a hash set, or even a vector's allocation, cost more than many a pass
// itself.
struct SnapshotEntry
{
    int id;
    quintptr form;
    bool operator<(const SnapshotEntry &o) const { return id != o.id ? id < o.id : form < o.form; }
};

} // namespace

// Copied as bytes: a snapshot is made and compared without constructing its entries one by one.
Q_DECLARE_TYPEINFO(SnapshotEntry, Q_PRIMITIVE_TYPE);

namespace {

using FormSnapshot = QVarLengthArray<SnapshotEntry, 64>;

void formSnapshot(const IndividualTaxData &r, FormSnapshot &s)
{
    s.resize(r.forms.size());
    for (int i = 0; i < s.size(); ++i) {
        const FormEntry *e = r.forms.at(i);
        s[i] = {int(e->id), quintptr(e->form)};
    }
}

// Whether the return's forms are those of the snapshot, in its order.
bool sameForms(const IndividualTaxData &r, const FormSnapshot &s)
{
    if (r.forms.size() != s.size())
        return false;
    for (int i = 0; i < s.size(); ++i) {
        const FormEntry *e = r.forms.at(i);
        if (s[i].id != int(e->id) || s[i].form != quintptr(e->form))
            return false;
    }
    return true;
}

// The entries in one snapshot and not in the other, both ways.
int countChanges(FormSnapshot &before, FormSnapshot &after)
{
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    int n = 0;
    auto b = before.begin(), a = after.begin();
    while (b != before.end() && a != after.end()) {
        if (*b < *a) {
            ++n;
            ++b;
        } else if (*a < *b) {
            ++n;
            ++a;
        } else {
            ++a;
            ++b;
        }
    }
    return n + int(before.end() - b) + int(after.end() - a);
}

struct PreparerValues
{
    QString businessName;
    QString businessEFileNum;
    QString efileSoftwareCode;
};

PreparerValues preparerValues()
{
    PreparerValues v;
    if (const AppCore *app = appInstance()) {
        v.businessName = app->config.BusinessName;
        v.businessEFileNum = app->config.BusinessEFileNum;
        v.efileSoftwareCode = app->config.EfileSoftwareCode;
    }
    return v;
}

} // namespace

int IndividualTaxData::CalculatePass(qint8 interviewFlag, int changedType, unsigned pass,
                                     qint8 spouseFlag)
{
    InstallCalcHooks();
    if (province == 15) {
        CalculateSection216();
        return 0;
    }

    CalcPassContext c;
    c.interviewFlag = interviewFlag;
    c.changedType = changedType;
    c.spouseFlag = spouseFlag;
    c.settingFlag = setting >= 0;
    c.t1 = calcpass::formOf<TaxData_T1New>(*this, 1);
    c.daysInYear = GetDaysInYear(TaxData_T1New::TaxYear);
    c.daysInCanada = c.daysInYear;
    if (c.t1) {
        // A return without a bankruptcy in the year covers the whole year.
        const int bankrupt = c.t1->GetBankruptDaysInTaxYear();
        c.bankruptDays = bankrupt > 0 ? bankrupt : c.daysInYear;
        if (c.t1->shouldProrateAsImmigrant())
            c.daysInCanada = DaysInCanadaInTaxYear(TaxData_T1New::TaxYear, c.t1->entryDate,
                                                   c.t1->departureDate);
    }

    if (pass > 6 || !c.t1)
        return 0;

    // Every form the pass adds or removes, by whichever rule, is counted: the view rebuilds its
    // form tree on a non-zero sum.
    FormSnapshot before;
    formSnapshot(*this, before);
    switch (pass) {
    case 0: calcpass::pass0(*this, c); break;
    case 1: calcpass::pass1(*this, c); break;
    case 2: calcpass::pass2(*this, c); break;
    case 3: calcpass::pass3(*this, c); break;
    case 4: calcpass::pass4(*this, c); break;
    case 5: calcpass::pass5(*this, c); break;
    case 6: calcpass::pass6(*this, c); break;
    default: break;
    }
    // Most passes change nothing: the list is compared as it stands before a second snapshot
    // is taken and sorted.
    if (sameForms(*this, before))
        return 0;
    FormSnapshot after;
    formSnapshot(*this, after);
    return countChanges(before, after);
}

void calcpass::pass0(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;
    r.AddAutomaticForms();
    r.provinceManager.setTaxFormInfo(t1, formOf<TaxData_Sch5>(r, 6));
    r.provinceManager.beginCalculation(c.interviewFlag, c.changedType, t1);

    // The province of residence on December 31 is the return's tax province: it changes with
    // the province change only.
    t1->provinceOfResidence = r.province;
    t1->spousalPlanAdjustment = 0.0;
    t1->spousalPlanPension = 0.0;
    t1->spousalPlanOther = 0.0;
    if (t1->preparationFee != 1)
        t1->preparationFee = 0;
    t1->calculationStarted = 1;

    // The preparer's EFILE password never goes into a client's forms: the filing reads it from
    // the settings when it builds the document.
    const PreparerValues prep = preparerValues();
    if (TaxData_T183New *t183 = formOf<TaxData_T183New>(r, 96)) {
        t183->refile = t1->refile != 0 ? 1 : 0;
        t183->identityText = t1->sin;
        t183->preparerName = prep.businessName;
        if (!prep.businessEFileNum.isEmpty())
            t183->efileNumber = prep.businessEFileNum;
        t183->softwareCode = prep.efileSoftwareCode;
    }
    if (TaxData_T185 *t185 = formOf<TaxData_T185>(r, 181)) {
        t185->preparerName = prep.businessName;
        t185->efileNumber = prep.businessEFileNum;
        t185->softwareCode = prep.efileSoftwareCode;
    }
    if (TaxData_T1013New *t1013 = formOf<TaxData_T1013New>(r, 117)) {
        t1013->softwareId = prep.efileSoftwareCode + QStringLiteral("H");
        t1013->firstName = t1->firstName;
        t1013->lastName = t1->lastName;
        t1013->sin = t1->sin;
        t1013->phone = t1->phone;
        t1013->calculateForm();
    }
    if (CTaxData_T1DD *dd = formOf<CTaxData_T1DD>(r, 52)) {
        t1->ddBranch = dd->branch;
        t1->ddInstitution = dd->institution;
        t1->ddAccount = dd->account;
    } else {
        t1->ddBranch = QString();
        t1->ddInstitution = QString();
        t1->ddAccount = QString();
    }
}

void IndividualTaxData::CalculateSection216()
{
    for (FormEntry *e : forms) {
        if (!e->form)
            continue;
        e->form->prepareForCalculation();
        e->form->setMainTaxProvince(province);
    }
    for (SlipEntry *e : slips) {
        if (!e->slip)
            continue;
        e->slip->prepareForCalculation();
        e->slip->recalculateForm();
    }
    for (TaxNoteEntry *e : notes)
        if (e->note)
            e->note->recalculateForm();

    TaxData_T1159 *t1159 = calcpass::formOf<TaxData_T1159>(*this, 161);
    double running = t1159 ? double(t1159->netRentalIncome) : 0.0;
    // The totals are reset before the first statement that has an object, so they never carry
    // an earlier calculation's figures, even when the first entry lost its object.
    bool totalsReset = false;
    const QString ownerName = GetFirstName() + QLatin1Char(' ') + GetLastName();
    const QList<FormEntry *> list = forms;
    // The statements' allowances together stay within their rental income (calcpass1.cpp).
    double laterBeforeCca = calcpass::rentalIncomeBeforeCca(*this);
    double earlierNet = 0.0;
    for (FormEntry *e : list) {
        if (e->formType != 12)
            continue;
        auto *t776 = formCast<CTaxData_T776>(e->form);
        if (!t776)
            continue;
        t776->ownerName = ownerName;
        if (t1159)
            t776->sin = t1159->sin;
        const double before = t776->netIncome;
        t776->runningRentalIncome = running;
        t776->takeRentalRoom(earlierNet, laterBeforeCca);
        if (!totalsReset && t1159) {
            t1159->grossRents = 0.0;
            t1159->netRentalIncome = 0.0;
        }
        totalsReset = true;
        t776->Calculate01();
        earlierNet += t776->netIncome;
        if (t1159) {
            t1159->grossRents += t776->grossTotal;
            t1159->netRentalIncome += t776->netIncome;
        }
        running += t776->netIncome - before;
    }
    // Without a rental statement the return has no rents: totals left from a statement since
    // deleted would otherwise still be taxed.
    if (!totalsReset && t1159) {
        t1159->grossRents = 0.0;
        t1159->netRentalIncome = 0.0;
    }
    if (t1159)
        t1159->Calculate01(setting >= 0);
}
