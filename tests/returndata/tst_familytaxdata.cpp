// The family document: members and the current member, copies and unsaved-change detection,
// coupling, the forwarders that reach both spouses, and the family texts.

#include "cpersonalsettings.h"
#include "dependantinfostruct.h"
#include "familytaxdata.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <memory>

namespace {

void initSpouse(IndividualTaxData *r, const QString &given, const QString &last, int marital)
{
    r->InitNewReturn(9, given, last, QStringLiteral("046454286"), QDate(1980, 1, 1), marital, {},
                     {}, {}, {});
}

// A coupled family: Anne Roy and Paul Roy.
std::unique_ptr<FamilyTaxData> coupledFamily()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    initSpouse(f->self, QStringLiteral("Anne"), QStringLiteral("Roy"), 0);
    initSpouse(f->spouse, QStringLiteral("Paul"), QStringLiteral("Roy"), 0);
    f->self->SetCoupled(true);
    f->spouse->SetCoupled(true);
    return f;
}

// A combo box stand-in with the operations the family uses.
struct FakeCombo
{
    QStringList texts;
    QList<QVariant> data;
    int current = -1;
    void clear() { texts.clear(); data.clear(); current = -1; }
    void addItem(const QString &t, const QVariant &d) { texts << t; data << d; }
    void setCurrentIndex(int i) { current = i; }
};

} // namespace

class TestFamilyTaxData : public QObject
{
    Q_OBJECT

private slots:
    void newFamily();
    void currentMember_data();
    void currentMember();
    void partnerOfCurrent();
    void copyIsExact();
    void dependantsEditsAreUnsaved();
    void copyValuesTakesDependants();
    void coupleWith_data();
    void coupleWith();
    void t1032GoesToBothReturns();
    void electionsReachThePartner();
    void personalSettings();
    void resultsAndLabels_data();
    void resultsAndLabels();
    void memberCombo();
    void singleFamilyTexts();
};

void TestFamilyTaxData::newFamily()
{
    FamilyTaxData f(1);
    QVERIFY(f.self);
    QVERIFY(f.spouse);
    QCOMPARE(f.GetCurrentMemberIndex(), -2);
    QVERIFY(!f.IsCoupled());
    f.spouse->AddFormEntry(1, 0, true, 0, false);
    QVERIFY(f.IsCoupled());
    for (int k = 0; k < 12; ++k)
        QVERIFY(!f.GetMember(k));
    QVERIFY(!f.GetMember(-3));
    QVERIFY(!f.GetMember(12));
    QCOMPARE(f.GetMember(-2), f.self);
    QCOMPARE(f.GetMember(-1), f.spouse);
}

void TestFamilyTaxData::currentMember_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("taxpayer") << -2 << -2;
    QTest::newRow("spouse") << -1 << -1;
    QTest::newRow("dependant slot 0") << 0 << -2;
    QTest::newRow("dependant slot 11") << 11 << -2;
    QTest::newRow("12") << 12 << -2;
    QTest::newRow("-3") << -3 << -2;
}

void TestFamilyTaxData::currentMember()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    FamilyTaxData f(0);
    QCOMPARE(f.SetCurrentMember(index), expected);
    QCOMPARE(f.GetCurrentMemberIndex(), expected);
    QVERIFY(f.GetCurrentMember());
    // Forwarders never reach an empty slot.
    QVERIFY(!f.HasForm(1));
    QVERIFY(!f.GetFormData(6, false));
}

void TestFamilyTaxData::partnerOfCurrent()
{
    FamilyTaxData f(0);
    QCOMPARE(f.GetPartnerOfCurrent(), f.spouse);
    f.SetCurrentMember(-1);
    QCOMPARE(f.GetPartnerOfCurrent(), f.self);
    f.currentMember = 0; // a dependant index: no partner, no crash
    QVERIFY(!f.GetPartnerOfCurrent());
    QVERIFY(!f.GetCurrentMember());
    QString text;
    QVERIFY(!f.GetT1Text(17, text));
    QVERIFY(!f.SetElection(10321, 1, 5));
    QVERIFY(!f.AddFormEntry(118, 0, true, 0, false));
    QCOMPARE(f.GetMemberResultsLine(), QString());
}

void TestFamilyTaxData::copyIsExact()
{
    auto f = coupledFamily();
    f->dependants.AllocData(1);
    DependantRecord::setText(f->dependants.GetAt(0)->firstName, DependantRecord::NameSize, "Kid");
    f->settings.SetSelection(1, 1, 104);
    f->SetCurrentMember(-1);
    f->self->t1mAmount = 99;

    FamilyTaxData copy(f->creationFlag);
    copy = *f;
    QVERIFY(copy == *f);
    QVERIFY(!copy.IsDifferentFrom(*f));
    QVERIFY(copy.IsCoupled());
    QCOMPARE(copy.GetCurrentMemberIndex(), -1);
    QVERIFY(copy.settings == f->settings);
    QCOMPARE(copy.creationFlag, 1);
    QCOMPARE(copy.self->t1mAmount, 99.0);
    QVERIFY(copy.self->coupled);
    QVERIFY(copy.spouse->coupled);
    QCOMPARE(copy.self->dependants, &copy.dependants);
    QCOMPARE(copy.spouse->dependants, &copy.dependants);
    QCOMPARE(copy.dependants.GetCount(), 1);
    for (const FormEntry *e : qAsConst(copy.spouse->forms))
        QVERIFY(e->form->isCoupledReturn());
}

void TestFamilyTaxData::dependantsEditsAreUnsaved()
{
    auto f = coupledFamily();
    FamilyTaxData snapshot(1);
    snapshot = *f;
    QVERIFY(!f->IsDifferentFrom(snapshot));
    f->dependants.AllocData(1);
    DependantRecord::setText(f->dependants.GetAt(0)->firstName, DependantRecord::NameSize, "Kid");
    QVERIFY(!(*f == snapshot));
    QVERIFY(f->IsDifferentFrom(snapshot));
}

void TestFamilyTaxData::copyValuesTakesDependants()
{
    auto f = coupledFamily();
    FamilyTaxData snapshot(1);
    snapshot = *f;
    f->dependants.AllocData(2);
    f->self->GetT1()->line10100 = 100;
    QVERIFY(f->IsDifferentFrom(snapshot));
    QVERIFY(snapshot.CopyValuesFrom(*f));
    QVERIFY(!f->IsDifferentFrom(snapshot));
    QCOMPARE(snapshot.dependants.GetCount(), 2);

    // Both returns are always refreshed, even when the first one's shape differs.
    f->self->AddSlipEntry(1);
    f->spouse->GetT1()->line10100 = 7;
    QVERIFY(!snapshot.CopyValuesFrom(*f));
    QCOMPARE(double(snapshot.spouse->GetT1()->line10100), 7.0);
}

void TestFamilyTaxData::coupleWith_data()
{
    QTest::addColumn<int>("mine");
    QTest::addColumn<int>("theirs");
    QTest::addColumn<int>("mineAfter");
    QTest::addColumn<int>("theirsAfter");
    QTest::newRow("taxpayer married") << 0 << 5 << 0 << 0;
    QTest::newRow("taxpayer common-law") << 1 << 4 << 1 << 1;
    QTest::newRow("separated and common-law") << 4 << 1 << 1 << 1;
    QTest::newRow("both separated") << 4 << 4 << 0 << 0;
}

void TestFamilyTaxData::coupleWith()
{
    QFETCH(int, mine);
    QFETCH(int, theirs);
    QFETCH(int, mineAfter);
    QFETCH(int, theirsAfter);
    FamilyTaxData f(0);
    initSpouse(f.self, QStringLiteral("Anne"), QStringLiteral("Roy"), mine);
    FamilyTaxData other(0);
    initSpouse(other.self, QStringLiteral("Paul"), QStringLiteral("Roy"), theirs);
    other.self->GetT1()->line10100 = 4321;
    f.spouse->AddFormEntry(7, 0, true, 0, false); // emptied first

    QVERIFY(f.CoupleWith(other));
    QVERIFY(f.IsCoupled());
    QVERIFY(!f.spouse->HasForm(7));
    QCOMPARE(double(f.spouse->GetT1()->line10100), 4321.0);
    QCOMPARE(f.self->GetT1StateValue(), mineAfter);
    QCOMPARE(f.spouse->GetT1StateValue(), theirsAfter);
    QVERIFY(f.self->coupled);
    QVERIFY(f.spouse->coupled);
    for (const FormEntry *e : qAsConst(f.spouse->forms))
        QVERIFY(e->form->isCoupledReturn());
    QCOMPARE(f.spouse->dependants, &f.dependants);
}

void TestFamilyTaxData::t1032GoesToBothReturns()
{
    auto f = coupledFamily();
    FormEntry *e = f->AddFormEntry(118, 0, true, 0, false);
    QVERIFY(e);
    QCOMPARE(f->self->CountFormsOfType(118), 1);
    QCOMPARE(f->spouse->CountFormsOfType(118), 1);
    QCOMPARE(f->spouse->FindFormEntry(118)->id, e->id);

    FamilyTaxData single(0);
    initSpouse(single.self, QStringLiteral("A"), QStringLiteral("B"), 5);
    QVERIFY(single.AddFormEntry(118, 0, true, 0, false));
    QCOMPARE(single.self->CountFormsOfType(118), 1);
    QCOMPARE(single.spouse->CountFormsOfType(118), 0);
}

void TestFamilyTaxData::electionsReachThePartner()
{
    auto f = coupledFamily();
    f->AddFormEntry(118, 0, true, 0, false);
    QVERIFY(f->SetElection(10321, 0, 2500));
    QVERIFY(f->SetElection(10322, 1, 0));
    for (IndividualTaxData *r : {f->self, f->spouse}) {
        auto *t1032 = dynamic_cast<TaxData_T1032_New *>(r->GetFormData(118));
        QCOMPARE(double(t1032->electedAmount), 2500.0);
        QCOMPARE(int(t1032->election), 1);
    }
    QVERIFY(f->SetElection(3, 1, 0));
    QCOMPARE(int(f->self->GetT1()->multiYear), 1);
    QCOMPARE(int(f->spouse->GetT1()->multiYear), 0);
}

void TestFamilyTaxData::personalSettings()
{
    CPersonalSettings s;
    QCOMPARE(s.SetSelection(1, 3, 42), 3);
    int shown = 0, kind = 0, key = 0;
    s.GetSelection(shown, kind, key);
    QCOMPARE(shown, 1);
    QCOMPARE(kind, 3);
    QCOMPARE(key, 42);
    s.SetSelection(0, 1, 7);
    s.GetSelectionOf(1, kind, key);
    QCOMPARE(kind, 3);
    QCOMPARE(key, 42);
    s.GetSelection(shown, kind, key);
    QCOMPARE(shown, 0);
    QCOMPARE(kind, 1);
    QCOMPARE(key, 7);
    s.Reset();
    QVERIFY(s == CPersonalSettings());
}

void TestFamilyTaxData::resultsAndLabels_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("family");
    QTest::newRow("refund") << 300.0 << -500.0 << QStringLiteral("[Refund]=200.00")
                            << QStringLiteral("Family [Refund: 200.00]");
    QTest::newRow("even") << 300.0 << -300.0 << QStringLiteral("[Balance Due]=0.00")
                          << QStringLiteral("Family [Refund: 0.00]");
    QTest::newRow("owing") << 300.0 << 1.5 << QStringLiteral("[Balance Due]=301.50")
                           << QStringLiteral("Family [Bal. Due: 301.50]");
}

void TestFamilyTaxData::resultsAndLabels()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, tail);
    QFETCH(QString, family);
    auto f = coupledFamily();
    f->self->GetT1()->balance = a;
    f->spouse->GetT1()->balance = b;
    f->self->GetT1()->line15000 = 10;
    f->spouse->GetT1()->line15000 = 20;
    QCOMPARE(f->GetResultsLine(),
             QStringLiteral("[Total Income]=30.00 [Net Income]=0.00 [Taxable Income]=0.00 ") + tail);
    QString self, spouse, fam;
    f->GetBalanceLabels(self, spouse, fam);
    QCOMPARE(self, FamilyTaxData::BalanceLabel(QStringLiteral("Anne"), a));
    QCOMPARE(spouse, FamilyTaxData::BalanceLabel(QStringLiteral("Paul"), b));
    QCOMPARE(fam, family);
    QCOMPARE(f->GetDefaultFileName(), QStringLiteral("Anne_Roy_Paul_Roy"));
    QString n1, n2;
    f->GetMemberNames(n1, n2);
    QCOMPARE(n1, QStringLiteral("Anne Roy"));
    QCOMPARE(n2, QStringLiteral("Paul Roy"));

    // A coupled file whose taxpayer lost the T1.
    f->self->RemoveForm(f->self->GetFormData(1), true);
    QCOMPARE(f->GetResultsLine(), QStringLiteral("No tax return is opened."));
}

void TestFamilyTaxData::memberCombo()
{
    auto f = coupledFamily();
    FakeCombo combo;
    QCOMPARE(f->FillMemberCombo(&combo, true), 2);
    QCOMPARE(combo.texts, (QStringList{QStringLiteral("Anne Roy"), QStringLiteral("Paul Roy")}));
    QCOMPARE(combo.data.at(1).toInt(), -1);
    QCOMPARE(combo.current, 1);
    QCOMPARE(f->GetCurrentMemberIndex(), -1);

    FamilyTaxData empty(0);
    QCOMPARE(empty.FillMemberCombo(&combo, true), 1);
    QCOMPARE(combo.texts, QStringList{QStringLiteral("(self)")});
}

void TestFamilyTaxData::singleFamilyTexts()
{
    FamilyTaxData f(0);
    QString self, spouse, fam;
    // No T1 anywhere: labels and names are empty texts, never a crash.
    f.GetBalanceLabels(self, spouse, fam);
    QCOMPARE(self, QStringLiteral(" [Refund: 0.00]"));
    QVERIFY(spouse.isEmpty());
    QVERIFY(fam.isEmpty());
    QCOMPARE(FamilyTaxData::BalanceLabel(QStringLiteral("X"), 0), QStringLiteral("X [Refund: 0.00]"));
    initSpouse(f.self, QStringLiteral("Anne"), QStringLiteral("Roy"), 5);
    QCOMPARE(f.GetDefaultFileName(), QStringLiteral("Anne_Roy"));
    QCOMPARE(f.GetResultsLine(), f.self->GetResultsLine());
    f.SetCurrentMember(-1); // the single family's spouse return exists but is empty
    QCOMPARE(f.GetMemberResultsLine(), QStringLiteral("No tax return is opened."));
    QCOMPARE(f.GetFilingFileBaseName(), QStringLiteral("_unknown"));
}

QV_TEST_GUILESS_MAIN(TestFamilyTaxData)
#include "tst_familytaxdata.moc"
