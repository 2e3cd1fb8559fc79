// The small rules of a return that the set-up and the family rely on: which forms a return
// needs, the provincial counterpart of a form, the spouse claim, the preparer's data, the tax
// province, the T1 accessors by code, the elections and the interview push of last year's
// amounts, and the push of the interviews into the forms.

#include "individualtaxdata.h"

#include "ctaxdata_form.h"
#include "formfactory.h"
#include "provincialforms.h"
#include "globalformsinfo.h"
#include "preparersettings.h"
#include "taxamount.h"
#include "cwizdata_dependant.h"
#include "cwizdata_medexp.h"
#include "dependantinfostruct.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_provwizard.h"
#include "taxdata_rrspcontrib.h"
#include "taxdata_sch9.h"
#include "taxdata_wizard_general.h"
#include "cslipdata_t4.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "taxdata_t2125_new.h"
#include "taxdata_sch11.h"
#include "taxdata_sch5.h"
#include "taxdata_sch7.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1159.h"
#include "taxdata_t1212new.h"
#include "taxdata_t183new.h"
#include "taxdata_t1new.h"
#include "taxhelpers.h"
#include "tax2020federal.h"
#include "tax2020params.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The UTF-8 bytes of a text, at most maxBytes, never ending inside a character.
QByteArray utf8Prefix(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    int cut = qMax(0, maxBytes);
    while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

} // namespace

bool IndividualTaxData::IsFormNeeded(int formType)
{
    bool needed = IsFormMandatory(1, province, formType);
    if (province == 15) {
        if (formType == 161)
            return true;
    } else if (province >= 0 && province <= 13) {
        if (formType == 156)
            return true;
    } else if ((province == 14 || province == 16) && formType == 156) {
        // A non-resident's income earned in a province is allocated on the T2203.
        double earned[17];
        if (NonResidentEarnedIncome(earned))
            return true;
    }
    if (formType == 159) {
        const TaxData_T1New *t1 = GetT1();
        if (t1 && t1->refile)
            needed = true;
    }
    if (needed)
        return true;
    // The forms that the return's slips and forms call for (building the totals adds them).
    if (!formsCalledFor)
        return false;
    std::set<int> calledFor;
    formsCalledFor(*this, calledFor);
    if (calledFor.find(formType) == calledFor.end())
        return false;
    if (formType == 35)
        return CountFormsOfType(35) <= 1;
    return true;
}

IndividualTaxData::FormsCalledForFn IndividualTaxData::formsCalledFor = nullptr;

bool IndividualTaxData::NonResidentEarnedIncome(double (&earned)[17]) const
{
    std::fill(std::begin(earned), std::end(earned), 0.0);
    auto inProvince = [](int prov) { return prov >= 1 && prov <= 13; };
    for (const SlipEntry *s : slips) {
        const auto *t4 = s && s->slipType == 1 ? dynamic_cast<const CSlipData_T4 *>(s->slip) : nullptr;
        if (t4 && inProvince(t4->province) && t4->box14 > 0.0)
            earned[int(t4->province)] += t4->box14;
    }
    // A business statement counts in a province only with a business address there; a loss
    // allocates nothing.
    auto add = [&](const QString &postcode, double profit) {
        const int prov = CPostCodeInfo::ProvFromPostCode(postcode.left(3).toUtf8());
        if (inProvince(prov) && profit > 0.0)
            earned[prov] += profit;
    };
    for (const FormEntry *e : forms) {
        if (!e || !e->form)
            continue;
        switch (e->formType) {
        case 125:
        case 131:
            if (const auto *f = dynamic_cast<const TaxData_T2125_New *>(e->form))
                add(f->businessPostcode, f->getNetIncome());
            break;
        case 21:
            if (const auto *f = dynamic_cast<const CTaxData_T2042 *>(e->form))
                add(f->businessPostcode, f->netIncomeAfter);
            break;
        case 51:
            if (const auto *f = dynamic_cast<const CTaxData_T2121 *>(e->form))
                add(f->businessPostcode, f->netIncomeAfter);
            break;
        default:
            break;
        }
    }
    for (int code = 1; code <= 13; ++code)
        if (qvPresent(earned[code]))
            return true;
    return false;
}

CTaxData_Form *IndividualTaxData::GetProvincialCounterpart(const CTaxData_Form *form)
{
    if (!form)
        return nullptr;
    const int type = provinceManager.getProvincialFormType(form->formType());
    if (type == 0)
        return nullptr;
    const FormEntry *e = FindFormEntry(type, false);
    return e ? e->form : nullptr;
}

void IndividualTaxData::UpdateSpouseClaimFlag()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    if (t1->CanClaimSpouse()) {
        if (auto *sch5 = dynamic_cast<TaxData_Sch5 *>(GetFormData(6, true)))
            sch5->spouseFlag = 1;
    } else {
        t1->spouseClaim = 0;
    }
}

void IndividualTaxData::UpdatePreparerInfo()
{
    const PreparerSettings s = PreparerSettings::current();
    if (TaxData_T1New *t1 = GetT1()) {
        t1->preparerName = s.businessName;
        t1->preparerAddress = s.businessAddr;
        t1->preparerCity = s.businessCity + QStringLiteral(", ") + s.businessProv
            + QLatin1Char(' ') + s.businessPostcode;
        t1->preparerPhone = s.businessPhone;
        t1->preparerEfileNumber = s.businessEFileNum;
    } else if (TaxData_T1159 *f = GetT1159()) {
        f->preparerName = s.businessName;
        f->preparerPhone = s.businessPhone;
    }
}

namespace {

// A form that a return of jurisdiction prov does not have: a provincial form of another code,
// or Schedule 14 where the climate action incentive is not paid.
bool ofOtherJurisdiction(int formType, int prov)
{
    if (formType == 166)
        return prov != 1 && prov != 3 && prov != 9 && prov != 12;
    if (formType == 156)   // T2203: a resident's business income, a non-resident's income earned in a province
        return prov > 13 && prov != 14 && prov != 16;
    const GlobalFormInfo *info = GetFormInfo(formType);
    return info && info->provincial && info->province != prov;
}

// A value as a new form holds it: no amount, 0, no text, no date, no rows.
bool blankValue(const QVariant &v)
{
    switch (v.type()) {
    case QVariant::Double:
        return !qvPresent(v.toDouble());
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
        return v.toLongLong() == 0;
    case QVariant::Bool:
        return !v.toBool();
    case QVariant::String:
        return v.toString().trimmed().isEmpty();
    case QVariant::Date:
        return !v.toDate().isValid();
    case QVariant::List:
        for (const QVariant &x : v.toList())
            if (!blankValue(x))
                return false;
        return true;
    case QVariant::Map: {
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            if (!blankValue(it.value()))
                return false;
        return true;
    }
    default:
        return v.isNull();
    }
}

} // namespace

namespace {

// Whether a field of the person's own (typed, not worked) differs from the new form (or,
// without one, from blank).
bool entriesAgainst(const CTaxData_Form *form, const CTaxData_Form *fresh)
{
    if (fresh && &fresh->schema() != &form->schema())
        fresh = nullptr;
    const FormSchema &s = form->schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &d = s.at(i);
        if (d.flags & (FF_Calc | FF_Spouse | FF_Internal))
            continue;
        // A field the form works as it stands holds no entry of the person's.
        if (!form->workedFrom(i).isEmpty())
            continue;
        const QString key = QString::fromLatin1(d.key);
        const QVariant v = form->fieldValue(key);
        if (fresh ? v != fresh->fieldValue(key) : !blankValue(v))
            return true;
    }
    return false;
}

// A new object of a form's type, or null.
std::unique_ptr<CTaxData_Form> newFormOfType(int type)
{
    std::unique_ptr<CTaxData_Form> fresh(NewFormObject(type));
    if (!fresh)
        fresh.reset(NewProvincialFormObject(type));
    return fresh;
}

} // namespace

bool IndividualTaxData::FormHoldsEntries(const CTaxData_Form *form)
{
    if (!form)
        return false;
    std::unique_ptr<CTaxData_Form> fresh = newFormOfType(form->formType());
    // The T1's own data (or the preparer's settings) that a new form of these types takes: not
    // the person's entries there. (The prefill of these types writes only into the form it is
    // given.)
    static const int copiesFromT1[] = {6, 12, 15, 21, 51, 53, 92, 96, 97, 119, 125, 131};
    if (fresh && std::find(std::begin(copiesFromT1), std::end(copiesFromT1), form->formType()) != std::end(copiesFromT1))
        PrefillFormFromT1(fresh.get());
    return entriesAgainst(form, fresh.get());
}

namespace {

// FormHoldsEntries without the T1's prefill (the provincial forms have none).
bool enteredInForm(const CTaxData_Form *form)
{
    return form && entriesAgainst(form, newFormOfType(form->formType()).get());
}

} // namespace

namespace {

// A section 216 return and a T1 return are kinds of their own: a change between them leaves
// only what a return of the new kind holds. A section 216 return keeps its rental statements
// (the T1159 is worked from them); a T1 return takes every federal form but the T1159.
bool changesKind(int from, int to)
{
    return (from == 15) != (to == 15);
}

bool keptAcrossKinds(int formType, int to)
{
    return to == 15 ? formType == 12 : formType != 161;
}

// The main form's fields that the other kind's main form takes over (identity and address), or
// that follow from the province or the preparer's settings: not entries lost with the form.
const char *const kT1Carried[] = {"firstName", "lastName", "sin", "birthDate", "careOf",
                                  "mailingAddress", "poBox", "ruralRoute", "city", "mailingProvince",
                                  "postalCode", "provinceOfResidence", "provinceName", "preparerName",
                                  "preparerAddress", "preparerCity", "preparerPhone",
                                  "preparerEfileNumber"};
const char *const kT1159Carried[] = {"firstName", "lastName", "sin", "birthDate", "address",
                                     "preparerName", "preparerPhone"};

// Whether the main form holds entries that the other kind's main form does not take over.
bool mainFormLosesEntries(const CTaxData_Form *form)
{
    std::unique_ptr<CTaxData_Form> fresh = newFormOfType(form->formType());
    if (!fresh)
        return entriesAgainst(form, nullptr);
    auto carry = [&](const char *key) {
        const QString k = QString::fromLatin1(key);
        fresh->setFieldValue(k, form->fieldValue(k));
    };
    if (form->formType() == 1)
        std::for_each(std::begin(kT1Carried), std::end(kT1Carried), carry);
    else
        std::for_each(std::begin(kT1159Carried), std::end(kT1159Carried), carry);
    return entriesAgainst(form, fresh.get());
}

} // namespace

QStringList IndividualTaxData::EntriesLostByProvinceChange(int prov) const
{
    QStringList names;
    const bool kind = changesKind(province, prov);
    const bool changesJurisdiction = prov != province;
    for (const FormEntry *e : forms) {
        if (!e->form)
            continue;
        bool lost = false;
        if (e->formType == 93 || e->formType == 159 || e->formType == 165) {
            // The summary forms are the calculation's (and the prior year's) figures.
        } else if (kind && !keptAcrossKinds(e->formType, prov)) {
            // (The prefill that FormHoldsEntries compares with writes only into its own copy.)
            lost = e->formType == 1 || e->formType == 161
                       ? mainFormLosesEntries(e->form)
                       : const_cast<IndividualTaxData *>(this)->FormHoldsEntries(e->form);
        } else
            lost = ofOtherJurisdiction(e->formType, prov) && enteredInForm(e->form);
        if (!lost)
            continue;
        const GlobalFormInfo *info = GetFormInfo(e->formType);
        names << (info ? QString::fromUtf8(info->shortName) : QString::number(e->formType));
    }
    // The provincial interview goes with the former jurisdiction. (The other interview data
    // mirror the forms, which are named above.)
    for (const WizardDataEntry *e : wizardData) {
        if (e->wizardType != 6 || !e->data || !changesJurisdiction)
            continue;
        std::unique_ptr<CTaxData_Form> fresh(NewProvincialWizardObject(province));
        if (entriesAgainst(e->data, fresh.get()))
            names << QStringLiteral("Provincial Information (interview)");
    }
    return names;
}

int IndividualTaxData::MissingFilingElements(bool efile, QStringList &messages) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;
    const int before = messages.size();
    auto blank = [](const CStringField &f) { return f.value().trimmed().isEmpty(); };
    auto say = [&](const char *text) { messages << QString::fromLatin1(text); };
    if (blank(t1->sin))
        say("The social insurance number is missing on the T1.");
    // Every number given is nine digits passing the check digit, named in words when it is not:
    // the person's, the spouse's (a coupled spouse's own return names it) and each dependant's.
    auto checkSin = [&](const QString &sin, const QString &first, const QString &last) {
        if (!sin.trimmed().isEmpty() && !IsValidSin(sin))
            messages << InvalidSinMessage(first + QLatin1Char(' ') + last, sin);
    };
    checkSin(t1->sin.value(), t1->firstName.value(), t1->lastName.value());
    if (!coupled && t1->CanClaimSpouse())
        checkSin(t1->spouseSin.value(), t1->spouseFirstName.value(), t1->spouseLastName.value());
    for (int i = 0; dependants && i < dependants->GetCount(); ++i) {
        const DependantRecord *d = dependants->GetAt(i);
        if (d && d->isUsed())
            checkSin(QString::fromUtf8(d->sin, int(qstrnlen(d->sin, DependantRecord::TextSize))),
                     QString::fromUtf8(d->firstName, int(qstrnlen(d->firstName, DependantRecord::NameSize))),
                     QString::fromUtf8(d->lastName, int(qstrnlen(d->lastName, DependantRecord::NameSize))));
    }
    if (blank(t1->firstName))
        say("The first name is missing on the T1.");
    if (blank(t1->lastName))
        say("The last name is missing on the T1.");
    if (!t1->birthDate.IsValid())
        say("The date of birth is missing on the T1.");
    if (t1->maritalStatus < 0 || t1->maritalStatus > 5)
        say("The marital status on December 31, 2020 is not answered on the T1.");
    const int residence = t1->provinceOfResidence;
    if (residence < 1 || residence > 16)
        say("The province or territory of residence on December 31, 2020 is missing on the T1.");
    const bool canadianAddress = province >= 1 && province <= 13;
    if (t1->GetFullAddressWithoutPostcode(TaxData_T1New::StreetOnly).trimmed().isEmpty())
        say("The mailing address (street, PO box or rural route) is missing on the T1.");
    if (blank(t1->city))
        say("The city of the mailing address is missing on the T1.");
    if (canadianAddress && (t1->mailingProvince < 1 || t1->mailingProvince > 13))
        say("The province or territory of the mailing address is missing on the T1.");
    if (canadianAddress && blank(t1->postalCode))
        say("The postal code of the mailing address is missing on the T1.");
    if (province == 13 && t1->settlementLand == 0 && blank(t1->settlementNumber))
        say("The Yukon First Nation settlement number is missing on the T1 (you answered that you "
            "lived on settlement land).");
    if (efile) {
        for (const FormEntry *e : forms) {
            const auto *t183 = e->formType == 96 ? dynamic_cast<const TaxData_T183New *>(e->form) : nullptr;
            if (t183 && t183->getDCN().isEmpty()) {
                say("The document control number (DCN) is missing on form T183.");
                break;
            }
        }
    }
    return messages.size() - before;
}

void IndividualTaxData::SetTaxProvince(int prov, int)
{
    if (changesKind(province, prov)) {
        ChangeReturnKind(prov);
        return;
    }
    // What belongs to another jurisdiction goes: its forms, and the interview data of the former
    // module (the new one makes its own).
    QList<CTaxData_Form *> freed;
    for (const FormEntry *e : qAsConst(forms))
        if (e->form && ofOtherJurisdiction(e->formType, prov))
            freed << e->form;
    for (CTaxData_Form *f : qAsConst(freed))
        if (FindEntryOfForm(f))
            RemoveForm(f, true);
    bool hadProvincialInterview = false;
    for (int k = wizardData.size() - 1; k >= 0; --k) {
        if (wizardData.at(k)->wizardType != 6)
            continue;
        hadProvincialInterview = true;
        delete wizardData.takeAt(k);
    }
    if (hadProvincialInterview)
        provinceManager.deleteProvWizardData();

    province = prov;
    provinceManager.setCurrentProvince(prov);
    provinceManager.switchProvince(prov);
    if (hadProvincialInterview)
        GetWizardData(6, true);
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    // The interview of the new module (a jurisdiction without a module had none to keep), as a
    // read or a new return of the jurisdiction has it.
    MakeInterviewData();
    t1->provinceOfResidence = prov;
    // The former module's provincial tax goes with it (a jurisdiction without a module leaves
    // none, as a return made there has none).
    t1->line42800 = 0.0;
    // The forms a return of the jurisdiction is set up with, as a read or a new return has them.
    EnsureMandatoryForms(0, prov);
    const ProvinceFormsList *rows = GetProvinceForms(prov);
    if (!rows || !rows->rows)
        return;
    for (int k = 0; k < rows->count; ++k)
        if (rows->rows[k].mandatory && !HasForm(rows->rows[k].type))
            FindFormEntry(rows->rows[k].type, true);
}

void IndividualTaxData::ChangeReturnKind(int prov)
{
    // The identity (and the address) goes into the new kind's main form, made as a new return
    // of the jurisdiction makes it.
    QString first = GetFirstName(), last = GetLastName(), sin, address;
    QDate birth;
    if (const TaxData_T1New *t1 = GetT1()) {
        sin = t1->sin;
        birth = t1->birthDate;
        address = t1->GetFullAddressWithoutPostcode(1);
    } else if (const TaxData_T1159 *t1159 = GetT1159()) {
        sin = t1159->sin;
        birth = t1159->birthDate;
        address = t1159->address;
    }

    QList<CTaxData_Form *> freed;
    for (const FormEntry *e : qAsConst(forms))
        if (e->form && (!keptAcrossKinds(e->formType, prov) || ofOtherJurisdiction(e->formType, prov)))
            freed << e->form;
    for (CTaxData_Form *f : qAsConst(freed))
        if (FindEntryOfForm(f))
            RemoveForm(f, true);
    // A section 216 return has no interview; a T1 return gets its own from the set-up.
    bool provincialInterview = false;
    for (WizardDataEntry *e : qAsConst(wizardData)) {
        provincialInterview = provincialInterview || e->wizardType == 6;
        if (e->wizardType != 6)
            delete e->data;
        delete e;
    }
    wizardData.clear();
    if (provincialInterview)
        provinceManager.deleteProvWizardData();

    const QList<FormEntry *> kept = forms;
    InitNewReturn(prov, first, last, sin, birth, -1, QString(), QString(), QString(), QDate());
    // The forms of the new return come first, as in a return the statements were added to.
    for (FormEntry *e : kept)
        forms.move(forms.indexOf(e), forms.size() - 1);
    if (TaxData_T1159 *t1159 = GetT1159())
        t1159->address = address;
    else if (TaxData_T1New *t1 = GetT1())
        t1->mailingAddress = address;
}

int IndividualTaxData::GetT1StateValue() const
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? int(t1->maritalStatus) : -1;
}

void IndividualTaxData::SetT1StateValue(int value)
{
    if (TaxData_T1New *t1 = GetT1())
        t1->maritalStatus = value;
}

void IndividualTaxData::PutWizardDataToForms(int wizardType)
{
    switch (wizardType) {
    case 2: {
        auto *ly = dynamic_cast<TaxData_LastYearAmounts *>(GetWizardData(2, false));
        TaxData_T1New *t1 = GetT1();
        if (!ly || !t1)
            return;
        t1->cfRrspUnused = ly->rrspUnused;
        t1->cfRrspLimit = ly->rrspLimit;
        t1->cfHbpBalance = ly->hbpBalance;
        t1->cfLlpBalance = ly->llpBalance;
        // The repayments required for 2020, cleared too: the interview shows the T1's.
        t1->hbpRepayment = ly->hbpRepayment;
        t1->llpRepayment = ly->llpRepayment;
        t1->cfCapitalLosses = ly->capitalLosses;
        t1->cfNonCapitalLosses = ly->nonCapitalLosses;
        if (auto *sch7 = dynamic_cast<TaxData_Sch7 *>(GetFormData(7, false))) {
            sch7->cfUnused = t1->cfRrspUnused;
            sch7->cfLimit = t1->cfRrspLimit;
        }
        t1->cfFedTuition = ly->fedTuition;
        t1->cfProvTuition = ly->provTuition;
        t1->cfTrainingLimit = ly->trainingLimit;
        if (auto *sch11 = dynamic_cast<TaxData_Sch11 *>(GetFormData(11, false))) {
            sch11->cfTuition = t1->cfFedTuition;
            sch11->trainingLimit = t1->cfTrainingLimit;
        }
        provinceManager.setProvAmount(11001, t1->cfProvTuition);
        t1->cfSecurityOptions = ly->securityOptions;
        if (auto *t1212 = dynamic_cast<TaxData_T1212New *>(GetFormData(18, false)))
            t1212->amount1 = t1->cfSecurityOptions;
        break;
    }
    case 6: {
        auto *w = dynamic_cast<TaxData_ProvWizard *>(GetWizardData(6, false));
        if (!w)
            return;
        provinceManager.wizardDataToForms();
        TaxData_T1New *t1 = GetT1();
        if (!t1)
            return;
        // The provincial tuition carried forward is last year's amount of the provincial
        // Schedule 11, kept by the T1 while the schedule does not exist (as Last Year's Amounts
        // keeps it).
        t1->cfProvTuition = double(w->cfProvTuition);
        provinceManager.setProvAmount(11001, t1->cfProvTuition);
        // The volunteer firefighters' answer is the T1's line 31220: Yes claims the amount (an
        // amount the T1 holds stays), No takes it away.
        if (int(w->volunteerFirefighter) != 1)
            t1->line31220 = 0.0;
        else if (!qvPresent(t1->line31220))
            t1->line31220 = tax2020::federal().volunteerFirefighterAmount;
        break;
    }
    case 1: {
        auto *g = dynamic_cast<TaxData_Wizard_General *>(GetWizardData(1, false));
        TaxData_T1New *t1 = GetT1();
        if (!g || !t1)
            return;
        t1->wizInt1 = int(g->answer1);
        t1->wizInt2 = int(g->answer2);
        t1->wizInt3 = int(g->answer3);
        t1->wizInt4 = int(g->answer4);
        t1->wizInt5 = int(g->answer5);
        // Instalments and political contributions are the T1's own lines; the interview's copies
        // stay beside them as earlier files hold them.
        t1->wizAmount1 = double(g->amount1);
        t1->wizAmount2 = double(g->amount2);
        t1->line47600 = double(g->amount1);
        t1->line40900 = double(g->amount2);
        if (qvPresent(g->donations1) || qvPresent(g->donations2) || HasForm(9)) {
            if (auto *sch9 = dynamic_cast<TaxData_Sch9 *>(GetFormData(9, true))) {
                // Receipts on the schedule make up its total: the interview only shows it.
                if (sch9->totalFromRows == 0 && g->donationsFromReceipts == 0)
                    sch9->donations1 = double(g->donations1);
                sch9->donations2 = double(g->donations2);
            }
        }
        t1->wizAmount3 = double(g->amount3);
        t1->wizInt6 = int(g->answer6);
        t1->wizInt7 = int(g->answer7);
        break;
    }
    case 3: {
        auto *w = dynamic_cast<CWizData_Dependant *>(GetWizardData(3, false));
        if (!w || !dependants || dependants->GetCount() <= 0)
            return;
        for (int i = 0; i < CWizData_Dependant::Entries; ++i) {
            DependantRecord *r = dependants->GetAt(i);
            if (!r)
                break;
            const CWizData_Dependant::Answers a = w->entry(i);
            // Names are cut at a character boundary, so that a long name never ends in half
            // of a character.
            DependantRecord::setText(r->firstName, DependantRecord::NameSize,
                                     utf8Prefix(a.firstName, DependantRecord::NameSize - 1));
            DependantRecord::setText(r->lastName, DependantRecord::NameSize,
                                     utf8Prefix(a.lastName, DependantRecord::NameSize - 1));
            r->relationship = a.relationship;
            r->infirm = a.infirm;
            r->netIncome = a.netIncome;
            r->birthYear = a.birthYear;
            r->birthMonth = a.birthMonth;
            DependantRecord::setText(r->sin, DependantRecord::TextSize,
                                     utf8Prefix(RemoveSinSeparators(a.sin), DependantRecord::TextSize - 1));
            DependantRecord::setText(r->address, DependantRecord::TextSize,
                                     utf8Prefix(a.address, DependantRecord::TextSize - 1));
            r->monthsLivedWith = double(a.monthsLivedWith);
        }
        break;
    }
    case 4: {
        auto *m = dynamic_cast<CWizData_MedExp *>(GetWizardData(4, false));
        TaxData_T1New *t1 = GetT1();
        if (!m || !t1)
            return;
        t1->medSelf1 = double(m->self1);
        t1->medSelf2 = double(m->self2);
        t1->medSelf3 = double(m->self3);
        t1->medSelf4 = double(m->self4);
        t1->medSelf5 = double(m->self5);
        t1->medSelfPeriod = int(m->selfPeriod);
        t1->medSpouse1 = double(m->spouse1);
        t1->medSpouse2 = double(m->spouse2);
        t1->medSpouse3 = double(m->spouse3);
        t1->medSpouse4 = double(m->spouse4);
        t1->medSpouse5 = double(m->spouse5);
        t1->medDependants.resize(CWizData_Dependant::Entries);
        for (int i = 0; i < CWizData_Dependant::Entries; ++i) {
            CFormRow *to = t1->medDependants.rowAt(i);
            const CFormRow *from = m->dependants.rowAt(i);
            for (int k = 0; k < 5; ++k)
                to->amount[k] = from ? from->amount[k] : 0.0;
        }
        WorkMedicalClaim();
        break;
    }
    case 5: {
        auto *rc = dynamic_cast<TaxData_RRSPContrib *>(GetWizardData(5, false));
        if (!rc)
            return;
        // The unused contributions of earlier years are last year's amount of Schedule 7, kept
        // by the T1 while the schedule does not exist: the interview shows the T1's figure, so
        // what it holds is what the preparer wants, zero included.
        if (TaxData_T1New *t1 = GetT1())
            t1->cfRrspUnused = double(rc->unusedCarryForward);
        const bool existed = HasForm(7);
        // Transfers are contributions of their own, deducted without room; repayments designated
        // to a home buyers' or lifelong learning plan reduce the repayment included in income.
        if (!qvPresent(rc->contribFirst60) && !qvPresent(rc->contribLast60) && !qvPresent(rc->transfers)
            && !qvPresent(rc->hbpRepayment) && !qvPresent(rc->llpRepayment) && !existed)
            return;
        auto *sch7 = dynamic_cast<TaxData_Sch7 *>(GetFormData(7, true));
        if (!sch7)
            return;
        sch7->contribFirst60 = double(rc->contribFirst60);
        sch7->contribLast60 = double(rc->contribLast60);
        sch7->hbpRepayment = double(rc->hbpRepayment);
        sch7->llpRepayment = double(rc->llpRepayment);
        // The interview's transfers are the schedule's line 24640.
        sch7->line24640 = double(rc->transfers);
        sch7->transfers = 0.0;
        sch7->cfUnused = double(rc->unusedCarryForward);
        break;
    }
    default:
        break;
    }
}

void IndividualTaxData::WorkMedicalClaim()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    // The expenses reach the claim: the person's, the spouse's and the children's under 18
    // on line 33099; each other dependant's allowable part (over the lesser of 3% of the
    // dependant's net income and the year's floor) on line 33199.
    double own = t1->medSelf1 + t1->medSelf2 + t1->medSelf3 + t1->medSelf4 + t1->medSelf5
                 + t1->medSpouse1 + t1->medSpouse2 + t1->medSpouse3 + t1->medSpouse4
                 + t1->medSpouse5;
    double others = 0.0;
    bool entered = qvPresent(own);
    for (int i = 0; i < t1->medDependants.count(); ++i) {
        const CFormRow *row = t1->medDependants.rowAt(i);
        double sum = 0.0;
        for (int k = 0; row && k < 5; ++k)
            sum += row->amount[k];
        if (!qvPresent(sum))
            continue;
        entered = true;
        const DependantRecord *d = dependants ? dependants->GetAt(i) : nullptr;
        if (!d || d->ageInTaxYear() < 18)
            own += sum;
        else
            others += tax2020::allowableMedical(sum, d->netIncome, tax2020::federal().medicalFloor);
    }
    if (entered) {
        t1->line33099 = own;
        t1->line33199 = tax2020::cents(others);
        t1->medicalFromRows = 1;
    } else if (t1->medicalFromRows != 0) {
        // The last expense was cleared: the claim made of the expenses goes with it. Lines
        // typed without any expense entered stay the preparer's.
        t1->line33099 = 0.0;
        t1->line33199 = 0.0;
        t1->medicalFromRows = 0;
    }
}

bool IndividualTaxData::GetT1Text(int code, QString &text) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1) {
        const TaxData_T1159 *f = GetT1159();
        if (!f)
            return false;
        CString s;
        if (!f->getFedStringClaimed(code, s))
            return false;
        text = s;
        return true;
    }
    switch (code) {
    case 1: text = t1->sin.value(); return true;
    case 11: text = t1->firstName.value(); return true;
    case 12: text = t1->lastName.value(); return true;
    case 15: text = t1->text15.value(); return true;
    case 16: text = t1->text16.value(); return true;
    case 17: text = t1->firstName.value() + QLatin1Char(' ') + t1->lastName.value(); return true;
    case 18: text = t1->email.value().trimmed(); return true;
    case 19: text = t1->phone.value(); return true;
    default: return false;
    }
}

bool IndividualTaxData::GetT1Amount(int code, double &amount) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1) {
        const TaxData_T1159 *f = GetT1159();
        return f && f->getFedAmountClaimed(code, amount);
    }
    switch (code) {
    case 150: amount = t1->line15000; return true;
    case 236: amount = t1->line23600; return true;
    case 260: amount = t1->line26000; return true;
    case 367: amount = t1->line30500; return qvPresent(amount);
    case 483: amount = t1->balance; return true;
    case 484: amount = t1->line48400; return true;
    case 485: amount = t1->line48500; return true;
    default: return false;
    }
}

bool IndividualTaxData::SetElection(int code, int flag, double amount)
{
    if (code == 3) {
        TaxData_T1New *t1 = GetT1();
        if (!t1)
            return false;
        t1->multiYear = flag != 0 ? 1 : 0;
        return true;
    }
    if (code != 10321 && code != 10322)
        return false;
    auto *t1032 = dynamic_cast<TaxData_T1032_New *>(GetFormData(118, false));
    if (!t1032)
        return false;
    if (code == 10322)
        t1032->election = flag != 0 ? 1 : 0;
    else
        t1032->electedAmount = amount;
    return true;
}

bool IndividualTaxData::SetT183Text(int code, const QString &text)
{
    if (code != 10002)
        return false;
    auto *t183 = dynamic_cast<TaxData_T183New *>(GetFormData(96, false));
    if (!t183)
        return false;
    t183->requestId = text;
    return true;
}
