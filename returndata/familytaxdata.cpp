#include "familytaxdata.h"

#include "ctaxdata_form.h"
#include "taxdata_t1new.h"

QString familyResultsLine(double total, double net, double taxable, double balance);

FamilyTaxData::FamilyTaxData(int creationFlag_) : creationFlag(creationFlag_)
{
    self = new IndividualTaxData(creationFlag, &dependants);
    spouse = new IndividualTaxData(creationFlag, &dependants);
}

FamilyTaxData::~FamilyTaxData()
{
    ClearAll();
    delete self;
    delete spouse;
}

void FamilyTaxData::ClearAll()
{
    dependants.FreeData();
    if (self)
        self->ClearAll();
    if (spouse)
        spouse->ClearAll();
    currentMember = SelfIndex;
}

FamilyTaxData &FamilyTaxData::operator=(const FamilyTaxData &other)
{
    if (this == &other)
        return *this;
    // The copy answers to the same creation flag as the family it copies.
    creationFlag = other.creationFlag;
    for (IndividualTaxData *m : {self, spouse}) {
        m->creationFlag = creationFlag;
        m->provinceManager.setCreationFlag(creationFlag);
    }
    dependants = other.dependants;
    *self = *other.self;
    *spouse = *other.spouse;
    settings = other.settings;
    currentMember = other.currentMember;
    return *this;
}

bool FamilyTaxData::CopyValuesFrom(const FamilyTaxData &other)
{
    const bool a = self->CopyValuesFrom(*other.self);
    const bool b = spouse->CopyValuesFrom(*other.spouse);
    dependants = other.dependants;
    currentMember = other.currentMember;
    return a && b;
}

bool FamilyTaxData::operator==(const FamilyTaxData &other) const
{
    return *self == *other.self && *spouse == *other.spouse && dependants == other.dependants;
}

bool FamilyTaxData::IsDifferentFrom(const FamilyTaxData &other) const
{
    return self->IsDifferentFrom(*other.self) || spouse->IsDifferentFrom(*other.spouse)
        || dependants != other.dependants;
}

// ---------------------------------------------------------------------------------------------
// Members

IndividualTaxData *FamilyTaxData::GetMember(int index) const
{
    if (index == SelfIndex)
        return self;
    if (index == SpouseIndex)
        return spouse;
    if (index >= 0 && index < DependantSlots)
        return dependantReturns[index];
    return nullptr;
}

int FamilyTaxData::SetCurrentMember(int index)
{
    // Only the two spouses' returns can be worked on; dependant slots never hold a return.
    if (index == SelfIndex || (index == SpouseIndex && spouse))
        currentMember = index;
    return currentMember;
}

IndividualTaxData *FamilyTaxData::GetPartnerOfCurrent() const
{
    if (currentMember == SelfIndex)
        return spouse;
    if (currentMember == SpouseIndex)
        return self;
    return nullptr;
}

bool FamilyTaxData::IsCoupled() const
{
    return spouse && spouse->HasForm(1);
}

void FamilyTaxData::GetLoadedJurisdictions(QList<int> &codes) const
{
    const IndividualTaxData *m = currentMember == SpouseIndex ? spouse : self;
    if (m)
        m->provinceManager.getLoadedProvinces(codes);
}

bool FamilyTaxData::CoupleWith(FamilyTaxData &other)
{
    spouse->ClearAll();
    *spouse = *other.self;
    self->SetCoupled(true);
    spouse->SetCoupled(true);

    const int mine = self->GetT1StateValue();
    const int theirs = spouse->GetT1StateValue();
    auto withSpouse = [](int s) { return s == 0 || s == 1; };
    if (withSpouse(mine)) {
        spouse->SetT1StateValue(mine);
    } else if (withSpouse(theirs)) {
        self->SetT1StateValue(theirs);
    } else {
        self->SetT1StateValue(0);
        spouse->SetT1StateValue(0);
    }
    return true;
}

namespace {

// A partner entry whose shared copy is gone is no longer shared.
template <class Entry>
void dropLinksWithout(QList<Entry *> &entries, const QList<Entry *> &others)
{
    for (Entry *e : entries) {
        if (e->linkId <= 0)
            continue;
        bool found = false;
        for (const Entry *o : others)
            found = found || o->id == e->linkId;
        if (!found)
            e->linkId = 0;
    }
}

} // namespace

void FamilyTaxData::ChangeTaxProvince(int prov, int flag, bool both)
{
    if (both && IsCoupled()) {
        self->SetTaxProvince(prov, flag);
        spouse->SetTaxProvince(prov, flag);
        return;
    }
    IndividualTaxData *m = GetCurrentMember();
    if (!m)
        return;
    m->SetTaxProvince(prov, flag);
    if (IsCoupled())
        if (IndividualTaxData *partner = m == self ? spouse : self)
            dropLinksWithout(partner->forms, m->forms);
}

bool FamilyTaxData::CanChangeTaxProvince(int prov, bool, QString &why) const
{
    why.clear();
    if (prov < 1 || prov > 16) {
        why = QStringLiteral("Please choose a province or territory.");
        return false;
    }
    // A section 216 return is one person's, with no spouse's return beside it (the family
    // calculates it alone, and coupling needs a T1).
    if (prov == 15 && IsCoupled()) {
        why = QStringLiteral("A section 216 return (form T1159) is filed alone. Please de-couple "
                             "the returns first, then change the tax province.");
        return false;
    }
    return true;
}

QStringList FamilyTaxData::EntriesLostByProvinceChange(int prov, bool both) const
{
    if (!(both && IsCoupled())) {
        const IndividualTaxData *m = GetCurrentMember();
        return m ? m->EntriesLostByProvinceChange(prov) : QStringList();
    }
    QStringList names;
    QString who;
    for (const IndividualTaxData *m : {self, spouse}) {
        who.clear();
        m->GetT1Text(17, who);
        who = who.trimmed();
        for (const QString &name : m->EntriesLostByProvinceChange(prov))
            names << (who.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, who));
    }
    return names;
}

// ---------------------------------------------------------------------------------------------
// Forwarders

bool FamilyTaxData::HasForm(int formType) const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m && m->HasForm(formType);
}

CTaxData_Form *FamilyTaxData::GetFormData(int formType, bool create)
{
    IndividualTaxData *m = GetCurrentMember();
    return m ? m->GetFormData(formType, create) : nullptr;
}

FormEntry *FamilyTaxData::FindFormEntry(int formType, bool create)
{
    IndividualTaxData *m = GetCurrentMember();
    return m ? m->FindFormEntry(formType, create) : nullptr;
}

FormEntry *FamilyTaxData::AddFormEntry(int formType, int id, bool append, int linkId,
                                       bool prefill)
{
    IndividualTaxData *m = GetCurrentMember();
    if (!m)
        return nullptr;
    FormEntry *e = m->AddFormEntry(formType, id, append, linkId, prefill);
    if (formType == 118 && IsCoupled()) {
        if (IndividualTaxData *p = GetPartnerOfCurrent()) {
            // Both T1032s carry one id, the current return's when it handed out a new one.
            FormEntry *pe = p->AddFormEntry(formType, e ? e->id : id, append, linkId, prefill);
            if (pe && !append) {
                p->RemoveForm(pe->form, false);
                delete pe;
            }
        }
    }
    return e;
}

SlipEntry *FamilyTaxData::AddSlip(int slipType, int id, int linkId)
{
    IndividualTaxData *m = GetCurrentMember();
    return m ? m->AddSlipEntry(slipType, id, linkId) : nullptr;
}

TaxNoteEntry *FamilyTaxData::AddTaxNote(int noteType)
{
    IndividualTaxData *m = GetCurrentMember();
    return m ? m->AddTaxNote(noteType) : nullptr;
}

void FamilyTaxData::RemoveTaxNote(TaxData_TaxNote *note)
{
    if (IndividualTaxData *m = GetCurrentMember())
        m->RemoveTaxNote(note);
}

void FamilyTaxData::RemoveSlip(CTaxData_Form *slip)
{
    if (IndividualTaxData *m = GetCurrentMember())
        m->RemoveSlip(slip);
}

void FamilyTaxData::RemoveForm(CTaxData_Form *form)
{
    IndividualTaxData *m = GetCurrentMember();
    if (!m)
        return;
    // A Schedule 6 the user removes is not brought back while the benefit still applies.
    if (form && form->formType() == 119)
        if (TaxData_T1New *t1 = m->GetT1())
            t1->cwbScheduleRemoved = 1;
    // Last year's amounts the form held go with it (its provincial counterpart's too).
    const int type = form ? form->formType() : 0;
    const int counterpart = form ? m->GetProvincialFormType(type) : 0;
    m->RemoveForm(form, true);
    m->ForgetCarryForwardsOf(type);
    if (counterpart > 0)
        m->ForgetCarryForwardsOf(counterpart);
}

int FamilyTaxData::GetProvincialFormType(int federalType) const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m ? m->GetProvincialFormType(federalType) : 0;
}

bool FamilyTaxData::GetT1Text(int code, QString &text) const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m && m->GetT1Text(code, text);
}

bool FamilyTaxData::GetT1Amount(int code, double &amount) const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m && m->GetT1Amount(code, amount);
}

int FamilyTaxData::GetIntValue(int code, int &value) const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m ? m->GetIntValue(code, value) : 0;
}

bool FamilyTaxData::SetElection(int code, int flag, double amount)
{
    IndividualTaxData *m = GetCurrentMember();
    if (!m)
        return false;
    const bool done = m->SetElection(code, flag, amount);
    if ((code == 10321 || code == 10322) && IsCoupled())
        if (IndividualTaxData *p = GetPartnerOfCurrent())
            p->SetElection(code, flag, amount);
    return done;
}

bool FamilyTaxData::SetT183Text(int code, const QString &text)
{
    IndividualTaxData *m = GetCurrentMember();
    return m && m->SetT183Text(code, text);
}

QString FamilyTaxData::GetFilingFileBaseName() const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m ? m->GetFilingFileBaseName() : QString();
}

QString FamilyTaxData::GetMemberResultsLine() const
{
    const IndividualTaxData *m = GetCurrentMember();
    return m ? m->GetResultsLine() : QString();
}

void FamilyTaxData::SetFilingResult(int formType, int result, const QString &text)
{
    if (IndividualTaxData *m = GetCurrentMember())
        m->SetFilingResult(formType, result, text);
}

// ---------------------------------------------------------------------------------------------
// Family texts

QString FamilyTaxData::BalanceLabel(const QString &text, double amount)
{
    if (amount > 0)
        return QString::asprintf("%s [Bal. Due: %.2f]", text.toUtf8().constData(), amount);
    return QString::asprintf("%s [Refund: %.2f]", text.toUtf8().constData(), -amount);
}

void FamilyTaxData::GetMemberNames(QString &selfName, QString &spouseName) const
{
    selfName.clear();
    spouseName.clear();
    self->GetT1Text(17, selfName);
    if (IsCoupled())
        spouse->GetT1Text(17, spouseName);
}

void FamilyTaxData::GetBalanceLabels(QString &selfLabel, QString &spouseLabel,
                                     QString &family) const
{
    double a = 0, b = 0;
    QString name;
    self->GetT1Amount(483, a);
    self->GetT1Text(11, name);
    selfLabel = BalanceLabel(name, a);
    spouseLabel.clear();
    family.clear();
    if (IsCoupled()) {
        name.clear();
        spouse->GetT1Amount(483, b);
        spouse->GetT1Text(11, name);
        spouseLabel = BalanceLabel(name, b);
        family = BalanceLabel(QStringLiteral("Family"), a + b);
    }
}

QString FamilyTaxData::GetDefaultFileName() const
{
    QString name = self->GetFilingFileBaseName();
    if (IsCoupled())
        name += QLatin1Char('_') + spouse->GetFilingFileBaseName();
    return name;
}

QString FamilyTaxData::GetResultsLine() const
{
    if (!IsCoupled())
        return self->GetResultsLine();
    const TaxData_T1New *a = self->GetT1();
    const TaxData_T1New *b = spouse->GetT1();
    if (!a || !b)
        return QStringLiteral("No tax return is opened.");
    return familyResultsLine(a->line15000 + b->line15000, a->line23600 + b->line23600,
                             a->line26000 + b->line26000, a->balance + b->balance);
}

int FamilyTaxData::MemberComboEntries(bool showSpouse, QList<QPair<QString, int>> &entries)
{
    entries.clear();
    QString name;
    self->GetT1Text(17, name);
    entries.append(qMakePair(name.isEmpty() ? QStringLiteral("(self)") : name, int(SelfIndex)));
    if (IsCoupled()) {
        name.clear();
        spouse->GetT1Text(17, name);
        entries.append(qMakePair(name.isEmpty() ? QStringLiteral("(spouse/common-law)") : name,
                                 int(SpouseIndex)));
    }
    // A single family has no spouse to show: the taxpayer stays current.
    if (showSpouse && IsCoupled()) {
        currentMember = SpouseIndex;
        return 1;
    }
    currentMember = SelfIndex;
    return 0;
}
