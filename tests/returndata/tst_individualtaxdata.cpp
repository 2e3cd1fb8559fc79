// One person's return: lookups and ids, removal, exact copies and comparison, the visitors,
// the identity and result texts, and the set-up steps.

#include "appclock.h"
#include "appcore.h"
#include "cnetfilegenobj.h"
#include "csetcoupledflagobj.h"
#include "ctaxdata_form.h"
#include "ctaxdata_t1adj.h"
#include "dependantinfostruct.h"
#include "formfactory.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "netfilegenobjparamstru.h"
#include "taxdata_sch5.h"
#include "taxdata_sch8_14.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1135new.h"
#include "taxdata_t1159.h"
#include "taxdata_t183new.h"
#include "taxdata_t185.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_taxnote.h"
#include "testmain.h"

#include <memory>

namespace {

// A form that records its return-line writes.
class RecordingForm : public CTaxData_Form
{
public:
    // The type given here is what formType() reports later, so a log entry can be traced to the
    // form that made it.
    explicit RecordingForm(int type) : CTaxData_Form(type) {}
    // Notes the form's type and the mode and writes nothing into param. The return value 0 is what
    // leaves the writer's result at 0 in the writer test.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override
    {
        Q_UNUSED(param)
        log().append(qMakePair(formType(), int(mode)));
        return 0;
    }
    // The list is a function-local static, so all recording forms share it and it outlives the
    // return that held them. A test must clear it before it counts calls.
    static QList<QPair<int, int>> &log()
    {
        static QList<QPair<int, int>> calls;
        return calls;
    }
};

// Puts a ready-made form into the return without going through the form factory, which is how a
// RecordingForm gets in under a real type number. An id of 0 or less draws the next free one from
// the return. The entry's type and the form's own type are set separately, so callers must pass
// the same number for both.
FormEntry *pushEntry(IndividualTaxData &r, int type, CTaxData_Form *form, int id = 0)
{
    auto *e = new FormEntry;
    e->formType = type;
    e->id = id > 0 ? id : r.NewId();
    e->form = form;
    r.forms.append(e);
    return e;
}

// Ends the walk from inside: the first item raises the inherited count to 1 and 1 < 2 lets it go
// on, the second raises it to 2 and returns false. The begins and ends counters show whether the
// opening and closing calls are still made once each when a walk is cut short.
class StopAtSecond : public CEnumTaxFormObj
{
public:
    bool EnumItem(FormEntry *, void *) override { return ++count < 2; }
    bool BeginEnum(void *) override { ++begins; return true; }
    bool EndEnum(void *) override { ++ends; return false; }
    int begins = 0;
    int ends = 0;
};

// Answers false on each item while counting, to show whether a walk over the interview data heeds
// that answer.
class AlwaysFalseWizard : public CEnumTaxWizardObj
{
public:
    bool EnumItem(WizardDataEntry *, void *) override { ++count; return false; }
};

// Builds the return most tests start from by running the same InitNewReturn set-up as a new
// return. The default marital value 5 leads to no spouse claim and no Schedule 5, so tests that
// need a spouse pass another value. Callers declare deps before the return, so the return is
// destroyed first.
std::unique_ptr<IndividualTaxData> newReturn(DependantInfoStruct *deps, int prov = 9,
                                             const QString &given = QStringLiteral("Anne"),
                                             const QString &last = QStringLiteral("Roy"),
                                             int marital = 5)
{
    std::unique_ptr<IndividualTaxData> r(new IndividualTaxData(1, deps));
    r->InitNewReturn(prov, given, last, QStringLiteral("046454286"), QDate(1980, 5, 6), marital,
                     QStringLiteral("Paul"), QStringLiteral("Roy"), QStringLiteral("123456782"),
                     QDate(1979, 1, 2));
    return r;
}

} // namespace

// Each slot builds its own returns, so the tests do not depend on their order. What they share
// lies outside the returns: the log of RecordingForm, the fixed time in AppClock, and the AppCore
// object one test creates.
class TestIndividualTaxData : public QObject
{
    Q_OBJECT

private slots:
    void factoriesMakeTheirOwnTypes();
    void idsAndLookups();
    void ambiguousLookupCreatesNothing();
    void createWhenNoneAppendsAndPrefills();
    void unknownTypesChangeNothing();
    // Qt Test pairs the two by name: the slot ending in _data fills a table, and the slot without
    // the suffix then runs once for each row, reading it with QFETCH.
    void boundsCheckedLookups_data();
    void boundsCheckedLookups();
    void removeFormWithoutUnlinkDropsTheEntry();
    void removeFormOfAnotherObject();
    void slipsNotesAndWizardData();
    void copyEqualsOriginal();
    void copyValuesFromAndCompare();
    void visitorsEarlyStopAndCounts();
    void netfileWriterSkipsAndCountsT2209();
    void setCoupledVisitor();
    void identityWithoutMainForm();
    void identityTexts();
    void captions();
    void resultsLine_data();
    void resultsLine();
    void filingResults();
    void newReturnPerJurisdiction_data();
    void newReturnPerJurisdiction();
    void newReturnMaritalStatus();
    void schedule11Counterparts_data();
    void schedule11Counterparts();
    void prefillT2125();
    void prefillFromSettings();
    void fixUpAfterLoad();
    void priorYearImport();
    void priorYearImportT1mAmount_data();
    void priorYearImportT1mAmount();
    void t1AccessorsAndElections();
    void businessIncomeQueries();
};

// Checks that each object made by number reports that number, and pins down the numbers for which
// nothing may be made.
void TestIndividualTaxData::factoriesMakeTheirOwnTypes()
{
    for (int type = 0; type <= 190; ++type) {
        std::unique_ptr<CTaxData_Form> f(NewFormObject(type));
        // Numbers with no form are passed over, so this loop checks what the factory makes, not
        // which numbers it knows.
        if (!f)
            continue;
        // Types 159 and 165 are further copies of the type 93 summary. They are made from its
        // class, so the object says 93 and only the entry's formType tells them apart.
        const int expected = (type == 159 || type == 165) ? 93 : type;
        QCOMPARE(f->formType(), expected);
    }
    std::unique_ptr<CTaxData_Form> a(NewFormObject(93)), b(NewFormObject(159));
    QVERIFY(a.get() != b.get());
    // Two separate objects of one class, which is what lets the summary's values be copied over to
    // the other two numbers.
    QVERIFY(a->sameClassAs(b.get()));
    QVERIFY(!NewFormObject(10));
    QVERIFY(!NewSlipObject(19));
    QVERIFY(!NewSlipObject(20));
    QVERIFY(!NewSlipObject(12));
    for (int type = 1; type <= 25; ++type) {
        std::unique_ptr<CTaxData_Form> s(NewSlipObject(type));
        // Within 1 to 25 exactly three slip numbers have no class. A newly added or dropped slip
        // type has to be reflected here.
        QCOMPARE(bool(s), type != 12 && type != 19 && type != 20);
    }
}

void TestIndividualTaxData::idsAndLookups()
{
    DependantInfoStruct deps;
    IndividualTaxData r(0, &deps);
    QCOMPARE(r.nextId, 100);
    // An id of 0 or below asks for a new one: 0 takes 100 and -5 takes 101, which leaves nextId at
    // 102.
    FormEntry *a = r.AddFormEntry(125, 0, true, 0, false);
    FormEntry *b = r.AddFormEntry(125, -5, true, 0, false);
    QCOMPARE(a->id, 100);
    QCOMPARE(b->id, 101);
    // A positive id is kept as given and does not draw on the counter, so nextId is still 102
    // afterwards. This matters for entries that bring their ids with them.
    FormEntry *kept = r.AddFormEntry(6, 57, true, 0, false);
    QCOMPARE(kept->id, 57);
    QCOMPARE(r.nextId, 102);
    QCOMPARE(r.FindForm(125, 101), b->form);
    QCOMPARE(r.GetFormId(b->form), 101);
    QVERIFY(r.SetFormLink(b->form, 7));
    QCOMPARE(r.GetFormLink(b->form), 7);
    // Type 0 counts the forms of all types: the two of type 125 and the one of type 6.
    QCOMPARE(r.GetFormCount(0), 3);
    QCOMPARE(r.GetFormCount(125), 2);
    QList<FormEntry *> list;
    r.CollectFormEntries(125, list);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1), b);

    // A form that is not held answers nothing.
    std::unique_ptr<CTaxData_Form> outside(NewFormObject(6));
    QVERIFY(!r.SetFormLink(outside.get(), 3));
    QCOMPARE(r.GetFormId(outside.get()), 0);

    // A copy needs exactly one form of the type.
    QVERIFY(!r.AddFormCopy(125));
    FormEntry *copy = r.AddFormCopy(6);
    QVERIFY(copy);
    QCOMPARE(copy->id, 102);
    QCOMPARE(r.CountFormsOfType(6), 2);

    r.AddFormEntry(93, 0, true, 0, false);
    // Type 93 was appended last, behind four other forms, so finding it at the front shows that
    // the call moved it.
    r.MoveSummaryFormFirst();
    QCOMPARE(r.forms.first()->formType, 93);
}

// The create flag only helps when there is no form of the type. With two of them the lookup
// returns null and must not add a third, or repeated lookups would keep growing the return.
void TestIndividualTaxData::ambiguousLookupCreatesNothing()
{
    IndividualTaxData r(0, nullptr);
    r.AddFormEntry(125, 0, true, 0, false);
    r.AddFormEntry(125, 0, true, 0, false);
    QVERIFY(!r.FindFormEntry(125, true));
    QVERIFY(!r.GetFormData(125, true));
    QCOMPARE(r.CountFormsOfType(125), 2);
}

void TestIndividualTaxData::createWhenNoneAppendsAndPrefills()
{
    IndividualTaxData r(0, nullptr);
    auto *t1 = dynamic_cast<TaxData_T1New *>(r.GetFormData(1, true));
    QVERIFY(t1);
    // The status has to be on the T1 before the Schedule 5 is looked up, because the new form is
    // filled from the T1 at the moment it is created.
    t1->maritalStatus = TaxData_T1New::Married;
    // With another form at the end of the list, the check on forms.last() shows that the new entry
    // is appended and not put next to the T1.
    r.AddFormEntry(93, 0, true, 0, false);
    FormEntry *e = r.FindFormEntry(6, true);
    QVERIFY(e);
    QCOMPARE(r.forms.last(), e);
    QCOMPARE(int(static_cast<TaxData_Sch5 *>(e->form)->spouseFlag), 1);
    // A second lookup finds the same entry.
    QCOMPARE(r.FindFormEntry(6, true), e);
    QCOMPARE(r.CountFormsOfType(6), 1);
}

// A refused add must leave no trace: no entry in a list and no id used up, so nextId is still 100
// at the end.
void TestIndividualTaxData::unknownTypesChangeNothing()
{
    IndividualTaxData r(0, nullptr);
    QVERIFY(!r.AddFormEntry(10, 0, true, 0, false));
    QVERIFY(!r.FindFormEntry(10, true));
    QVERIFY(!r.AddSlipEntry(19));
    QVERIFY(!r.FindSlip(19, 100, true));
    // Interview data of type 6 comes from a provincial module, and this return has no province.
    // Types 0 and 7 lie just outside the range 1 to 6.
    QVERIFY(!r.AddWizardData(6));
    QVERIFY(!r.AddWizardData(0));
    QVERIFY(!r.AddWizardData(7));
    QVERIFY(r.forms.isEmpty());
    QVERIFY(r.slips.isEmpty());
    QVERIFY(r.wizardData.isEmpty());
    QCOMPARE(r.nextId, 100);
}

void TestIndividualTaxData::boundsCheckedLookups_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("negative") << -1;
    QTest::newRow("zero") << 0;
    QTest::newRow("past the table") << 186;
    QTest::newRow("large") << 100000;
    // The smallest int is a case of its own, since negating it or subtracting from it overflows. A
    // range check has to compare it directly.
    QTest::newRow("min int") << int(0x80000000);
}

// Feeds one out-of-range number to each lookup in turn, as a form, slip and interview type and as
// a province. Each must answer null, 0 or an empty result before the number is used as a table
// index.
void TestIndividualTaxData::boundsCheckedLookups()
{
    QFETCH(int, type);
    IndividualTaxData r(0, nullptr);
    QVERIFY(!r.AddFormEntry(type, 0, true, 0, true));
    QVERIFY(!r.AddSlipEntry(type));
    QVERIFY(!r.AddWizardData(type));
    QVERIFY(!r.FindFormEntry(type, true));
    QCOMPARE(IndividualTaxData::ScheduleCounterpart(11, type), 0);
    // The province is set directly and then through SetTaxProvince, so both the field and the
    // setter meet the bad value.
    r.province = type;
    r.SetTaxProvince(type);
    QList<FormEntry> list;
    r.CollectMissingProvincialForms(type, list);
    r.CollectProvinceForms(type, list);
    QVERIFY(list.isEmpty());
    QString caption;
    // An entry without a form object and with an unknown type leaves the caption as it was, here
    // empty.
    FormEntry e;
    e.formType = type;
    r.GetFormCaption(true, &e, caption);
    QVERIFY(caption.isEmpty());
}

// The second argument of RemoveForm does not decide whether a held entry goes: with false the
// entry still leaves the list. Otherwise it would stay there pointing at a destroyed form.
void TestIndividualTaxData::removeFormWithoutUnlinkDropsTheEntry()
{
    IndividualTaxData r(0, nullptr);
    FormEntry *a = r.AddFormEntry(6, 0, true, 0, false);
    r.AddFormEntry(7, 0, true, 0, false);
    r.RemoveForm(a->form, false);
    QCOMPARE(r.forms.size(), 1);
    QCOMPARE(r.forms.first()->formType, 7);
    // Every remaining entry points at a live object (ASan would see a freed one).
    for (const FormEntry *e : qAsConst(r.forms))
        QCOMPARE(e->form->formType(), e->formType);

    // The reader's use: an entry made without append is the caller's; its object is destroyed.
    FormEntry *loose = r.AddFormEntry(9, 0, false, 0, false);
    QCOMPARE(r.forms.size(), 1);
    r.RemoveForm(loose->form, false);
    delete loose;
    QCOMPARE(r.forms.size(), 1);
    // A null form is accepted with either flag. The two calls only have to return.
    r.RemoveForm(nullptr, true);
    r.RemoveForm(nullptr, false);
}

void TestIndividualTaxData::removeFormOfAnotherObject()
{
    IndividualTaxData r(0, nullptr);
    r.AddFormEntry(6, 0, true, 0, false);
    // The object belongs to the unique_ptr. If RemoveForm destroyed it because its type matches a
    // held form, reading formType() below would touch freed memory and the pointer would delete it
    // a second time. Forms are therefore matched by address, not by type.
    std::unique_ptr<CTaxData_Form> other(NewFormObject(6));
    r.RemoveForm(other.get(), true); // not held: nothing happens, the object stays alive
    QCOMPARE(r.forms.size(), 1);
    QCOMPARE(other->formType(), 6);
    FormEntry *e = r.forms.first();
    r.RemoveForm(e->form, true);
    QVERIFY(r.forms.isEmpty());
}

void TestIndividualTaxData::slipsNotesAndWizardData()
{
    IndividualTaxData r(0, nullptr);
    SlipEntry *s = r.AddSlipEntry(8, 0, 0);
    QCOMPARE(s->id, 100);
    QCOMPARE(r.FindSlip(8, 100), s->slip);
    // When the slip is created by a lookup it gets the id that was asked for, 200, and not the
    // next number of the counter. A later lookup with the same id then finds it.
    CTaxData_Form *made = r.FindSlip(8, 200, true);
    QVERIFY(made);
    QCOMPARE(r.GetSlipId(made), 200);
    QCOMPARE(r.CountSlipsOfType(8), 2);
    // Two slips of one type in the same return do not count as shared.
    QVERIFY(!r.HasSharedSlip());
    r.RemoveSlip(s->slip);
    QCOMPARE(r.CountSlipsOfType(8), 1);

    // Notes follow the same pattern as forms: the create flag adds one, a second lookup returns
    // the same object, and a lookup without the flag returns null for a number that has no note.
    TaxData_TaxNote *n = r.GetTaxNote(4, true);
    QVERIFY(n);
    QCOMPARE(r.GetTaxNote(4), n);
    QVERIFY(!r.GetTaxNote(5));
    r.RemoveTaxNote(n);
    QVERIFY(r.notes.isEmpty());

    // The flag is set before the interview data exist, so the new object has to take it over from
    // the return when it is created.
    r.coupled = true;
    CTaxData_Form *w = r.GetWizardData(2, true);
    QVERIFY(w);
    QVERIFY(w->isCoupledReturn());
    QCOMPARE(r.GetWizardData(2, true), w);
    QVERIFY(!r.GetWizardData(6, true)); // no provincial module loaded
}

// Fills each part of a return with values that differ from the defaults, assigns it over a return
// that is not empty, and compares part by part. A field added to the return or its entries should
// be added here too, or a copy that forgets it may go unnoticed.
void TestIndividualTaxData::copyEqualsOriginal()
{
    DependantInfoStruct deps;
    auto src = newReturn(&deps);
    // Set before the further form is added, so the check that each copied form is coupled also
    // covers a form that joined a coupled return.
    src->SetCoupled(true);
    src->t1mAmount = 1234.5;
    src->taxYear = 2019;
    src->setting = 3;
    src->reservedText = "kept text";
    src->reservedArea.setText(1, "kept text");
    src->AddFormEntry(125, 0, true, 0, false)->linkId = 555;
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(src->forms.last()->form);
    t2125->businessName = QStringLiteral("Consulting");
    t2125->ownerName = QStringLiteral("Someone Else"); // prefill would overwrite this
    t2125->setDownloaded(true);
    src->AddSlipEntry(8, 0, 9)->slip->setFieldValue(QStringLiteral("share"), 12.5);
    src->AddTaxNote(3);
    // Kept before the copy is made: creating the copied entries must not move the counter of
    // either return.
    const int nextId = src->nextId;

    IndividualTaxData copy(0, &deps);
    copy.AddFormEntry(7, 0, true, 0, false); // something to clear first
    copy = *src;
    QCOMPARE(copy.forms.size(), src->forms.size());
    for (int k = 0; k < copy.forms.size(); ++k) {
        const FormEntry *a = copy.forms.at(k);
        const FormEntry *b = src->forms.at(k);
        QCOMPARE(a->formType, b->formType);
        QCOMPARE(a->id, b->id);
        QCOMPARE(a->linkId, b->linkId);
        // The copy is deep: each entry has a form of its own, equal in value. With a shared
        // pointer both returns would change together and would both hold the same object.
        QVERIFY(a->form != b->form);
        // The failure message carries the form type, since the loop position alone would not say
        // which class lost a value.
        QVERIFY2(!a->form->differsFrom(b->form), qPrintable(QString::number(a->formType)));
        QCOMPARE(a->form->isCoupledReturn(), true);
        QCOMPARE(a->form->isDownloaded(), b->form->isDownloaded());
    }
    QCOMPARE(copy.slips.size(), 1);
    QCOMPARE(copy.slips.first()->linkId, 9);
    QCOMPARE(copy.slips.first()->slip->fieldValue(QStringLiteral("share")).toDouble(), 12.5);
    QCOMPARE(copy.notes.size(), 1);
    QCOMPARE(copy.wizardData.size(), src->wizardData.size());
    QCOMPARE(copy.nextId, nextId);
    QCOMPARE(copy.version, src->version);
    QCOMPARE(copy.province, 9);
    QCOMPARE(copy.coupled, true);
    QCOMPARE(copy.t1mAmount, 1234.5);
    QCOMPARE(copy.taxYear, 2019);
    QCOMPARE(copy.setting, 3);
    QCOMPARE(copy.reservedText, CString("kept text"));
    QVERIFY(copy.reservedArea == src->reservedArea);
    QVERIFY(copy == *src);
    QVERIFY(!copy.IsDifferentFrom(*src));
    // Shows that the assignment copies the stored owner name and does not fill the new form from
    // the T1 again, which would have put the taxpayer's own name there.
    QCOMPARE(copy.FindForm(125, src->forms.last()->id)->fieldValue(QStringLiteral("ownerName")),
             QVariant(QStringLiteral("Someone Else")));
}

void TestIndividualTaxData::copyValuesFromAndCompare()
{
    DependantInfoStruct deps;
    auto a = newReturn(&deps);
    IndividualTaxData b(0, &deps);
    b = *a;
    auto *t1 = a->GetT1();
    // One changed amount on the T1 is enough to make the returns differ, and CopyValuesFrom brings
    // just such values across into the forms b already has.
    t1->line10100 = 500;
    QVERIFY(a->IsDifferentFrom(b));
    QVERIFY(b.CopyValuesFrom(*a));
    QVERIFY(!a->IsDifferentFrom(b));

    // Non-multiple forms are matched by type only.
    b.forms.first()->id = 999;
    QVERIFY(b == *a);

    // A different province refuses, after taking version and nextId.
    b.province = 3;
    a->nextId = 777;
    a->version = 0x00010100;
    QVERIFY(!b.CopyValuesFrom(*a));
    QCOMPARE(b.nextId, 777);
    QCOMPARE(b.version, quint32(0x00010100));

    // Shape differences.
    IndividualTaxData c(0, &deps);
    c = *a;
    // One more slip gives c a different shape. The comparison reports it, and CopyValuesFrom
    // refuses because there is no matching slip to take values from.
    c.AddSlipEntry(1);
    QVERIFY(c.IsDifferentFrom(*a));
    QVERIFY(!c.CopyValuesFrom(*a));
}

void TestIndividualTaxData::visitorsEarlyStopAndCounts()
{
    IndividualTaxData r(0, nullptr);
    for (int type : {1, 6, 7, 9})
        r.AddFormEntry(type, 0, true, 0, false);
    r.AddTaxNote(1);
    r.AddTaxNote(2);
    r.AddSlipEntry(1);
    r.GetWizardData(1, true);
    r.GetWizardData(2, true);
    r.GetWizardData(3, true);

    StopAtSecond stop;
    int context = 0;
    r.EnumForms(&stop, &context);
    // Four forms are held but the walk ends at the second. EndEnum is still called, so a visitor
    // can rely on it for closing work.
    QCOMPARE(stop.count, 2);
    QCOMPARE(stop.begins, 1);
    QCOMPARE(stop.ends, 1);

    // The base visitors only count and let the walk go on, so their totals equal the list sizes.
    CEnumTaxFormObj formCounter;
    r.EnumForms(&formCounter, nullptr);
    QCOMPARE(formCounter.count, 4);
    CEnumTaxNoteObj noteCounter;
    r.EnumNotes(&noteCounter, nullptr);
    QCOMPARE(noteCounter.count, 2);
    CEnumTaxSlipObj slipCounter;
    r.EnumSlips(&slipCounter, nullptr);
    QCOMPARE(slipCounter.count, 1);
    // Unlike the walk over the forms, this one goes on after a false answer: all three items are
    // visited.
    AlwaysFalseWizard wizards;
    r.EnumWizardData(&wizards, nullptr);
    QCOMPARE(wizards.count, 3);
}

void TestIndividualTaxData::netfileWriterSkipsAndCountsT2209()
{
    IndividualTaxData r(0, nullptr);
    // A mix of types that are written and types that are passed over, with type 35 twice and the
    // T1 last, so that the order of writing can be checked as well.
    for (int type : {35, 101, 109, 35, 19, 22, 33, 125, 1})
        pushEntry(r, type, new RecordingForm(type));
    RecordingForm::log().clear();
    NetfileGenObjParamStru param;
    param.m_mode = 1;
    CNetfileGenObj writer;
    r.EnumForms(&writer, &param);
    QList<int> written;
    for (const auto &call : qAsConst(RecordingForm::log())) {
        written.append(call.first);
        QCOMPARE(call.second, 1);
    }
    // Types 109, 19, 22, 33 and 125 write no lines here, and the others keep their order in the
    // list. The counter in param ends at 2, one for each form of type 35.
    QCOMPARE(written, (QList<int>{35, 101, 35, 1}));
    QCOMPARE(param.m_t2209Count, 2);
    QCOMPARE(writer.result, 0);
    // Without a T1 of its own class the return writes no lines.
    QCOMPARE(r.WriteReturnLines(1, param), int(NetfileNoSingleT1));

    CNetfileGenObj visitor;
    NetfileGenObjParamStru second;
    r.EnumForms(&visitor, &second);
    // The visitor's count covers the forms it passes over too: 9 visited, against 4 written.
    QCOMPARE(visitor.count, 9);
}

void TestIndividualTaxData::setCoupledVisitor()
{
    IndividualTaxData r(0, nullptr);
    r.AddFormEntry(1, 0, true, 0, false);
    r.AddFormEntry(6, 0, true, 0, false);
    // The new value travels through the untyped context pointer, so it has to be the address of a
    // bool.
    bool on = true;
    CSetCoupledFlagObj v;
    r.EnumForms(&v, &on);
    QCOMPARE(v.count, 2);
    for (const FormEntry *e : qAsConst(r.forms))
        QVERIFY(e->form->isCoupledReturn());
    // SetCoupled also passes the flag on to the forms already held, so they cannot disagree with
    // the return.
    r.SetCoupled(false);
    for (const FormEntry *e : qAsConst(r.forms))
        QVERIFY(!e->form->isCoupledReturn());
}

void TestIndividualTaxData::identityWithoutMainForm()
{
    IndividualTaxData r(0, nullptr);
    QVERIFY(!r.GetMainForm());
    QCOMPARE(r.GetFirstName(), QString());
    QCOMPARE(r.GetSIN(), QString());
    QCOMPARE(r.GetBirthDate(), QDate());
    QCOMPARE(r.GetSpouseFirstName(), QString());
    QString a, b, c, d, e;
    QDate dob;
    // Starts at 5 so that the 0.0 below can only come from the call, which must clear its outputs
    // when there is no main form.
    double bal = 5;
    r.SplitGivenNames(a, b);
    r.GetNetfileIdentity(a, b, c, d, e, dob, bal);
    QCOMPARE(bal, 0.0);
    QCOMPARE(r.GetResultsLine(), QStringLiteral("No tax return is opened."));
    // An empty first name, the underscore, and "unknown" in place of the missing last name.
    QCOMPARE(r.GetFilingFileBaseName(), QStringLiteral("_unknown"));
    QString text;
    QVERIFY(!r.GetT1Text(17, text));
    double amount = 0;
    QVERIFY(!r.GetT1Amount(483, amount));
    QCOMPARE(r.GetT1StateValue(), -1);
    // The setters are called with nothing to write to. They must neither fail nor create a T1
    // along the way, which the empty list at the end confirms.
    r.SetT1StateValue(1);
    r.SetFilingResult(1, 1, QStringLiteral("X"));
    r.PrefillFormFromT1(nullptr);
    r.UpdateSpouseClaimFlag();
    QVERIFY(r.forms.isEmpty());

    // A section 216 return: the T1159 answers, there is no T1.
    IndividualTaxData nr(0, nullptr);
    // Jurisdiction 15 makes a T1159 as the main form. Names are read from it, while GetSIN answers
    // with an empty string even though a number was passed in.
    nr.InitNewReturn(15, QStringLiteral("Jo"), QStringLiteral("Smith"),
                     QStringLiteral("046454286"), QDate(1970, 1, 1), 5, {}, {}, {}, {});
    QVERIFY(dynamic_cast<TaxData_T1159 *>(nr.GetMainForm()));
    QCOMPARE(nr.GetFirstName(), QStringLiteral("Jo"));
    QCOMPARE(nr.GetSIN(), QString());
    // Its result line reports the T1159's figures, as the batch mode prints them.
    QCOMPARE(nr.GetResultsLine(),
             QStringLiteral("[Total Income]=0.00 [Net Income]=0.00 [Taxable Income]=0.00 [Balance Due]=0.00"));
    TaxData_T1159 *t1159 = nr.GetT1159();
    QVERIFY(t1159);
    // The net rental income stands for both the total and the net income in the line. The sign of
    // the balance picks the last part: -340.5 is printed as a refund of 340.50 without the minus,
    // while 1250 and also 0 are printed as a balance due.
    t1159->netRentalIncome = 12000.0;
    t1159->taxableIncome = 12000.0;
    t1159->balance = -340.5;
    QCOMPARE(nr.GetResultsLine(),
             QStringLiteral("[Total Income]=12000.00 [Net Income]=12000.00 [Taxable Income]=12000.00 [Refund]=340.50"));
    t1159->balance = 1250.0;
    QCOMPARE(nr.GetResultsLine(),
             QStringLiteral("[Total Income]=12000.00 [Net Income]=12000.00 [Taxable Income]=12000.00 [Balance Due]=1250.00"));
    QCOMPARE(nr.GetFilingFileBaseName(), QStringLiteral("Jo_Smith"));
    QVERIFY(nr.GetT1Text(17, text));
    QCOMPARE(text, QStringLiteral("Jo Smith"));
}

void TestIndividualTaxData::identityTexts()
{
    DependantInfoStruct deps;
    // Blanks around the given names are dropped before the split at the inner one, leaving "Jean"
    // and "Paul". The last name is left empty for the file name check below.
    auto r = newReturn(&deps, 9, QStringLiteral("  Jean Paul  "), QString());
    QString first, rest;
    r->SplitGivenNames(first, rest);
    QCOMPARE(first, QStringLiteral("Jean"));
    QCOMPARE(rest, QStringLiteral("Paul"));

    r->GetT1()->firstName = QStringLiteral("Anne Marie");
    // The expected name is passed through makeValidFilename as well, so the test does not repeat
    // its rules for the blank in "Anne Marie".
    QCOMPARE(r->GetFilingFileBaseName(), makeValidFilename(QStringLiteral("Anne Marie_unknown")));

    QString sin, fn, initial, ln, email;
    QDate dob;
    double bal = 0;
    // The split for filing does not trim: a trailing blank with nothing after it gives no initial,
    // and the name is handed over as typed, blank included. Only "Jean P" is divided into a name
    // and an initial.
    r->GetT1()->firstName = QStringLiteral("Jean ");
    r->GetT1()->balance = -42;
    r->GetNetfileIdentity(sin, fn, initial, ln, email, dob, bal);
    QCOMPARE(fn, QStringLiteral("Jean "));
    QCOMPARE(initial, QString());
    QCOMPARE(bal, -42.0);
    r->GetT1()->firstName = QStringLiteral("Jean P");
    r->GetNetfileIdentity(sin, fn, initial, ln, email, dob, bal);
    QCOMPARE(fn, QStringLiteral("Jean"));
    QCOMPARE(initial, QStringLiteral("P"));
    QCOMPARE(sin, QStringLiteral("046454286"));
    QCOMPARE(dob, QDate(1980, 5, 6));
}

void TestIndividualTaxData::captions()
{
    IndividualTaxData r(0, nullptr);
    FormEntry *sch5 = r.AddFormEntry(6, 0, true, 0, false);
    // A link id other than 0 together with a first argument of true puts "S-" before the title.
    // With false the prefix is left out. In both cases the caption is appended to the text passed
    // in, as the "x" shows.
    sch5->linkId = 3;
    const QString title = QString::fromUtf8(GetFormTitle(6));
    QString text;
    r.GetFormCaption(true, sch5, text);
    QCOMPARE(text, QStringLiteral("S-") + title);
    text = QStringLiteral("x");
    r.GetFormCaption(false, sch5, text);
    QCOMPARE(text, QStringLiteral("x") + title);

    r.AddFormEntry(125, 0, true, 0, false);
    // Moves the counter so that the second form's id is 104 and the number expected in its caption
    // is known.
    r.nextId = 104;
    FormEntry *second = r.AddFormEntry(125, 0, true, 0, false);
    second->form->setFieldValue(QStringLiteral("businessName"), QStringLiteral("Consulting"));
    text.clear();
    r.GetFormCaption(true, second, text);
    QCOMPARE(text, QString::fromUtf8(GetFormTitle(125)) + QStringLiteral(" - Consulting (104)"));
    text.clear();
    // The first form of type 125 has no business name and shows the bare title, although two forms
    // of its type are held.
    r.GetFormCaption(true, r.forms.at(1), text);
    QCOMPARE(text, QString::fromUtf8(GetFormTitle(125)));
}

void TestIndividualTaxData::resultsLine_data()
{
    QTest::addColumn<double>("owing");
    QTest::addColumn<double>("refund");
    QTest::addColumn<QString>("tail");
    QTest::newRow("owing") << 12.5 << 0.0 << QStringLiteral("[Balance Due]=12.50");
    // Half a cent does not count as an amount owing, so the line falls back to the refund field
    // and prints 7.00.
    QTest::newRow("owing 0.005 is a refund") << 0.005 << 7.0 << QStringLiteral("[Refund]=7.00");
    QTest::newRow("refund") << 0.0 << 300.0 << QStringLiteral("[Refund]=300.00");
}

void TestIndividualTaxData::resultsLine()
{
    QFETCH(double, owing);
    QFETCH(double, refund);
    QFETCH(QString, tail);
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    TaxData_T1New *t1 = r->GetT1();
    t1->line15000 = 1000;
    t1->line23600 = 900;
    // Three decimals in, two out: 800.256 is printed as 800.26.
    t1->line26000 = 800.256;
    t1->line48500 = owing;
    t1->line48400 = refund;
    QCOMPARE(r->GetResultsLine(),
             QStringLiteral("[Total Income]=1000.00 [Net Income]=900.00 [Taxable Income]=800.26 ")
                 + tail);
}

// Follows the filing status through acceptances and refusals. The rule is that an acceptance
// already on record is not undone by a later refusal, for the T1 as well as the T1013.
void TestIndividualTaxData::filingResults()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    TaxData_T1New *t1 = r->GetT1();
    r->SetFilingResult(1, 1, QStringLiteral("CONF1"));
    QCOMPARE(int(t1->filingStatus), 1);
    QCOMPARE(t1->confirmation.value(), QStringLiteral("CONF1"));
    r->SetFilingResult(1, -1, QStringLiteral("refused"));
    QCOMPARE(int(t1->filingStatus), 1);
    QCOMPARE(t1->confirmation.value(), QStringLiteral("CONF1"));
    // With refile set, an accepted filing is recorded as 3 instead of 1.
    t1->refile = 1;
    r->SetFilingResult(1, 1, QStringLiteral("CONF2"));
    QCOMPARE(int(t1->filingStatus), 3);

    auto *t1013 = dynamic_cast<TaxData_T1013New *>(r->GetFormData(117, true));
    // With no acceptance yet, a refusal is stored with its text. The acceptance that follows
    // clears that text, so an old error does not stay beside a valid confirmation.
    r->SetFilingResult(117, -1, QStringLiteral("bad rep"));
    QCOMPARE(int(t1013->filingStatus), -1);
    QCOMPARE(t1013->errorText.value(), QStringLiteral("bad rep"));
    r->SetFilingResult(117, 1, QStringLiteral("OK13"));
    QCOMPARE(int(t1013->filingStatus), 1);
    QCOMPARE(t1013->errorText.value(), QString());
    r->SetFilingResult(117, -1, QStringLiteral("later refusal"));
    QCOMPARE(int(t1013->filingStatus), 1);
    QCOMPARE(t1013->confirmation.value(), QStringLiteral("OK13"));

    // Stops the clock so that the time inside the message can be compared as text. It applies to
    // the whole program and is released at the end of the test.
    AppClock::setFixed(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    auto *t185 = dynamic_cast<TaxData_T185 *>(r->GetFormData(181, true));
    // A refusal must not put its text into the confirmation field of the T185.
    r->SetFilingResult(181, -1, QStringLiteral("no"));
    QCOMPARE(t185->confirmation.value(), QString());
    r->SetFilingResult(181, 1, QStringLiteral("PAD1"));
    QCOMPARE(t185->message.value(),
             QStringLiteral("You sent a PAD at 2021-03-04 05:06:07, confirmation number [PAD1]."));
    QCOMPARE(t185->padDate.date(), QDate(2021, 3, 4));
    AppClock::clearFixed();
}

void TestIndividualTaxData::newReturnPerJurisdiction_data()
{
    QTest::addColumn<int>("prov");
    // The rows take a jurisdiction with a module twice, none at all, and the three numbers after
    // 13, which have no module.
    QTest::newRow("Ontario") << 9;
    QTest::newRow("Quebec") << 11;
    QTest::newRow("unset") << 0;
    QTest::newRow("non-resident") << 14;
    QTest::newRow("section 216") << 15;
    QTest::newRow("non-resident C") << 16;
}

void TestIndividualTaxData::newReturnPerJurisdiction()
{
    QFETCH(int, prov);
    DependantInfoStruct deps;
    auto r = newReturn(&deps, prov);
    QCOMPARE(r->province, prov);
    QCOMPARE(r->version, quint32(0x00010211));
    // A section 216 return is a single T1159 (type 161) without T1, summary, T183 or interview
    // data, so the checks below do not apply to it.
    if (prov == 15) {
        QCOMPARE(r->forms.size(), 1);
        QCOMPARE(r->forms.first()->formType, 161);
        QVERIFY(r->wizardData.isEmpty());
        QCOMPARE(r->GetLastName(), QStringLiteral("Roy"));
        return;
    }
    QVERIFY(r->HasForm(1));
    QVERIFY(r->HasForm(93));
    QVERIFY(r->HasForm(96)); // the T183 is always made
    // Goes by the number alone, so the unset jurisdiction 0 gets form 156 too, although it has no
    // module.
    QCOMPARE(r->HasForm(156), prov <= 13);
    QCOMPARE(r->CountFormsOfType(1), 1);
    // The provincial interview data (type 6) comes from the jurisdiction's module.
    const bool hasModule = prov >= 1 && prov <= 13;
    // Five interview objects are common to all, and a module adds the sixth: 9 and 11 give 6,
    // while 0, 14 and 16 give 5.
    QCOMPARE(r->wizardData.size(), hasModule ? 6 : 5);
    if (prov == 9) {
        QVERIFY(r->HasForm(24)); // the mandatory rows of the module's forms
        QVERIFY(r->HasForm(25));
    }
    TaxData_T1New *t1 = r->GetT1();
    QCOMPARE(t1->provinceName.value(), QString::fromUtf8(GetProvName(prov)));
    QCOMPARE(t1->sin.value(), QStringLiteral("046454286"));
    QCOMPARE(int(t1->spouseClaim), 0);
    QVERIFY(!r->HasForm(6));
}

void TestIndividualTaxData::newReturnMaritalStatus()
{
    DependantInfoStruct deps;
    // Status 2 discards the spouse's details even though newReturn passes them in, so they cannot
    // reach the forms. Status 0 keeps them and also adds a Schedule 5 with its spouse flag set.
    auto widowed = newReturn(&deps, 9, QStringLiteral("A"), QStringLiteral("B"), 2);
    QCOMPARE(widowed->GetSpouseSIN(), QString());
    QCOMPARE(widowed->GetSpouseFirstName(), QString());
    QCOMPARE(widowed->GetSpouseBirthDate(), QDate());

    auto married = newReturn(&deps, 9, QStringLiteral("A"), QStringLiteral("B"), 0);
    QCOMPARE(married->GetSpouseSIN(), QStringLiteral("123456782"));
    QCOMPARE(married->GetSpouseBirthDate(), QDate(1979, 1, 2));
    auto *sch5 = dynamic_cast<TaxData_Sch5 *>(married->GetFormData(6));
    QVERIFY(sch5);
    QCOMPARE(int(sch5->spouseFlag), 1);
}

void TestIndividualTaxData::schedule11Counterparts_data()
{
    QTest::addColumn<int>("prov");
    QTest::addColumn<int>("sch11");
    QTest::addColumn<int>("sch2");
    // A 0 in the last two columns means that the jurisdiction has no counterpart for that
    // schedule.
    QTest::newRow("Quebec") << 11 << 0 << 0;
    QTest::newRow("Ontario") << 9 << 27 << 26;
    QTest::newRow("Alberta") << 1 << 48 << 47;
    QTest::newRow("Yukon") << 13 << 111 << 110;
    QTest::newRow("section 216") << 15 << 0 << 0;
    QTest::newRow("non-resident C") << 16 << 0 << 0;
}

void TestIndividualTaxData::schedule11Counterparts()
{
    QFETCH(int, prov);
    QFETCH(int, sch11);
    QFETCH(int, sch2);
    QCOMPARE(IndividualTaxData::ScheduleCounterpart(11, prov), sch11);
    // The first argument is the federal form type, and Schedule 2 has type 3, as the HasForm check
    // below shows.
    QCOMPARE(IndividualTaxData::ScheduleCounterpart(3, prov), sch2);
    IndividualTaxData r(0, nullptr);
    r.province = prov;
    r.AddSchedule11();
    r.AddSchedule2();
    // The counterparts are made by the module of their jurisdiction; a jurisdiction without
    // one has only the federal forms.
    QVERIFY(r.HasForm(11));
    QVERIFY(r.HasForm(3));
    // Where there is no counterpart this asks for type 0, which must be answered with no. Type 0
    // does not mean any form here, as it does for GetFormCount.
    QCOMPARE(r.HasForm(sch11), sch11 > 0);
    QCOMPARE(r.HasForm(sch2), sch2 > 0);
    // Two federal forms plus two counterparts make 4. Exactly 2 in the other cases shows that no
    // stray entry was added for the number 0.
    QCOMPARE(r.forms.size(), sch11 > 0 ? 4 : 2);
}

void TestIndividualTaxData::prefillT2125()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    // The last argument asks for the new form to be filled from the T1. The other tests mostly
    // pass false to get an untouched form.
    auto *business = dynamic_cast<TaxData_T2125_New *>(r->AddFormEntry(125, 0, true, 0, true)->form);
    QCOMPARE(business->ownerName.value(), QStringLiteral("Anne Roy"));
    QCOMPARE(business->sin.value(), QStringLiteral("046454286"));
    QCOMPARE(int(business->kind), 0);

    // Type 131 gets the business kind, type 125 keeps its own.
    std::unique_ptr<CTaxData_Form> commission(NewFormObject(131));
    // Starts from 1, a value the filling would have to change, so a reset to 0 can be told from a
    // field that was never touched. Both forms here are outside the return, so PrefillFormFromT1
    // does not need the form to be held.
    commission->setFieldValue(QStringLiteral("kind"), 1);
    r->PrefillFormFromT1(commission.get());
    QCOMPARE(commission->fieldValue(QStringLiteral("kind")).toInt(), 0);
    std::unique_ptr<CTaxData_Form> professional(NewFormObject(125));
    professional->setFieldValue(QStringLiteral("kind"), 1);
    r->PrefillFormFromT1(professional.get());
    QCOMPARE(professional->fieldValue(QStringLiteral("kind")).toInt(), 1);

    // T1135: given names split, country and date set.
    r->GetT1()->firstName = QStringLiteral("Anne Marie");
    auto *t1135 = dynamic_cast<TaxData_T1135New *>(r->AddFormEntry(101, 0, true, 0, true)->form);
    QCOMPARE(t1135->firstName.value(), QStringLiteral("Anne"));
    QCOMPARE(t1135->initial.value(), QStringLiteral("Marie"));
    QCOMPARE(t1135->country.value(), QStringLiteral("CAN"));
    // A set date, not the current day: the clock is not fixed in this test.
    QCOMPARE(t1135->formDate.date(), QDate(2020, 1, 1));

    // TL2 takes the SIN.
    CTaxData_Form *tl2 = r->AddFormEntry(92, 0, true, 0, true)->form;
    QCOMPARE(tl2->fieldValue(QStringLiteral("sin")).toString(), QStringLiteral("046454286"));
}

void TestIndividualTaxData::prefillFromSettings()
{
    DependantInfoStruct deps;
    {
        // Without an application object the preparer's data are empty.
        auto r = newReturn(&deps);
        auto *t183 = dynamic_cast<TaxData_T183New *>(r->GetFormData(96));
        QVERIFY(t183);
        QCOMPARE(t183->preparerName.value(), QString());
        // -1 stands for a choice that has not been made, as distinct from the 0 and 1 that the
        // settings supply below.
        QCOMPARE(int(t183->preAssessment), -1);
    }
    AppCore app;
    app.config.BusinessName = "Tax Shop";
    app.config.BusinessEFileNum = "K1234";
    app.config.BusinessCity = "Ottawa";
    app.config.BusinessProv = "ON";
    app.config.BusinessPostcode = "K1A0B1";
    app.config.PreAssessment = 1;
    app.config.PostAssessment = 0;
    // The settings are read while the return is being set up, so a second return is made after
    // they are filled in.
    auto r = newReturn(&deps);
    auto *t183 = dynamic_cast<TaxData_T183New *>(r->GetFormData(96));
    QCOMPARE(t183->preparerName.value(), QStringLiteral("Tax Shop"));
    QCOMPARE(t183->efileNumber.value(), QStringLiteral("K1234"));
    QCOMPARE(int(t183->preAssessment), 1);
    QCOMPARE(int(t183->postAssessment), 0);
    // Filling in the preparer's data must not mark the T183 as signed.
    QVERIFY(!t183->signedAt.IsValid());
    QCOMPARE(r->GetT1()->preparerName.value(), QStringLiteral("Tax Shop"));
    QCOMPARE(r->GetT1()->preparerCity.value(), QStringLiteral("Ottawa, ON K1A0B1"));
}

void TestIndividualTaxData::fixUpAfterLoad()
{
    DependantInfoStruct deps;
    IndividualTaxData bare(0, &deps);
    bare.FixUpAfterLoad(1);
    QVERIFY(bare.forms.isEmpty()); // no T1: nothing

    // Put together by hand to stand for a loaded return that lacks the forms a new one would have.
    // FixUpAfterLoad adds them.
    IndividualTaxData r(0, &deps);
    r.province = 9;
    r.AddFormEntry(1, 0, true, 0, false);
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(r.AddFormEntry(93, 0, true, 0, false)->form);
    summary->setFieldValue(QStringLiteral("provCredits"), 321.0);
    r.GetT1()->refile = 1;
    r.FixUpAfterLoad(1);
    QVERIFY(r.HasForm(96));
    QVERIFY(r.HasForm(156));
    // Type 159 holds a copy of the summary's values, so the 321.0 set on type 93 has to turn up
    // there.
    auto *kept = r.GetFormData(159);
    QVERIFY(kept);
    QCOMPARE(kept->fieldValue(QStringLiteral("provCredits")).toDouble(), 321.0);
    const int n = r.forms.size();
    const int w = r.wizardData.size();
    // A return may pass through here more than once, so a second run must find everything present
    // and add nothing.
    r.FixUpAfterLoad(1); // idempotent
    QCOMPARE(r.forms.size(), n);
    QCOMPARE(r.wizardData.size(), w);
}

void TestIndividualTaxData::priorYearImport()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(r->GetFormData(93));
    summary->setFieldValue(QStringLiteral("provCredits"), 55.0);
    r->AddFormEntry(148, 0, true, 0, false); // RC381
    r->AddFormEntry(8, 0, true, 0, false);   // Schedule 8
    r->AddFormEntry(116, 0, true, 0, false); // T1ADJ: not kept on import
    r->AddSlipEntry(1);
    r->AddSlipEntry(8);
    r->AddTaxNote(1);

    // With no option set the import drops the slips, the notes and the forms not carried over.
    const quint8 options[6] = {0, 0, 0, 0, 0, 0};
    r->ApplyPriorYearImport(options);
    QVERIFY(!r->HasForm(148));
    QVERIFY(!r->HasForm(8));
    QVERIFY(!r->HasForm(116));
    // The old Schedule 8 is replaced by a form of type 150, appended at the end and made from a
    // class of its own.
    QCOMPARE(r->forms.last()->formType, 150);
    QVERIFY(dynamic_cast<TaxData_Sch8_14 *>(r->forms.last()->form));
    QVERIFY(r->slips.isEmpty());
    QVERIFY(r->notes.isEmpty());
    // Type 165 receives the summary's values from before the import, so the credits stay available
    // as last year's figures.
    auto *last = r->GetFormData(165);
    QVERIFY(last);
    QCOMPARE(last->fieldValue(QStringLiteral("provCredits")).toDouble(), 55.0);
    // Forms are removed and replaced during the import, so no entry may be left behind without its
    // object.
    for (const FormEntry *e : qAsConst(r->forms))
        QVERIFY(e->form);

    // Keeping forms, notes and slips.
    auto k = newReturn(&deps);
    k->AddFormEntry(116, 0, true, 0, false);
    k->AddSlipEntry(1);
    k->AddTaxNote(1);
    // Flags 0, 2 and 3 together keep the T1ADJ, the slip and the note that the run without options
    // removed.
    const quint8 keep[6] = {1, 0, 1, 1, 0, 0};
    k->ApplyPriorYearImport(keep);
    QVERIFY(k->HasForm(116));
    QCOMPARE(k->slips.size(), 1);
    QCOMPARE(k->notes.size(), 1);

    // Neither a T1 nor a T1159: nothing happens.
    IndividualTaxData empty(0, &deps);
    // The slip would be dropped with these options. It stays, so the check for a main form comes
    // before anything is cleared.
    empty.AddSlipEntry(1);
    empty.ApplyPriorYearImport(options);
    QCOMPARE(empty.slips.size(), 1);
    QVERIFY(empty.forms.isEmpty());
}

void TestIndividualTaxData::priorYearImportT1mAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("carried");
    QTest::newRow("carried") << 1500.0 << 1500.0;
    // The amount is carried over only inside the limits: 19999.995 is already too large and 0.005
    // too small, each giving 0, while 1500 passes unchanged.
    QTest::newRow("just below the limit") << 19999.995 << 0.0;
    QTest::newRow("at the limit") << 20000.0 << 0.0;
    QTest::newRow("tiny") << 0.005 << 0.0;
}

void TestIndividualTaxData::priorYearImportT1mAmount()
{
    QFETCH(double, amount);
    QFETCH(double, carried);
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    r->t1mAmount = amount;
    const quint8 options[6] = {1, 0, 1, 0, 0, 0};
    r->ApplyPriorYearImport(options);
    // The T1 is fetched after the import, so the test does not rely on a pointer from before the
    // forms were changed.
    QCOMPARE(double(r->GetT1()->cfMovingExpenses), carried);
}

void TestIndividualTaxData::t1AccessorsAndElections()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    QString text;
    QVERIFY(r->GetT1Text(17, text));
    QCOMPARE(text, QStringLiteral("Anne Roy"));
    // Numbers the accessor does not know are refused with false, and 367 below is treated the same
    // way for amounts.
    QVERIFY(!r->GetT1Text(99, text));
    r->GetT1()->balance = 12;
    double amount = 0;
    QVERIFY(r->GetT1Amount(483, amount));
    QCOMPARE(amount, 12.0);
    QVERIFY(!r->GetT1Amount(367, amount));

    QVERIFY(r->SetElection(3, 1, 0));
    QCOMPARE(int(r->GetT1()->multiYear), 1);
    // A known number still fails when its form is missing, and it does not create that form.
    // Number 7 has no election at all.
    QVERIFY(!r->SetElection(10321, 0, 5)); // no T1032
    QVERIFY(!r->SetElection(7, 1, 0));
    QVERIFY(r->SetT183Text(10002, QStringLiteral("REQ")));
    QVERIFY(!r->SetT183Text(10003, QStringLiteral("REQ")));
    QCOMPARE(dynamic_cast<TaxData_T183New *>(r->GetFormData(96))->requestId.value(),
             QStringLiteral("REQ"));
}

// Mixes amounts around the half-cent limit, a loss, and the two net income fields of the T2125 to
// show which of them count.
void TestIndividualTaxData::businessIncomeQueries()
{
    IndividualTaxData r(0, nullptr);
    QVERIFY(!r.HasSelfEmploymentForms());
    r.AddFormEntry(21, 0, true, 0, false)->form->setFieldValue(QStringLiteral("netIncome"), 0.005);
    r.AddFormEntry(21, 0, true, 0, false)->form->setFieldValue(QStringLiteral("netIncome"), -40.0);
    r.AddFormEntry(51, 0, true, 0, false)->form->setFieldValue(QStringLiteral("netIncome"), 100.0);
    CTaxData_Form *t2125 = r.AddFormEntry(125, 0, true, 0, false)->form;
    t2125->setFieldValue(QStringLiteral("netIncome"), 1000.0);
    t2125->setFieldValue(QStringLiteral("netIncome2"), 10.0);
    // Makes the second net income field count in place of the first, so the T2125 contributes 10
    // and not 1000.
    t2125->setFieldValue(QStringLiteral("useGrossSet"), 1);
    t2125->setFieldValue(QStringLiteral("kind"), 1);
    CTaxData_Form *t5013 = r.AddFormEntry(38, 0, true, 0, false)->form;
    t5013->setFieldValue(QStringLiteral("rentalIncome"), 0.004);
    // The sum is 100 from type 51, 10 from the T2125 and 0.004 from type 38. The 0.005 and the
    // loss of 40 on the type 21 forms are left out.
    QCOMPARE(r.GetBusinessNetIncome(), 110.004);
    QVERIFY(r.HasSelfEmploymentForms());
    QVERIFY(r.HasFarmingIncome());
    QVERIFY(r.HasFishingIncome());
    QVERIFY(r.HasProfessionalIncome());
    // Kind 1 makes the T2125 professional income, so it counts as neither business nor commission
    // income.
    QVERIFY(!r.HasBusinessIncome());
    QVERIFY(!r.HasCommissionIncome());
    // The 0.004 goes into the sum above but is too small to count as having rental income. 5.0 is
    // enough.
    QVERIFY(!r.HasRentalIncome());
    t5013->setFieldValue(QStringLiteral("rentalIncome"), 5.0);
    QVERIFY(r.HasRentalIncome());
}

// The moc output is included after this line because the Q_OBJECT class is declared in a source
// file and not in a header.
QV_TEST_GUILESS_MAIN(TestIndividualTaxData)
#include "tst_individualtaxdata.moc"
