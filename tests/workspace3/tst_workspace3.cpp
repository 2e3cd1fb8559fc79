// The item and filing commands of the main window on the real window, offscreen: adding slips
// and notes, the T5008 note, the per-return rule and the folder checks in front of filing.

#include "appcore.h"
#include "dlgmsgwithlink.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "workspacefixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStackedWidget>

using namespace wstest;

class TestWorkspace3 : public QObject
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

private:
    Form_Return *openSingle();
    QAction *action(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }
    void closeAll();

    MainWindowFixture m_fx;
    MainWindow *w = nullptr;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;
    int m_files = 0;
};

void TestWorkspace3::initTestCase()
{
    QVERIFY(m_fx.start());
    w = m_fx.w;
    msgs = m_fx.msgs;
    dialogs = m_fx.dialogs;
}

void TestWorkspace3::closeAll()
{
    for (int guard = 0; w->openCount() > 0 && guard < 4; ++guard) {
        auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        Form_Return *v = nullptr;
        for (int i = 0; i < stack->count() && !v; ++i)
            v = qobject_cast<Form_Return *>(stack->widget(i));
        stack->setCurrentWidget(v);
        w->updateTitleAndActions();
        msgs->clear();
        msgs->setDefaultAnswer(MsgButton::No);
        action("actionClose_Return")->trigger();
    }
    msgs->setDefaultAnswer(MsgButton::NoButton);
    msgs->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestWorkspace3::cleanup()
{
    closeAll();
    msgs->clear();
    dialogs->clear();
}

void TestWorkspace3::cleanupTestCase()
{
    m_fx.stop();
}

Form_Return *TestWorkspace3::openSingle()
{
    const QString path = makeReturnFile(m_fx.dir.path(), QStringLiteral("r%1.r20").arg(++m_files), single(52000));
    if (path.isEmpty())
        return nullptr;
    w->openReturnFile(path);
    return w->currentReturn();
}

void TestWorkspace3::addSlip_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("slipType");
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
void TestWorkspace3::addSlip()
{
    QFETCH(QString, actionName);
    QFETCH(int, slipType);
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    const int before = member->slips.size();
    QAction *a = w->findChild<QAction *>(actionName);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(member->slips.size(), before + 1);
    const SlipEntry *added = member->slips.last();
    QCOMPARE(int(added->slipType), slipType);
    int kind = 0, type = 0, id = 0;
    QCOMPARE(v->folderView()->currentItemKey(kind, type, id), static_cast<void *>(const_cast<SlipEntry *>(added)));
    QCOMPARE(kind, int(NodeSlip));
    QCOMPARE(id, int(added->id));
    QCOMPARE(v->currentObject(), added->slip);
    QVERIFY(!v->pages().isEmpty());
    QCOMPARE(v->folderView()->slipsItem()->childCount(), before + 1);
}

void TestWorkspace3::t5008OnlyInforms()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    const int before = v->family()->GetCurrentMember()->slips.size();
    QString msg1, msg2, link;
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
    for (QAction *a : menu.actions())
        if (a->objectName() == QLatin1String("actionAdd_T5008_slip"))
            t5008 = a;
    QVERIFY(t5008);
    t5008->trigger();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("T5008 Tax Slip Information"));
    QCOMPARE(msg1, QStringLiteral("T5008 tax slip is NOT used directly in tax return."));
    QVERIFY(msg2.startsWith(QStringLiteral("Capital gain is calculated from Schedule 3")));
    QVERIFY(link.endsWith(QStringLiteral("/faq/index.php?action=artikel&cat=8&id=48&artlang=en&highlight=t5008")));
    QVERIFY(link.startsWith(QStringLiteral("https://")));
    QCOMPARE(v->family()->GetCurrentMember()->slips.size(), before);
}

// With the start page current, no command touches the open return.
void TestWorkspace3::startPageCommandsDoNothing()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    const int slips = member->slips.size();
    const int notes = member->notes.size();
    action("actionWelcome")->trigger();
    QVERIFY(!w->currentReturn());
    for (const char *name : {"actionAdd_T5_slip", "actionAdd_a_tax_note", "actionInternetFiling",
                             "actionGenerate_Print_pdf_Files", "actionSend_T183_for_E_Signature"})
        action(name)->trigger();
    QCOMPARE(member->slips.size(), slips);
    QCOMPARE(member->notes.size(), notes);
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(dialogs->count(), 0);
}

// Notes share their type; the one just added is the one shown.
void TestWorkspace3::secondNoteIsSelected()
{
    Form_Return *v = openSingle();
    QVERIFY(v);
    IndividualTaxData *member = v->family()->GetCurrentMember();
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

void TestWorkspace3::filingFolderCheck_data()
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
void TestWorkspace3::filingFolderCheck()
{
    QFETCH(QString, actionName);
    QFETCH(bool, blocked);
    Form_Return *v = openSingle();
    QVERIFY(v);
    AppCore *app = appInstance();
    const CString saved = app->runDir;
    const QString folder = m_fx.dir.path() + QStringLiteral("/run-") + QString::number(m_files);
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
        QVERIFY(QFileInfo(folder).isFile());
    } else {
        QVERIFY(QFileInfo(folder).isDir());
        // The filing operation itself was reached.
        QVERIFY(texts.value(0) != QStringLiteral("NetFile/EFile cannot be created, please check firewall and anti-virus software settings."));
    }
}

QV_TEST_MAIN_IMPL(TestWorkspace3, TabWndApp)
#include "tst_workspace3.moc"
