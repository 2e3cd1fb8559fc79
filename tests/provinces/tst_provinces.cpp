// The provincial modules and the manager of a return's modules: loading by absolute path from
// the program folder, the slots, the fan-outs, the keyed amounts, the warnings, and the forms
// that outlive the module that made them.

#include "cmultiprovstaxmgr.h"
#include "cprovincialtaxmanager.h"
#include "ctaxdata_form.h"
#include "dependantinfostruct.h"
#include "globalformsinfo.h"
#include "provincialforms.h"
#include "scriptedmsgresponder.h"
#include "taxdata_provsch11.h"
#include "taxdata_provsch2.h"
#include "taxdata_provtax.h"
#include "taxdata_provwizard.h"
#include "taxdata_t1new.h"
#include "taxhelpers.h"
#include "testmain.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <climits>

namespace {

// A module object without a library, put into a slot through the manager's seam.
class FakeModule : public CProvincialTaxManager
{
public:
    FakeModule(int code, QStringList warnings = {}, int eligibility = 0, int *destroyed = nullptr)
        : CProvincialTaxManager(code), m_warnings(warnings), m_eligibility(eligibility),
          m_destroyed(destroyed)
    {
    }
    ~FakeModule() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void collectProvWarnings(TaxData_T1New *, TaxData_Sch11 *, QStringList &warnings) override
    {
        ++collected;
        warnings += m_warnings;
    }
    int checkProvNetfileEligibility() override { return m_eligibility; }
    void exchangeWithSpouse2(CProvincialTaxManager *spouse) override { exchangedWith = spouse; }
    int getProvAmount(int code, double &value) override
    {
        value = m_code * 100 + code;
        return 1;
    }
    bool deleteProvWizardData() override { return releases; }

    int collected = 0;
    bool releases = true;
    CProvincialTaxManager *exchangedWith = nullptr;

private:
    QStringList m_warnings;
    int m_eligibility;
    int *m_destroyed;
};

QString libFile(int code)
{
    const GlobalProvInfo *info = GetProvInfo(code);
    return getOSLibFilename(QString::fromLatin1(info ? info->libName : ""));
}

} // namespace

class TestProvinces : public QObject
{
    Q_OBJECT

private slots:
    void everyModuleLoadsFromTheProgramFolder_data();
    void everyModuleLoadsFromTheProgramFolder();
    void moduleFormsAndCounterparts_data();
    void moduleFormsAndCounterparts();
    void askingTwiceLoadsOnce();
    void reloadAllWithoutModuleUnloadsEverything();
    void codesWithoutSlotGiveNull_data();
    void codesWithoutSlotGiveNull();
    void createProvFormFollowsCreationFlag();
    void keyedAmountsGoToCurrentProvince();
    void tuitionCarryForwardFollowsSchedule();
    void warningsAskUntilFirstNo_data();
    void warningsAskUntilFirstNo();
    void wizardDataIsReleasedByItsModule();
    void formsOutliveTheirModule();
    void sameModuleInTwoManagers();
    void libraryThatFailsToLoad();
    void libraryWithoutExport();
    void neutralAnswersWithoutModule();
    void fanOutsSkipEmptySlots();
    void dependantsReachTheModuleForms();
};

void TestProvinces::everyModuleLoadsFromTheProgramFolder_data()
{
    QTest::addColumn<int>("code");
    for (int code = 1; code <= 13; ++code)
        QTest::newRow(GetProvAbbrev(code)) << code;
}

void TestProvinces::everyModuleLoadsFromTheProgramFolder()
{
    QFETCH(int, code);
    ScriptedMsgResponder responder;
    DependantInfoStruct deps;
    CMultiProvsTaxMgr mgr(0, &deps);
    QCOMPARE(mgr.moduleFolder(), QCoreApplication::applicationDirPath());
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + '/' + libFile(code)));

    CProvincialTaxManager *m = mgr.loadProvinceTaxManager(code, true);
    QVERIFY(m);
    QCOMPARE(m->provinceCode(), code);
    QCOMPARE(m->depInfo(), &deps);
    QCOMPARE(mgr.module(code), m);
    QCOMPARE(responder.count(), 0);

    QList<double> thresholds;
    m->getProvIncomeThresholds(thresholds);
    if (code == PROV_QC) {
        QVERIFY(thresholds.isEmpty());
    } else {
        QVERIFY(!thresholds.isEmpty());
        for (int i = 1; i < thresholds.size(); ++i)
            QVERIFY(thresholds.at(i) > thresholds.at(i - 1));
    }
}

void TestProvinces::moduleFormsAndCounterparts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sch2");
    QTest::addColumn<int>("sch11");
    const int sch2[] = {0, 47, 43, 90, 94, 64, 72, 68, 76, 26, 79, 0, 82, 110};
    const int sch11[] = {0, 48, 44, 91, 95, 65, 73, 69, 77, 27, 80, 0, 83, 111};
    for (int code = 1; code <= 13; ++code)
        QTest::newRow(GetProvAbbrev(code)) << code << sch2[code] << sch11[code];
}

void TestProvinces::moduleFormsAndCounterparts()
{
    QFETCH(int, code);
    QFETCH(int, sch2);
    QFETCH(int, sch11);
    CMultiProvsTaxMgr mgr(0, nullptr);
    CProvincialTaxManager *m = mgr.loadProvinceTaxManager(code, true);
    QVERIFY(m);
    QCOMPARE(m->getProvincialFormType(3), sch2);
    QCOMPARE(m->getProvincialFormType(11), sch11);
    QCOMPARE(m->getProvincialFormType(13), 0);
    QCOMPARE(mgr.getProvincialFormType(11), sch11);

    // Every row of the jurisdiction's list and both counterparts, each of its own class.
    QList<int> types;
    if (const ProvinceFormsList *list = GetProvinceForms(code))
        for (int i = 0; i < list->count; ++i)
            types << list->rows[i].type;
    for (int t : {sch2, sch11})
        if (t && !types.contains(t))
            types << t;
    for (int type : qAsConst(types)) {
        CTaxData_Form *form = m->createProvForm(type, true);
        QVERIFY2(form, qPrintable(QString::number(type)));
        QCOMPARE(form->formType(), type);
        QCOMPARE(getFormProv(type), code);
        if (type == sch2)
            QVERIFY(dynamic_cast<TaxData_ProvSch2 *>(form));
        else if (type == sch11)
            QVERIFY(dynamic_cast<TaxData_ProvSch11 *>(form));
        else
            QVERIFY(dynamic_cast<TaxData_ProvTax *>(form));
        QVERIFY(*GetFormTitle(type));
        QVERIFY(m->deleteProvForm(form, true));
    }
    // Federal forms and other jurisdictions' forms are not its own.
    QVERIFY(!m->createProvForm(1, true));
    QVERIFY(!m->createProvForm(code == 9 ? 45 : 24, true));
    QVERIFY(!m->createProvForm(-5, true));
    QVERIFY(!m->createProvForm(100000, true));
}

void TestProvinces::askingTwiceLoadsOnce()
{
    CMultiProvsTaxMgr mgr(0, nullptr);
    CProvincialTaxManager *first = mgr.loadProvinceTaxManager(9, false);
    QVERIFY(first);
    // A second library load would have made a new module object through the export.
    QCOMPARE(mgr.loadProvinceTaxManager(9, false), first);
    QList<int> loaded;
    mgr.getLoadedProvinces(loaded);
    QCOMPARE(loaded, QList<int>{9});

    // With reloadAll the module is made again.
    CProvincialTaxManager *again = mgr.loadProvinceTaxManager(9, true);
    QVERIFY(again);
    loaded.clear();
    mgr.getLoadedProvinces(loaded);
    QCOMPARE(loaded, QList<int>{9});
}

void TestProvinces::reloadAllWithoutModuleUnloadsEverything()
{
    CMultiProvsTaxMgr mgr(0, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(9, false));
    QVERIFY(mgr.loadProvinceTaxManager(3, false));
    QCOMPARE(mgr.firstModule(), mgr.module(3));

    QVERIFY(!mgr.loadProvinceTaxManager(15, true));
    QList<int> loaded;
    mgr.getLoadedProvinces(loaded);
    QVERIFY(loaded.isEmpty());
    QVERIFY(!mgr.firstModule());
}

void TestProvinces::codesWithoutSlotGiveNull_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
    QTest::newRow("14") << 14;
    QTest::newRow("15") << 15;
    QTest::newRow("16") << 16;
    QTest::newRow("17") << 17;
    QTest::newRow("int min") << INT_MIN;
    QTest::newRow("int max") << INT_MAX;
}

void TestProvinces::codesWithoutSlotGiveNull()
{
    QFETCH(int, code);
    ScriptedMsgResponder responder;
    CMultiProvsTaxMgr mgr(1, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(9, false));

    QVERIFY(!mgr.loadProvinceTaxManager(code, false));
    QVERIFY(!mgr.module(code));
    auto *fake = new FakeModule(5);
    if (code >= 0 && code < CMultiProvsTaxMgr::SlotCount) {
        QVERIFY(mgr.adoptModule(code, fake));
    } else {
        QVERIFY(!mgr.adoptModule(code, fake));
        delete fake;
    }
    // The Ontario module is still there, untouched; nothing was asked of the user.
    QVERIFY(mgr.module(9));
    QCOMPARE(responder.count(), 0);
}

void TestProvinces::createProvFormFollowsCreationFlag()
{
    // A wizard-made family: the form's own jurisdiction answers, loaded beside the others.
    {
        CMultiProvsTaxMgr mgr(1, nullptr);
        QVERIFY(mgr.loadProvinceTaxManager(9, true));
        CTaxData_Form *form = mgr.createProvForm(45, true); // AB428
        QVERIFY(form);
        QCOMPARE(form->formType(), 45);
        QVERIFY(mgr.module(1));
        QVERIFY(mgr.module(9));
        QVERIFY(mgr.deleteProvForm(form, true));
        // A federal type has no jurisdiction: no module, no form.
        QVERIFY(!mgr.createProvForm(1, true));
        QList<int> loaded;
        mgr.getLoadedProvinces(loaded);
        QCOMPARE(loaded, (QList<int>{1, 9}));
    }
    // A family read from a file: each form is made by the module of its own jurisdiction,
    // which does not take part in the calculation for that.
    {
        CMultiProvsTaxMgr mgr(0, nullptr);
        CTaxData_Form *made = mgr.createProvForm(24, true);
        QVERIFY(made);
        QVERIFY(!mgr.firstModule());
        QVERIFY(mgr.deleteProvForm(made, true));
        QVERIFY(mgr.loadProvinceTaxManager(9, true));
        CTaxData_Form *other = mgr.createProvForm(45, true);
        QVERIFY(other);
        QVERIFY(!mgr.module(1));
        QList<int> loaded;
        mgr.getLoadedProvinces(loaded);
        QCOMPARE(loaded, QList<int>{9});
        QVERIFY(mgr.deleteProvForm(other, true));
        CTaxData_Form *on428 = mgr.createProvForm(24, true);
        QVERIFY(on428);
        QVERIFY(mgr.deleteProvForm(on428, false));
    }
}

void TestProvinces::keyedAmountsGoToCurrentProvince()
{
    CMultiProvsTaxMgr mgr(0, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(8, false));
    mgr.setCurrentProvince(9);
    double value = -1;
    QCOMPARE(mgr.setProvAmount(11001, 500.0), 0);
    QCOMPARE(mgr.getProvAmount(11001, value), 0);
    QCOMPARE(value, -1.0);

    // A module serving 9 answers even from a later slot than the one serving 8.
    QVERIFY(mgr.adoptModule(12, new FakeModule(9)));
    QVERIFY(mgr.getProvAmount(7, value) != 0);
    QCOMPARE(value, 907.0);

    // The real module keeps the amount it is given.
    mgr.setCurrentProvince(8);
    QVERIFY(mgr.setProvAmount(11001, 1234.5) != 0);
    value = 0;
    QVERIFY(mgr.getProvAmount(11001, value) != 0);
    QCOMPARE(value, 1234.5);
    QCOMPARE(mgr.getProvAmount(42, value), 0);
}

void TestProvinces::tuitionCarryForwardFollowsSchedule()
{
    CMultiProvsTaxMgr mgr(0, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(9, true));
    mgr.setCurrentProvince(9);
    QVERIFY(mgr.setProvAmount(11001, 800.0));
    // A counterpart made afterwards starts with the carry-forward...
    auto *sch11 = dynamic_cast<TaxData_ProvSch11 *>(mgr.createProvForm(27, true));
    QVERIFY(sch11);
    QCOMPARE(double(sch11->cfTuition), 800.0);
    // ...and what the user types there is what the module answers from then on.
    sch11->cfTuition = 950.0;
    double value = 0;
    QVERIFY(mgr.getProvAmount(11001, value));
    QCOMPARE(value, 950.0);
    QVERIFY(mgr.setProvAmount(11001, 100.0));
    QCOMPARE(double(sch11->cfTuition), 100.0);
    // Destroyed outside the module: the module falls back to its own value.
    delete sch11;
    QVERIFY(mgr.getProvAmount(11001, value));
    QCOMPARE(value, 100.0);
}

void TestProvinces::warningsAskUntilFirstNo_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("yes, yes") << QList<int>{MsgButton::Yes, MsgButton::Yes} << true
                              << QStringList{"first", "second"};
    QTest::newRow("no at once") << QList<int>{MsgButton::No} << false << QStringList{"first"};
    QTest::newRow("yes, no") << QList<int>{MsgButton::Yes, MsgButton::No} << false
                             << QStringList{"first", "second"};
    QTest::newRow("closed") << QList<int>{MsgButton::NoButton} << false << QStringList{"first"};
}

void TestProvinces::warningsAskUntilFirstNo()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, result);
    QFETCH(QStringList, shown);
    ScriptedMsgResponder responder(MsgButton::Yes);
    for (int a : qAsConst(answers))
        responder.enqueue(a);
    CMultiProvsTaxMgr mgr(0, nullptr);
    auto *none = new FakeModule(2);
    auto *two = new FakeModule(5, {"first", "second"});
    auto *after = new FakeModule(9, {"third"});
    QVERIFY(mgr.adoptModule(2, none));
    QVERIFY(mgr.adoptModule(5, two));
    QVERIFY(mgr.adoptModule(9, after));

    QCOMPARE(mgr.confirmProvWarnings(nullptr, nullptr), result);
    QCOMPARE(none->collected, 1);
    if (result) {
        QCOMPARE(after->collected, 1);
        shown << "third";
    } else {
        QCOMPARE(after->collected, 0);
    }
    QCOMPARE(responder.texts(), shown);
    for (const MsgRequest &r : responder.requests()) {
        QCOMPARE(r.title, QStringLiteral("Quorvane Warning Message"));
        QCOMPARE(r.buttons, MsgButton::Yes | MsgButton::No);
    }
}

void TestProvinces::wizardDataIsReleasedByItsModule()
{
    {
        CMultiProvsTaxMgr mgr(0, nullptr);
        QVERIFY(!mgr.createProvWizardData());
        QVERIFY(mgr.deleteProvWizardData());
    }
    CMultiProvsTaxMgr mgr(0, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(12, true));
    QPointer<CTaxData_Form> data = mgr.createProvWizardData();
    QVERIFY(data);
    QCOMPARE(data->formType(), 6);
    auto *wizard = dynamic_cast<TaxData_ProvWizard *>(data.data());
    QVERIFY(wizard);
    QCOMPARE(int(wizard->jurisdiction), 12);
    // A second module that holds no interview data has nothing to release and agrees.
    QVERIFY(mgr.loadProvinceTaxManager(9, false));
    QVERIFY(mgr.deleteProvWizardData());
    QVERIFY(data.isNull());
    // Released already: a second request finds nothing left and does not touch it again.
    QVERIFY(mgr.deleteProvWizardData());

    // The answer is the AND of the modules' answers.
    QVERIFY(mgr.adoptModule(2, new FakeModule(2)));
    static_cast<FakeModule *>(mgr.module(2))->releases = false;
    QVERIFY(!mgr.deleteProvWizardData());
}

void TestProvinces::formsOutliveTheirModule()
{
    CMultiProvsTaxMgr mgr(1, nullptr);
    QVERIFY(mgr.loadProvinceTaxManager(9, true));
    CTaxData_Form *on428 = mgr.createProvForm(24, true);
    QPointer<CTaxData_Form> sch2 = mgr.createProvForm(26, true);
    QVERIFY(on428 && sch2);
    QPointer<CTaxData_Form> wizard = mgr.createProvWizardData();
    QVERIFY(wizard);

    // The module goes (its library with it); the forms stay whole and usable.
    QVERIFY(!mgr.loadProvinceTaxManager(14, true));
    QVERIFY(on428->setFieldValue("rentPaid", 1200.0));
    QCOMPARE(on428->fieldValue("rentPaid").toDouble(), 1200.0);
    QCOMPARE(QString::fromLatin1(on428->schema().className()), QStringLiteral("TaxData_ProvTax"));
    QVERIFY(wizard);

    // A new module object of the same jurisdiction does not claim what it did not make: the
    // caller then destroys the form itself, safely.
    QVERIFY(mgr.loadProvinceTaxManager(9, false));
    QVERIFY(!mgr.deleteProvForm(on428, true));
    delete on428;
    QVERIFY(!mgr.deleteProvForm(sch2, false));
    delete sch2.data();
    delete wizard.data();

    // A form the module made and that was destroyed elsewhere is never claimed or touched.
    QPointer<CTaxData_Form> made = mgr.createProvForm(27, true);
    QVERIFY(made);
    delete made.data();
    auto *other = NewProvincialFormObject(27);
    QVERIFY(other);
    QVERIFY(!mgr.deleteProvForm(other, true));
    delete other;
    QVERIFY(!mgr.deleteProvForm(nullptr, true));
}

void TestProvinces::sameModuleInTwoManagers()
{
    auto *a = new CMultiProvsTaxMgr(0, nullptr);
    CMultiProvsTaxMgr b(0, nullptr);
    QVERIFY(a->loadProvinceTaxManager(4, true));
    CProvincialTaxManager *mb = b.loadProvinceTaxManager(4, true);
    QVERIFY(mb);
    QVERIFY(mb != a->module(4));
    delete a; // unloads its handle only; the library stays for the other manager
    CTaxData_Form *form = b.createProvForm(98, true);
    QVERIFY(form);
    QCOMPARE(mb->provinceCode(), 4);
    QVERIFY(b.deleteProvForm(form, true));
}

void TestProvinces::libraryThatFailsToLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile junk(dir.path() + '/' + libFile(2));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();

    for (int code : {2, 3}) { // a damaged file, a missing file
        ScriptedMsgResponder responder;
        CMultiProvsTaxMgr mgr(0, nullptr);
        mgr.setModuleFolder(dir.path());
        QVERIFY(!mgr.loadProvinceTaxManager(code, false));
        QCOMPARE(responder.count(), 1);
        const MsgRequest r = responder.lastRequest();
        QCOMPARE(r.title, QStringLiteral("file path"));
        QCOMPARE(r.text, dir.path() + '/' + libFile(code));
        QCOMPARE(r.buttons, int(MsgButton::Ok));
        QVERIFY(!r.parent);
        QVERIFY(!mgr.module(code));
        QVERIFY(!mgr.firstModule());
    }
}

void TestProvinces::libraryWithoutExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString noExport = QCoreApplication::applicationDirPath() + '/'
                             + getOSLibFilename(QStringLiteral("qvtest_noexport"));
    QVERIFY(QFile::exists(noExport));
    QVERIFY(QFile::copy(noExport, dir.path() + '/' + libFile(1)));

    ScriptedMsgResponder responder;
    CMultiProvsTaxMgr mgr(0, nullptr);
    mgr.setModuleFolder(dir.path());
    QVERIFY(!mgr.loadProvinceTaxManager(1, false));
    QCOMPARE(responder.count(), 0);
    QVERIFY(!mgr.module(1));
    // Asking again tries again, still without a module and without a box.
    QVERIFY(!mgr.loadProvinceTaxManager(1, false));
    QCOMPARE(responder.count(), 0);
}

void TestProvinces::neutralAnswersWithoutModule()
{
    CMultiProvsTaxMgr mgr(0, nullptr);
    mgr.setCurrentProvince(9);
    double value = 3.0;
    QVERIFY(!mgr.firstModule());
    QVERIFY(!mgr.createProvForm(1, true));
    QVERIFY(!mgr.deleteProvForm(nullptr, true));
    QCOMPARE(mgr.getProvincialFormType(3), 0);
    QVERIFY(!mgr.createProvWizardData());
    QVERIFY(mgr.deleteProvWizardData());
    QCOMPARE(mgr.askFirstModule(1), 0);
    QCOMPARE(mgr.askFormModule(1, 0, 0), 0);
    QCOMPARE(mgr.checkProvNetfileEligibility(), 0);
    QCOMPARE(mgr.getProvAmount(11001, value), 0);
    QCOMPARE(value, 3.0);
    QCOMPARE(mgr.keyedCallA(1, 2), 0);
    QCOMPARE(mgr.keyedCallB(1, 2), 0);
    QCOMPARE(mgr.setProvAmount(11001, 1.0), 0);
    QVERIFY(!mgr.isNonRefTaxCreditAllUsed());
    QVERIFY(mgr.confirmProvWarnings(nullptr, nullptr));
    QList<double> thresholds;
    mgr.getProvIncomeThresholds(thresholds);
    QVERIFY(thresholds.isEmpty());
    QStringList messages;
    mgr.validateProvFamily(messages, nullptr);
    mgr.exchangeWithSpouse2(nullptr);
    QVERIFY(messages.isEmpty());
}

void TestProvinces::fanOutsSkipEmptySlots()
{
    int destroyed = 0;
    CMultiProvsTaxMgr mgr(0, nullptr);
    CMultiProvsTaxMgr spouse(0, nullptr);
    auto *mine = new FakeModule(3, {}, 0, &destroyed);
    auto *objecting = new FakeModule(6, {}, 7, &destroyed);
    auto *theirs = new FakeModule(9, {}, 0, &destroyed);
    QVERIFY(mgr.adoptModule(3, mine));
    QVERIFY(mgr.adoptModule(6, objecting));
    QVERIFY(spouse.adoptModule(9, theirs));
    QVERIFY(!mgr.adoptModule(3, mine)); // occupied

    QCOMPARE(mgr.checkProvNetfileEligibility(), 7);
    mgr.exchangeWithSpouse2(&spouse);
    QCOMPARE(mine->exchangedWith, theirs);
    QVERIFY(!objecting->exchangedWith);

    // A wizard-made family does not exchange with the spouse.
    mine->exchangedWith = nullptr;
    mgr.setCreationFlag(1);
    mgr.exchangeWithSpouse2(&spouse);
    QVERIFY(!mine->exchangedWith);

    // The provincial amounts the modules recompute start from nothing.
    TaxData_T1New t1;
    t1.line47900 = 55.0;
    t1.provTaxBankrupt = 12.0;
    mgr.calcProvincialTax(&t1, nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr, nullptr,
                          nullptr);
    mgr.finishProvincialTax(&t1, nullptr, nullptr, {});
    QCOMPARE(double(t1.line47900), 0.0);
    QCOMPARE(double(t1.provTaxBankrupt), 0.0);
    QVERIFY(mgr.isNonRefTaxCreditAllUsed());

    mgr.unloadAll();
    QCOMPARE(destroyed, 2);
    QVERIFY(!mgr.firstModule());
}

void TestProvinces::dependantsReachTheModuleForms()
{
    DependantInfoStruct deps;
    CMultiProvsTaxMgr mgr(0, nullptr);
    CProvincialTaxManager *sk = mgr.loadProvinceTaxManager(12, true);
    QVERIFY(sk);
    QVERIFY(!sk->depInfo());
    CTaxData_Form *sk428 = sk->createProvForm(81, true);
    QVERIFY(sk428);
    sk->takeDependants(81, &deps);
    QCOMPARE(sk->depInfo(), &deps);
    QCOMPARE(sk428->dependants(), &deps);
    // Another jurisdiction's form type changes nothing.
    sk->takeDependants(24, nullptr);
    QCOMPARE(sk->depInfo(), &deps);
    QVERIFY(sk->deleteProvForm(sk428, true));
}

QV_TEST_GUILESS_MAIN(TestProvinces)
#include "tst_provinces.moc"
