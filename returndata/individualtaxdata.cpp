#include "individualtaxdata.h"

#include "cnetfilegenobj.h"
#include "ctaxdata_form.h"
#include "ctaxdata_t5013.h"
#include "dependantinfostruct.h"
#include "formcast.h"
#include "formfactory.h"
#include "globalformsinfo.h"
#include "netfilegenobjparamstru.h"
#include "taxamount.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_taxnote.h"

IndividualTaxData::IndividualTaxData(int creationFlag_, DependantInfoStruct *dependants_)
    : provinceManager(creationFlag_, dependants_), dependants(dependants_),
      creationFlag(creationFlag_)
{
}

IndividualTaxData::~IndividualTaxData()
{
    ClearAll();
}

// ---------------------------------------------------------------------------------------------
// Forms

void IndividualTaxData::destroyForm(CTaxData_Form *form, bool unlink)
{
    if (form && !provinceManager.deleteProvForm(form, unlink))
        delete form;
}

FormEntry *IndividualTaxData::AddFormEntry(int formType, int id, bool append, int linkId,
                                           bool prefill)
{
    CTaxData_Form *form = NewFormObject(formType);
    if (!form)
        form = provinceManager.createProvForm(formType, append);
    if (!form)
        return nullptr;
    form->setCoupledReturn(coupled);
    form->setRequired(calculating);
    if (const GlobalFormInfo *info = GetFormInfo(formType)) {
        if (info->provincial)
            form->setDependants(dependants);
    }
    auto *entry = new FormEntry;
    entry->formType = formType;
    entry->id = id < 1 ? NewId() : id;
    entry->linkId = linkId;
    entry->form = form;
    if (calculating)
        madeByCalculation.insert(entry->id);
    if (append) {
        forms.append(entry);
        formIndexValid = false;
    }
    if (prefill)
        PrefillFormFromT1(form);
    return entry;
}

FormEntry *IndividualTaxData::scanFormEntry(int formType, int &count) const
{
    FormEntry *found = nullptr;
    count = 0;
    for (FormEntry *e : forms) {
        if (e->formType == formType) {
            found = e;
            ++count;
        }
    }
    return found;
}

void IndividualTaxData::buildFormIndex() const
{
    for (FormIndexSlot &slot : formIndex)
        slot = {nullptr, 0};
    for (FormEntry *e : forms) {
        if (e->formType >= 0 && e->formType < FormIndexSize) {
            FormIndexSlot &slot = formIndex[e->formType];
            slot.entry = e;
            ++slot.count;
        }
    }
    const FormIndexSlot &t1 = formIndex[1];
    formIndexT1 = t1.count == 1 ? formCast<TaxData_T1New>(t1.entry->form) : nullptr;
    formIndexValid = true;
}

void IndividualTaxData::checkFormIndex(int formType) const
{
    int count = 0;
    FormEntry *found = scanFormEntry(formType, count);
    const FormIndexSlot &slot = formIndex[formType];
    if (count != slot.count || (count == 1 && found != slot.entry)
        || (formType == 1 && formIndexT1 != (count == 1 ? formCast<TaxData_T1New>(found->form) : nullptr)))
        qFatal("The form list of a return changed without dropping its index (type %d)", formType);
}

FormEntry *IndividualTaxData::FindFormEntry(int formType, bool create)
{
    FormEntry *found = nullptr;
    int n = 0;
    if (const FormIndexSlot *slot = formIndexSlot(formType)) {
        found = slot->entry;
        n = slot->count;
    } else {
        found = scanFormEntry(formType, n);
    }
    if (n == 1)
        return found;
    if (n > 1)
        return nullptr;
    // The id is handed out only when an object is made.
    return create ? AddFormEntry(formType, 0, true, 0, true) : nullptr;
}

bool IndividualTaxData::HasForm(int formType) const
{
    if (const FormIndexSlot *slot = formIndexSlot(formType))
        return slot->count > 0;
    for (const FormEntry *e : forms)
        if (e->formType == formType)
            return true;
    return false;
}

int IndividualTaxData::CountFormsOfType(int formType) const
{
    int n = 0;
    for (const FormEntry *e : forms)
        if (e->formType == formType)
            ++n;
    return n;
}

int IndividualTaxData::GetFormCount(int formType) const
{
    return formType == 0 ? forms.size() : CountFormsOfType(formType);
}

CTaxData_Form *IndividualTaxData::FindForm(int formType, int id) const
{
    for (const FormEntry *e : forms)
        if (e->formType == formType && e->id == id)
            return e->form;
    return nullptr;
}

void IndividualTaxData::CollectFormEntries(int formType, QList<FormEntry *> &list) const
{
    for (FormEntry *e : forms)
        if (e->formType == formType)
            list.append(e);
}

int IndividualTaxData::CollectT2209Forms(QList<CTaxData_Form *> &list) const
{
    for (const FormEntry *e : forms)
        if (e->formType == 35 && e->form)
            list.append(e->form);
    return 0;
}

FormEntry *IndividualTaxData::FindEntryOfForm(const CTaxData_Form *form) const
{
    if (!form)
        return nullptr;
    for (FormEntry *e : forms)
        if (e->form == form)
            return e;
    return nullptr;
}

bool IndividualTaxData::SetFormLink(const CTaxData_Form *form, int linkId)
{
    FormEntry *e = FindEntryOfForm(form);
    if (!e)
        return false;
    e->linkId = linkId;
    return true;
}

int IndividualTaxData::GetFormId(const CTaxData_Form *form) const
{
    const FormEntry *e = FindEntryOfForm(form);
    return e ? e->id : 0;
}

int IndividualTaxData::GetFormLink(const CTaxData_Form *form) const
{
    const FormEntry *e = FindEntryOfForm(form);
    return e ? e->linkId : 0;
}

FormEntry *IndividualTaxData::AddFormCopy(int formType)
{
    FormEntry *e = FindFormEntry(formType, false);
    if (!e || !e->form)
        return nullptr;
    return AddFormEntry(formType, 0, true, 0, true);
}

void IndividualTaxData::removeFormObject(CTaxData_Form *form)
{
    const int i = [&] {
        for (int k = 0; k < forms.size(); ++k)
            if (forms.at(k)->form == form)
                return k;
        return -1;
    }();
    if (i < 0)
        return;
    FormEntry *e = forms.takeAt(i);
    formIndexValid = false;
    destroyForm(e->form, true);
    delete e;
}

void IndividualTaxData::RemoveForm(CTaxData_Form *form, bool unlink)
{
    if (!form)
        return;
    if (!unlink) {
        // The reader's use: an object that no entry holds is simply destroyed. An entry that
        // holds it leaves the list with it, so that no entry points at a freed object.
        for (int k = 0; k < forms.size(); ++k) {
            if (forms.at(k)->form == form) {
                delete forms.takeAt(k);
                formIndexValid = false;
                break;
            }
        }
        destroyForm(form, false);
        return;
    }
    // Only objects of this return are examined: a form that no entry holds is left alone
    // (it may already be gone).
    if (!FindEntryOfForm(form))
        return;
    CTaxData_Form *counterpart = GetProvincialCounterpart(form);
    removeFormObject(form);
    if (counterpart && counterpart != form)
        removeFormObject(counterpart);
}

void IndividualTaxData::MoveSummaryFormFirst()
{
    for (int k = 0; k < forms.size(); ++k) {
        if (forms.at(k)->formType == 93) {
            if (k > 0) {
                forms.move(k, 0);
                formIndexValid = false;
            }
            return;
        }
    }
}

int IndividualTaxData::NewId()
{
    return nextId++;
}

// ---------------------------------------------------------------------------------------------
// Slips, notes, interview data

SlipEntry *IndividualTaxData::AddSlipEntry(int slipType, int id, int linkId)
{
    CTaxData_Form *slip = NewSlipObject(slipType);
    if (!slip)
        return nullptr;
    auto *e = new SlipEntry;
    e->slipType = slipType;
    e->id = id <= 0 ? NewId() : id;
    e->linkId = linkId;
    e->slip = slip;
    slips.append(e);
    return e;
}

CTaxData_Form *IndividualTaxData::FindSlip(int slipType, int id, bool create)
{
    for (const SlipEntry *e : qAsConst(slips))
        if (e->slipType == slipType && e->id == id)
            return e->slip;
    if (!create)
        return nullptr;
    SlipEntry *e = AddSlipEntry(slipType, id, 0);
    return e ? e->slip : nullptr;
}

void IndividualTaxData::CollectSlipEntries(int slipType, QList<SlipEntry *> &list) const
{
    for (SlipEntry *e : slips)
        if (e->slipType == slipType)
            list.append(e);
}

int IndividualTaxData::CountSlipsOfType(int slipType) const
{
    int n = 0;
    for (const SlipEntry *e : slips)
        if (e->slipType == slipType)
            ++n;
    return n;
}

bool IndividualTaxData::SetSlipLink(const CTaxData_Form *slip, int linkId)
{
    for (SlipEntry *e : qAsConst(slips)) {
        if (slip && e->slip == slip) {
            e->linkId = linkId;
            return true;
        }
    }
    return false;
}

int IndividualTaxData::GetSlipId(const CTaxData_Form *slip) const
{
    for (const SlipEntry *e : slips)
        if (slip && e->slip == slip)
            return e->id;
    return 0;
}

int IndividualTaxData::GetSlipLink(const CTaxData_Form *slip) const
{
    for (const SlipEntry *e : slips)
        if (slip && e->slip == slip)
            return e->linkId;
    return 0;
}

bool IndividualTaxData::HasSharedSlip() const
{
    for (const SlipEntry *e : slips)
        if (e->slip && e->slip->isSharedWithSpouse())
            return true;
    return false;
}

void IndividualTaxData::RemoveSlip(CTaxData_Form *slip)
{
    if (!slip)
        return;
    for (int k = 0; k < slips.size(); ++k) {
        if (slips.at(k)->slip == slip) {
            SlipEntry *e = slips.takeAt(k);
            delete e->slip;
            delete e;
            return;
        }
    }
}

TaxNoteEntry *IndividualTaxData::AddTaxNote(int noteType)
{
    TaxData_TaxNote *note = NewTaxNoteObject();
    if (!note)
        return nullptr;
    auto *e = new TaxNoteEntry;
    e->noteType = noteType;
    e->note = note;
    notes.append(e);
    return e;
}

TaxData_TaxNote *IndividualTaxData::GetTaxNote(int noteType, bool create)
{
    for (const TaxNoteEntry *e : qAsConst(notes))
        if (e->noteType == noteType)
            return e->note;
    if (!create)
        return nullptr;
    TaxNoteEntry *e = AddTaxNote(noteType);
    return e ? e->note : nullptr;
}

void IndividualTaxData::RemoveTaxNote(TaxData_TaxNote *note)
{
    if (!note)
        return;
    for (int k = 0; k < notes.size(); ++k) {
        if (notes.at(k)->note == note) {
            TaxNoteEntry *e = notes.takeAt(k);
            delete e->note;
            delete e;
            return;
        }
    }
}

WizardDataEntry *IndividualTaxData::AddWizardData(int wizardType)
{
    CTaxData_Form *data = nullptr;
    if (wizardType == 6)
        data = provinceManager.createProvWizardData();
    else if (wizardType >= 1 && wizardType <= 5)
        data = NewWizardDataObject(wizardType);
    if (!data)
        return nullptr;
    data->setCoupledReturn(coupled);
    auto *e = new WizardDataEntry;
    e->wizardType = wizardType;
    e->data = data;
    wizardData.append(e);
    return e;
}

CTaxData_Form *IndividualTaxData::GetWizardData(int wizardType, bool create)
{
    for (const WizardDataEntry *e : qAsConst(wizardData))
        if (e->wizardType == wizardType)
            return e->data;
    if (!create)
        return nullptr;
    WizardDataEntry *e = AddWizardData(wizardType);
    return e ? e->data : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Whole return

void IndividualTaxData::ClearAll()
{
    for (FormEntry *e : qAsConst(forms)) {
        destroyForm(e->form, true);
        delete e;
    }
    forms.clear();
    formIndexValid = false;
    for (TaxNoteEntry *e : qAsConst(notes)) {
        delete e->note;
        delete e;
    }
    notes.clear();
    for (SlipEntry *e : qAsConst(slips)) {
        delete e->slip;
        delete e;
    }
    slips.clear();
    for (WizardDataEntry *e : qAsConst(wizardData)) {
        if (e->wizardType == 6)
            provinceManager.deleteProvWizardData();
        else
            delete e->data;
        delete e;
    }
    wizardData.clear();
    madeByCalculation.clear();
    provinceManager.unloadAll();
}

IndividualTaxData &IndividualTaxData::operator=(const IndividualTaxData &other)
{
    if (this == &other)
        return *this;
    ClearAll();
    version = other.version;
    nextId = other.nextId;
    province = other.province;
    taxYear = other.taxYear;
    setting = other.setting;
    t1mAmount = other.t1mAmount;
    coupled = other.coupled;
    reservedArea = other.reservedArea;
    reservedText = other.reservedText;
    provinceManager.setCurrentProvince(province);
    provinceManager.loadProvinceTaxManager(province, true);

    // Each object is an exact copy (values and the object's own state, the coupled flag
    // included); nothing is prefilled. A type that cannot be made again is left out.
    for (const FormEntry *o : other.forms) {
        FormEntry *e = AddFormEntry(o->formType, o->id, true, o->linkId, false);
        if (e && e->form && o->form)
            *e->form = *o->form;
    }
    for (const SlipEntry *o : other.slips) {
        SlipEntry *e = AddSlipEntry(o->slipType, o->id, o->linkId);
        if (e && e->slip && o->slip)
            *e->slip = *o->slip;
    }
    for (const TaxNoteEntry *o : other.notes) {
        TaxNoteEntry *e = AddTaxNote(o->noteType);
        if (e && e->note && o->note)
            *static_cast<CTaxData_Form *>(e->note) = *o->note;
    }
    for (const WizardDataEntry *o : other.wizardData) {
        WizardDataEntry *e = AddWizardData(o->wizardType);
        if (e && e->data && o->data)
            *e->data = *o->data;
    }
    // The copies keep their ids: the forms the calculation made are the same ones.
    madeByCalculation = other.madeByCalculation;
    return *this;
}

bool IndividualTaxData::CopyValuesFrom(const IndividualTaxData &other)
{
    version = other.version;
    nextId = other.nextId;
    if (province != other.province || forms.size() != other.forms.size()
        || slips.size() != other.slips.size() || notes.size() != other.notes.size())
        return false;
    for (int k = 0; k < forms.size(); ++k) {
        FormEntry *a = forms.at(k);
        const FormEntry *b = other.forms.at(k);
        if (a->formType != b->formType)
            return false;
        if (a->form && b->form)
            a->form->assignFrom(b->form);
    }
    for (int k = 0; k < slips.size(); ++k) {
        SlipEntry *a = slips.at(k);
        const SlipEntry *b = other.slips.at(k);
        if (a->slipType != b->slipType)
            return false;
        if (a->slip && b->slip)
            a->slip->assignFrom(b->slip);
    }
    for (int k = 0; k < notes.size(); ++k) {
        TaxNoteEntry *a = notes.at(k);
        const TaxNoteEntry *b = other.notes.at(k);
        if (a->note && b->note)
            a->note->assignFrom(b->note);
    }
    return true;
}

bool IndividualTaxData::operator==(const IndividualTaxData &other) const
{
    if (forms.size() != other.forms.size() || slips.size() != other.slips.size()
        || notes.size() != other.notes.size())
        return false;
    for (const FormEntry *o : other.forms) {
        const bool byId = IsMultipleForm(o->formType);
        const FormEntry *match = nullptr;
        for (const FormEntry *e : forms) {
            if (e->formType == o->formType && (!byId || e->id == o->id)) {
                match = e;
                break;
            }
        }
        if (!match)
            return false;
        if (o->form ? o->form->differsFrom(match->form) : match->form != nullptr)
            return false;
    }
    for (const SlipEntry *o : other.slips) {
        const SlipEntry *match = nullptr;
        for (const SlipEntry *e : slips) {
            if (e->slipType == o->slipType && e->id == o->id) {
                match = e;
                break;
            }
        }
        if (!match)
            return false;
        if (o->slip ? o->slip->differsFrom(match->slip) : match->slip != nullptr)
            return false;
    }
    for (const TaxNoteEntry *o : other.notes) {
        const TaxNoteEntry *match = nullptr;
        for (const TaxNoteEntry *e : notes) {
            if (e->noteType == o->noteType) {
                match = e;
                break;
            }
        }
        if (!match)
            return false;
        if (o->note ? o->note->differsFrom(match->note) : match->note != nullptr)
            return false;
    }
    return true;
}

void IndividualTaxData::SetCoupled(bool on)
{
    coupled = on;
    for (FormEntry *e : qAsConst(forms))
        if (e->form)
            e->form->setCoupledReturn(on);
}

int IndividualTaxData::GetIntValue(int, int &) const
{
    return 0;
}

int IndividualTaxData::GetProvincialFormType(int federalType) const
{
    return provinceManager.getProvincialFormType(federalType);
}

bool IndividualTaxData::HasDependantsUnder18() const
{
    return dependants && dependants->GetDepNumberBetweenAges(0, 18) > 0;
}

void IndividualTaxData::PassDependantsToModule(int formType, int)
{
    if (formType != 81)
        return;
    if (CProvincialTaxManager *m = provinceManager.loadProvinceTaxManager(12, false))
        m->takeDependants(81, dependants);
}

void IndividualTaxData::CollectMissingProvincialForms(int prov, QList<FormEntry> &list)
{
    const ProvinceFormsList *rows = GetProvinceForms(prov);
    if (!rows || !rows->rows)
        return;
    for (int k = 0; k < rows->count; ++k) {
        const ProvinceFormRow &r = rows->rows[k];
        if (!r.mandatory || HasForm(r.type))
            continue;
        FormEntry e;
        e.formType = r.type;
        e.id = NewId();
        list.append(e);
    }
}

void IndividualTaxData::CollectProvinceForms(int prov, QList<FormEntry> &list) const
{
    for (const FormEntry *e : forms) {
        if (!e->form)
            continue;
        const int type = e->form->formType();
        if (type == 166 || getFormProv(type) != prov)
            continue;
        FormEntry c = *e;
        c.formType = type;
        list.append(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Income and form-family queries

namespace {
template <class F>
bool anyT5013(const QList<FormEntry *> &forms, F test)
{
    for (const FormEntry *e : forms) {
        if (e->formType != 38)
            continue;
        if (const auto *t = dynamic_cast<const CTaxData_T5013 *>(e->form))
            if (test(t))
                return true;
    }
    return false;
}

int t2125Kind(const FormEntry *e)
{
    const auto *t = dynamic_cast<const TaxData_T2125_New *>(e->form);
    return t ? int(t->kind) : -1;
}
} // namespace

bool IndividualTaxData::HasRentalIncome() const
{
    return HasForm(12)
        || anyT5013(forms, [](const CTaxData_T5013 *t) { return t->HaveRentalIncome() > 0; });
}

bool IndividualTaxData::HasBusinessIncome() const
{
    for (const FormEntry *e : forms)
        if (e->formType == 125 && t2125Kind(e) == 0)
            return true;
    return anyT5013(forms, [](const CTaxData_T5013 *t) { return t->HaveBusinessIncome() > 0; });
}

bool IndividualTaxData::HasProfessionalIncome() const
{
    for (const FormEntry *e : forms)
        if (e->formType == 125 && t2125Kind(e) == 1)
            return true;
    return anyT5013(forms,
                    [](const CTaxData_T5013 *t) { return t->HaveProfessionalIncome() > 0; });
}

bool IndividualTaxData::HasCommissionIncome() const
{
    return HasForm(131)
        || anyT5013(forms, [](const CTaxData_T5013 *t) { return t->HaveCommissionIncome() > 0; });
}

bool IndividualTaxData::HasFishingIncome() const
{
    return HasForm(51)
        || anyT5013(forms, [](const CTaxData_T5013 *t) { return t->HaveFishIncome() > 0; });
}

bool IndividualTaxData::HasFarmingIncome() const
{
    return HasForm(15) || HasForm(21) || HasForm(109)
        || anyT5013(forms, [](const CTaxData_T5013 *t) { return t->HaveFarmIncome() > 0; });
}

bool IndividualTaxData::HasSelfEmploymentForms() const
{
    int n = 0;
    for (const FormEntry *e : forms) {
        switch (e->formType) {
        case 15: case 19: case 21: case 22: case 33: case 51: case 109: case 125: case 131:
            ++n;
            break;
        case 38:
            if (const auto *t = dynamic_cast<const CTaxData_T5013 *>(e->form))
                n += t->GetCountOfSFDForms();
            break;
        default:
            break;
        }
    }
    return n > 0;
}

int IndividualTaxData::CountSfdForms() const
{
    int n = 0;
    for (const FormEntry *e : forms) {
        if (e->formType == 38) {
            if (const auto *t = dynamic_cast<const CTaxData_T5013 *>(e->form))
                n += t->GetCountOfSFDForms();
        } else if (e->formType == 109) {
            n += 2;
        } else if (IsSFDForm(e->formType)) {
            n += 1;
        }
    }
    return n;
}

double IndividualTaxData::GetBusinessNetIncome() const
{
    double sum = 0;
    auto add = [&sum](double v) {
        if (v >= 0.009)
            sum += v;
    };
    for (const FormEntry *e : forms) {
        if (!e->form)
            continue;
        switch (e->formType) {
        case 15:
        case 21:
        case 51:
            // The person's net income of the statement (9946: after the allowance, a partner's
            // share).
            add(e->form->fieldValue(QStringLiteral("netIncomeAfter")).toDouble());
            break;
        case 125:
        case 131:
            if (const auto *t = dynamic_cast<const TaxData_T2125_New *>(e->form))
                add(t->getNetIncome());
            break;
        case 38:
            if (const auto *t = dynamic_cast<const CTaxData_T5013 *>(e->form))
                sum += t->GetTotalNonLossNetIncome();
            break;
        default:
            break;
        }
    }
    return sum;
}

// ---------------------------------------------------------------------------------------------
// Visitors

void IndividualTaxData::EnumForms(CEnumTaxFormObj *visitor, void *context)
{
    if (!visitor)
        return;
    visitor->BeginEnum(context);
    for (FormEntry *e : qAsConst(forms))
        if (!visitor->EnumItem(e, context))
            break;
    visitor->EndEnum(context);
}

void IndividualTaxData::EnumSlips(CEnumTaxSlipObj *visitor, void *context)
{
    if (!visitor)
        return;
    visitor->BeginEnum(context);
    for (SlipEntry *e : qAsConst(slips))
        if (!visitor->EnumItem(e, context))
            break;
    visitor->EndEnum(context);
}

void IndividualTaxData::EnumNotes(CEnumTaxNoteObj *visitor, void *context)
{
    if (!visitor)
        return;
    for (TaxNoteEntry *e : qAsConst(notes))
        if (!visitor->EnumItem(e, context))
            break;
}

void IndividualTaxData::EnumWizardData(CEnumTaxWizardObj *visitor, void *context)
{
    if (!visitor)
        return;
    for (WizardDataEntry *e : qAsConst(wizardData))
        visitor->EnumItem(e, context);
}

