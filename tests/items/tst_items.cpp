// The item and filing commands of the main window on the real window, offscreen: adding slips,
// notes and forms, the context menus, sharing, removal, form order, the jurisdiction change,
// de-coupling, planning, the optimiser, validation, the per-return rule and the folder checks.

#include "addtaxformdlg.h"
#include "appcore.h"
#include "ct1combobox.h"
#include "dependantinfostruct.h"
#include "dlgchangeformorder.h"
#include "dlgdecouplereturn.h"
#include "dlgmsgwithlink.h"
#include "dlgoptimizereturn.h"
#include "dlgtaxplanning.h"
#include "dlgvalidationmsgs.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "datashareamtdlg.h"
#include "globalformsinfo.h"
#include "ppgwizardpage.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_taxnote.h"
#include "validation.h"
#include "workspacefixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWizard>

using namespace wstest;

// Runs the window's own actions and then checks three things: the data of the return, the tree and
// pages that show it, and the messages and dialogs that came up. One window serves all tests. Each
// test opens its own return file, and cleanup closes it and empties the scripts between rows.
// Dialog handlers and message answers must be set before the action is triggered, because they are
// used while trigger runs; the results are read after it returns.
class TestItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void addSlip_data();
    void addSlip();
    void t5008OnlyInforms();
    void startPageCommandsDoNothing();
    void secondNoteIsSelected();
    void filingFolderCheck_data();
    void filingFolderCheck();

    void contextMenus_data();
    void contextMenus();
    void sharing_data();
    void sharing();
    void removal_data();
    void removal();
    void addForm_data();
    void addForm();
    void addFormFilterKept();
    void formOrderDialog_data();
    void formOrderDialog();
    void formOrderSurvivesSave();
    void changeProvince_data();
    void changeProvince();
    void changeProvinceFreesShownSchedule();
    void changeProvinceBetweenKinds();
    void decouple_data();
    void decouple();
    void refileReady_data();
    void refileReady();
    void planningLeavesFamily();
    void optimiseRefused_data();
    void optimiseRefused();
    void optimiseAccepted_data();
    void optimiseAccepted();
    void validate_data();
    void validate();

private:
    Form_Return *openSingle();
    Form_Return *openFamily(const QByteArray &json);
    // The corpus's pensioner couple with the T1032 answer (role) of each person as given;
    // NoT1032: no T1032 in that return.
    enum { NoT1032 = -9 };
    QByteArray pensioners(int selfRole, int spouseRole);
    void selectEntry(Form_Return *v, int kind, int id);
    // Gives null when the window has no action of that object name. Most callers use the result
    // directly, so the strings passed in must match the action names exactly.
    QAction *action(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }
    void closeAll();

    MainWindowFixture m_fx;
    // These three pointers are copies of the fixture's own. They are set once in initTestCase and
    // are not deleted here.
    MainWindow *w = nullptr;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;
    // Counts up over the whole run and is not reset between tests. It keeps the names of return
    // files, run folders and reference files apart within the one temporary directory.
    int m_files = 0;
    // Maps the JSON of a family to the path of the file made from it. That first file is only
    // copied from, so no test changes what a later one starts with.
    QHash<QByteArray, QString> m_made;
};

void TestItems::initTestCase()
{
    // The fixture has to be started before its pointers are taken; a failure here ends the run
    // before a test can use a null window.
    QVERIFY(m_fx.start());
    w = m_fx.w;
    msgs = m_fx.msgs;
    dialogs = m_fx.dialogs;
}

void TestItems::closeAll()
{
    m_fx.closeAll();
}

void TestItems::cleanup()
{
    // Qt Test calls this after each data row, also after one that failed. The returns are closed
    // before the scripts are emptied, so what the closing itself records does not count in the
    // next row.
    closeAll();
    msgs->clear();
    dialogs->clear();
}

void TestItems::cleanupTestCase()
{
    m_fx.stop();
}

Form_Return *TestItems::openSingle()
{
    // The same JSON each time, so the file is made on the first call and copied on the later ones.
    return openFamily(single(52000));
}

// Opens a family given as JSON in the window and answers its view. The result is null when the
// file cannot be made or copied, or when no return is current after opening, so callers check it
// first.
Form_Return *TestItems::openFamily(const QByteArray &json)
{
    // Each family is made once; later tests open a fresh copy of its file.
    const QString path = m_fx.dir.path() + QStringLiteral("/r%1.r20").arg(++m_files);
    // An unseen family gives an empty string, which selects the making branch. QFile::copy does
    // not overwrite an existing file, which is why each call needs a new number in its path.
    const QString made = m_made.value(json);
    if (made.isEmpty()) {
        const QString first = makeReturnFile(m_fx.dir.path(), QStringLiteral("made%1.r20").arg(m_made.size()), json);
        if (first.isEmpty() || !QFile::copy(first, path))
            return nullptr;
        m_made.insert(json, first);
    } else if (!QFile::copy(made, path)) {
        return nullptr;
    }
    w->openReturnFile(path);
    return w->currentReturn();
}

// Rewrites the two persons of the corpus file and answers the new JSON, or an empty array if the
// file cannot be read. The document control numbers are the first five letters of the role in
// capitals, "TAXPA" and "SPOUS", so the two differ.
QByteArray TestItems::pensioners(int selfRole, int spouseRole)
{
    QFile f(QStringLiteral(QV_CORPUS_DIR "/on_pensioners.json"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QJsonObject family = QJsonDocument::fromJson(f.readAll()).object();
    for (const auto &who : {qMakePair(QStringLiteral("taxpayer"), selfRole),
                            qMakePair(QStringLiteral("spouse"), spouseRole)}) {
        // A QJsonObject taken from another is a copy. The changed forms must be put back into the
        // person and the person back into the family, as the end of the loop does, or the changes
        // are lost.
        QJsonObject person = family.value(who.first).toObject();
        QJsonArray forms;
        // Forms of type 118 in the corpus are left out, so the one appended below is the only
        // T1032 and its role is the one the caller asked for.
        for (const QJsonValue &form : person.value(QStringLiteral("forms")).toArray())
            if (form.toObject().value(QStringLiteral("type")).toInt() != 118)
                forms.append(form);
        // Ready to file: the T183 holds its document control number.
        forms.append(QJsonObject{{QStringLiteral("type"), 96},
                                 {QStringLiteral("fields"), QJsonObject{{QStringLiteral("dcn"), who.first.left(5).toUpper()}}}});
        if (who.second != NoT1032) {
            QJsonObject fields{{QStringLiteral("role"), who.second}};
            forms.append(QJsonObject{{QStringLiteral("type"), 118}, {QStringLiteral("fields"), fields}});
        }
        person.insert(QStringLiteral("forms"), forms);
        family.insert(who.first, person);
    }
    return QJsonDocument(family).toJson();
}

void TestItems::selectEntry(Form_Return *v, int kind, int id)
{
    // Selecting the item that is already current would raise no change signal. Clearing first
    // makes the selection a real change, so the view shows the entry's pages whatever was shown
    // before.
    v->folderView()->setCurrentItem(nullptr);
    v->folderView()->clearSelection();
    v->folderView()->selectItem(kind, id);
}

void TestItems::addSlip_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("slipType");
    // The first part of each row is the end of the action's object name, so it must match the
    // window exactly; "T5007" has no "_slip" there. T5008 is missing on purpose from this list
    // because its command adds no slip, which t5008OnlyInforms checks.
    const struct { const char *name; int type; } rows[] = {
        {"T4_slip", 1}, {"T4A_slip", 2}, {"T4A_P_slip", 3}, {"T4RSP_slip", 4}, {"T4E_slip", 5},
        {"T4A_OAS_slip", 6}, {"T4RIF_slip", 7}, {"T5_slip", 8}, {"T3_slip", 9}, {"T5003_slip", 10},
        {"T5007", 11}, {"T5013_slip", 13}, {"T4PS_slip", 14}, {"T4A_RCA_slip", 15},
        {"T5006_slip", 16}, {"RC62_slip", 17}, {"RC210_slip", 18},
        {"Manitoba_shelter_benefit_slip", 21}, {"PRPP_slip", 22}, {"T1204_slip", 23},
        {"NR4_slip", 24}, {"T2202_slip", 25}};
    for (const auto &r : rows)
        QTest::newRow(r.name) << QStringLiteral("actionAdd_%1").arg(QLatin1String(r.name)) << r.type;
}

// Each add-slip command adds one slip of its type to the current return and shows its pages.
void TestItems::addSlip()
{
    QFETCH(QString, actionName);
    QFETCH(int, slipType);
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // The return already holds a slip from its file, so the checks are relative to this count.
    const int before = member->slips.size();
    QAction *a = w->findChild<QAction *>(actionName);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(member->slips.size(), before + 1);
    const SlipEntry *added = member->slips.last();
    QCOMPARE(int(added->slipType), slipType);
    int kind = 0, type = 0, id = 0;
    // currentItemKey fills in kind, type and id and answers the entry behind the current item.
    // Comparing that pointer with the new entry proves that this very slip is selected, not just
    // one of the same type.
    QCOMPARE(v->folderView()->currentItemKey(kind, type, id), static_cast<void *>(const_cast<SlipEntry *>(added)));
    QCOMPARE(kind, int(NodeSlip));
    QCOMPARE(id, int(added->id));
    QCOMPARE(v->currentObject(), added->slip);
    QVERIFY(!v->pages().isEmpty());
    QCOMPARE(v->folderView()->slipsItem()->childCount(), before + 1);
}

void TestItems::t5008OnlyInforms()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    const int before = v->family()->GetCurrentMember()->slips.size();
    QString msg1, msg2, link;
    // The handler runs while the action is being triggered, when the box still exists. Its texts
    // are copied out then because the box is not available afterwards.
    dialogs->onDialog([&](QDialog *d) {
        auto *box = qobject_cast<DlgMsgWithLink *>(d);
        if (box) {
            msg1 = box->msg1();
            msg2 = box->msg2();
            link = box->link();
        }
        return int(QDialog::Accepted);
    });
    QMenu menu;
    w->addItemContextActions(CtxSlips, &menu);
    QAction *t5008 = nullptr;
    // The action is looked for in the menu of the Tax Slips group, not in the window, so the test
    // also shows that the menu offers it.
    for (QAction *a : menu.actions())
        if (a->objectName() == QLatin1String("actionAdd_T5008_slip"))
            t5008 = a;
    QVERIFY(t5008);
    t5008->trigger();
    // A second dialog would fail here, and the slip count at the end shows that nothing was added.
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("T5008 Tax Slip Information"));
    QCOMPARE(msg1, QStringLiteral("T5008 tax slip is NOT used directly in tax return."));
    QVERIFY(msg2.startsWith(QStringLiteral("Capital gain is calculated from Schedule 3")));
    QVERIFY(link.endsWith(QStringLiteral("/faq/index.php?action=artikel&cat=8&id=48&artlang=en&highlight=t5008")));
    QVERIFY(link.startsWith(QStringLiteral("https://")));
    QCOMPARE(v->family()->GetCurrentMember()->slips.size(), before);
}

// With the start page current, no command touches the open return.
void TestItems::startPageCommandsDoNothing()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // The return stays open behind the start page, so the member can still be read after the
    // switch. The counts are taken before it.
    const int slips = member->slips.size();
    const int notes = member->notes.size();
    action("actionWelcome")->trigger();
    // The condition the test depends on: with no current return, the commands below have nothing
    // to act on.
    QVERIFY(!w->currentReturn());
    for (const char *name : {"actionAdd_T5_slip", "actionAdd_a_tax_note", "actionInternetFiling",
                             "actionGenerate_Print_pdf_Files", "actionSend_T183_for_E_Signature"})
        action(name)->trigger();
    QCOMPARE(member->slips.size(), slips);
    QCOMPARE(member->notes.size(), notes);
    // The commands are silent as well: neither a message nor a dialog tells of the missing return.
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(dialogs->count(), 0);
}

// Notes share their type; the one just added is the one shown.
void TestItems::secondNoteIsSelected()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // The second pass is the one that matters. With two notes of the same type, a selection made
    // by type alone could land on the first note, and the comparison of entries below would fail.
    for (int n = 1; n <= 2; ++n) {
        action("actionAdd_a_tax_note")->trigger();
        QCOMPARE(member->notes.size(), n);
        const TaxNoteEntry *added = member->notes.last();
        QTreeWidgetItem *current = v->folderView()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->parent(), static_cast<QTreeWidgetItem *>(v->folderView()->notesItem()));
        QCOMPARE(static_cast<TreeItem *>(current)->entry(), static_cast<void *>(const_cast<TaxNoteEntry *>(added)));
        QCOMPARE(v->folderView()->notesItem()->childCount(), n);
    }
}

// Each command is run twice: once with the folder absent, which can be put right, and once with a
// plain file of the same name, which cannot.
void TestItems::filingFolderCheck_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<bool>("blocked");
    for (const char *name : {"actionInternetFiling", "actionSubmit_E_Auth_former_T1013",
                             "actionSubmit_PAD_Pre_authorized_Debit", "actionFile_T1135_Online"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 missing folder").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 file in the way").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << true;
    }
}

// A missing run folder is made and the filing reached; one that cannot be made stops it.
void TestItems::filingFolderCheck()
{
    QFETCH(QString, actionName);
    QFETCH(bool, blocked);
    Form_Return *v = openSingle();
    QVERIFY(v);
    AppCore *app = appInstance();
    // The run folder belongs to the application and outlives this test. It is put back straight
    // after the trigger and ahead of the checks, because a failing check returns from the function
    // at once.
    const CString saved = app->runDir;
    // openSingle has just raised the file number, so each row gets a folder name that does not
    // exist yet.
    const QString folder = m_fx.dir.path() + QStringLiteral("/run-") + QString::number(m_files);
    // A plain file with the folder's name keeps the folder from being created, without any need to
    // change permissions.
    if (blocked) {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    app->runDir = CString(folder);
    QAction *a = w->findChild<QAction *>(actionName);
    QVERIFY(a);
    a->trigger();
    app->runDir = saved;
    const QStringList texts = msgs->texts();
    // One box or one dialog (the internet filing's notice when the program may not file yet).
    QCOMPARE(texts.size() + dialogs->count(), 1);
    if (blocked) {
        QCOMPARE(texts.first(), QStringLiteral("NetFile/EFile cannot be created, please check firewall and anti-virus software settings."));
        // The file in the way must still be a file: the command may not replace it with a folder.
        QVERIFY(QFileInfo(folder).isFile());
    } else {
        // The folder was made by the command itself. The text is then read with value(0), which
        // gives an empty string when the filing answered with a dialog and left no message.
        QVERIFY(QFileInfo(folder).isDir());
        // The filing operation itself was reached.
        QVERIFY(texts.value(0) != QStringLiteral("NetFile/EFile cannot be created, please check firewall and anti-virus software settings."));
    }
}

// ---- context menus --------------------------------------------------------------------------

void TestItems::contextMenus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");
    // An empty list stands for an item without a menu; the test then expects -1 as its kind and
    // builds no menu.
    const QStringList none;
    QTest::newRow("Start") << "start" << none;
    QTest::newRow("Express Wizard") << "wizard" << none;
    QTest::newRow("an interview item") << "interview" << none;
    QTest::newRow("Result") << "result" << none;
    QTest::newRow("Tax Forms") << "forms" << QStringList{"Add a Tax Form ..."};
    QTest::newRow("a form") << "form"
        << QStringList{"Remove Selected Form/Schedule", "Share form to spouse's return", "Un-share form with spouse's return"};
    QTest::newRow("a slip") << "slip"
        << QStringList{"Remove Selected Tax Slip/Note", "Share slip with spouse", "Un-share slip with spouse"};
    QTest::newRow("Tax Notes") << "notes" << QStringList{"Add a tax note"};
    QTest::newRow("a note") << "note" << QStringList{"Remove Selected Tax Slip/Note"};
    QTest::newRow("Tax Slips") << "slips"
        << QStringList{"Add T3 slip", "Add T4 slip", "Add T4A slip", "Add T4A(P) slip", "Add T4A(OAS) slip",
                       "Add T4A-RCA slip", "Add T4E slip", "Add T4PS slip", "Add T4RIF slip", "Add T4RSP slip",
                       "Add T5 slip", "Add T5003 slip", "Add T5006 slip", "Add T5007", "Add T5008 slip",
                       "Add T5013 slip", "Add RC62 slip", "Add RC210 slip", "Add NR4 slip", "Add PRPP slip",
                       "Add T1204 slip", "Add T2202 slip", "Add Manitoba shelter benefit slip"};
}

// Each item of the tree offers the main window's actions of its kind, in their order.
void TestItems::contextMenus()
{
    QFETCH(QString, item);
    QFETCH(QStringList, texts);
    Form_Return *v = openSingle();
    QVERIFY(v);
    // A new return has no note. One is added before the map below is built, because the map takes
    // the first child of the Tax Notes group.
    action("actionAdd_a_tax_note")->trigger();
    FolderView *tree = v->folderView();
    const QMap<QString, QTreeWidgetItem *> items{
        {"start", tree->startItem()}, {"wizard", tree->wizardItem()},
        {"interview", tree->wizardItem()->child(0)}, {"result", tree->resultItem()},
        {"forms", tree->formsItem()}, {"form", tree->formsItem()->child(0)},
        {"slip", tree->slipsItem()->child(0)}, {"notes", tree->notesItem()},
        {"note", tree->notesItem()->child(0)}, {"slips", tree->slipsItem()}};
    QTreeWidgetItem *node = items.value(item);
    QVERIFY(node);
    // The tree turns the item into a kind and the window fills the menu for that kind. The test
    // joins the two by hand, as no menu is popped up on the screen.
    const int kind = tree->contextKindOf(node);
    if (texts.isEmpty()) {
        QCOMPARE(kind, -1);
        return;
    }
    QMenu menu;
    w->addItemContextActions(kind, &menu);
    QStringList shown;
    for (QAction *a : menu.actions())
        shown << a->text();
    // Compares whole lists, so a missing, extra or misplaced action fails. A new slip command must
    // be put at its place in the data above.
    QCOMPARE(shown, texts);
}

// ---- sharing --------------------------------------------------------------------------------

void TestItems::sharing_data()
{
    // The rows pair each command with the state before it. For a refused command the last column
    // repeats the third one, since a refusal must leave the share as it was.
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<QString>("what");        // "form" (Schedule 9) or the action adding the slip
    QTest::addColumn<bool>("sharedBefore");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");        // the one message; empty: none
    QTest::addColumn<bool>("sharedAfter");
    const QString coupledOnly = "Sharing tax form/slip can only be done in a coupled return file.";
    const QString shared = "Tax form/slip is shared to spouse's return, make sure shared tax forms are claimed properly.";
    QTest::newRow("share form, single file") << false << "form" << false << "actionShare_Form_to_Spouse" << coupledOnly << false;
    QTest::newRow("un-share form, single file") << false << "form" << false << "actionUn_share_form_with_spouse" << QString() << false;
    QTest::newRow("share slip, single file") << false << "actionAdd_T5_slip" << false << "actionShare_slip_with_spouse" << coupledOnly << false;
    // In a single file the two un-share commands differ: the one for forms stays silent, while the
    // one for slips gives the same refusal as sharing.
    QTest::newRow("un-share slip, single file") << false << "actionAdd_T5_slip" << false << "actionUn_share_slip_with_spouse" << coupledOnly << false;
    QTest::newRow("share form") << true << "form" << false << "actionShare_Form_to_Spouse" << shared << true;
    QTest::newRow("share form already shared") << true << "form" << true << "actionShare_Form_to_Spouse" << "This tax form cannot be shared." << true;
    QTest::newRow("un-share form") << true << "form" << true << "actionUn_share_form_with_spouse" << "Tax form is unshared from spouse's return." << false;
    QTest::newRow("un-share form not shared") << true << "form" << false << "actionUn_share_form_with_spouse" << QString() << false;
    QTest::newRow("share T5") << true << "actionAdd_T5_slip" << false << "actionShare_slip_with_spouse" << shared << true;
    QTest::newRow("share T4 (not sharable)") << true << "actionAdd_T4_slip" << false << "actionShare_slip_with_spouse" << "This tax slip cannot be shared." << false;
    QTest::newRow("share T5 already shared") << true << "actionAdd_T5_slip" << true << "actionShare_slip_with_spouse" << "This tax slip cannot be shared." << true;
    QTest::newRow("un-share T5") << true << "actionAdd_T5_slip" << true << "actionUn_share_slip_with_spouse" << "Tax slip is unshared from spouse's return." << false;
    QTest::newRow("un-share T5 not shared") << true << "actionAdd_T5_slip" << false << "actionUn_share_slip_with_spouse" << QString() << false;
}

// Sharing links the item and its copy in the other return both ways, un-sharing unlinks both; the
// refusals change nothing.
void TestItems::sharing()
{
    QFETCH(bool, coupled);
    QFETCH(QString, what);
    QFETCH(bool, sharedBefore);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(bool, sharedAfter);
    const QByteArray sch9 = ", { \"type\": 9, \"fields\": { \"donations1\": 600 } }";
    // The coupled family and the single one have the same first person with the same Schedule 9,
    // so the rows differ only in whether there is a partner to share with.
    const QByteArray json = coupled
        ? "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 0, sch9) + ", \"spouse\": "
              + person("Bob", "Lee", 9, t4("Beta", 30000)) + " }"
        : "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5, sch9) + " }";
    Form_Return *v = openFamily(json);
    QVERIFY(v);
    FamilyTaxData *family = v->family();
    IndividualTaxData *member = family->GetCurrentMember();
    const bool isForm = what == QLatin1String("form");
    CTaxData_Form *object = nullptr;
    int kind = NodeForm, id = 0;
    if (isForm) {
        FormEntry *e = member->FindFormEntry(9, false);
        QVERIFY(e);
        object = e->form;
        id = e->id;
    } else {
        // The slip is added by the command named in the row and is the last in the list
        // afterwards. A T5 or a T4 is chosen this way, which decides whether sharing is possible.
        action(qPrintable(what))->trigger();
        object = member->slips.last()->slip;
        id = member->slips.last()->id;
        kind = NodeSlip;
    }
    // Asks the family afresh on each call, so the same helper serves the check before the command
    // and the one after it.
    auto isShared = [&] { return isForm ? family->IsFormShared(object) : family->IsSlipShared(object); };
    // The share is set up through the family and not through the command under test. A fault in
    // the command then cannot spoil the starting state, which is verified at once.
    if (sharedBefore) {
        if (isForm)
            family->ShareForm(object, 0);
        else
            family->ShareSlip(object, 0);
        QVERIFY(isShared());
    }
    selectEntry(v, kind, id);
    // Messages from opening the file or adding the slip are dropped, so the list compared below
    // holds only what the command said.
    msgs->clear();
    action(qPrintable(command))->trigger();
    QCOMPARE(msgs->texts(), text.isEmpty() ? QStringList() : QStringList{text});
    QCOMPARE(bool(isShared()), sharedAfter);
    // A single return has no partner whose links could be checked.
    if (!coupled)
        return;
    // The link is mutual: the partner's copy names this entry and the other way round.
    IndividualTaxData *partner = family->GetPartnerOfCurrent();
    // The link is the id of the partner's entry, or not above zero when there is none. If this
    // entry has id 7 and the copy has id 4, the link here is 4 and the copy's link must be 7.
    const int link = isForm ? member->GetFormLink(object) : member->GetSlipLink(object);
    QCOMPARE(link > 0, sharedAfter);
    if (sharedAfter) {
        CTaxData_Form *copy = isForm ? partner->FindForm(9, link) : partner->FindSlip(object->formType(), link, false);
        QVERIFY(copy);
        QCOMPARE(isForm ? partner->GetFormLink(copy) : partner->GetSlipLink(copy), id);
        if (!isForm) {
            // The slip is shown shared in the tree.
            QTreeWidgetItem *item = nullptr;
            // Finds the tree row by the entry it stands for, since several slips may have the same
            // text. The row of a shared slip starts with "S-".
            for (int i = 0; i < v->folderView()->slipsItem()->childCount(); ++i)
                if (static_cast<TreeItem *>(v->folderView()->slipsItem()->child(i))->entry() == member->slips.last())
                    item = v->folderView()->slipsItem()->child(i);
            QVERIFY(item);
            QVERIFY(item->text(0).startsWith(QLatin1String("S-")));
        }
    } else {
        // Looks at all of the partner's forms and slips and not at one copy, so a link left on any
        // of them is found. The family starts without links, so zero is right for each.
        for (FormEntry *e : qAsConst(partner->forms))
            QCOMPARE(int(e->linkId), 0);
        for (SlipEntry *e : qAsConst(partner->slips))
            QCOMPARE(int(e->linkId), 0);
    }
}

// ---- removal --------------------------------------------------------------------------------

void TestItems::removal_data()
{
    // The target is a short word that removal turns into a selection. The answer column is used
    // only by the rows that ask; a refusal or a silent removal has NoButton there.
    QTest::addColumn<QString>("target");   // what is selected
    QTest::addColumn<int>("answer");        // to the question
    QTest::addColumn<QString>("text");      // the message or question shown
    QTest::addColumn<bool>("removed");
    const QString refused = "This tax form can NOT be removed, because it's mandatory or necessary for other tax slips/forms.";
    const QString formQ = "The tax form is shared with spouse's tax return. Do you want to un-share it and continue removing the tax form?";
    const QString slipQ = "The tax slip is shared with spouse's tax return. Removing it here leaves the whole slip (100%) in "
                          "spouse's return. Do you want to continue removing the tax slip?";
    QTest::newRow("T1 (mandatory)") << "t1" << int(MsgButton::NoButton) << refused << false;
    QTest::newRow("form the calculation made") << "made" << int(MsgButton::NoButton) << refused << false;
    QTest::newRow("a form") << "Sch9" << int(MsgButton::NoButton) << QString() << true;
    QTest::newRow("shared form, Yes") << "sharedSch9" << int(MsgButton::Yes) << formQ << true;
    QTest::newRow("shared form, No") << "sharedSch9" << int(MsgButton::No) << formQ << false;
    QTest::newRow("shared slip, Yes") << "sharedT5" << int(MsgButton::Yes) << slipQ << true;
    QTest::newRow("shared slip, No") << "sharedT5" << int(MsgButton::No) << slipQ << false;
    QTest::newRow("a note") << "note" << int(MsgButton::NoButton) << QString() << true;
    QTest::newRow("the Tax Forms group") << "group" << int(MsgButton::NoButton) << QString() << false;
}

// Removal refuses what the return needs, asks before breaking a share, and leaves the pages empty.
void TestItems::removal()
{
    QFETCH(QString, target);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, removed);
    const QByteArray sch9 = ", { \"type\": 9, \"fields\": { \"donations1\": 600 } }";
    // All rows use a coupled family, so that the shared and the unshared cases start from the same
    // return.
    Form_Return *v = openFamily("{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 0, sch9)
                                + ", \"spouse\": " + person("Bob", "Lee", 9, t4("Beta", 30000)) + " }");
    QVERIFY(v);
    FamilyTaxData *family = v->family();
    IndividualTaxData *member = family->GetCurrentMember();
    IndividualTaxData *partner = family->GetPartnerOfCurrent();
    CTaxData_Form *object = nullptr;
    int kind = NodeForm, id = 0;
    if (target == QLatin1String("t1")) {
        id = member->FindFormEntry(1)->id;
        object = member->FindFormEntry(1)->form;
    } else if (target == QLatin1String("made")) {
        // A form the calculation adds, not one the jurisdiction or the totals call for.
        object = member->AddFormEntry(3, 0, true, 0, true)->form;   // Schedule 3
        // The calculation adds the provincial counterpart of Schedule 3. Without this call there
        // would be no such form to find below.
        v->onSignalCalc(nullptr, nullptr);
        const int counterpart = member->GetProvincialFormType(3);
        QVERIFY(counterpart > 0);
        FormEntry *made = member->FindFormEntry(counterpart);
        QVERIFY(made);
        // Makes sure the refusal has the intended cause. If the jurisdiction or the totals needed
        // the form as well, the row would pass without testing a form made by the calculation.
        QVERIFY(!member->IsFormNeeded(counterpart));
        // From here on the target is the counterpart and no longer the Schedule 3 that brought it
        // in.
        object = made->form;
        id = made->id;
    } else if (target.endsWith(QLatin1String("Sch9"))) {
        FormEntry *e = member->FindFormEntry(9);
        object = e->form;
        id = e->id;
        if (target.startsWith(QLatin1String("shared")))
            family->ShareForm(object, 0);
    } else if (target == QLatin1String("sharedT5")) {
        action("actionAdd_T5_slip")->trigger();
        object = member->slips.last()->slip;
        id = member->slips.last()->id;
        kind = NodeSlip;
        family->ShareSlip(object, 0);
    } else if (target == QLatin1String("note")) {
        action("actionAdd_a_tax_note")->trigger();
        object = member->notes.last()->note;
        kind = NodeNote;
    }
    // Counted after the set-up, so an added slip or note is included. The partner's counts
    // likewise include the copies made by sharing, which lets the later checks show that those
    // copies stay.
    const int forms = member->forms.size(), slips = member->slips.size(), notes = member->notes.size();
    const int partnerForms = partner->forms.size(), partnerSlips = partner->slips.size();
    if (target == QLatin1String("group"))
        v->folderView()->setCurrentItem(v->folderView()->formsItem());
    else
        selectEntry(v, kind, id);
    // Proves that the pages of the target are up before the removal. Otherwise the empty pages
    // checked at the end would say nothing.
    QVERIFY(target == QLatin1String("group") || v->currentObject() == object);
    msgs->clear();
    // Queued ahead of the trigger because the question is asked and answered while the command
    // runs.
    msgs->enqueue(answer);
    // Notes go through the same command as slips; only forms have one of their own.
    action(kind == NodeForm ? "actionRemove_Selected_Form_Schedule" : "actionRemove_Selected_Slip")->trigger();
    QCOMPARE(msgs->texts(), text.isEmpty() ? QStringList() : QStringList{text});
    const int gone = removed ? 1 : 0;
    if (kind == NodeForm && target != QLatin1String("group")) {
        QCOMPARE(member->forms.size(), forms - gone);
        // The count alone could be right with the wrong form gone, so the entry of this very form
        // is looked up too.
        QCOMPARE(member->FindEntryOfForm(object) == nullptr, removed);
    }
    if (kind == NodeSlip)
        QCOMPARE(member->slips.size(), slips - gone);
    if (kind == NodeNote)
        QCOMPARE(member->notes.size(), notes - gone);
    // The partner's copy stays, no longer linked; a refused removal keeps the share.
    QCOMPARE(partner->forms.size(), partnerForms);
    QCOMPARE(partner->slips.size(), partnerSlips);
    if (target.startsWith(QLatin1String("shared"))) {
        // Any link above zero among the partner's forms or slips counts. The share made above is
        // the only one in this family, so Yes must leave none and No must leave it standing.
        const bool stillLinked = std::any_of(partner->forms.begin(), partner->forms.end(), [](FormEntry *e) { return e->linkId > 0; })
            || std::any_of(partner->slips.begin(), partner->slips.end(), [](SlipEntry *e) { return e->linkId > 0; });
        QCOMPARE(stillLinked, !removed);
        // The spouse's copy of a removed slip holds the whole slip; a kept share stays split.
        if (kind == NodeSlip)
            QCOMPARE(partner->slips.last()->slip->fieldValue(QStringLiteral("share")).toDouble(), removed ? 100.0 : 50.0);
    }
    if (removed) {
        QVERIFY(v->pages().isEmpty());
        QCOMPARE(v->currentObject(), static_cast<CTaxData_Form *>(nullptr));
        // Objects given to deleteLater are deleted only when the event loop gets to them, and the
        // test does not return to it here. Sending the pending deletions now means that the walk
        // over the tree below sees the state after they are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < v->folderView()->topLevelItemCount(); ++i)
            for (int j = 0; j < v->folderView()->topLevelItem(i)->childCount(); ++j)
                QVERIFY(static_cast<TreeItem *>(v->folderView()->topLevelItem(i)->child(j))->entry() != nullptr);
    }
}

// ---- adding forms ---------------------------------------------------------------------------

void TestItems::addForm_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");   // the refusal; empty: added
    // The return opened by addForm already holds a Schedule 9 and a T2125. Schedule 9 is therefore
    // refused, while the T2125 rows add a second copy.
    const QString exists = "This tax form already exists in the tax return.";
    QTest::newRow("Add T2125") << "btnAddT2125" << 125 << QString();
    QTest::newRow("Add T2042") << "btnAddT2042" << 21 << QString();
    QTest::newRow("Add Commission") << "btnAddCommission" << 131 << QString();
    QTest::newRow("Add T776") << "btnAddT776" << 12 << QString();
    QTest::newRow("Add T2209/T2036") << "btnAddT2209" << 35 << QString();
    QTest::newRow("Add RRSP Sch.7") << "btnAddSch7" << 7 << QString();
    QTest::newRow("Add Tuition Sch.11") << "btnAddSch11" << 11 << QString();
    QTest::newRow("Add Sch.5") << "btnAddSch5" << 6 << QString();
    QTest::newRow("Add Donation Sch.9 a second time") << "btnAddSch9" << 9 << exists;
    QTest::newRow("T2125 from the picker, a further copy") << "picker:T2125" << 125 << QString();
    QTest::newRow("Schedule 9 from the picker") << "picker:Schedule 9" << 9 << exists;
    // Forms the list offers that are not made say why: earlier years' forms, and the T1273.
    const QString earlier = "%1 is a form of the years before 2020: a 2020 return does not use it, so it is not added.";
    QTest::newRow("T1164 of earlier years") << "picker:T1164" << 19 << earlier.arg("T1164");
    QTest::newRow("T1175 of earlier years") << "picker:T1175" << 22 << earlier.arg("T1175");
    QTest::newRow("T1273 of earlier years") << "picker:T1273 (old)" << 33 << earlier.arg("T1273 (old)");
    QTest::newRow("T1273 not prepared") << "picker:T1273" << 109
                                        << "T1273 cannot be prepared with this program, so it is not added. Enter the "
                                           "farming income and expenses on a T2042 (Statement of Farming Activities) "
                                           "instead.";
}

// The quick buttons answer their form types; a second copy of a single-copy form is refused, a
// multiple-copy form is added again.
void TestItems::addForm()
{
    QFETCH(QString, button);
    QFETCH(int, type);
    QFETCH(QString, text);
    const QByteArray forms = ", { \"type\": 9, \"fields\": { \"donations1\": 600 } }, { \"type\": 125 }";
    Form_Return *v = openFamily("{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5, forms) + " }");
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // At least 1 for types 9 and 125, which the file brings along. The later check is for one more
    // than this, not for exactly one.
    const int before = member->CountFormsOfType(type);
    CTaxData_Form *shown = v->currentObject();
    // Stays -1 when the dialog does not come up or is another one, and then the comparison with
    // the type fails.
    int answered = -1;
    dialogs->onDialog([&](QDialog *d) {
        auto *dlg = qobject_cast<AddTaxFormDlg *>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        if (button.startsWith(QLatin1String("picker:"))) {
            auto *filter = dlg->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
            // The dialog keeps its filter text from one opening to the next, so the text of the
            // row before must be cleared before typing.
            dlg->findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
            // "picker:" has seven characters; what follows is the text typed into the filter, for
            // example "T2125".
            QTest::keyClicks(filter, button.mid(7));
            auto *picker = dlg->findChild<CT1ComboBox *>(QStringLiteral("cmbTaxForms"));
            // The filter can leave more than one form: "T1273" also matches "T1273 (old)".
            // Choosing by type number tells 109 from 33, which the text could not.
            picker->SetCurSelData(type);
            dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        } else {
            dlg->findChild<QPushButton *>(button)->click();
        }
        // Read after the click has closed the dialog and while the object still exists; the caller
        // compares it once the command is done.
        answered = dlg->chosenFormType();
        return dlg->result();
    });
    msgs->clear();
    action("actionAdd_a_Tax_Form")->trigger();
    QCOMPARE(answered, type);
    QCOMPARE(msgs->texts(), text.isEmpty() ? QStringList() : QStringList{text});
    // A refused form leaves the count as it was, an added one raises it by one. The text column
    // alone decides which is expected.
    QCOMPARE(member->CountFormsOfType(type), before + (text.isEmpty() ? 1 : 0));
    // The new form is in the tree, selected, and its pages are shown; a refused one changes
    // nothing shown.
    if (text.isEmpty()) {
        int items = 0;
        const FormEntry *added = nullptr;
        for (int i = 0; i < v->folderView()->formsItem()->childCount(); ++i) {
            auto *e = static_cast<FormEntry *>(static_cast<TreeItem *>(v->folderView()->formsItem()->child(i))->entry());
            if (e->formType == type) {
                ++items;
                // Of several forms of one type, the one with the highest id is taken as the new
                // one. With two T2125 in the tree this is the copy just added, and it must be the
                // one shown and selected.
                if (!added || e->id > added->id)
                    added = e;
            }
        }
        QCOMPARE(items, before + 1);
        QVERIFY(added);
        QCOMPARE(v->currentObject(), added->form);
        int kind = -1, selType = 0, id = 0;
        v->folderView()->currentItemKey(kind, selType, id);
        QCOMPARE(id, added->id);
        QVERIFY(!v->pages().isEmpty());
    } else {
        QCOMPARE(v->currentObject(), shown);
    }
}

// The filter text stays for the next opening; Clear empties it and the picker offers every form.
void TestItems::addFormFilterKept()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    QList<int> provs;
    v->family()->GetLoadedJurisdictions(provs);
    // The file's jurisdiction must be in the list, or the picker would have no provincial forms
    // for the order check below.
    QVERIFY(provs.contains(9));
    int all = 0;
    {
        AddTaxFormDlg dlg(&provs);
        // Text left by an earlier test would shorten the list, so the filter is cleared before the
        // full count is taken.
        dlg.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
        all = dlg.findChild<CT1ComboBox *>(QStringLiteral("cmbTaxForms"))->count();
        QTest::keyClicks(dlg.findChild<QLineEdit *>(QStringLiteral("edtFilter")), QStringLiteral("sChEdUlE 9"));
    }
    // The first dialog is gone when this one is made, so the text it finds can only have been kept
    // outside the dialog object.
    AddTaxFormDlg dlg(&provs);
    auto *picker = dlg.findChild<CT1ComboBox *>(QStringLiteral("cmbTaxForms"));
    auto *filter = dlg.findChild<QLineEdit *>(QStringLiteral("edtFilter"));
    QCOMPARE(filter->text(), QStringLiteral("sChEdUlE 9"));
    // The list must be shorter than the full one as well as not empty; a filter text that is shown
    // but not applied would fail here.
    QVERIFY(picker->count() > 0 && picker->count() < all);
    for (int i = 0; i < picker->count(); ++i)
        QVERIFY2(picker->itemText(i).contains(QLatin1String("Schedule 9"), Qt::CaseInsensitive), qPrintable(picker->itemText(i)));
    // With nothing picked by hand, the dialog answers the first form of the filtered list.
    QCOMPARE(dlg.chosenFormType(), picker->itemData(0, Qt::UserRole).toInt());
    // The federal forms come first, then the loaded jurisdiction's; the hidden forms never.
    dlg.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
    QCOMPARE(filter->text(), QString());
    QCOMPARE(AddTaxFormDlg::keptFilterText(), QString());
    QCOMPARE(picker->count(), all);
    bool provincialSeen = false;
    for (int i = 0; i < picker->count(); ++i) {
        const int type = picker->itemData(i, Qt::UserRole).toInt();
        QVERIFY(type != 93 && type != 159 && type != 165);
        const bool provincial = IsProvincialForm(type);
        // Once a provincial form has been seen, a federal one may not follow. The flag is raised
        // after the check, so the first provincial form passes.
        QVERIFY2(!provincialSeen || provincial, qPrintable(picker->itemText(i)));
        provincialSeen = provincialSeen || provincial;
    }
    // Without a provincial form in the list, the order check above would hold for any order.
    QVERIFY(provincialSeen);
    // No match: OK answers nothing.
    QTest::keyClicks(filter, QStringLiteral("no such form"));
    QCOMPARE(picker->count(), 0);
    QCOMPARE(dlg.chosenFormType(), 0);
    // Empties the kept text again, so that a later opening of the dialog does not start with a
    // filter that matches nothing.
    dlg.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
}

// ---- form order -----------------------------------------------------------------------------

void TestItems::formOrderDialog_data()
{
    QTest::addColumn<QList<int>>("moves");    // rows: +r moves row r down, -r up (1-based)
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<int>>("order");
    // The dialog lists only forms 1 and 6. Moving the second row up gives 6, 1, and the forms 93
    // and 159 keep their places at the ends: 93, 6, 1, 159.
    QTest::newRow("form 6 up") << QList<int>{-2} << true << QList<int>{93, 6, 1, 159};
    // Form 1 goes down to the second row, then the second row goes up again, which brings back the
    // start. The second move must act on the new order for this to come out.
    QTest::newRow("down then up") << QList<int>{1, -2} << true << QList<int>{93, 1, 6, 159};
    QTest::newRow("up on the first row") << QList<int>{-1} << true << QList<int>{93, 1, 6, 159};
    QTest::newRow("down on the last row") << QList<int>{2} << true << QList<int>{93, 1, 6, 159};
    QTest::newRow("cancel") << QList<int>{-2} << false << QList<int>{93, 1, 6, 159};
}

// The hidden forms are neither listed nor moved; OK writes the shown order, Cancel nothing.
void TestItems::formOrderDialog()
{
    QFETCH(QList<int>, moves);
    QFETCH(bool, accept);
    QFETCH(QList<int>, order);
    DependantInfoStruct deps;
    // A bare return without a window or a file is enough here: the dialog works directly on its
    // list of forms.
    IndividualTaxData r(0, &deps);
    QMap<int, CTaxData_Form *> objects;
    // Remembers which object belongs to each type, so that the check below can tell a moved entry
    // from one whose type number alone was exchanged.
    for (int type : {93, 1, 6, 159})
        objects.insert(type, r.AddFormEntry(type, 0, true, 0, false)->form);
    DlgChangeFormOrder dlg(&r);
    auto *list = dlg.findChild<QListWidget *>(QStringLiteral("listFormsWgt"));
    QCOMPARE(list->count(), 2);
    for (int move : moves) {
        // Rows count from 1 so that the sign can carry the direction for the first row too; -2
        // selects index 1 and presses Up.
        list->setCurrentRow(qAbs(move) - 1);
        dlg.findChild<QPushButton *>(move < 0 ? QStringLiteral("btnUp") : QStringLiteral("btnDown"))->click();
    }
    dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    QList<int> types;
    for (FormEntry *e : qAsConst(r.forms)) {
        types << e->formType;
        // Entries move whole: each keeps its object.
        QCOMPARE(e->form, objects.value(e->formType));
    }
    QCOMPARE(types, order);
    // The list still has its two rows, whether the dialog was accepted or cancelled.
    QCOMPARE(list->count(), 2);
}

// The order chosen in the window is the order of the saved file.
void TestItems::formOrderSurvivesSave()
{
    const QByteArray forms = ", { \"type\": 9, \"fields\": { \"donations1\": 600 } }, { \"type\": 125 }";
    Form_Return *v = openFamily("{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5, forms) + " }");
    QVERIFY(v);
    QStringList shown;
    dialogs->onDialog([&](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("listFormsWgt"));
        list->setCurrentRow(list->count() - 1);   // the last form to the top
        // Each press of Up moves the row by one and the selection goes with it, so count - 1
        // presses bring the last form to the top. Forms A, B, C, D become D, A, B, C.
        for (int i = list->count() - 1; i > 0; --i)
            d->findChild<QPushButton *>(QStringLiteral("btnUp"))->click();
        // The texts are taken before OK, while the list still exists, and serve as the expected
        // order of the tree.
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        return d->result();
    });
    action("actionArrange_Order_of_Tax_Forms")->trigger();
    // Guards against a list too short to show a change of order, and against a dialog that did not
    // come up.
    QVERIFY(shown.size() > 2);
    FolderView *tree = v->folderView();
    QStringList inTree;
    for (int i = 0; i < tree->formsItem()->childCount(); ++i)
        inTree << tree->formsItem()->child(i)->text(0);
    QCOMPARE(inTree, shown);
    QList<int> expected;
    // The order in memory is read before saving, so the file is compared with what the dialog left
    // and not with what saving might do to it.
    for (FormEntry *e : qAsConst(v->family()->GetCurrentMember()->forms))
        expected << e->formType;
    QCOMPARE(w->saveReturnFile(v, false), 0);
    QList<int> saved;
    // The file is read back from the disk by dumpFile, so the comparison covers what was really
    // stored.
    for (const QJsonValue &f : dumpFile(v->returnFilePath()).value(QStringLiteral("taxpayer")).toObject().value(QStringLiteral("forms")).toArray())
        saved << f.toObject().value(QStringLiteral("type")).toInt();
    QCOMPARE(saved, expected);
}

// ---- jurisdiction ---------------------------------------------------------------------------

void TestItems::changeProvince_data()
{
    // The third column is the answer to whether both returns change. It has no effect in a single
    // file, where there is no second return.
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("both");
    QTest::newRow("same jurisdiction") << false << 9 << true;
    QTest::newRow("single ON to AB") << false << 1 << true;
    QTest::newRow("coupled, both to BC") << true << 2 << true;
    QTest::newRow("coupled, the current return only to BC") << true << 2 << false;
}

// A new jurisdiction brings its module's forms and the figures of a return made there; the same
// one is refused and changes nothing.
void TestItems::changeProvince()
{
    QFETCH(bool, coupled);
    QFETCH(int, code);
    QFETCH(bool, both);
    const QByteArray json = coupled ? couple(false) : single(52000);
    // Made directly and not through openFamily, because its path is needed again: the tool below
    // starts from the same file. The window changes the return in memory only and does not save
    // it, so the file still holds the old jurisdiction.
    const QString source = makeReturnFile(m_fx.dir.path(), QStringLiteral("p%1.r20").arg(++m_files), json);
    QVERIFY(!source.isEmpty());
    w->openReturnFile(source);
    Form_Return *v = w->currentReturn();
    QVERIFY(v);
    dialogs->onDialog([&](QDialog *d) {
        auto *wizard = qobject_cast<QWizard *>(d);
        QWidget *page = wizard->page(0);
        page->findChild<CT1ComboBox *>(QStringLiteral("fld_NewTaxProv"))->SetCurSelData(code);
        // The choice between both returns and the current one is pressed only when the page shows
        // it.
        if (auto *b = page->findChild<QAbstractButton *>(both ? QStringLiteral("fld_ChgBoth_0") : QStringLiteral("fld_ChgBoth_1")))
            if (b->isVisible())
                b->click();
        wizard->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    msgs->clear();
    action("actionChange_Tax_Province")->trigger();
    FamilyTaxData *family = v->family();
    // Both families are made in jurisdiction 9, so this row asks for no change. It ends here
    // because there is no new state to compare.
    if (code == 9) {
        QCOMPARE(msgs->texts(), QStringList{"The province chosen is the return's tax province already: nothing is changed."});
        QVERIFY(!v->isModified());
        return;
    }
    QCOMPARE(msgs->texts(), QStringList{"The return is changed to the new tax province. Save the return file to keep the change."});
    QCOMPARE(family->self->province, code);
    // The item shown before is shown again.
    QVERIFY(v->currentObject());
    QCOMPARE(v->currentObject(), static_cast<CTaxData_Form *>(family->GetCurrentMember()->GetT1()));
    // Three cases in one expression: in a couple where only the current return changes, the spouse
    // stays at 9; where both change, the spouse has the new code; in a single file the value is
    // compared with itself, which checks nothing.
    QCOMPARE(family->spouse->province, coupled && !both ? 9 : coupled ? code : family->spouse->province);
    // The tree holds the new jurisdiction's forms.
    bool newForm = false;
    FolderView *tree = v->folderView();
    for (int i = 0; i < tree->formsItem()->childCount(); ++i) {
        const int type = static_cast<FormEntry *>(static_cast<TreeItem *>(tree->formsItem()->child(i))->entry())->formType;
        // One form of the new jurisdiction is enough to show that the tree was filled again after
        // the change.
        newForm = newForm || getFormProv(type) == code;
    }
    QVERIFY(newForm);
    // The same figures as the family changed by the tool.
    const QString reference = m_fx.dir.path() + QStringLiteral("/ref%1.r20").arg(m_files);
    // The tool makes the same change on the untouched source file and writes the result to a
    // second file. This gives figures that did not pass through the window.
    QStringList args{QStringLiteral("province"), source, QString::number(code), reference};
    if (both && coupled)
        args << QStringLiteral("--both");
    QVERIFY(!r20tool(args).isNull());
    int error = 0;
    std::unique_ptr<FamilyTaxData> made(LoadFamilyTaxData(reference, error));
    QVERIFY(made);
    // The loaded family is calculated before its results are read, so both sides of the comparison
    // are calculated figures.
    made->Recalculate(-1, nullptr);
    QCOMPARE(family->GetResultsLine(), made->GetResultsLine());
    QCOMPARE(w->resultText(), family->GetMemberResultsLine());
    made->ClearAll();
}

// A non-resident return showing Schedule A changed to a province: the schedule goes, its pages
// with it, and nothing reaches the freed form.
void TestItems::changeProvinceFreesShownSchedule()
{
    Form_Return *v = openFamily(single(52000, 14));
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // Schedule A must be there before the change, or its absence at the end would prove nothing.
    FormEntry *schA = member->FindFormEntry(167);
    QVERIFY2(schA, qPrintable(QString::number(member->province)));
    // The schedule is put on display so that its pages hold on to a form that the change is about
    // to remove.
    selectEntry(v, NodeForm, schA->id);
    QCOMPARE(v->currentObject(), schA->form);
    dialogs->onDialog([&](QDialog *d) {
        auto *wizard = qobject_cast<QWizard *>(d);
        wizard->page(0)->findChild<CT1ComboBox *>(QStringLiteral("fld_NewTaxProv"))->SetCurSelData(9);
        wizard->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    action("actionChange_Tax_Province")->trigger();
    // Carries out the deferred deletions while the view is up, so that anything still pointing to
    // the removed form would be used after it is gone within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(member->province, 9);
    QVERIFY(!member->HasForm(167));
    QVERIFY(v->currentObject() != nullptr);
    // What is shown now must belong to an entry the return still has, and not merely be some
    // pointer that is not null.
    QVERIFY(member->FindEntryOfForm(v->currentObject()));
}

// A T1 return made a section 216 return and back in the window: the person is asked first (the
// T1 holds entries the T1159 does not take); the main form of the new kind is shown; the tree
// holds the return's forms and interview data as they are now, none that went with the change.
void TestItems::changeProvinceBetweenKinds()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    FamilyTaxData *family = v->family();
    IndividualTaxData *member = family->GetCurrentMember();
    FolderView *tree = v->folderView();
    // Sets one handler for each call, because the test changes the jurisdiction three times. The
    // handler refers to the local code; this holds because the wizard runs within the trigger,
    // before change returns.
    auto change = [&](int code) {
        dialogs->onDialog([&](QDialog *d) {
            auto *wizard = qobject_cast<QWizard *>(d);
            wizard->page(0)->findChild<CT1ComboBox *>(QStringLiteral("fld_NewTaxProv"))->SetCurSelData(code);
            wizard->button(QWizard::FinishButton)->click();
            return ScriptedDialogHandler::FromDialog;
        });
        action("actionChange_Tax_Province")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // A failing check inside this lambda returns only from the lambda. The failure is recorded,
    // but the lines after the call still run.
    auto treeMatches = [&] {
        QCOMPARE(tree->wizardItem()->childCount(), member->wizardData.size());
        QCOMPARE(tree->formsItem()->childCount() > 0, true);
        for (int i = 0; i < tree->formsItem()->childCount(); ++i) {
            auto *entry = static_cast<FormEntry *>(static_cast<TreeItem *>(tree->formsItem()->child(i))->entry());
            QVERIFY(member->forms.contains(entry));
        }
    };
    // The interview shown when the change comes.
    tree->setCurrentItem(tree->wizardItem()->child(0));

    // Declined: nothing changes.
    msgs->clear();
    msgs->enqueue(MsgButton::No);
    change(15);
    // Only the question has come up. A second message would mean that the change went on in spite
    // of No.
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->texts().first().contains(QLatin1String("section 216")));
    QCOMPARE(member->province, 9);

    msgs->clear();
    msgs->enqueue(MsgButton::Yes);
    change(15);
    QCOMPARE(member->province, 15);
    // The return has no T1 in this kind, so the form shown is compared with GetMainForm here and
    // with GetT1 only after the way back.
    QVERIFY(!member->GetT1());
    QCOMPARE(v->currentObject(), member->GetMainForm());
    treeMatches();
    // A section 216 return has no interview data, so the wizard item must have lost the children
    // it had at the start.
    QCOMPARE(tree->wizardItem()->childCount(), 0);

    // Back: the T1159 holds nothing the T1 does not take, so nothing is asked.
    msgs->clear();
    change(9);
    QCOMPARE(msgs->texts(), QStringList{"The return is changed to the new tax province. Save the return file to keep the change."});
    QCOMPARE(member->province, 9);
    QCOMPARE(v->currentObject(), static_cast<CTaxData_Form *>(member->GetT1()));
    treeMatches();
    // The interview data is made again on the way back, not merely the forms.
    QVERIFY(tree->wizardItem()->childCount() > 0);
    QCOMPARE(w->resultText(), family->GetMemberResultsLine());
}

// ---- de-coupling, planning ------------------------------------------------------------------

void TestItems::decouple_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("name");
    QTest::newRow("keep the taxpayer") << 0 << "Ann";
    QTest::newRow("keep the spouse") << 1 << "Bob";
}

// The kept person's return stands alone, untitled, with its own tree; the title says so.
void TestItems::decouple()
{
    QFETCH(int, keep);
    QFETCH(QString, name);
    Form_Return *v = openFamily(couple(keep == 1));
    QVERIFY(v);
    QString title;
    dialogs->onDialog([&](QDialog *d) {
        title = d->windowTitle();
        // The index in the dialog's box is the person kept: 0 for the taxpayer, 1 for the spouse.
        d->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(keep);
        d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        return d->result();
    });
    action("actionDe_Couple_Return_1to2")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(title, QStringLiteral("De-Couple Tax Return"));
    FamilyTaxData *family = v->family();
    QVERIFY(!family->IsCoupled());
    // Whoever is kept becomes the first person of the family. With the spouse kept, Bob is found
    // in self and is the current member.
    QCOMPARE(family->GetCurrentMemberIndex(), int(FamilyTaxData::SelfIndex));
    QCOMPARE(family->self->GetFirstName(), name);
    // The return has lost its file name, so a later save cannot silently overwrite the couple's
    // file. The title of the window and the entry in the window menu both have to show this.
    QVERIFY(!v->hasFileName());
    QVERIFY(w->windowTitle().endsWith(QStringLiteral("Untitled (unsaved)")));
    QVERIFY(v->windowAction()->text().endsWith(QStringLiteral("Untitled (unsaved)")));
    // The tree and the pages are the kept person's.
    FolderView *tree = v->folderView();
    QCOMPARE(tree->formsItem()->childCount() > 0, true);
    // Each form in the tree is looked up in the kept person's list, so an item left from the other
    // person fails.
    for (int i = 0; i < tree->formsItem()->childCount(); ++i)
        QVERIFY(family->self->forms.contains(static_cast<FormEntry *>(static_cast<TreeItem *>(tree->formsItem()->child(i))->entry())));
    QCOMPARE(tree->slipsItem()->childCount(), family->self->slips.size());
    QCOMPARE(v->currentObject(), family->self->FindFormEntry(1)->form);
    // The person box of the view must have dropped the other person too.
    QCOMPARE(v->findChild<QComboBox *>(QStringLiteral("comboBox"))->count(), 1);
}

void TestItems::refileReady_data()
{
    // One condition is set in each row, so that the message can be traced to it; the first row
    // sets none and must pass.
    QTest::addColumn<int>("bankrupt");
    QTest::addColumn<QDate>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain return") << 0 << QDate() << QString();
    QTest::newRow("bankrupt") << 1 << QDate() << "Re-File cannot change a return with regard to bankruptcy.";
    QTest::newRow("immigrant")
        << 0 << QDate(2020, 6, 1) << "Re-File is not allowed for tax return of an immigrant or emmigrant in the tax year.";
}

// A return that cannot be re-filed says why, once, and is refused.
void TestItems::refileReady()
{
    QFETCH(int, bankrupt);
    QFETCH(QDate, entry);
    QFETCH(QString, message);
    Form_Return *v = openFamily(couple(false));
    QVERIFY(v);
    TaxData_T1New *t1 = v->family()->GetCurrentMember()->GetT1();
    // The fields are set directly on the T1 of the current member, without a calculation, since
    // the check is called on the view right after.
    t1->bankrupt = bankrupt;
    if (entry.isValid())
        t1->entryDate.setDate(entry);
    msgs->clear();
    // The answer and the message go together: true with no message, or false with exactly one.
    QCOMPARE(v->checkRefileReady(), message.isEmpty());
    QCOMPARE(msgs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    CString code;
    // formCodeOf writes the code into its second argument: 101 gives T1135, 177 gives T1134 and 96
    // gives T1. The same string is used for each call, so each must overwrite the one before.
    QCOMPARE(Form_Return::formCodeOf(101, code), 0);
    QCOMPARE(code.toQString(), QStringLiteral("T1135"));
    Form_Return::formCodeOf(177, code);
    QCOMPARE(code.toQString(), QStringLiteral("T1134"));
    Form_Return::formCodeOf(96, code);
    QCOMPARE(code.toQString(), QStringLiteral("T1"));
}

// Planning works on a copy: the open family is what it was.
void TestItems::planningLeavesFamily()
{
    Form_Return *v = openFamily(couple(false));
    QVERIFY(v);
    // Holds the family as it was before the dialog. The later comparison is between two families
    // by value, not between pointers.
    FamilyTaxData before(v->family()->creationFlag);
    before = *v->family();
    bool shown = false;
    dialogs->onDialog([&](QDialog *d) {
        shown = qobject_cast<DlgTaxPlanning *>(d) != nullptr;
        // Puts an amount into each field of the dialog. setText does not raise editingFinished, so
        // the signal is sent by hand to make the dialog take the new value as if it had been
        // typed.
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            e->setText(QStringLiteral("5000"));
            emit e->editingFinished();
        }
        return int(QDialog::Accepted);
    });
    action("actionTax_Planning")->trigger();
    // Without this the test would also pass if no planning dialog had come up, since the family
    // would then be unchanged anyway.
    QVERIFY(shown);
    QVERIFY(*v->family() == before);
    before.ClearAll();
}

// ---- the optimiser --------------------------------------------------------------------------

void TestItems::optimiseRefused_data()
{
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<QString>("text");
    QTest::newRow("single file") << false << "Right now, optimize function is only targeted coupled tax return for married/common-law tax returns.";
    // Both returns have a T1032 here, each with a role of -1, so this row tests an unanswered form
    // and not a missing one.
    QTest::newRow("neither T1032 answered") << true << "Please answer who is the pension transferer in form T1032 first.";
}

void TestItems::optimiseRefused()
{
    QFETCH(bool, coupled);
    QFETCH(QString, text);
    Form_Return *v = openFamily(coupled ? pensioners(-1, -1) : single(52000));
    QVERIFY(v);
    msgs->clear();
    action("actionOptimize")->trigger();
    QCOMPARE(msgs->texts(), QStringList{text});
    // The refusal comes ahead of the wizard, so no dialog may be recorded.
    QCOMPARE(dialogs->count(), 0);
}

void TestItems::optimiseAccepted_data()
{
    // A role of 0 marks the person whose pension is split. In the last row the taxpayer has no
    // T1032 and the spouse has role 0, so there is nowhere to write the other half of the split.
    QTest::addColumn<int>("selfRole");
    QTest::addColumn<int>("spouseRole");
    QTest::addColumn<bool>("accept");
    QTest::newRow("both T1032, accepted") << 0 << 1 << true;
    QTest::newRow("both T1032, closed") << 0 << 1 << false;
    QTest::newRow("the spouse's T1032 only, accepted") << int(NoT1032) << 0 << true;
}

// The pension fields come from the pensioner's T1032; acceptance writes the split into both
// T1032 (or says why it cannot); no Schedule 9 is made; the working copy goes on every road.
void TestItems::optimiseAccepted()
{
    QFETCH(int, selfRole);
    QFETCH(int, spouseRole);
    QFETCH(bool, accept);
    Form_Return *v = openFamily(pensioners(selfRole, spouseRole));
    QVERIFY(v);
    FamilyTaxData *family = v->family();
    const bool both = selfRole != NoT1032 && spouseRole != NoT1032;
    // With roles 0 and 1 this is the taxpayer's form; with no T1032 for the taxpayer and role 0
    // for the spouse it is the spouse's.
    auto *pensionerT1032 = static_cast<TaxData_T1032_New *>((selfRole == 0 ? family->self : family->spouse)->GetFormData(118));
    QVERIFY(pensionerT1032);
    // Read before the command runs, as accepting it may change the form. These are the amounts the
    // wizard must offer.
    const double maxSplit = pensionerT1032->maxSplit;
    const double elected = pensionerT1032->electedAmount;
    double familyBefore = 0, a = 0, b = 0;
    family->GetFamilyBalance(a, b, familyBefore);
    FamilyTaxData before(family->creationFlag);
    before = *family;
    QMap<QString, double> prefilled;
    double best = -1;
    // Two dialogs come up one after the other, and the handlers are used in the order they are
    // set: this one for the wizard with the amounts, the next for the optimiser itself.
    dialogs->onDialog([&](QDialog *d) {
        auto *wizard = qobject_cast<QWizard *>(d);
        auto *data = static_cast<DataShareAmtDlg *>(static_cast<PpgWizardPage *>(wizard->page(0))->baseData());
        for (const char *key : {"fld_Pension_1_Claimed", "fld_Pension_2_Claimed", "fld_Pension_1", "fld_Pension_2",
                                "fld_Donation_1_Claimed", "fld_Donation_2_Claimed"})
            prefilled.insert(QLatin1String(key), data->value(QLatin1String(key)));
        wizard->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    dialogs->onDialog([&](QDialog *d) {
        auto *dlg = qobject_cast<DlgOptimizeReturn *>(d);
        // The best split is read before the button is pressed, for both roads; the accepted one
        // compares it with what was written into the forms.
        best = dlg->bestPensionSplit();
        d->findChild<QPushButton *>(accept ? QStringLiteral("btnOptimize") : QStringLiteral("btnClose"))->click();
        return d->result();
    });
    msgs->clear();
    action("actionOptimize")->trigger();
    QCOMPARE(dialogs->count(), 2);
    // Both pension fields start from the same form, the pensioner's, so the two maxima are equal,
    // and so are the two claimed amounts.
    QCOMPARE(prefilled.value("fld_Pension_1"), maxSplit);
    QCOMPARE(prefilled.value("fld_Pension_2"), maxSplit);
    QCOMPARE(prefilled.value("fld_Pension_1_Claimed"), elected);
    QCOMPARE(prefilled.value("fld_Pension_2_Claimed"), elected);
    QCOMPARE(prefilled.value("fld_Donation_1_Claimed"), 0.0);
    QCOMPARE(prefilled.value("fld_Donation_2_Claimed"), 0.0);
    // The wizard also has donation fields, but this family has no Schedule 9. Reading the
    // donations must not create one in either return.
    QVERIFY(!family->self->HasForm(9));
    QVERIFY(!family->spouse->HasForm(9));
    if (!accept) {
        // Closing leaves the family equal to the copy taken before, and says nothing.
        QVERIFY(*family == before);
        QCOMPARE(msgs->count(), 0);
    } else if (both) {
        // Both forms must carry the same elected amount and the election set to 1; a split written
        // on one side only would not agree between the returns.
        for (IndividualTaxData *r : {family->self, family->spouse}) {
            auto *t = static_cast<TaxData_T1032_New *>(r->GetFormData(118));
            QCOMPARE(double(t->electedAmount), best);
            QCOMPARE(int(t->election), 1);
        }
        double after = 0;
        family->GetFamilyBalance(a, b, after);
        // The family's balance may not go up by taking the advice. The half cent allows for
        // rounding in the sums.
        QVERIFY2(after <= familyBefore + 0.005, qPrintable(QStringLiteral("%1 > %2").arg(after).arg(familyBefore)));
        QCOMPARE(msgs->count(), 0);
        QCOMPARE(w->resultText(), family->GetMemberResultsLine());
    } else {
        QCOMPARE(msgs->texts(), QStringList{"The pension split was not saved because the other return has no form T1032."});
        // When the split cannot be written to both returns, it is not written to the one that has
        // the form either.
        QCOMPARE(double(pensionerT1032->electedAmount), elected);
    }
    before.ClearAll();
}

// ---- validation -----------------------------------------------------------------------------

void TestItems::validate_data()
{
    // The question column holds the first message expected and is empty when none is asked. The
    // last two columns tell whether the dialog with the faults comes up and whether the review is
    // run.
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<bool>("reviewRun");
    QTest::newRow("faulty couple") << true << int(MsgButton::NoButton) << QString() << true << false;
    QTest::newRow("clean, warnings wanted") << false << int(MsgButton::Yes)
        << "This tax return passes validation check, there are no errors found.\n\nDo you want to view the warning message?" << false << true;
    QTest::newRow("clean, no warnings") << false << int(MsgButton::No)
        << "This tax return passes validation check, there are no errors found.\n\nDo you want to view the warning message?" << false << false;
}

// A faulty couple's messages in one tab per person; a clean return offers the warnings.
void TestItems::validate()
{
    QFETCH(bool, faulty);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, dialogShown);
    QFETCH(bool, reviewRun);
    // The EFILE edition's filing settings are part of a clean return.
    CT1AppConfig &config = appInstance()->config;
    // Copies, not references: they must keep the old settings while the config is changed below.
    const CString number = config.BusinessEFileNum, password = config.BusinessEFilePassword;
    config.BusinessEFileNum = CString(QStringLiteral("A1B2C"));
    config.BusinessEFilePassword = CString(QStringLiteral("pass123"));
    // Puts the settings back when the function is left. A failing check returns early, so a plain
    // assignment at the end could be skipped and the settings would leak into later tests.
    struct Restore
    {
        CT1AppConfig &c;
        CString n, p;
        ~Restore()
        {
            c.BusinessEFileNum = n;
            c.BusinessEFilePassword = p;
        }
    } restore{config, number, password};
    Form_Return *v = openFamily(pensioners(0, 1));
    QVERIFY(v);
    FamilyTaxData *family = v->family();
    QString expected;
    int groupCount = 0;
    // The expected text and count come from running the validation directly. The window is then
    // compared with these, so the test does not depend on the wording of a rule.
    if (faulty) {
        // One fault: the spouse is named a deceased person's beneficiary without a T3 slip.
        QVERIFY(family->spouse->GetT1()->setFieldValue(QStringLiteral("taxBeneficiary"), 1));
        QList<ValidationMsgGroup *> groups;
        QString name;
        groupCount = family->ValidateReturn(gProductType, groups, name, true);
        QVERIFY(groupCount > 0);
        expected = groups.first()->messages.first();
        // Only one person has a message, although the dialog later shows two tabs; the second tab
        // is then one without a fault.
        QCOMPARE(CountGroupsWithText(groups), 1);
        // The caller frees the groups. The expected message is copied before this, and the list is
        // used again for the second validation.
        FreeValidationGroups(groups);
        // The count adds the runs with the last argument true and false, because validateReturn
        // answers the total of both.
        groupCount += family->ValidateReturn(gProductType, groups, name, false);
        FreeValidationGroups(groups);
    }
    QStringList tabs;
    QString text;
    dialogs->onDialog([&](QDialog *d) {
        auto *tabWidget = d->findChild<QTabWidget *>();
        // The handler also meets dialogs without tabs, such as those of the review, so a missing
        // tab widget is passed over.
        for (int i = 0; tabWidget && i < tabWidget->count(); ++i) {
            tabs << tabWidget->tabText(i);
            for (QListWidget *list : tabWidget->widget(i)->findChildren<QListWidget *>())
                for (int row = 0; row < list->count(); ++row)
                    text += list->item(row)->text() + QLatin1Char('\n');
        }
        return int(QDialog::Accepted);
    });
    msgs->clear();
    msgs->enqueue(answer);
    // The review asks more questions than the one answer queued. The rest are answered No, and the
    // default is put back after the command so that later tests are not affected.
    msgs->setDefaultAnswer(MsgButton::No);
    action("actionValidate_Return")->trigger();
    msgs->setDefaultAnswer(MsgButton::NoButton);
    const QStringList asked = msgs->texts();
    // value(0) is an empty string when nothing was asked, which is what the faulty row expects.
    QCOMPARE(asked.value(0), question);
    // Yes runs the review before filing: its first question follows.
    QCOMPARE(asked.size() > 1 || dialogs->count() > (dialogShown ? 1 : 0), reviewRun);
    if (dialogShown) {
        QCOMPARE(tabs.size(), 2);
        QVERIFY(text.contains(expected));
        // Asked before showing: No answers the count without the dialog.
        dialogs->clear();
        msgs->clear();
        msgs->enqueue(MsgButton::No);
        // The same validation is called with the question switched on. No must keep the dialog
        // away but still answer the number of groups counted above.
        QCOMPARE(v->validateReturn(gProductType, true, true), groupCount);
        QCOMPARE(msgs->texts(), QStringList{"This return contains validation errors. Do you want to view the validation errors?"});
        QCOMPARE(dialogs->count(), 0);
    } else if (!reviewRun) {
        QCOMPARE(dialogs->count(), 0);
    }
}

QV_TEST_MAIN_IMPL(TestItems, TabWndApp)
#include "tst_items.moc"
