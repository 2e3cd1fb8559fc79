// Setting up a return: mandatory forms, a new return, the fix-ups after a read, the prefill of a
// new form and the trimming of last year's return.

#include "individualtaxdata.h"

#include "appclock.h"
#include "appcore.h"
#include "ctaxdata_form.h"
#include "ctaxdata_rc71.h"
#include "ctaxdata_t1153.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t1adj.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t776.h"
#include "globalformsinfo.h"
#include "preparersettings.h"
#include "taxamount.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch8_14.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1135new.h"
#include "taxdata_t1159.h"
#include "taxdata_t183new.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_taxnote.h"
#include "taxdata_tl2_new.h"
#include "taxhelpers.h"

namespace {
// Provincial counterparts by jurisdiction code 0-13 (0: none).
const int kSch11Counterpart[14] = {0, 48, 44, 91, 95, 65, 73, 69, 77, 27, 80, 0, 83, 111};
// Each non-zero entry is one below the entry of the table above at the same index, such as 26 here
// and 27 there for index 9. Indexes 0 and 11 are zero in both.
const int kSch2Counterpart[14] = {0, 47, 43, 90, 94, 64, 72, 68, 76, 26, 79, 0, 82, 110};
} // namespace

// Returns 0 for "no counterpart", so callers must test the result before using it as a form type.
// ScheduleCounterpart(11, 9) gives 27 and ScheduleCounterpart(3, 9) gives 26.
int IndividualTaxData::ScheduleCounterpart(int federalType, int jurisdiction)
{
    // Keeps the index inside the 14-entry tables. Jurisdiction 15, which InitNewReturn accepts,
    // also ends here and has no counterpart.
    if (jurisdiction < 0 || jurisdiction >= 14)
        return 0;
    if (federalType == 11)
        return kSch11Counterpart[jurisdiction];
    if (federalType == 3)
        return kSch2Counterpart[jurisdiction];
    return 0;
}

// The second argument of FindFormEntry asks for the entry to be made when it is absent. Both the
// new-return path and the after-load path come through here, so the method must cope with forms
// that already exist.
void IndividualTaxData::EnsureMandatoryForms(int flags, int jurisdiction)
{
    FindFormEntry(93, true);
    FindFormEntry(1, true);

    // Read only after type 1 has been requested above, and still checked for null.
    const TaxData_T1New *t1 = GetT1();
    if (t1 && t1->refile) {
        // On a refiled return, type 159 holds a copy of the type 93 summary. The copy is taken
        // only while no such form exists. Otherwise a later load would overwrite the kept figures
        // with the current ones.
        const FormEntry *copy = FindFormEntry(159, false);
        if (!copy || !copy->form) {
            auto *summary = dynamic_cast<TaxData_T1KSNew *>(GetFormData(93, false));
            auto *kept = dynamic_cast<TaxData_T1KSNew *>(GetFormData(159, true));
            if (summary && kept)
                *kept = *summary;
        }
    }
    // Only bit 0 of the flags is looked at. InitNewReturn passes 1 and so always asks for form 96.
    if (flags & 1)
        FindFormEntry(96, true);
    if (IsFormNeeded(156))
        FindFormEntry(156, true);
    for (int k = 0; k < Federal_Forms_Num; ++k) {
        const int type = Federal_Forms_Info[k].type;
        if (IsFormNeeded(type))
            FindFormEntry(type, true);
    }
    // Codes above 13 skip the provincial list and get the federal forms alone.
    if (jurisdiction <= 13) {
        const ProvinceFormsList *rows = GetProvinceForms(jurisdiction);
        if (rows && rows->rows) {
            for (int k = 0; k < rows->count; ++k) {
                const int type = rows->rows[k].type;
                if (IsFormNeeded(type))
                    FindFormEntry(type, true);
            }
        }
    }
}

void IndividualTaxData::MakeInterviewData()
{
    // The row's autoCreate value becomes the create argument, so interview data not marked for it
    // is looked up without being requested. Types without a row are skipped.
    for (int type = 1; type <= 6; ++type) {
        const GlobalTaxWizardInfo *row = GetTaxWizardInfo(type);
        if (row)
            GetWizardData(row->type, row->autoCreate != 0);
    }
}

namespace {

// A number typed with blanks or hyphens (by an earlier version, or a tool) is held without them.
void dropSinSeparators(CStringField &sin)
{
    // Removing separators can only shorten the text, so comparing lengths is enough to detect a
    // change. Three groups of three digits joined by hyphens have 11 characters against 9
    // afterwards. A number already without separators is not assigned again.
    const QString digits = RemoveSinSeparators(sin.value());
    if (digits.size() != sin.value().size())
        sin = digits;
}

} // namespace

// The order matters: the T1159 is handled before the T1 test, and the mandatory forms and
// interview data are in place before the carry-forwards are distributed to forms.
void IndividualTaxData::FixUpAfterLoad(qint8 flags)
{
    // Every form knows the return's tax province from the start, as a calculation tells it:
    // what is read from a saved return (its print, its barcode) is what the calculation gives.
    for (FormEntry *e : qAsConst(forms))
        if (e->form)
            e->form->setMainTaxProvince(province);
    if (auto *t1159 = GetT1159())
        dropSinSeparators(t1159->sin);
    const FormEntry *t1 = FindFormEntry(1, false);
    // A return without a T1 stops here. Going on would make EnsureMandatoryForms request type 1
    // and give a section 216 return a T1 it should not have.
    if (!t1 || !t1->form)
        return;
    if (auto *form = dynamic_cast<TaxData_T1New *>(t1->form)) {
        dropSinSeparators(form->sin);
        dropSinSeparators(form->spouseSin);
    }
    EnsureMandatoryForms(quint8(flags), province);
    MakeInterviewData();
    // An earlier version kept last year's amounts typed on the T1 there only: the forms that
    // hold them take them.
    PlaceCarryForwards(false);
}

// Sets the return-level state first, then creates the forms, then fills them. The last, unnamed
// argument is not used.
void IndividualTaxData::InitNewReturn(int jurisdiction, const QString &givenNames,
                                      const QString &lastName, const QString &sin,
                                      const QDate &birthDate, int maritalStatus,
                                      const QString &spouseFirstName,
                                      const QString &spouseLastName, const QString &spouseSin,
                                      const QDate &spouseBirthDate, int)
{
    version = CurrentVersion;
    coupled = false;
    province = jurisdiction;
    // The province manager is switched and loaded before any form is requested. The T1 path calls
    // it again at the end to initialise the new return.
    provinceManager.setCurrentProvince(jurisdiction);
    provinceManager.loadProvinceTaxManager(jurisdiction, true);

    // Jurisdiction 15 is built around the T1159 instead of the T1. It returns before
    // EnsureMandatoryForms, which would add a T1, and the marital and spouse arguments are
    // ignored.
    if (jurisdiction == 15) {
        if (auto *f = dynamic_cast<TaxData_T1159 *>(GetFormData(161, true))) {
            f->birthDate = birthDate;
            f->lastName = lastName;
            f->firstName = givenNames;
            f->sin = RemoveSinSeparators(sin);
        }
        return;
    }

    EnsureMandatoryForms(1, jurisdiction);
    TaxData_T1New *t1 = GetT1();
    if (t1) {
        t1->birthDate = birthDate;
        t1->lastName = lastName;
        t1->firstName = givenNames;
        t1->provinceName = QString::fromUtf8(GetProvName(jurisdiction));
        // The jurisdiction the return is made for is where the person lived on December 31.
        t1->provinceOfResidence = jurisdiction;
        t1->sin = RemoveSinSeparators(sin);
        t1->maritalStatus = maritalStatus;
        // For any other marital status the spouse arguments are dropped, even when they are filled
        // in.
        if (maritalStatus == TaxData_T1New::Married || maritalStatus == TaxData_T1New::CommonLaw) {
            t1->spouseSin = RemoveSinSeparators(spouseSin);
            t1->spouseFirstName = spouseFirstName;
            t1->spouseLastName = spouseLastName;
            t1->spouseBirthDate = spouseBirthDate;
        }
    }
    MakeInterviewData();
    // Must follow the marital status and spouse fields set above, since the claim depends on the
    // T1 being filled.
    UpdateSpouseClaimFlag();
    // Looked up again rather than reusing the earlier pointer, because interview data and the
    // claim flag were processed in between. Type 6 is looked up without creating it, so the
    // manager may be given a null pointer for it.
    t1 = GetT1();
    if (t1)
        provinceManager.initNewReturn(t1, dynamic_cast<TaxData_Sch5 *>(GetFormData(6, false)));
}

// With province 9 this adds types 11 and 27. Where the counterpart is 0, as for province 11, only
// the federal form is added.
void IndividualTaxData::AddSchedule11()
{
    FindFormEntry(11, true);
    if (const int type = ScheduleCounterpart(11, province))
        FindFormEntry(type, true);
}

void IndividualTaxData::AddSchedule2()
{
    // Type 3 is the federal number that ScheduleCounterpart maps through the second table, so
    // province 9 adds type 26 as well.
    FindFormEntry(3, true);
    if (const int type = ScheduleCounterpart(3, province))
        FindFormEntry(type, true);
}

// Fills the form from the T1 and the preparer settings. Without a T1 nothing is done, not even the
// carry-forwards. In the cases below a failed cast leaves the form as it was.
void IndividualTaxData::PrefillFormFromT1(CTaxData_Form *form)
{
    if (!form)
        return;
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    const int type = form->formType();
    // Last year's amounts the T1 keeps for the form.
    CarryForwardsIntoForm(form);
    // Placed after the carry-forwards so that types above 131 still receive them. 131 is the
    // highest type with a case below.
    if (type > 131)
        return;
    const QString name = GetFirstName() + QLatin1Char(' ') + GetLastName();
    const QString t1Sin = t1->sin.value();

    switch (type) {
    case 1:
        UpdatePreparerInfo();
        break;
    case 6:
        // Only sets the flag. When the spouse cannot be claimed, the value already in the form
        // stays.
        if (auto *f = dynamic_cast<TaxData_Sch5 *>(form))
            if (t1->CanClaimSpouse())
                f->spouseFlag = 1;
        break;
    case 7:
    case 11:
    case 18:
        // Last year's amounts came with CarryForwardsIntoForm: the T1 keeps the interview's
        // figures for the forms that do not exist yet.
        break;
    case 12:
        if (auto *f = dynamic_cast<CTaxData_T776 *>(form)) {
            f->ownerName = name;
            f->sin = t1Sin;
        }
        break;
    case 15:
        if (auto *f = dynamic_cast<CTaxData_T1163 *>(form)) {
            f->firstName = GetFirstName();
            f->lastName = GetLastName();
            f->sin = t1Sin;
        }
        break;
    case 21:
        if (auto *f = dynamic_cast<CTaxData_T2042 *>(form)) {
            f->ownerName = name;
            f->sin = t1Sin;
        }
        break;
    case 51:
        if (auto *f = dynamic_cast<CTaxData_T2121 *>(form)) {
            f->ownerName = name;
            f->sin = t1Sin;
        }
        break;
    case 53:
        if (auto *f = dynamic_cast<CTaxData_RC71 *>(form)) {
            // The settings are copied into the form at this moment, so the form holds its own
            // values from here on.
            const PreparerSettings s = PreparerSettings::current();
            f->discounterName = s.businessName;
            f->discounterCode = s.discounterCode;
            f->address = s.businessAddr + QStringLiteral(", ") + s.businessCity
                + QStringLiteral(", ") + s.businessProv + QStringLiteral(", ")
                + s.businessPostcode;
            f->phone = s.businessPhone;
        }
        break;
    case 92:
        if (auto *f = dynamic_cast<TaxData_TL2_New *>(form))
            f->sin = t1Sin;
        break;
    case 96:
        if (auto *f = dynamic_cast<TaxData_T183New *>(form)) {
            const PreparerSettings s = PreparerSettings::current();
            f->preparerName = s.businessName;
            f->efileNumber = s.businessEFileNum;
            f->preAssessment = s.preAssessment;
            f->postAssessment = s.postAssessment;
            // A new form 96 must start without a signing time.
            f->signedAt.clear();
        }
        break;
    case 97:
        if (auto *f = dynamic_cast<CTaxData_T1153 *>(form)) {
            const PreparerSettings s = PreparerSettings::current();
            f->name = s.businessName;
            f->code = s.discounterCode;
            f->address = s.businessAddr;
            f->efileNumber = s.businessEFileNum;
            f->city = s.businessCity;
            f->province = s.businessProv;
            f->postcode = s.businessPostcode;
        }
        break;
    case 101:
        if (auto *f = dynamic_cast<TaxData_T1135New *>(form)) {
            QString first, initial;
            // Everything after the last blank of the given names goes to the initial field, so
            // "Anna Marie" becomes "Anna" and "Marie".
            SplitGivenNames(first, initial);
            f->firstName = first;
            f->initial = initial;
            f->lastName = GetLastName();
            f->sin = t1Sin;
            f->address = t1->mailingAddress.value();
            f->city = t1->city.value();
            f->postcode = t1->postalCode.value();
            f->province = t1->mailingProvince;
            f->phone = t1->phone.value();
            f->country = QStringLiteral("CAN");
            f->formDate = QDate(2020, 1, 1);
        }
        break;
    case 116:
        // Only the first form of this type is stamped with the request time. The count is 1 only
        // if the new form is already in the return's list, so prefill has to run after the form is
        // added.
        if (CountFormsOfType(116) == 1) {
            if (auto *f = dynamic_cast<CTaxData_T1ADJ *>(GetFormData(116, false)))
                f->requestDate.setCurTime();
        }
        break;
    case 117:
        if (auto *f = dynamic_cast<TaxData_T1013New *>(form)) {
            f->formDate = AppClock::today();
            f->phone = t1->phone.value();
        }
        break;
    case 119:
        // The reverse of the type 6 case: 0 means the spouse can be claimed, 1 that it cannot, and
        // one of the two is always written.
        if (auto *f = dynamic_cast<TaxData_Sch6 *>(form))
            f->spouseField = t1->CanClaimSpouse() ? 0 : 1;
        break;
    case 125:
    case 131:
        // Both types share one class. Type 131 also fixes the kind to 0, while type 125 keeps the
        // kind it has.
        if (auto *f = dynamic_cast<TaxData_T2125_New *>(form)) {
            f->ownerName = name;
            f->sin = t1Sin;
            if (type == 131)
                f->kind = 0;
        }
        break;
    default:
        break;
    }
}

// Turns last year's return, in place, into the start of this year's. The summary is saved first,
// then forms are sorted into kept, removed and replaced, and slips and notes follow.
void IndividualTaxData::ApplyPriorYearImport(const quint8 *options)
{
    if (!options)
        return;
    // The pointer must give at least four bytes, in this order: notes, SFD forms, forms, data.
    const bool keepNotes = options[0] != 0;
    const bool includeSfd = options[1] != 0;
    const bool keepForms = options[2] != 0;
    const bool copyData = options[3] != 0;

    if (!HasForm(1) && !HasForm(161))
        return;

    // The copy into type 165 must come before the loop below, which may change the amounts in the
    // type 93 summary.
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(GetFormData(93, true));
    auto *lastYear = dynamic_cast<TaxData_T1KSNew *>(GetFormData(165, true));
    if (summary && lastYear)
        *lastYear = *summary;

    // Forms are only collected during the walk. Removing or appending inside the loop would change
    // the list being iterated.
    QList<CTaxData_Form *> marked;
    QList<CTaxData_Form *> added;
    auto mark = [&marked](CTaxData_Form *f) {
        if (f && !marked.contains(f))
            marked.append(f);
    };
    for (const FormEntry *e : qAsConst(forms)) {
        CTaxData_Form *f = e->form;
        if (!f)
            continue;
        const int type = f->formType();
        // With forms not kept, each form decides for itself by product and province. One that
        // declines is removed here and never reaches the switch, so a type 148 form gets no
        // replacement on this path.
        if (!keepForms && !f->keepOnImport(qint8(gProductType), province)) {
            mark(f);
            continue;
        }
        // By the entry's type: the objects of types 159 and 165 are summary forms of type 93.
        switch (e->formType) {
        // These types are removed whatever the options say.
        case 8: case 34: case 58: case 100: case 114: case 120: case 133: case 134: case 141:
        case 159:
            mark(f);
            continue;
        case 148:
            // Type 148 is not carried over but replaced by a fresh object, one for each removed.
            mark(f);
            added.append(new TaxData_Sch8_14());
            continue;
        default:
            break;
        }
        // Type 165 is left out because it has just received last year's figures. Others keep
        // amounts when data is copied, or when the form is an SFD form and that option is set.
        if (e->formType != 165)
            f->keepAmountsOnImport(copyData || (IsSFDForm(type) && includeSfd));
    }
    // A form and its provincial counterpart may both be marked: the removal of the first
    // takes the second with it, and an object no longer held by an entry is never touched.
    for (CTaxData_Form *f : qAsConst(marked)) {
        if (FindEntryOfForm(f))
            RemoveForm(f, true);
    }
    for (CTaxData_Form *f : qAsConst(added)) {
        f->setCoupledReturn(coupled);
        auto *e = new FormEntry;
        e->formType = f->formType();
        e->id = NewId();
        e->form = f;
        forms.append(e);
        // The list has grown, so a form index built earlier no longer matches it.
        formIndexValid = false;
    }

    // Accepts amounts above zero and below 20000, treating less than 0.009 as no difference.
    // 19999.99 passes because 0.01 remains, while 19999.995 does not.
    if (t1mAmount >= 0.009 && t1mAmount < 20000 && 20000 - t1mAmount >= 0.009) {
        if (TaxData_T1New *t1 = GetT1())
            t1->cfMovingExpenses = t1mAmount;
        PlaceCarryForwards(false);
    }

    // Slips have no option of their own: they follow the one for forms, and when kept, the data
    // option decides about their amounts.
    if (keepForms) {
        for (SlipEntry *e : qAsConst(slips))
            if (e->slip)
                e->slip->keepAmountsOnImport(copyData);
    } else {
        // The entries are raw pointers, so each slip is deleted before its entry, and the list is
        // cleared so that no dangling pointer remains.
        for (SlipEntry *e : qAsConst(slips)) {
            delete e->slip;
            delete e;
        }
        slips.clear();
    }
    if (!keepNotes) {
        for (TaxNoteEntry *e : qAsConst(notes)) {
            delete e->note;
            delete e;
        }
        notes.clear();
    }
}
