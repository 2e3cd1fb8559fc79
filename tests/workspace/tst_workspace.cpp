// The main window and the return view, driven offscreen as a person would: open, browse, edit
// with live recalculation, save and close. Return files are made with r20tool.

#include "basetaxpage.h"
#include "batchmode.h"
#include "addtaxformdlg.h"
#include "cgenericformpage.h"
#include "crowtableeditor.h"
#include "ct1combobox.h"
#include "ctaxdata_form.h"
#include "dlgmsgwithlink.h"
#include "doublelineedit.h"
#include "familytaxdata.h"
#include "featureflags.h"
#include "folderview.h"
#include "globalformsinfo.h"
#include "wheelturn.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "javaprintbridge.h"
#include "mainwindow.h"
#include "myevent.h"
#include "ppgdatanewreturnbasic.h"
#include "refusalnote.h"
#include "returnfileentriesmodel.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "taxdata_t1new.h"
#include "validationtexts.h"
#include "workspacefixture.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWizard>
#include <QTextBrowser>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace wstest;

class TestWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void startUp_data();
    void startUp();
    void opening_data();
    void opening();
    void alreadyOpenAndLimit();
    void editRoad();
    void editBringsAutomaticForm();
    void removedShownFormLeavesNoPage();
    void memberSwitch_data();
    void memberSwitch();
    void memberSwitchKeepsPages();
    void rowEditor_data();
    void rowEditor();
    void rowEditorRefuses_data();
    void rowEditorRefuses();
    void rowEditorKeepsWhatWasTyped();
    void typingOverCells_data();
    void typingOverCells();
    void everyPathIntoACell_data();
    void everyPathIntoACell();
    void refusedFieldStaysNamed();
    void refusedEntryNamedUntilFixed_data();
    void refusedEntryNamedUntilFixed();
    void refusedCellFollowsItsRow();
    void numberFieldTakesTheTypedNumber_data();
    void numberFieldTakesTheTypedNumber();
    void unansweredMaritalStatusShowsBlank();
    void statusLineFollowsTheFile();
    void statusLineBelongsToTheReturnShown();
    void interviewAnswersCount_data();
    void interviewAnswersCount();
    void everyOfferedFormIsAdded();
    void addressAloneIsShownAndAsked();
    void statusMessageIsSeen();
    void backups_data();
    void backups();
    void saveFailsInUnwritableFolder();
    void anotherCopysSave_data();
    void anotherCopysSave();
    void damagedFileOffersBackup_data();
    void damagedFileOffersBackup();
    void unreadableFileOffersBackup_data();
    void unreadableFileOffersBackup();
    void saveAsAddsSuffix();
    void saveAsKeepsOtherReturns_data();
    void saveAsKeepsOtherReturns();
    void closing_data();
    void closing();
    void windowCloseAndQuit();
    void twoReturnsAndWindowsMenu();
    void treeRebuildByReuse();
    void treeCaptionsLookAsTheStyleDrawsThem();
    void contextKinds();
    void splitter_data();
    void splitter();
    void fontSizeBounds();
    void customEvents();
    void yearEndProvince();
    void wheelLeavesChoices();
    void openStartFolder();
    void viewCommandsAndHelpBoxes();
    void featureFlagsFollowTheConfiguration();

private:
    Form_Return *open(const QString &path);
    QString fixture(const QString &name, const QByteArray &json);
    QTreeWidgetItem *treeItem(Form_Return *v, const QString &prefix) const;
    // Opens the return json describes and shows the page of item; the table of rows named table
    // on it, null when the return or the table is not there.
    CRowTableEditor *tableOf(Form_Return *&v, const QString &file, const QByteArray &json, const QString &item,
                             const QString &table);
    void closeAll();
    QAction *action(const char *name) const;

    MainWindowFixture m_fx;
    MainWindow *w = nullptr;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;
};

void TestWorkspace::initTestCase()
{
    QVERIFY(m_fx.start());
    w = m_fx.w;
    msgs = m_fx.msgs;
    dialogs = m_fx.dialogs;
}

void TestWorkspace::cleanup()
{
    closeAll();
    msgs->clear();
    dialogs->clear();
    appInstance()->config.SaveBackup = 1;
}

void TestWorkspace::cleanupTestCase()
{
    m_fx.stop();
}

QString TestWorkspace::fixture(const QString &name, const QByteArray &json)
{
    return makeReturnFile(m_fx.dir.path(), name, json);
}

Form_Return *TestWorkspace::open(const QString &path)
{
    w->openReturnFile(path);
    return w->currentReturn();
}

QTreeWidgetItem *TestWorkspace::treeItem(Form_Return *v, const QString &prefix) const
{
    const auto items = v->folderView()->findItems(prefix, Qt::MatchStartsWith | Qt::MatchRecursive);
    return items.value(0);
}

CRowTableEditor *TestWorkspace::tableOf(Form_Return *&v, const QString &file, const QByteArray &json,
                                        const QString &item, const QString &table)
{
    v = open(fixture(file, json));
    if (!v)
        return nullptr;
    v->folderView()->setCurrentItem(treeItem(v, item));
    return v->findChild<CRowTableEditor *>(table);
}

QAction *TestWorkspace::action(const char *name) const
{
    return w->findChild<QAction *>(QLatin1String(name));
}

void TestWorkspace::closeAll()
{
    m_fx.closeAll();
}

// ---- start-up -------------------------------------------------------------------------------

void TestWorkspace::startUp_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("filingText");
    QTest::addColumn<QString>("toolText");
    QTest::addColumn<bool>("eAuthInMenu");
    QTest::newRow("EFILE") << 1 << "EFile to CRA" << "EFile Return" << true;
    QTest::newRow("NETFILE") << 2 << "NetFile to CRA" << "NetFile Return" << false;
}

void TestWorkspace::startUp()
{
    QFETCH(int, edition);
    QFETCH(QString, filingText);
    QFETCH(QString, toolText);
    QFETCH(bool, eAuthInMenu);
    const unsigned char saved = gProductType;
    gProductType = quint8(edition);
    MainWindow window(appInstance());
    gProductType = saved;

    QCOMPARE(window.windowTitle(), QStringLiteral("%1 (Special) - Welcome").arg(gAppTitle));
    QCOMPARE(window.findChildren<QAction *>().size() >= 67, true);
    QStringList disabled;
    for (QAction *a : window.findChildren<QAction *>())
        if (!a->isEnabled() && !a->objectName().isEmpty())
            disabled << a->objectName();
    QCOMPARE(disabled.size(), 20);
    QVERIFY(disabled.contains(QStringLiteral("actionSave_Return")));
    QVERIFY(disabled.contains(QStringLiteral("actionAdd_T4_slip")));
    QVERIFY(!disabled.contains(QStringLiteral("actionAdd_T5_slip")));
    QVERIFY(window.resultText().isEmpty());
    auto *filing = window.findChild<QAction *>(QStringLiteral("actionInternetFiling"));
    QCOMPARE(filing->text(), filingText);
    QCOMPARE(filing->iconText(), toolText);
    QVERIFY(!filing->icon().isNull());
    auto *menu = window.findChild<QMenu *>(QStringLiteral("menuFiling_Print"));
    QCOMPARE(menu->actions().contains(window.findChild<QAction *>(QStringLiteral("actionSubmit_E_Auth_former_T1013"))),
             eAuthInMenu);
    QCOMPARE(window.menuBar()->actions().size(), 8);
}

// ---- opening --------------------------------------------------------------------------------

void TestWorkspace::opening_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("firstTab");
    QTest::newRow("coupled, saved with the spouse shown") << couple(true) << false << true << "Bob Lee" << "Identification (1)";
    QTest::newRow("single") << single(52000) << false << true << "Ann Lee" << "Identification (1)";
    QTest::newRow("section 216") << QByteArray("{ \"taxpayer\": { \"province\": 15, \"forms\": [ { \"type\": 161 } ] } }")
                                 << false << true << QString() << "T1159";
    QTest::newRow("truncated") << single(52000) << true << false << QString() << QString();
}

void TestWorkspace::opening()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, truncate);
    QFETCH(bool, shown);
    QFETCH(QString, member);
    QFETCH(QString, firstTab);
    const QString path = fixture(QStringLiteral("open.r20"), json);
    QVERIFY(!path.isEmpty());
    QByteArray before;
    if (truncate) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
        f.close();
        QFile r(path);
        QVERIFY(r.open(QIODevice::ReadOnly));
        before = r.readAll();
    }
    const int result = w->openReturnFile(path);
    QCOMPARE(w->openCount(), shown ? 1 : 0);
    Form_Return *v = w->currentReturn();
    QCOMPARE(v != nullptr, shown);
    if (!shown) {
        QVERIFY(result != 0);
        QCOMPARE(w->statusMessage(), QStringLiteral("File open failed"));
        QCOMPARE(msgs->count(), 1);
        QVERIFY(msgs->lastRequest().text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("Welcome")));
        return;
    }
    QCOMPARE(result, 0);
    QCOMPARE(w->statusMessage(), QStringLiteral("File read successfully"));
    QCOMPARE(w->windowTitle(), QStringLiteral("%1 (Special) - %2").arg(gAppTitle, v->returnCaption()));
    QVERIFY(v->returnCaption().endsWith(QStringLiteral("open.r20")));
    auto *combo = v->findChild<QComboBox *>(QStringLiteral("comboBox"));
    if (!member.isEmpty())
        QVERIFY2(combo->currentText().contains(member), qPrintable(combo->currentText()));
    auto *tabs = v->findChild<QTabWidget *>(QStringLiteral("tabForm"));
    QVERIFY(tabs->count() >= 1);
    QCOMPARE(tabs->tabText(0), firstTab);
    QVERIFY(!v->isModified());
    for (const char *name : {"actionSave_Return", "actionClose_Return", "actionAdd_T4_slip"})
        QVERIFY(action(name)->isEnabled());
}

void TestWorkspace::alreadyOpenAndLimit()
{
    const QString a = fixture(QStringLiteral("a.r20"), single(40000));
    const QString b = fixture(QStringLiteral("b.r20"), single(50000));
    const QString c = fixture(QStringLiteral("c.r20"), single(60000));
    Form_Return *first = open(a);
    QVERIFY(first);
    // The same file again shows the page that has it.
    action("actionWelcome")->trigger();
    QCOMPARE(w->openReturnFile(QDir(m_fx.dir.path()).filePath(QStringLiteral("./a.r20"))), 0);
    QCOMPARE(w->openCount(), 1);
    QCOMPARE(w->currentReturn(), first);
    open(b);
    QCOMPARE(w->openCount(), 2);
    // A third one: the limit box, nothing else.
    dialogs->answerFile(c);
    action("actionOpen_File")->trigger();
    QCOMPARE(w->openCount(), 2);
    QCOMPARE(dialogs->count(), 0);
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Maximum number of returns")));
}

// ---- editing --------------------------------------------------------------------------------

namespace {
DoubleLineEdit *typeAmount(Form_Return *v, const char *key, const QString &text)
{
    auto *edit = v->findChild<DoubleLineEdit *>(QLatin1String(key));
    if (!edit)
        return nullptr;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    return edit;
}
} // namespace

void TestWorkspace::editRoad()
{
    Form_Return *v = open(fixture(QStringLiteral("edit.r20"), single(52000)));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("45,000")));
    QVERIFY(v->isModified());

    // The same family written by r20tool and read by the batch mode gives the same figures.
    const QString expectedPath = fixture(QStringLiteral("edit-expected.r20"), single(45000));
    CString expected;
    computeReturnResult(expected, expectedPath);
    QCOMPARE(w->resultText(), expected.toQString());
    int error = 0;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(expectedPath, error));
    QVERIFY(family);
    family->Recalculate(-1, nullptr);
    QString self, spouse, total;
    family->GetBalanceLabels(self, spouse, total);
    QCOMPARE(v->findChild<QLabel *>(QStringLiteral("lblResultLine1"))->text(), self);
    QCOMPARE(v->findChild<QLabel *>(QStringLiteral("lblResultLine3"))->text(), total);

    // A refused text changes nothing.
    const QString line = w->resultText();
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("1e400")));
    QCOMPARE(v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"))->text(), QStringLiteral("45,000.00"));
    QCOMPARE(w->resultText(), line);
}

void TestWorkspace::editBringsAutomaticForm()
{
    Form_Return *v = open(fixture(QStringLiteral("cwb.r20"), single(52000)));
    QVERIFY(v);
    QVERIFY(!treeItem(v, QStringLiteral("Schedule 6")));
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QTreeWidgetItem *t4 = v->folderView()->currentItem();
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("9000")));
    QVERIFY(treeItem(v, QStringLiteral("Schedule 6")));
    // The slip's page stays shown.
    QCOMPARE(v->folderView()->currentItem(), t4);
    QVERIFY(v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14")));
}

void TestWorkspace::removedShownFormLeavesNoPage()
{
    Form_Return *v = open(fixture(QStringLiteral("nb.r20"), single(52000, 4)));
    QVERIFY(v);
    FormEntry *entry = v->family()->GetCurrentMember()->AddFormEntry(166, 0, true, 0, false);
    QVERIFY(entry);
    v->refreshFolderView(true, false);
    QTreeWidgetItem *item = treeItem(v, QStringLiteral("Schedule 14"));
    QVERIFY(item);
    v->folderView()->setCurrentItem(item);
    CTaxData_Form *sch14 = v->currentObject();
    QVERIFY(sch14);
    QVERIFY(!v->pages().isEmpty());
    // Any edit on its page recalculates, and the calculation takes the form out.
    auto *edit = v->pages().first()->findChild<QLineEdit *>();
    QVERIFY(edit);
    v->commitCurrentPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!treeItem(v, QStringLiteral("Schedule 14")));
    QVERIFY(v->currentObject() != sch14);
    for (BaseTaxPage *page : v->pages())
        QVERIFY(page->form() && page->form() != sch14);
    QCOMPARE(v->folderView()->currentItem(), v->folderView()->formsItem()->child(0));
    // The shown page still works.
    v->refreshPages();
    v->commitCurrentPage();
}

// ---- member switch --------------------------------------------------------------------------

void TestWorkspace::memberSwitch_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("form") << "ON428" << "ON428";
    QTest::newRow("slip") << "T4" << "T4";
    QTest::newRow("key gone") << "" << "T1";
}

void TestWorkspace::memberSwitch()
{
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    Form_Return *v = open(fixture(QStringLiteral("switch.r20"), couple(false)));
    QVERIFY(v);
    auto *combo = v->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QCOMPARE(combo->count(), 2);
    if (!remembered.isEmpty())
        v->folderView()->setCurrentItem(treeItem(v, remembered));
    if (remembered == QLatin1String("T4")) {
        // Typed, not yet taken: the switch keeps it.
        auto *edit = v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("51000"));
    }
    combo->setCurrentIndex(combo->findData(FamilyTaxData::SpouseIndex));
    QCOMPARE(v->family()->GetCurrentMemberIndex(), int(FamilyTaxData::SpouseIndex));
    QVERIFY(treeItem(v, QStringLiteral("T4 - Beta")));
    if (remembered.isEmpty())
        v->family()->settings.SetSelection(0, NodeForm, 9999); // an id no form has
    combo->setCurrentIndex(combo->findData(FamilyTaxData::SelfIndex));
    QCOMPARE(v->family()->GetCurrentMemberIndex(), int(FamilyTaxData::SelfIndex));
    QVERIFY(v->folderView()->currentItem());
    QVERIFY2(v->folderView()->currentItem()->text(0).startsWith(expected),
             qPrintable(v->folderView()->currentItem()->text(0)));
    QVERIFY(!v->pages().isEmpty());
    const QString income = remembered == QLatin1String("T4") ? QStringLiteral("51000.00") : QStringLiteral("52000.00");
    QVERIFY2(w->resultText().contains(income), qPrintable(w->resultText()));
}

// Coming back to a member shows the pages kept for it, still live: an edit on them recalculates.
void TestWorkspace::memberSwitchKeepsPages()
{
    Form_Return *v = open(fixture(QStringLiteral("keep.r20"), couple(false)));
    QVERIFY(v);
    auto *combo = v->findChild<QComboBox *>(QStringLiteral("comboBox"));
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4 - Acme")));
    const QList<BaseTaxPage *> taxpayerPages = v->pages();
    QVERIFY(!taxpayerPages.isEmpty());
    // The tree's column holds every caption whole, whichever member is shown.
    auto captionsFit = [v]() {
        FolderView *tree = v->folderView();
        const int column = tree->header()->sectionSize(0);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                ++depth;
            if (depth * tree->indentation() + tree->fontMetrics().horizontalAdvance((*it)->text(0)) > column)
                return false;
        }
        return column > 0;
    };
    QVERIFY(captionsFit());
    combo->setCurrentIndex(combo->findData(FamilyTaxData::SpouseIndex));
    QVERIFY(treeItem(v, QStringLiteral("T4 - Beta")));
    QVERIFY(captionsFit());
    QVERIFY(v->pages() != taxpayerPages);
    combo->setCurrentIndex(combo->findData(FamilyTaxData::SelfIndex));
    QCOMPARE(v->pages(), taxpayerPages);
    QVERIFY(v->folderView()->currentItem()->text(0).startsWith(QLatin1String("T4 - Acme")));
    auto *edit = v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("47000"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY2(w->resultText().contains(QLatin1String("47000.00")), qPrintable(w->resultText()));
}

namespace {

// The editor of the cell being edited, or null.
QWidget *cellEditor(RowTableView *view)
{
    return view->openEditor();
}

// Runs the steps of a row-editor script through the real widgets: "add" clicks Add row,
// "insert" presses Insert, "cell:R,C" moves to a cell and opens it with F2, "type:TEXT" types
// into the open cell (or opens the current cell by typing), "tab" and "enter" move on,
// "delete:R" presses Delete on row R, "remove:R" clicks the Remove button on row R.
bool runRowScript(CRowTableEditor *table, const QString &script)
{
    RowTableView *view = table->view();
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString op = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (op == QLatin1String("add")) {
            QTest::mouseClick(table->addButton(), Qt::LeftButton);
        } else if (op == QLatin1String("insert")) {
            QTest::keyClick(view, Qt::Key_Insert);
        } else if (op == QLatin1String("cell")) {
            view->setCurrentIndex(view->model()->index(arg.section(QLatin1Char(','), 0, 0).toInt(),
                                                       arg.section(QLatin1Char(','), 1).toInt()));
            view->setFocus();
            QTest::keyClick(view, Qt::Key_F2);
        } else if (op == QLatin1String("type")) {
            QWidget *editor = cellEditor(view);
            QString text = arg;
            if (!editor) {
                QTest::keyClick(view, text.at(0).toLatin1());
                text = text.mid(1);
                editor = cellEditor(view);
            }
            if (!editor)
                return false;
            // Typed over on purpose: a filled cell's editor opens on its value.
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                if (line->text() != arg.left(1)) {
                    line->selectAll();
                    text = arg;
                }
            QTest::keyClicks(editor, text);
        } else if (op == QLatin1String("tab") || op == QLatin1String("enter")) {
            QWidget *editor = cellEditor(view);
            QTest::keyClick(editor ? editor : static_cast<QWidget *>(view),
                            op == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Return);
        } else if (op == QLatin1String("delete") || op == QLatin1String("remove")) {
            view->setCurrentIndex(view->model()->index(arg.toInt(), 0));
            if (op == QLatin1String("delete")) {
                view->setFocus();
                QTest::keyClick(view, Qt::Key_Delete);
            } else {
                QTest::mouseClick(table->removeButton(), Qt::LeftButton);
            }
        } else {
            return false;
        }
    }
    return true;
}

QByteArray withForm(const QByteArray &form)
{
    return "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5, ", " + form) + " }";
}

QByteArray withSlip(const QByteArray &slip)
{
    return "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000) + ", " + slip, 5) + " }";
}

// Schedule 9 with two receipts: Red Cross 500, Food Bank 300.
const QByteArray kTwoReceipts =
    withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] }, "
             "{ \"text\": \"Food Bank\", \"amounts\": [300] } ] } }");

const char kChild[] = "{ \"firstName\": \"Max\", \"lastName\": \"Lee\", \"relationship\": 0, \"infirm\": 0, "
                      "\"netIncome\": 0, \"birthYear\": 2012, \"birthMonth\": 4, \"sin\": \"\", "
                      "\"address\": \"\", \"monthsLivedWith\": 12 }";

} // namespace

// Rows entered, changed and removed on the pages through the table's own widgets give the
// figures the batch mode gives for the same family made with r20tool.
void TestWorkspace::rowEditor_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("changesFigures");

    const QByteArray single5 = single(52000);
    QTest::newRow("a child on the Dependants page")
        << single5
        << "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild + " ] }"
        << "Dependants" << "fld_dependants"
        << "cell:0,0;type:Max;tab;type:Lee;tab;tab;type:2012-04;tab;tab;tab;tab;type:12;enter" << true;
    QTest::newRow("a donation receipt, added with the button")
        << withForm("{ \"type\": 9 }")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] } ] } }")
        << "Schedule 9" << "fld_receipts" << "add;type:Red Cross;tab;type:500;enter" << true;
    QTest::newRow("a donation receipt, added with Insert")
        << withForm("{ \"type\": 9 }")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Food Bank\", \"amounts\": [1200.5] } ] } }")
        << "Schedule 9" << "fld_receipts" << "cell:0,0;insert;type:Food Bank;tab;type:1,200.50;tab" << true;
    QTest::newRow("a T4A code 197 row")
        << withSlip("{ \"type\": 2, \"fields\": { \"issuer\": \"Canada\" } }")
        << withSlip("{ \"type\": 2, \"fields\": { \"issuer\": \"Canada\", \"otherInfo\": [ { \"number\": 197, \"amounts\": [2000] } ] } }")
        << "T4A" << "fld_otherInfo" << "add;type:197;tab;type:2000;enter" << true;
    QTest::newRow("a receipt removed with Delete")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] }, { \"text\": \"Food Bank\", \"amounts\": [300] } ] } }")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Food Bank\", \"amounts\": [300] } ] } }")
        << "Schedule 9" << "fld_receipts" << "delete:0" << true;
    QTest::newRow("a T4A row removed with the button")
        << withSlip("{ \"type\": 2, \"fields\": { \"issuer\": \"Canada\", \"otherInfo\": [ { \"number\": 28, \"amounts\": [1500] }, { \"number\": 197, \"amounts\": [2000] } ] } }")
        << withSlip("{ \"type\": 2, \"fields\": { \"issuer\": \"Canada\", \"otherInfo\": [ { \"number\": 197, \"amounts\": [2000] } ] } }")
        << "T4A" << "fld_otherInfo" << "remove:0" << true;
    QTest::newRow("an address alone in a dependant's slot")
        << "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild + " ] }"
        << "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild
               + ", { \"firstName\": \"\", \"lastName\": \"\", \"relationship\": 0, \"infirm\": 0, \"netIncome\": 0, "
                 "\"birthYear\": 0, \"birthMonth\": 0, \"sin\": \"\", \"address\": \"12 Elm St\", \"monthsLivedWith\": 0 } ] }"
        << "Dependants" << "fld_dependants" << "cell:1,8;type:12 Elm St;tab" << false;
    QTest::newRow("a child's slot cleared with Delete")
        << "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild + " ] }"
        << single5 << "Dependants" << "fld_dependants" << "delete:0" << true;
}

void TestWorkspace::rowEditor()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, item);
    QFETCH(QString, table);
    QFETCH(QString, script);
    QFETCH(bool, changesFigures);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
    Form_Return *v = open(fixture(tag + QStringLiteral("-before.r20"), before));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, item));
    auto *editor = v->findChild<CRowTableEditor *>(table);
    QVERIFY(editor);
    const QString start = w->resultText();
    // Removing a filled row asks first.
    const bool removes = script.startsWith(QLatin1String("delete")) || script.startsWith(QLatin1String("remove"));
    if (removes)
        msgs->enqueue(MsgButton::Yes);
    QVERIFY(runRowScript(editor, script));
    QCOMPARE(msgs->count(), removes ? 1 : 0);

    const QString expectedPath = fixture(tag + QStringLiteral("-after.r20"), after);
    CString expected;
    computeReturnResult(expected, expectedPath);
    QCOMPARE(w->resultText(), expected.toQString());
    QCOMPARE(w->resultText() != start, changesFigures);
    int error = 0;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(expectedPath, error));
    QVERIFY(family);
    family->Recalculate(-1, nullptr);
    QString self, spouse, total;
    family->GetBalanceLabels(self, spouse, total);
    QCOMPARE(v->findChild<QLabel *>(QStringLiteral("lblResultLine1"))->text(), self);
    // The family's dependants are those of the file r20tool made.
    QVERIFY(v->family()->dependants == family->dependants);
    QVERIFY(v->isModified());
}

// A cell refuses a value it cannot hold, as a field does: the stored value stays and the cell
// says why in its tool tip.
void TestWorkspace::rowEditorRefuses_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    const QByteArray childFamily = "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5)
                                   + ", \"dependants\": [ " + kChild + " ] }";
    QTest::newRow("a birth month 13") << childFamily << "Dependants" << "fld_dependants" << 3 << "2012-13"
                                      << "\"2012-13\" is not a valid value for this field.";
    QTest::newRow("a birth in the future") << childFamily << "Dependants" << "fld_dependants" << 3 << "2031-01"
                                           << "\"2031-01\" is not a valid value for this field.";
    QTest::newRow("months that are no number") << childFamily << "Dependants" << "fld_dependants" << 7 << "twelve"
                                               << "\"twelve\" is not a valid value for this field.";
    QTest::newRow("an amount that is no amount")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] } ] } }")
        << "Schedule 9" << "fld_receipts" << 1 << "12a" << "\"12a\" is not an amount.";
    // No 2020 form shows a gift or a dependant's net income below zero.
    QTest::newRow("a gift below zero")
        << withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] } ] } }")
        << "Schedule 9" << "fld_receipts" << 1 << "-2,000" << "\"-2,000\" is refused: an amount here cannot be negative.";
    QTest::newRow("a net income below zero") << childFamily << "Dependants" << "fld_dependants" << 5 << "-500"
                                             << "\"-500\" is refused: an amount here cannot be negative.";
}

void TestWorkspace::rowEditorRefuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, item);
    QFETCH(QString, table);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    Form_Return *v = open(fixture(QStringLiteral("refuse.r20"), json));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, item));
    auto *editor = v->findChild<CRowTableEditor *>(table);
    QVERIFY(editor);
    const QModelIndex cell = editor->model()->index(0, column);
    const QVariant stored = cell.data(Qt::EditRole);
    const QString line = w->resultText();
    QVERIFY(runRowScript(editor, QStringLiteral("cell:0,%1;type:%2;enter").arg(column).arg(typed)));
    QCOMPARE(cell.data(Qt::EditRole), stored);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), tip);
    // The reason stays in view under the table after the cell is left, until the cell takes a value.
    if (QWidget *open = editor->view()->openEditor())
        QTest::keyClick(open, Qt::Key_Escape);
    QTest::keyClick(editor->view(), Qt::Key_Tab);
    QVERIFY(editor->refusalNote()->isVisible());
    QVERIFY2(editor->refusalNote()->text().endsWith(tip), qPrintable(editor->refusalNote()->text()));
    QVERIFY(editor->refusalNote()->text().startsWith(QStringLiteral("Row 1, ")));
    QCOMPARE(w->resultText(), line);
    QVERIFY(!v->isModified());
}

// Enter at the end of a table goes no further (it never goes round to the first row), a key
// typed on a filled cell replaces its value, a refused date comes back with the reason beside it,
// and a filled row is removed only after a question answered Yes.
void TestWorkspace::rowEditorKeepsWhatWasTyped()
{
    Form_Return *v = nullptr;
    CRowTableEditor *table = tableOf(v, QStringLiteral("keeps.r20"), kTwoReceipts, QStringLiteral("Schedule 9"),
                                     QStringLiteral("fld_receipts"));
    QVERIFY(table);
    RowTableModel *model = table->model();
    RowTableView *view = table->view();
    const int last = model->columnCount() - 1;
    QCOMPARE(model->rowCount(), 2);
    auto cell = [model](int r, int c) { return model->index(r, c).data(Qt::EditRole); };

    // Enter in the last cell: the value is stored, and nothing of row 1 opens.
    QVERIFY(runRowScript(table, QStringLiteral("cell:1,%1;type:350;enter").arg(last)));
    QCOMPARE(cell(1, last).toDouble(), 350.0);
    QCOMPARE(view->currentIndex(), model->index(1, last));
    QVERIFY(!view->openEditor());
    // Typing on goes nowhere near the first receipt.
    QTest::keyClick(view, Qt::Key_B);
    QVERIFY(view->openEditor());
    QCOMPARE(view->currentIndex(), model->index(1, last));
    QTest::keyClick(view->openEditor(), Qt::Key_Escape);
    QCOMPARE(cell(0, 0).toString(), QStringLiteral("Red Cross"));
    QCOMPARE(cell(0, last).toDouble(), 500.0);
    QCOMPARE(model->rowCount(), 2);

    // Tab through the last cell stops there too.
    QVERIFY(runRowScript(table, QStringLiteral("cell:1,%1;tab").arg(last)));
    QCOMPARE(cell(0, 0).toString(), QStringLiteral("Red Cross"));
    QVERIFY(!view->openEditor() || view->currentIndex() != model->index(0, 0));

    // A key on a filled cell replaces its value.
    view->setCurrentIndex(model->index(0, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_U, Qt::NoModifier);
    QVERIFY(view->openEditor());
    QTest::keyClicks(view->openEditor(), QStringLiteral("nicef"));
    QTest::keyClick(view->openEditor(), Qt::Key_Return);
    QCOMPARE(cell(0, 0).toString(), QStringLiteral("unicef"));
    // Enter went on to the row's next cell, not to another row.
    QCOMPARE(view->currentIndex().row(), 0);

    // An amount with letters: refused, said beside the cell, and opened again with the text.
    if (view->openEditor())
        QTest::keyClick(view->openEditor(), Qt::Key_Escape);
    QVERIFY(runRowScript(table, QStringLiteral("cell:0,%1;type:12a;enter").arg(last)));
    QCOMPARE(cell(0, last).toDouble(), 500.0);
    QCOMPARE(model->index(0, last).data(Qt::ToolTipRole).toString(), QStringLiteral("\"12a\" is not an amount."));
    auto *again = qobject_cast<QLineEdit *>(view->openEditor());
    QVERIFY(again);
    QCOMPARE(again->text(), QStringLiteral("12a"));
    QTest::keyClick(again, Qt::Key_Escape);

    // Removing a filled row: No keeps it, Yes removes it.
    msgs->clear();
    msgs->enqueue(MsgButton::No);
    QVERIFY(runRowScript(table, QStringLiteral("remove:0")));
    QCOMPARE(msgs->count(), 1);
    QCOMPARE(msgs->lastRequest().kind, MsgRequest::Question);
    QCOMPARE(model->rowCount(), 2);
    msgs->enqueue(MsgButton::Yes);
    QVERIFY(runRowScript(table, QStringLiteral("delete:0")));
    QCOMPARE(msgs->count(), 2);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(0, 0).toString(), QStringLiteral("Food Bank"));
    // A blank row goes without a question.
    table->addRow();
    if (view->openEditor())
        QTest::keyClick(view->openEditor(), Qt::Key_Escape);
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(runRowScript(table, QStringLiteral("remove:1")));
    QCOMPARE(msgs->count(), 2);
    QCOMPARE(model->rowCount(), 1);
}

void TestWorkspace::typingOverCells_data()
{
    QTest::addColumn<QString>("how");    // how the cell is opened: "key", "F2", "enter", "double click"
    QTest::addColumn<int>("column");     // 0 the charity, 1 the amount
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");      // Enter, Tab or Escape
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("a digit typed over 2,500") << "key" << 1 << "0" << int(Qt::Key_Return) << QVariant(0.0);
    QTest::newRow("12000 typed over 2,500") << "key" << 1 << "12000" << int(Qt::Key_Tab) << QVariant(12000.0);
    QTest::newRow("a wide amount typed over") << "key" << 1 << "1000012000" << int(Qt::Key_Return)
                                              << QVariant(1000012000.0);
    QTest::newRow("a name typed over") << "key" << 0 << "Food Bank" << int(Qt::Key_Tab) << QVariant(QStringLiteral("Food Bank"));
    QTest::newRow("F2 edits in place") << "F2" << 1 << "0" << int(Qt::Key_Return) << QVariant(25000.0);
    QTest::newRow("Enter opens the cell to be typed over") << "enter" << 1 << "5" << int(Qt::Key_Return) << QVariant(5.0);
    QTest::newRow("a double click edits in place") << "double click" << 0 << " Society" << int(Qt::Key_Return)
                                                   << QVariant(QStringLiteral("Red Cross Society"));
    QTest::newRow("Escape after typing over") << "key" << 1 << "9" << int(Qt::Key_Escape) << QVariant(2500.0);
    QTest::newRow("Escape after editing in place") << "F2" << 1 << "9" << int(Qt::Key_Escape) << QVariant(2500.0);
}

// A key typed on a filled cell replaces its value, as in every spreadsheet: 2,500 with a "0"
// typed over it is 0, never 25,000. F2 or a double click edit the value in place, Enter opens
// it to be typed over, Escape leaves it as it was, and a value is never shown cut by its column.
void TestWorkspace::typingOverCells()
{
    QFETCH(QString, how);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QVariant, stored);
    Form_Return *v = open(fixture(QStringLiteral("typeover.r20"),
        withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [2500] } ] } }")));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("Schedule 9")));
    auto *table = v->findChild<CRowTableEditor *>(QStringLiteral("fld_receipts"));
    QVERIFY(table);
    RowTableView *view = table->view();
    const QModelIndex at = table->model()->index(0, column);
    view->setCurrentIndex(at);
    view->setFocus();
    QString rest = typed;
    if (how == QLatin1String("key")) {
        QTest::keyClick(view, typed.at(0).toLatin1());
        rest = typed.mid(1);
    } else if (how == QLatin1String("F2")) {
        QTest::keyClick(view, Qt::Key_F2);
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        // The press before a double click, as a mouse sends it.
        const QPoint centre = view->visualRect(at).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QWidget *editor = view->openEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, rest);
    QTest::keyClick(editor, Qt::Key(leave));
    QCOMPARE(at.data(Qt::EditRole), stored);
    // Shown whole: the column is as wide as its value.
    const QString shown = at.data(Qt::DisplayRole).toString();
    QVERIFY2(view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(shown),
             qPrintable(QStringLiteral("%1 in %2 pixels").arg(shown).arg(view->columnWidth(column))));
    QCOMPARE(v->isModified(), leave != Qt::Key_Escape);
}

void TestWorkspace::everyPathIntoACell_data()
{
    QTest::addColumn<QString>("item");   // the page: "Schedule 9" (receipts) or "Dependants"
    QTest::addColumn<int>("column");     // of the cell in row 2, filled before
    QTest::addColumn<QString>("path");   // how the cell is reached
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // what the cell shows afterwards
    struct Kind
    {
        const char *name;
        const char *item;
        int column;
        const char *typed;
        const char *replaced;
        const char *inPlace;
    };
    // Row 2 holds Food Bank 300 on Schedule 9, and Mia born 2015-06 who lived 10 months with
    // the person on the Dependants page.
    const Kind kinds[] = {
        {"an amount", "Schedule 9", 1, "500", "500.00", "300,500.00"},
        {"a text", "Schedule 9", 0, "Unicef", "Unicef", "Food BankUnicef"},
        {"a month", "Dependants", 3, "2016-01", "2016-01", ""},
        {"a count", "Dependants", 7, "5", "5", ""},
    };
    const char *replacing[] = {"typed on", "clicked", "clicked again", "tabbed into", "entered from the cell before",
                               "Enter on the cell", "arrow down from an open cell", "arrow down"};
    for (const Kind &k : kinds) {
        for (const char *path : replacing)
            QTest::addRow("%s, %s", k.name, path) << k.item << k.column << path << k.typed << k.replaced;
        // Only F2 and a double click edit in place, with the cursor at the end.
        if (*k.inPlace) {
            QTest::addRow("%s, F2", k.name) << k.item << k.column << "F2" << k.typed << k.inPlace;
            QTest::addRow("%s, double click", k.name) << k.item << k.column << "double click" << k.typed << k.inPlace;
        }
    }
}

// However a filled cell is reached (typed on, a click, a click on the current cell, Tab or Enter
// from the cell before, Enter on the cell, the arrow keys), what is typed is its new value:
// 300 with "500" typed is 500, never 300,500. Only F2 and a double click edit in place.
void TestWorkspace::everyPathIntoACell()
{
    QFETCH(QString, item);
    QFETCH(int, column);
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const QByteArray json = item == QLatin1String("Schedule 9")
        ? kTwoReceipts
        : "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild
              + ", { \"firstName\": \"Mia\", \"lastName\": \"Lee\", \"relationship\": 0, \"infirm\": 0, "
                "\"netIncome\": 0, \"birthYear\": 2015, \"birthMonth\": 6, \"sin\": \"\", \"address\": \"\", "
                "\"monthsLivedWith\": 10 } ] }";
    Form_Return *v = nullptr;
    CRowTableEditor *table = tableOf(v, QStringLiteral("paths.r20"), json, item,
                                     item == QLatin1String("Schedule 9") ? QStringLiteral("fld_receipts")
                                                                        : QStringLiteral("fld_dependants"));
    QVERIFY(table);
    RowTableView *view = table->view();
    QAbstractItemModel *model = view->model();
    const QModelIndex at = model->index(1, column);
    // The nearest cell before it in Tab order that opens an editor (a check box opens none), and
    // the one above it.
    QModelIndex before = at;
    do
        before = before.column() > 0 ? model->index(before.row(), before.column() - 1)
                                     : model->index(before.row() - 1, model->columnCount() - 1);
    while (!(before.flags() & Qt::ItemIsEditable));
    const QModelIndex above = model->index(0, column);
    const QString was = at.data(Qt::DisplayRole).toString();
    QVERIFY(!was.isEmpty());
    view->setFocus();
    // Where a click on the cell lands, the table scrolled to the cell current then.
    auto centre = [&]() { return view->visualRect(at).center(); };
    if (path == QLatin1String("typed on") || path == QLatin1String("F2") || path == QLatin1String("Enter on the cell")) {
        view->setCurrentIndex(at);
        if (path != QLatin1String("typed on"))
            QTest::keyClick(view, path == QLatin1String("F2") ? Qt::Key_F2 : Qt::Key_Return);
    } else if (path == QLatin1String("clicked")) {
        view->setCurrentIndex(before);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
    } else if (path == QLatin1String("clicked again")) {
        // A click on the cell already current opens it once the time of a double click is over.
        view->setCurrentIndex(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
        QTRY_VERIFY(view->openEditor());
    } else if (path == QLatin1String("double click")) {
        view->setCurrentIndex(before);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre());
    } else if (path == QLatin1String("arrow down")) {
        view->setCurrentIndex(above);
        QTest::keyClick(view, Qt::Key_Down);
    } else {
        // From an open cell: the one before (Tab, Enter: on through a check box) or the one above
        // (the down arrow).
        const QModelIndex from = path == QLatin1String("arrow down from an open cell") ? above : before;
        view->setCurrentIndex(from);
        QTest::keyClick(view, Qt::Key_F2);
        QVERIFY(view->openEditor());
        const Qt::Key key = path == QLatin1String("tabbed into") ? Qt::Key_Tab
                            : path == QLatin1String("entered from the cell before") ? Qt::Key_Return
                                                                                     : Qt::Key_Down;
        for (int step = 0; step < 3 && view->currentIndex() != at; ++step) {
            QWidget *open = view->openEditor();
            QTest::keyClick(open ? open : static_cast<QWidget *>(view), key);
        }
    }
    QCOMPARE(view->currentIndex(), at);
    // The keys as a person types them: to the open editor, or to the table, which opens it.
    QString rest = typed;
    if (!view->openEditor()) {
        QTest::keyClick(view, typed.at(0).toLatin1());
        rest = typed.mid(1);
    }
    QWidget *editor = view->openEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, rest);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(at.data(Qt::DisplayRole).toString(), shown);
    QVERIFY(table->refusalNote()->isHidden());
    QVERIFY(v->isModified());
}

// A refused field says why beside it after the person has moved on, until it takes a value.
void TestWorkspace::refusedFieldStaysNamed()
{
    Form_Return *v = open(fixture(QStringLiteral("refusedfield.r20"), single(52000)));
    QVERIFY(v);
    auto *birth = v->findChild<QLineEdit *>(QStringLiteral("fld_birthDate"));
    QVERIFY(birth);
    const QString kept = birth->text();
    birth->setFocus();
    birth->selectAll();
    QTest::keyClicks(birth, QStringLiteral("1984-02-30"));
    QTest::keyClick(birth, Qt::Key_Tab);
    QVERIFY(!birth->hasFocus());
    QCOMPARE(birth->text(), kept);
    const QString why = refusalnote::shownFor(birth);
    QVERIFY2(why.contains(QLatin1String("1984-02-30")), qPrintable(why));
    auto *note = birth->parentWidget()->findChild<QLabel *>(QStringLiteral("qvRefusalNote"));
    QVERIFY(note && note->isVisible());
    // The recalculation and refresh after another edit keep it.
    v->onSignalCalc(v->currentObject(), nullptr);
    QCOMPARE(refusalnote::shownFor(birth), why);
    birth->setFocus();
    birth->selectAll();
    QTest::keyClicks(birth, QStringLiteral("1984-02-29"));
    QTest::keyClick(birth, Qt::Key_Tab);
    QVERIFY(refusalnote::shownFor(birth).isEmpty());
    QVERIFY(!note->isVisible());
    QCOMPARE(birth->text(), QStringLiteral("1984-02-29"));
}

void TestWorkspace::refusedEntryNamedUntilFixed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");     // the field, or the table of the cell (row 1, its last column)
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("named");   // what validation says of it
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("shown");   // what the field or cell shows once it took the good value
    QTest::newRow("an amount field")
        << "T4" << "fld_box14" << "52,000.5.0"
        << "T4 slip \"Acme\", box 14 (Employment income): an entry typed there was refused, so the return does not "
           "hold it. \"52,000.5.0\" is not an amount. Type the entry again."
        << "52000.50" << "52,000.50";
    QTest::newRow("an amount too large")
        << "T4" << "fld_box14" << "520000000000"
        << "T4 slip \"Acme\", box 14 (Employment income): an entry typed there was refused, so the return does not "
           "hold it. \"520000000000\" is too large: an amount is at most 99,999,999,999.99. Type the entry again."
        << "52000" << "52,000.00";
    QTest::newRow("months past 12")
        << "T2202" << "fld_box25" << "13"
        << "T2202 slip \"College\", box 25 (Months of full-time study): an entry typed there was refused, so the return "
           "does not hold it. \"13\" is refused: months are whole months, from 0 to 12. Type the entry again."
        << "4" << "4";
    QTest::newRow("a table's amount cell")
        << "Schedule 9" << "fld_receipts" << "12a"
        << "Schedule 9, \"Receipts\", row 1, Amount: an entry typed there was refused, so the return does "
           "not hold it. \"12a\" is not an amount. Type the entry again."
        << "450" << "450.00";
}

// An entry refused on a page is not forgotten once the page is left: validation names it, with
// the form, the place and the reason, and the page names it again when it is shown again, until
// the field or cell takes a value.
void TestWorkspace::refusedEntryNamedUntilFixed()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, bad);
    QFETCH(QString, named);
    QFETCH(QString, good);
    QFETCH(QString, shown);
    const QByteArray json = item == QLatin1String("T2202")
        ? withSlip("{ \"type\": 25, \"fields\": { \"issuer\": \"College\", \"box23\": 1500, \"box25\": 2 } }")
        : withForm("{ \"type\": 9, \"fields\": { \"receipts\": [ { \"text\": \"Red Cross\", \"amounts\": [500] } ] } }");
    Form_Return *v = open(fixture(QStringLiteral("refusedentry.r20"), json));
    QVERIFY(v);
    const QStringList clean = validationTexts(*v->family());
    QVERIFY(!clean.contains(named));
    const bool cell = key == QLatin1String("fld_receipts");
    // Typed as a person types, and left.
    auto typeInto = [&](const QString &text) {
        v->folderView()->setCurrentItem(treeItem(v, item));
        if (cell) {
            auto *table = v->findChild<CRowTableEditor *>(key);
            QVERIFY(table);
            RowTableView *view = table->view();
            view->setCurrentIndex(view->model()->index(0, view->model()->columnCount() - 1));
            view->setFocus();
            QTest::keyClick(view, text.at(0).toLatin1());
            QVERIFY(view->openEditor());
            QTest::keyClicks(view->openEditor(), text.mid(1));
            QTest::keyClick(view->openEditor(), Qt::Key_Return);
            if (QWidget *open = view->openEditor())
                QTest::keyClick(open, Qt::Key_Escape);
            return;
        }
        auto *edit = v->findChild<QLineEdit *>(key);
        QVERIFY(edit);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    // Another page shown: the pages of the item are gone.
    auto leave = [&]() {
        v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T1")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto namedOnPage = [&]() {
        v->folderView()->setCurrentItem(treeItem(v, item));
        if (cell)
            return v->findChild<CRowTableEditor *>(key)->refusalNote()->text();
        return refusalnote::shownFor(v->findChild<QLineEdit *>(key));
    };
    typeInto(bad);
    if (QTest::currentTestFailed())
        return;
    // The page of the refusal is gone: validation names it.
    leave();
    QVERIFY(!v->findChild<QWidget *>(key));
    QStringList texts = validationTexts(*v->family());
    QVERIFY2(texts.contains(named), qPrintable(texts.join(QLatin1Char('\n'))));
    // Shown again, the page names it.
    QVERIFY2(namedOnPage().contains(bad), qPrintable(namedOnPage()));
    // Shown again and left without typing: still named.
    leave();
    QVERIFY(validationTexts(*v->family()).contains(named));
    // Fixed: named no more, on the page or by validation.
    typeInto(good);
    texts = validationTexts(*v->family());
    QVERIFY2(!texts.contains(named), qPrintable(texts.join(QLatin1Char('\n'))));
    leave();
    QCOMPARE(namedOnPage(), QString());
    if (cell) {
        auto *table = v->findChild<CRowTableEditor *>(key);
        QCOMPARE(table->model()->index(0, table->model()->columnCount() - 1).data().toString(), shown);
    } else {
        QCOMPARE(v->findChild<QLineEdit *>(key)->text(), shown);
    }
}

// A refused cell's refusal moves with its row when a row above goes, and goes with its row.
void TestWorkspace::refusedCellFollowsItsRow()
{
    Form_Return *v = nullptr;
    CRowTableEditor *table = tableOf(v, QStringLiteral("refusedrow.r20"), kTwoReceipts, QStringLiteral("Schedule 9"),
                                     QStringLiteral("fld_receipts"));
    QVERIFY(table);
    QVERIFY(runRowScript(table, QStringLiteral("cell:1,1;type:3OO;enter")));
    if (QWidget *open = table->view()->openEditor())
        QTest::keyClick(open, Qt::Key_Escape);
    auto refusals = [v]() {
        QStringList found;
        for (const QString &m : validationTexts(*v->family()))
            if (m.contains(QLatin1String("was refused")))
                found << m.section(QLatin1Char(':'), 0, 0);
        return found;
    };
    QCOMPARE(refusals(), QStringList{QStringLiteral("Schedule 9, \"Receipts\", row 2, Amount")});
    msgs->enqueue(MsgButton::Yes);
    QVERIFY(runRowScript(table, QStringLiteral("remove:0")));
    QCOMPARE(refusals(), QStringList{QStringLiteral("Schedule 9, \"Receipts\", row 1, Amount")});
    QCOMPARE(table->refusalNote()->text(), QStringLiteral("Row 1, Amount: \"3OO\" is not an amount."));
    msgs->enqueue(MsgButton::Yes);
    QVERIFY(runRowScript(table, QStringLiteral("remove:0")));
    QCOMPARE(refusals(), QStringList());
    QVERIFY(table->refusalNote()->isHidden());
}

void TestWorkspace::numberFieldTakesTheTypedNumber_data()
{
    QTest::addColumn<int>("months");     // shown in the field before
    QTest::addColumn<QString>("where");  // the click "left" or "right" of the text, or "tab"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("0, a click left of it, 1") << 0 << "left" << "1" << 1;
    QTest::newRow("0, a click right of it, 1") << 0 << "right" << "1" << 1;
    QTest::newRow("0, tabbed into, 1") << 0 << "tab" << "1" << 1;
    QTest::newRow("0, clicked and left") << 0 << "right" << "" << 0;
    QTest::newRow("4, tabbed into, 1") << 4 << "tab" << "1" << 1;
}

// A whole-number field showing 0 takes the number typed, wherever the click lands: "1" typed
// into the T2202's months of full-time study showing 0 is 1 month, never 10 (ten months would
// make the person a full-time student and cost the Canada workers benefit). The return's figures
// are those of the same return made with the number.
void TestWorkspace::numberFieldTakesTheTypedNumber()
{
    QFETCH(int, months);
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    auto slip = [](int box25) {
        return withSlip("{ \"type\": 25, \"fields\": { \"issuer\": \"College\", \"box23\": 1500, \"box25\": "
                        + QByteArray::number(box25) + " } }");
    };
    Form_Return *v = open(fixture(QStringLiteral("months.r20"), slip(months)));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T2202")));
    auto *box = v->findChild<QLineEdit *>(QStringLiteral("fld_box25"));
    auto *before = v->findChild<QLineEdit *>(QStringLiteral("fld_box24"));
    QVERIFY(box && before);
    QCOMPARE(box->text(), QString::number(months));
    if (where == QLatin1String("tab")) {
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    } else {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          QPoint(where == QLatin1String("left") ? 2 : box->width() - 3, box->height() / 2));
    }
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->text(), QString::number(stored));
    QCOMPARE(v->isModified(), stored != months);
    CString expected;
    computeReturnResult(expected, fixture(QStringLiteral("months-expected.r20"), slip(stored)));
    QCOMPARE(w->resultText(), expected.toQString());
}

// A return whose marital status was never given shows the choice blank, not a code.
void TestWorkspace::unansweredMaritalStatusShowsBlank()
{
    Form_Return *v = open(fixture(QStringLiteral("nostatus.r20"),
        "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), -1) + " }"));
    QVERIFY(v);
    auto *status = v->findChild<QComboBox *>(QStringLiteral("fld_maritalStatus"));
    QVERIFY(status);
    QCOMPARE(status->currentData().toInt(), -1);
    QCOMPARE(status->currentText(), QString());
}

// The status line speaks of the file of the return shown: "File saved" goes with the first edit
// after the save, and a new return that was never saved says nothing of a file.
void TestWorkspace::statusLineFollowsTheFile()
{
    const QString path = fixture(QStringLiteral("statusline.r20"), single(52000));
    Form_Return *v = open(path);
    QVERIFY(v);
    QCOMPARE(w->statusMessage(), QStringLiteral("File read successfully"));
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("47000")));
    QCOMPARE(w->statusMessage(), Form_Return::changedStatusText());
    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    // A command that changes nothing leaves it.
    msgs->setDefaultAnswer(MsgButton::No);
    action("actionValidate_Return")->trigger();
    msgs->setDefaultAnswer(MsgButton::NoButton);
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("48000")));
    QCOMPARE(w->statusMessage(), Form_Return::changedStatusText());
    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));

    // A second return, new and never saved: nothing of a file; back to the first, its own status.
    auto *family = new FamilyTaxData(1);
    PPgDataNewReturnBasic data;
    data.fld_FirstName = QStringLiteral("Nora");
    data.fld_LastName = QStringLiteral("Vale");
    data.fld_TaxPronv = 9;
    data.fld_MaritalStatus = 5;
    family->ApplyNewReturnWizard(data);
    w->addReturnPage(-1, nullptr, family);
    QVERIFY(w->currentReturn() != v);
    QCOMPARE(w->statusMessage(), QString());
    v->windowAction()->trigger();
    QCOMPARE(w->currentReturn(), v);
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
}

// The status line speaks of the return shown only: a return worked behind it (a refused Quit
// takes its pending edit) leaves it alone, and the start page shows nothing of a return closed,
// saved on the way out included.
void TestWorkspace::statusLineBelongsToTheReturnShown()
{
    Form_Return *first = open(fixture(QStringLiteral("shownfirst.r20"), single(52000)));
    QVERIFY(first);
    first->folderView()->setCurrentItem(treeItem(first, QStringLiteral("T4")));
    // Typed on the first return's slip and not yet taken when the second return is opened.
    auto *box14 = first->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
    box14->selectAll();
    QTest::keyClicks(box14, QStringLiteral("30000"));
    Form_Return *second = open(fixture(QStringLiteral("shownsecond.r20"), single(40000)));
    QVERIFY(second && second != first);
    const QString secondLine = second->family()->GetMemberResultsLine();
    QCOMPARE(w->resultText(), secondLine);
    QCOMPARE(w->statusMessage(), QStringLiteral("File read successfully"));

    action("actionQuit")->trigger();
    QVERIFY(w->isVisible());
    // The first return took its 30,000 ...
    QVERIFY(first->isModified());
    QVERIFY(first->family()->GetMemberResultsLine() != secondLine);
    // ... and the line still speaks of the second, shown.
    QCOMPARE(w->currentReturn(), second);
    QCOMPARE(w->resultText(), secondLine);
    QCOMPARE(w->statusMessage(), QStringLiteral("File read successfully"));

    // The start page shows nothing of the returns behind it.
    action("actionWelcome")->trigger();
    QCOMPARE(w->statusMessage(), QString());
    QCOMPARE(w->resultText(), QString());

    // Closing the changed first return with Yes saves it: the start page says nothing of it.
    msgs->clear();
    msgs->setDefaultAnswer(MsgButton::No);
    second->windowAction()->trigger();
    action("actionClose_Return")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->currentReturn(), first);
    QCOMPARE(w->statusMessage(), Form_Return::changedStatusText());
    msgs->clear();
    msgs->enqueue(MsgButton::Yes);
    action("actionClose_Return")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    msgs->setDefaultAnswer(MsgButton::NoButton);
    QCOMPARE(msgs->count(), 1);
    QCOMPARE(w->openCount(), 0);
    QCOMPARE(w->statusMessage(), QString());
    QCOMPARE(w->resultText(), QString());
}

void TestWorkspace::interviewAnswersCount_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<QByteArray>("t1Fields");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed"); // empty: the answer's box is ticked
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("change");

    // Deduction limit 10,000 (on the T1 as an earlier version keeps it), no contributions: the
    // 5,000 unused contributions typed on the interview are deducted whole, lesser of 5,000 and
    // 10,000 = 5,000 on line 20800.
    QTest::newRow("RRSP interview's unused contributions")
        << 9 << QByteArray(", \"cfRrspLimit\": 10000") << "RRSP Contributions" << "fld_unusedCarryForward"
        << "5000" << "line20800" << 5000.0;
    // A transfer (line 24640) needs no room: 2,000 typed alone, without a limit, is deducted.
    QTest::newRow("RRSP interview's transfers alone")
        << 9 << QByteArray() << "RRSP Contributions" << "fld_transfers" << "2000" << "line20800" << 2000.0;
    // Alberta claims unused tuition carried forward at its 10% rate: 3,000 x 10% = 300 less
    // Alberta tax (3,263.10 before at 52,000 of employment income).
    QTest::newRow("provincial tuition carried forward, provincial interview")
        << 1 << QByteArray() << "Provincial Information" << "fld_cfProvTuition" << "3000" << "line42800" << -300.0;
    QTest::newRow("provincial tuition carried forward, last year's amounts")
        << 1 << QByteArray() << "Last Year's Amounts" << "fld_provTuition" << "3000" << "line42800" << -300.0;
    // Yes claims the volunteer firefighters' amount of 3,000 on line 31220: 15% x 3,000 = 450
    // less federal tax (Ontario has no such credit).
    QTest::newRow("volunteer firefighter")
        << 9 << QByteArray() << "Provincial Information" << "fld_volunteerFirefighter" << QString() << "line42000"
        << -450.0;
}

// What is typed or answered on an interview page counts on the return, counts as a change of the
// file, and is there again after the return is saved and opened again.
void TestWorkspace::interviewAnswersCount()
{
    QFETCH(int, province);
    QFETCH(QByteArray, t1Fields);
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(double, change);
    const QByteArray json = "{ \"taxpayer\": { \"province\": " + QByteArray::number(province)
        + ", \"maritalStatus\": 5, \"forms\": [ { \"type\": 1, \"fields\": { \"firstName\": \"Ann\", "
          "\"lastName\": \"Lee\", \"sin\": \"046454286\", \"birthDate\": \"1980-05-01\""
        + t1Fields + " } } ], \"slips\": [ " + t4("Acme", 52000, 8000) + " ] } }";
    const QString path = fixture(QStringLiteral("interview.r20"), json);
    Form_Return *v = open(path);
    QVERIFY(v);
    auto figure = [&v, &line]() {
        return v->family()->GetCurrentMember()->GetT1()->fieldValue(line).toDouble();
    };
    const double before = figure();
    QVERIFY(treeItem(v, item));
    v->folderView()->setCurrentItem(treeItem(v, item));
    // The page builds its rows when it is first shown.
    QCoreApplication::processEvents();
    if (typed.isEmpty()) {
        auto *box = v->findChild<QCheckBox *>(key);
        QVERIFY(box && !box->isChecked());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    } else {
        QVERIFY(typeAmount(v, qPrintable(key), typed));
    }
    QCOMPARE(qRound64((figure() - before) * 100), qRound64(change * 100));
    QVERIFY(v->isModified());
    QCOMPARE(w->statusMessage(), Form_Return::changedStatusText());

    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    closeAll();
    v = open(path);
    QVERIFY(v);
    QCOMPARE(qRound64((figure() - before) * 100), qRound64(change * 100));
    v->folderView()->setCurrentItem(treeItem(v, item));
    QCoreApplication::processEvents();
    if (typed.isEmpty())
        QVERIFY(v->findChild<QCheckBox *>(key)->isChecked());
    else
        QCOMPARE(v->findChild<DoubleLineEdit *>(key)->text(), QStringLiteral("%L1").arg(typed.toDouble(), 0, 'f', 2));
    QVERIFY(!v->isModified());
    // The answer taken back takes its amount away.
    if (typed.isEmpty()) {
        auto *box = v->findChild<QCheckBox *>(key);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(qRound64(figure() * 100), qRound64(before * 100));
        QVERIFY(!box->isChecked());
    }
}

// Every form the add-form list offers is added when chosen, or the person is told why not (a
// single-copy form the return holds already): OK never does nothing without a word.
void TestWorkspace::everyOfferedFormIsAdded()
{
    Form_Return *v = open(fixture(QStringLiteral("addforms.r20"), single(52000)));
    QVERIFY(v);
    QList<int> jurisdictions;
    v->family()->GetLoadedJurisdictions(jurisdictions);
    CT1ComboBox offered;
    offered.LoadTaxForms(gProductType, jurisdictions, CString());
    QVERIFY(offered.count() > 20);
    QStringList silent;
    for (int i = 0; i < offered.count(); ++i) {
        const int type = offered.itemData(i, Qt::UserRole).toInt();
        msgs->clear();
        msgs->setDefaultAnswer(MsgButton::Ok);
        dialogs->onDialog([type](QDialog *d) {
            if (auto *dlg = qobject_cast<AddTaxFormDlg *>(d))
                dlg->chooseFormType(type);
            return ScriptedDialogHandler::FromDialog;
        });
        v->addTaxForm();
        if (!v->family()->GetCurrentMember()->HasForm(type) && msgs->count() == 0)
            silent << offered.itemText(i);
    }
    msgs->setDefaultAnswer(MsgButton::NoButton);
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1String("; "))));
}

// A dependant's slot holding only an address shows it, and is emptied only after the question.
void TestWorkspace::addressAloneIsShownAndAsked()
{
    Form_Return *v = open(fixture(QStringLiteral("address.r20"),
        "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 5) + ", \"dependants\": [ " + kChild
            + ", { \"firstName\": \"\", \"lastName\": \"\", \"relationship\": 0, \"infirm\": 0, \"netIncome\": 0, "
              "\"birthYear\": 0, \"birthMonth\": 0, \"sin\": \"\", \"address\": \"12 Elm St\", \"monthsLivedWith\": 0 } ] }"));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("Dependants")));
    auto *table = v->findChild<CRowTableEditor *>(QStringLiteral("fld_dependants"));
    QVERIFY(table);
    const QModelIndex address = table->model()->index(1, 8);
    QCOMPARE(address.data(Qt::DisplayRole).toString(), QStringLiteral("12 Elm St"));
    msgs->clear();
    msgs->enqueue(MsgButton::No);
    QVERIFY(runRowScript(table, QStringLiteral("delete:1")));
    QCOMPARE(msgs->count(), 1);
    QCOMPARE(address.data(Qt::DisplayRole).toString(), QStringLiteral("12 Elm St"));
    QCOMPARE(QString::fromUtf8(v->family()->dependants.GetAt(1)->address), QStringLiteral("12 Elm St"));
}

namespace {

// How wide the first status panel's message is drawn: the columns of the status bar that change
// when the message is taken away, after the bar has laid out its panels.
int drawnMessageWidth(MainWindow *w)
{
    QCoreApplication::processEvents();
    QStatusBar *bar = w->statusBar();
    auto *panel = bar->findChild<QLabel *>(QStringLiteral("lblMessage"));
    if (!panel)
        return -1;
    const QString text = panel->text();
    const QImage with = bar->grab().toImage();
    panel->setText(QString());
    const QImage without = bar->grab().toImage();
    panel->setText(text);
    int left = with.width();
    int right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return right >= left ? right - left + 1 : 0;
}

} // namespace

// The window's messages are drawn where a person reads them, whole, after an open and after a
// save, while the three panels stay and the results panel keeps its text.
void TestWorkspace::statusMessageIsSeen()
{
    Form_Return *v = open(fixture(QStringLiteral("status.r20"), single(52000)));
    QVERIFY(v);
    const QFontMetrics metrics(w->statusBar()->font());
    QCOMPARE(w->statusMessage(), QStringLiteral("File read successfully"));
    const int opened = drawnMessageWidth(w);
    QVERIFY2(opened >= metrics.horizontalAdvance(w->statusMessage()) * 9 / 10, qPrintable(QString::number(opened)));
    auto *results = w->statusBar()->findChild<QLabel *>(QStringLiteral("lblResults"));
    QVERIFY(results && !results->text().isEmpty());
    QVERIFY(results->visibleRegion().boundingRect().width() > metrics.horizontalAdvance(QStringLiteral("Refund")));
    QCOMPARE(w->statusBar()->findChildren<QLabel *>().size(), 3);
    // A panel is as tall empty as with a text: the first message does not make the bar taller
    // and lay out and draw the whole window again.
    for (QLabel *panel : w->statusBar()->findChildren<QLabel *>()) {
        const QString text = panel->text();
        panel->setText(QStringLiteral("File read successfully"));
        const int height = panel->sizeHint().height();
        panel->clear();
        QCOMPARE(panel->sizeHint().height(), height);
        panel->setText(text);
    }

    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("47000")));
    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    const int saved = drawnMessageWidth(w);
    QVERIFY2(saved >= metrics.horizontalAdvance(w->statusMessage()) * 9 / 10, qPrintable(QString::number(saved)));
    QVERIFY(!results->text().isEmpty());
    QVERIFY(results->visibleRegion().boundingRect().width() > metrics.horizontalAdvance(QStringLiteral("Refund")));
}

// ---- saving ---------------------------------------------------------------------------------

void TestWorkspace::backups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("saveBackup");
    QTest::addColumn<bool>("saveAsNew");
    QTest::addColumn<QString>("backup");
    QTest::newRow("two dots") << "family.2020.r20" << 1 << false << "family_backup.2020.r20";
    QTest::newRow("no dot") << "family" << 1 << false << "family_backup";
    QTest::newRow("SaveBackup 0") << "nobackup.r20" << 0 << false << QString();
    QTest::newRow("first write") << "first.r20" << 1 << true << QString();
}

void TestWorkspace::backups()
{
    QFETCH(QString, name);
    QFETCH(int, saveBackup);
    QFETCH(bool, saveAsNew);
    QFETCH(QString, backup);
    QDir dir(m_fx.dir.path());
    dir.mkpath(QStringLiteral("save"));
    dir.cd(QStringLiteral("save"));
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    appInstance()->config.SaveBackup = saveBackup;
    const QString path = makeReturnFile(dir.path(), saveAsNew ? QStringLiteral("source.r20") : name, single(52000));
    Form_Return *v = open(path);
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("47000")));
    if (saveAsNew) {
        dialogs->answerFile(dir.filePath(name));
        action("actionSave_Return_As")->trigger();
        QCOMPARE(dialogs->lastRecord().title, QStringLiteral("Save Return File"));
    } else {
        action("actionSave_Return")->trigger();
        QCOMPARE(dialogs->count(), 0);
    }
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    QVERIFY(!v->isModified());
    QStringList expectedFiles{name};
    if (saveAsNew)
        expectedFiles << QStringLiteral("source.r20");
    if (!backup.isEmpty())
        expectedFiles << backup;
    expectedFiles.sort();
    QStringList files = dir.entryList(QDir::Files, QDir::Name);
    files = files.filter(QRegularExpression(QStringLiteral("^(?!.*\\.json$)")));
    QCOMPARE(files, expectedFiles);
    // The file holds what the screen shows; the backup holds the file as it was before.
    auto box14 = [](const QJsonObject &dumped) {
        return dumped.value(QStringLiteral("taxpayer")).toObject().value(QStringLiteral("slips")).toArray()
            .first().toObject().value(QStringLiteral("fields")).toObject().value(QStringLiteral("box14")).toDouble();
    };
    QCOMPARE(box14(dumpFile(dir.filePath(name))), 47000.0);
    if (!backup.isEmpty()) {
        QCOMPARE(box14(dumpFile(dir.filePath(backup))), 52000.0);
        // A second save moves the backup on to the first save's file.
        QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("41000")));
        action("actionSave_Return")->trigger();
        QCOMPARE(box14(dumpFile(dir.filePath(backup))), 47000.0);
        QCOMPARE(box14(dumpFile(dir.filePath(name))), 41000.0);
    }
    QVERIFY(w->windowTitle().endsWith(name));
}

void TestWorkspace::anotherCopysSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("inFile");     // box 14 of the file after the save
    QTest::addColumn<double>("inBackup");   // of its backup twin; 0: none
    QTest::addColumn<double>("beside");     // of "shared (2).r20"; 0: none
    QTest::addColumn<double>("shown");      // of the return shown after it
    QTest::newRow("keep both") << int(MsgButton::Save) << 41000.0 << 0.0 << 47500.0 << 47500.0;
    QTest::newRow("replace") << int(MsgButton::Yes) << 47500.0 << 41000.0 << 0.0 << 47500.0;
    QTest::newRow("reload") << int(MsgButton::Open) << 41000.0 << 0.0 << 0.0 << 41000.0;
    QTest::newRow("box closed") << int(MsgButton::NoButton) << 41000.0 << 0.0 << 0.0 << 47500.0;
}

// Another copy of the program (the second-copy setting, or another account sharing the returns
// folder) saved the file after this window read it: the save here asks before it replaces that
// save, and does what the answer says.
void TestWorkspace::anotherCopysSave()
{
    QFETCH(int, answer);
    QFETCH(double, inFile);
    QFETCH(double, inBackup);
    QFETCH(double, beside);
    QFETCH(double, shown);
    QDir dir(m_fx.dir.path());
    dir.mkpath(QStringLiteral("shared"));
    dir.cd(QStringLiteral("shared"));
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    const QString path = makeReturnFile(dir.path(), QStringLiteral("shared.r20"), single(52000));
    const QString theirs = makeReturnFile(m_fx.dir.path(), QStringLiteral("theirs.r20"), single(41000));
    auto box14 = [](const QString &file) {
        return dumpFile(file).value(QStringLiteral("taxpayer")).toObject().value(QStringLiteral("slips")).toArray()
            .first().toObject().value(QStringLiteral("fields")).toObject().value(QStringLiteral("box14")).toDouble();
    };
    QPointer<Form_Return> v = open(path);
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("47000")));
    // A save of this window's own asks nothing.
    action("actionSave_Return")->trigger();
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(box14(path), 47000.0);
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("47500")));

    // The other copy saves 41,000 over it.
    QFile::remove(path);
    QVERIFY(QFile::copy(theirs, path));
    msgs->enqueue(answer);
    action("actionSave_Return")->trigger();
    // Asked once; a save that did not happen is told after it.
    QCOMPARE(msgs->texts().filter(QStringLiteral("was saved by another copy")).size(), 1);
    const MsgRequest asked = msgs->requests().first();
    QVERIFY2(asked.text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(" was saved by another copy")),
             qPrintable(asked.text));
    QCOMPARE(asked.buttons, int(MsgButton::Save | MsgButton::Open | MsgButton::Yes | MsgButton::Cancel));
    QCOMPARE(asked.defaultButton, int(MsgButton::Save));
    QCOMPARE(asked.buttonTexts.value(MsgButton::Save), QStringLiteral("Keep both"));
    QCOMPARE(asked.buttonTexts.value(MsgButton::Open), QStringLiteral("Reload"));
    QCOMPARE(asked.buttonTexts.value(MsgButton::Yes), QStringLiteral("Replace"));
    if (answer == MsgButton::Open)
        QTRY_VERIFY(!v);

    const QString twin = dir.filePath(QStringLiteral("shared (2).r20"));
    const QString backup = dir.filePath(QStringLiteral("shared_backup.r20"));
    QCOMPARE(box14(path), inFile);
    QCOMPARE(QFileInfo::exists(twin), beside != 0.0);
    if (beside != 0.0)
        QCOMPARE(box14(twin), beside);
    if (inBackup != 0.0)
        QCOMPARE(box14(backup), inBackup);
    Form_Return *now = w->currentReturn();
    QVERIFY(now);
    QCOMPARE(now->family()->GetMember(-2)->slips.first()->slip->fieldValue(QStringLiteral("box14")).toDouble(), shown);
    if (answer == MsgButton::NoButton) {
        QVERIFY(now->isModified());
        QCOMPARE(w->statusMessage(), QStringLiteral("File save failed"));
        return;
    }
    QVERIFY(!now->isModified());
    QCOMPARE(now->returnFilePath(), beside != 0.0 ? twin : path);
    // What is on disk now is this window's: the next save asks nothing.
    msgs->clear();
    now->folderView()->setCurrentItem(treeItem(now, QStringLiteral("T4")));
    QVERIFY(typeAmount(now, "fld_box14", QStringLiteral("45000")));
    action("actionSave_Return")->trigger();
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(box14(now->returnFilePath()), 45000.0);
}

void TestWorkspace::saveFailsInUnwritableFolder()
{
    const QString path = fixture(QStringLiteral("keep.r20"), single(52000));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // A plain file where the folder should be: nobody can write below it, root included.
    const QString blocker = m_fx.dir.filePath(QStringLiteral("blocker"));
    QFile b(blocker);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();

    Form_Return *v = open(path);
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    QVERIFY(typeAmount(v, "fld_box14", QStringLiteral("46000")));
    const QString caption = v->returnCaption();
    dialogs->answerFile(blocker + QStringLiteral("/x.r20"));
    msgs->clear();
    action("actionSave_Return_As")->trigger();
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->lastRequest().text.contains(QStringLiteral("cannot be saved")));
    QVERIFY(w->statusMessage() != QStringLiteral("File saved"));
    QVERIFY(v->isModified());
    // The return keeps the file it came from.
    QCOMPARE(v->returnCaption(), caption);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);
}

void TestWorkspace::damagedFileOffersBackup_data()
{
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<int>("answer");   // to the offer of the backup copy
    QTest::newRow("backup taken") << true << int(MsgButton::Yes);
    QTest::newRow("backup declined") << true << int(MsgButton::No);
    QTest::newRow("no backup") << false << int(MsgButton::NoButton);
}

void TestWorkspace::damagedFileOffersBackup()
{
    QFETCH(bool, withBackup);
    QFETCH(int, answer);
    QDir dir(m_fx.dir.path());
    dir.mkpath(QStringLiteral("damaged"));
    dir.cd(QStringLiteral("damaged"));
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    const QString path = makeReturnFile(dir.path(), QStringLiteral("ann.r20"), single(52000));
    const QString backup = dir.filePath(QStringLiteral("ann_backup.r20"));
    // Opened once while sound: the start page knows it.
    QVERIFY(open(path));
    closeAll();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (withBackup)
        QVERIFY(QFile::copy(path, backup));
    // One byte of the last name changed on the disk: the file still reads, as someone else's.
    const int at = bytes.indexOf("Lee");
    QVERIFY(at > 0);
    bytes[at + 2] = 'a';
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const QString changed = QStringLiteral("%1 is damaged: its contents changed after it was saved.")
                                .arg(QDir::toNativeSeparators(path));
    msgs->clear();
    if (withBackup)
        msgs->enqueue(answer);
    Form_Return *v = open(path);
    QVERIFY(v);
    QVERIFY(msgs->count() >= 1);
    QVERIFY2(msgs->requests().first().text.startsWith(changed), qPrintable(msgs->requests().first().text));
    if (answer == MsgButton::Yes) {
        // The backup copy, as it was saved.
        QCOMPARE(msgs->count(), 1);
        QCOMPARE(v->returnFilePath(), QFileInfo(backup).canonicalFilePath());
        QCOMPARE(v->family()->self->GetLastName(), QStringLiteral("Lee"));
        // The start page lists the return once: the backup opened, not the damaged file too.
        ReturnFileEntriesModel *known = appInstance()->reloadReturnFiles(QString());
        QStringList listed;
        for (int row = 0; row < known->rowCount(); ++row) {
            const QString file = known->filePathOf(known->index(row, 0));
            if (file.contains(QLatin1String("damaged")))
                listed << file;
        }
        QCOMPARE(listed.size(), 1);
        QVERIFY2(listed.first().endsWith(QLatin1String("ann_backup.r20")), qPrintable(listed.first()));
        return;
    }
    // Opened as it could be read, and said so; a save over it asks first and, refused, leaves it.
    QCOMPARE(msgs->count(), withBackup ? 2 : 1);
    QVERIFY(msgs->lastRequest().text.contains(QStringLiteral("not saved over without asking")));
    QCOMPARE(v->family()->self->GetLastName(), QStringLiteral("Lea"));
    QVERIFY2(w->statusMessage().contains(QStringLiteral("damaged")), qPrintable(w->statusMessage()));
    msgs->clear();
    msgs->enqueue(MsgButton::No);
    action("actionSave_Return")->trigger();
    QVERIFY(msgs->requests().first().text.contains(QStringLiteral("was damaged when it was opened")));
    QCOMPARE(w->statusMessage(), QStringLiteral("File save failed"));
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), bytes);
    again.close();
    // Said yes to, the save writes a sound file; the damaged file never replaces the backup.
    msgs->clear();
    msgs->enqueue(MsgButton::Yes);
    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
    QCOMPARE(QFileInfo::exists(backup), withBackup);
    int error = 0;
    bool contentsChanged = true;
    std::unique_ptr<FamilyTaxData> read(LoadFamilyTaxData(path, error, nullptr, &contentsChanged));
    QVERIFY(read && !contentsChanged);
    if (withBackup) {
        read.reset(LoadFamilyTaxData(backup, error, nullptr, &contentsChanged));
        QVERIFY(read && !contentsChanged);
        QCOMPARE(read->self->GetLastName(), QStringLiteral("Lee"));
    }
    // A later save asks nothing more.
    msgs->clear();
    action("actionSave_Return")->trigger();
    QCOMPARE(msgs->count(), 0);
}

void TestWorkspace::unreadableFileOffersBackup_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<int>("answer");   // to the offer of the backup copy
    QTest::newRow("head damaged, backup taken") << "head" << true << int(MsgButton::Yes);
    QTest::newRow("cut short, backup declined") << "cut" << true << int(MsgButton::No);
    QTest::newRow("cut before its first form, no backup") << "early cut" << false << int(MsgButton::NoButton);
}

// A file that cannot be read whole offers its backup like any other damage; declined, the
// message says where the backup is, and what could be read opens without ever being saved over
// the damaged file.
void TestWorkspace::unreadableFileOffersBackup()
{
    QFETCH(QString, damage);
    QFETCH(bool, withBackup);
    QFETCH(int, answer);
    QDir dir(m_fx.dir.path());
    dir.mkpath(QStringLiteral("unreadable"));
    dir.cd(QStringLiteral("unreadable"));
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    const QString path = makeReturnFile(dir.path(), QStringLiteral("ann.r20"), single(52000));
    const QString backup = dir.filePath(QStringLiteral("ann_backup.r20"));
    if (withBackup)
        QVERIFY(QFile::copy(path, backup));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (damage == QLatin1String("head"))
        bytes[2] = char(bytes.at(2) ^ 0x40);   // the version of the taxpayer's return
    else if (damage == QLatin1String("cut"))
        bytes.chop(bytes.size() / 3);
    else
        bytes.truncate(120);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    msgs->clear();
    if (withBackup)
        msgs->enqueue(answer);
    const int pagesBefore = w->findChildren<Form_Return *>().size();
    w->openReturnFile(path);
    QVERIFY(msgs->count() >= 1);
    if (withBackup)
        QVERIFY2(msgs->requests().first().text.contains(QDir::toNativeSeparators(backup)),
                 qPrintable(msgs->requests().first().text));
    if (answer == MsgButton::Yes) {
        QCOMPARE(msgs->count(), 1);
        QCOMPARE(w->currentReturn()->returnFilePath(), QFileInfo(backup).canonicalFilePath());
        return;
    }
    const QString said = msgs->lastRequest().text;
    QVERIFY2(said.contains(QDir::toNativeSeparators(path)), qPrintable(said));
    QCOMPARE(said.contains(QDir::toNativeSeparators(backup)), withBackup);
    if (damage == QLatin1String("early cut")) {
        QCOMPARE(w->findChildren<Form_Return *>().size(), pagesBefore);
        return;
    }
    // What could be read is shown; a save never writes over the damaged file.
    QVERIFY2(said.contains(QStringLiteral("read-only")), qPrintable(said));
    Form_Return *v = w->currentReturn();
    QVERIFY(v);
    QCOMPARE(v->family()->self->GetLastName(), QStringLiteral("Lee"));
    msgs->clear();
    action("actionSave_Return")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File save failed"));
    QVERIFY(msgs->lastRequest().text.contains(QStringLiteral("Save Return As")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();
}

void TestWorkspace::saveAsAddsSuffix()
{
    Form_Return *v = open(fixture(QStringLiteral("named.r20"), single(52000)));
    QVERIFY(v);
    dialogs->answerFile(m_fx.dir.filePath(QStringLiteral("plain")));
    action("actionSave_Return_As")->trigger();
    const ScriptedDialogHandler::Record r = dialogs->lastRecord();
    QVERIFY(r.dir.endsWith(QStringLiteral(".r20")));
    QCOMPARE(r.filter, QStringLiteral("Return file (*.r20)"));
    QVERIFY(QFileInfo::exists(m_fx.dir.filePath(QStringLiteral("plain.r20"))));
    QVERIFY(v->returnCaption().endsWith(QStringLiteral("plain.r20")));
    // A cancelled dialog writes nothing.
    action("actionSave_Return_As")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("File saved"));
}

void TestWorkspace::saveAsKeepsOtherReturns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("otherOpen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // The name typed without its suffix is another client's file once the suffix is added.
    QTest::newRow("suffix added, not replaced") << "other" << false << int(MsgButton::No) << false;
    QTest::newRow("suffix added, replaced") << "other" << false << int(MsgButton::Yes) << true;
    // A file open in another window is never saved over from this one.
    QTest::newRow("open in another window") << "other.r20" << true << int(MsgButton::NoButton) << false;
}

void TestWorkspace::saveAsKeepsOtherReturns()
{
    QFETCH(QString, typed);
    QFETCH(bool, otherOpen);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString otherPath = fixture(QStringLiteral("other.r20"), single(30000));
    if (otherOpen)
        QVERIFY(open(otherPath));
    Form_Return *v = open(fixture(QStringLiteral("mine.r20"), single(52000)));
    QVERIFY(v);
    msgs->clear();
    if (answer != int(MsgButton::NoButton))
        msgs->enqueue(answer);
    dialogs->answerFile(m_fx.dir.filePath(typed));
    action("actionSave_Return_As")->trigger();
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->lastRequest().text.contains(QDir::toNativeSeparators(otherPath)));
    const double box14 = dumpFile(otherPath).value(QStringLiteral("taxpayer")).toObject().value(QStringLiteral("slips"))
                             .toArray().first().toObject().value(QStringLiteral("fields")).toObject()
                             .value(QStringLiteral("box14")).toDouble();
    QCOMPARE(box14, replaced ? 52000.0 : 30000.0);
    QCOMPARE(v->returnCaption().endsWith(QStringLiteral("other.r20")), replaced);
}

// ---- closing --------------------------------------------------------------------------------

void TestWorkspace::closing_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("failingWrite");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("untitled, Yes") << true << false << int(MsgButton::Yes) << false << true << false;
    QTest::newRow("untitled, No") << true << false << int(MsgButton::No) << false << false << false;
    QTest::newRow("modified, Yes") << false << true << int(MsgButton::Yes) << false << true << true;
    QTest::newRow("modified, No") << false << true << int(MsgButton::No) << false << true << false;
    QTest::newRow("modified, Cancel") << false << true << int(MsgButton::Cancel) << false << false << false;
    QTest::newRow("modified, box closed") << false << true << int(MsgButton::NoButton) << false << false << false;
    QTest::newRow("modified, Yes, write fails") << false << true << int(MsgButton::Yes) << true << false << false;
    QTest::newRow("unchanged") << false << false << int(MsgButton::NoButton) << false << true << false;
}

void TestWorkspace::closing()
{
    QFETCH(bool, untitled);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, failingWrite);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QDir dir(m_fx.dir.path());
    dir.mkpath(QStringLiteral("close"));
    const QString path = makeReturnFile(dir.filePath(QStringLiteral("close")), QStringLiteral("c.r20"), single(52000));
    Form_Return *v = open(path);
    QVERIFY(v);
    if (untitled)
        v->setFileInfo(nullptr);
    if (modified) {
        v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
        // Typed, not yet taken: closing counts it.
        auto *edit = v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("48000"));
    }
    if (failingWrite)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner)
                && QFile::rename(dir.filePath(QStringLiteral("close")), dir.filePath(QStringLiteral("close_moved"))));
    msgs->clear();
    if (answer != int(MsgButton::NoButton) || untitled || modified)
        msgs->enqueue(answer);
    action("actionClose_Return")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(msgs->count(), (untitled || modified) ? 1 + (failingWrite ? 1 : 0) : 0);
    QCOMPARE(w->openCount(), closes ? 0 : 1);
    if (!untitled && !failingWrite) {
        const QJsonObject dumped = dumpFile(path);
        const double box14 = dumped.value(QStringLiteral("taxpayer")).toObject().value(QStringLiteral("slips"))
                                 .toArray().first().toObject().value(QStringLiteral("fields")).toObject()
                                 .value(QStringLiteral("box14")).toDouble();
        QCOMPARE(box14, saved ? 48000.0 : 52000.0);
    }
    if (failingWrite) {
        QVERIFY(w->currentReturn()->isModified());
        QFile::rename(dir.filePath(QStringLiteral("close_moved")), dir.filePath(QStringLiteral("close")));
    }
    if (closes)
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("Welcome")));
}

void TestWorkspace::windowCloseAndQuit()
{
    Form_Return *v = open(fixture(QStringLiteral("quit.r20"), single(52000)));
    QVERIFY(v);
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    auto *edit = v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    // The value just typed counts: the window refuses to close, and Quit goes the same way.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Close all opened return file first")));
    action("actionQuit")->trigger();
    QVERIFY(w->isVisible());
    QCOMPARE(msgs->count(), 2);
    // An untitled return blocks closing too.
    v->family()->GetCurrentMember(); // still alive
    v->setFileInfo(nullptr);
    msgs->clear();
    QVERIFY(!w->close());
    QCOMPARE(msgs->count(), 1);
    // An untitled return has no path and is never written.
    QVERIFY(v->returnFilePath().isEmpty());
    QVERIFY(v->writeCurrentFile(true) != 0);
}

void TestWorkspace::twoReturnsAndWindowsMenu()
{
    Form_Return *one = open(fixture(QStringLiteral("one.r20"), single(40000)));
    Form_Return *two = open(fixture(QStringLiteral("Wu&Ng.r20"), single(50000)));
    QVERIFY(one && two);
    QCOMPARE(one->returnNumber(), 1);
    QCOMPARE(two->returnNumber(), 2);
    auto *menu = w->findChild<QMenu *>(QStringLiteral("menuWindows"));
    QCOMPARE(menu->actions().size(), 3);
    QVERIFY(one->windowAction()->text().startsWith(QStringLiteral("Return 1 - ")));
    // A path with "&" is shown whole: no letter of it becomes a shortcut key.
    QVERIFY(two->windowAction()->text().endsWith(QStringLiteral("/Wu&&Ng.r20")));
    QCOMPARE(QKeySequence::mnemonic(two->windowAction()->text()), QKeySequence());
    one->windowAction()->trigger();
    QCOMPARE(w->currentReturn(), one);
    action("actionWelcome")->trigger();
    QVERIFY(!w->currentReturn());
    QVERIFY(!action("actionAdd_T3_slip")->isEnabled());
    one->windowAction()->trigger();
    QPointer<QAction> oneAction = one->windowAction();
    action("actionClose_Return")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->openCount(), 1);
    QCOMPARE(w->currentReturn(), two);
    QVERIFY(oneAction.isNull()); // the closed return's Windows-menu entry is freed
    Form_Return *three = open(fixture(QStringLiteral("three.r20"), single(60000)));
    QCOMPARE(three->returnNumber(), 2);
    QCOMPARE(menu->actions().size(), 3);
}

// ---- tree -----------------------------------------------------------------------------------

void TestWorkspace::treeRebuildByReuse()
{
    Form_Return *v = open(fixture(QStringLiteral("tree.r20"), single(52000)));
    QVERIFY(v);
    FolderView *tree = v->folderView();
    QTreeWidgetItem *forms = tree->formsItem();
    const int n = forms->childCount();
    QVERIFY(n >= 3);
    QTreeWidgetItem *firstItem = forms->child(0);
    IndividualTaxData *member = v->family()->GetCurrentMember();
    // Insertion: the items are reused in order, one new item at the end.
    QVERIFY(member->AddFormEntry(9, 0, true, 0, false));
    forms->setExpanded(false);
    tree->rebuildForms();
    QCOMPARE(forms->childCount(), n + 1);
    QCOMPARE(forms->child(0), firstItem);
    QVERIFY(treeItem(v, QStringLiteral("Schedule 9")));
    // Removal: the last item goes.
    tree->setCurrentItem(treeItem(v, QStringLiteral("Schedule 9")));
    QVERIFY(tree->detachSelectedItem());
    member->RemoveForm(member->FindForm(9, member->FindFormEntry(9)->id), true);
    tree->rebuildForms();
    QCOMPARE(forms->childCount(), n);
    QCOMPARE(forms->child(0), firstItem);
    // The summary form is reached through "Result" only.
    for (int i = 0; i < forms->childCount(); ++i)
        QVERIFY(!forms->child(i)->text(0).startsWith(QString::fromUtf8(GetFormTitle(93))));
    tree->setCurrentItem(tree->resultItem());
    QCOMPARE(v->currentObject() ? v->currentObject()->formType() : -1, 93);
    // Slip captions.
    QCOMPARE(tree->slipsItem()->child(0)->text(0), QStringLiteral("T4 - Acme"));
    // Group items show the quick help.
    tree->setCurrentItem(tree->startItem());
    auto *tabs = v->findChild<QTabWidget *>(QStringLiteral("tabForm"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Quick Help"));
    QVERIFY(!v->currentObject());
    auto *browser = tabs->widget(0)->findChild<QTextBrowser *>();
    QVERIFY(browser);
    QCOMPARE(browser->source().scheme(), QStringLiteral("file"));
    QCOMPARE(browser->source().toLocalFile(),
             QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../help/qvrn_start.html")));
    QVERIFY(!browser->toPlainText().isEmpty());
}

// The tree keeps its captions' lines and draws them itself: every row looks exactly as the style
// draws it, selected and current or not, in another font size, and cut short in a narrow column.
void TestWorkspace::treeCaptionsLookAsTheStyleDrawsThem()
{
    Form_Return *v = open(fixture(QStringLiteral("captions.r20"), couple(false)));
    QVERIFY(v);
    FolderView *tree = v->folderView();
    tree->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    tree->setFocus();
    QStyledItemDelegate plain;
    QAbstractItemDelegate *kept = tree->itemDelegate();
    auto compare = [&](const char *what) {
        const QImage mine = tree->viewport()->grab().toImage();
        tree->setItemDelegate(&plain);
        const QImage style = tree->viewport()->grab().toImage();
        tree->setItemDelegate(kept);
        QVERIFY2(mine == style, what);
    };
    compare("as opened");
    compare("drawn again from the kept lines");
    v->setTreeStyle(QStringLiteral("lightyellow"), 15);
    compare("another font size");
    tree->header()->resizeSection(0, tree->indentation() * 2 + 30);
    compare("cut short");
}

void TestWorkspace::contextKinds()
{
    Form_Return *v = open(fixture(QStringLiteral("ctx.r20"), single(52000)));
    FolderView *tree = v->folderView();
    QCOMPARE(tree->contextKindOf(tree->slipsItem()), int(CtxSlips));
    QCOMPARE(tree->contextKindOf(tree->slipsItem()->child(0)), int(CtxSlip));
    QCOMPARE(tree->contextKindOf(tree->formsItem()), int(CtxForms));
    QCOMPARE(tree->contextKindOf(tree->formsItem()->child(0)), int(CtxForm));
    QCOMPARE(tree->contextKindOf(tree->notesItem()), int(CtxNotes));
    for (QTreeWidgetItem *none : {static_cast<QTreeWidgetItem *>(tree->startItem()), static_cast<QTreeWidgetItem *>(tree->resultItem()),
                                  static_cast<QTreeWidgetItem *>(tree->wizardItem()), tree->wizardItem()->child(0)})
        QCOMPARE(tree->contextKindOf(none), -1);
    QMenu menu;
    w->addItemContextActions(CtxSlips, &menu);
    QCOMPARE(menu.actions().size(), 23);
    QCOMPARE(menu.actions().first()->objectName(), QStringLiteral("actionAdd_T3_slip"));
    menu.clear();
    w->addItemContextActions(CtxForm, &menu);
    QCOMPARE(menu.actions().size(), 3);
}

void TestWorkspace::splitter_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("newLeft");
    QTest::newRow("restore below 10") << "restore" << 400 << 5 << 1 << 270;
    QTest::newRow("restore above the total") << "restore" << 400 << 5000 << 1 << 270;
    QTest::newRow("restore 300") << "restore" << 400 << 300 << 1 << 300;
    QTest::newRow("toggle from 11") << "toggle" << 11 << 0 << 0 << 10;
    QTest::newRow("toggle from 10") << "toggle" << 10 << 0 << 1 << 270;
}

void TestWorkspace::splitter()
{
    QFETCH(QString, op);
    QFETCH(int, left);
    QFETCH(int, arg);
    QFETCH(int, answer);
    QFETCH(int, newLeft);
    Form_Return *v = open(fixture(QStringLiteral("split.r20"), single(52000)));
    QVERIFY(v);
    QApplication::processEvents();
    auto *splitter = v->findChild<QSplitter *>(QStringLiteral("splitter"));
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    QVERIFY(total > 600);
    splitter->setSizes({left, total - left});
    QCOMPARE(splitter->sizes().value(0), left);
    const int got = op == QLatin1String("restore") ? v->restoreSplitter(arg) : v->toggleMaximizedView();
    QCOMPARE(got, answer);
    // The left pane keeps its least width of 10 when it is collapsed.
    QCOMPARE(splitter->sizes().value(0), newLeft);
    QCOMPARE(splitter->sizes().value(0) + splitter->sizes().value(1), total);
}

void TestWorkspace::fontSizeBounds()
{
    QCOMPARE(w->fontSize(), 12);
    for (int i = 0; i < 6; ++i)
        action("actionSmall")->trigger();
    QCOMPARE(w->fontSize(), 6);
    QCOMPARE(appInstance()->config.FontSize.toQString(), QStringLiteral("6"));
    for (int i = 0; i < 10; ++i)
        action("actionLarge")->trigger();
    QCOMPARE(w->fontSize(), 20);
    // A value typed on the page survives the font change.
    Form_Return *v = open(fixture(QStringLiteral("font.r20"), single(52000)));
    v->folderView()->setCurrentItem(treeItem(v, QStringLiteral("T4")));
    auto *edit = v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("41000"));
    action("actionSmall")->trigger();
    QCOMPARE(v->fontSize(), 18);
    QVERIFY(w->resultText().contains(QStringLiteral("41000.00")));
    while (w->fontSize() > 12)
        action("actionSmall")->trigger();
}

// A wheel turn over a province list on a page scrolls the page and leaves the province as it
// was; the wizard of the tax province keeps its choice too. A box clicked into turns.
void TestWorkspace::wheelLeavesChoices()
{
    Form_Return *v = open(fixture(QStringLiteral("wheel.r20"), single(52000)));
    QVERIFY(v);
    v->folderView()->selectItem(NodeForm, v->family()->GetCurrentMember()->FindFormEntry(1)->id);
    // The first choice shown on the return's first page (a province of the identification).
    QCoreApplication::processEvents();
    QComboBox *mailing = nullptr;
    for (BaseTaxPage *page : v->pages())
        if (page->isVisible())
            for (QComboBox *box : page->findChildren<QComboBox *>())
                if (!mailing && box->isVisible() && box->isEnabled())
                    mailing = box;
    QVERIFY(mailing);
    QVERIFY(mailing->isEnabled());
    QVERIFY(mailing->isVisible());
    const int province = mailing->currentData().toInt();
    QScrollBar *bar = nullptr;
    for (QWidget *p = mailing->parentWidget(); p && !bar; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            bar = area->verticalScrollBar();
    QVERIFY(bar);
    bar->setValue(0);
    v->folderView()->setFocus();
    turnWheel(mailing);
    QCOMPARE(mailing->currentData().toInt(), province);
    if (bar->maximum() > 0)
        QVERIFY(bar->value() > 0);
    const int before = bar->value();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    mailing->setFocus(Qt::MouseFocusReason);
    QVERIFY(mailing->hasFocus());
    turnWheel(mailing);
    QVERIFY(mailing->currentData().toInt() != province);
    QCOMPARE(bar->value(), before);

    // The wizard's province list, in a dialog.
    bool kept = false;
    dialogs->onDialog([&kept](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        if (!wizard)
            return int(QDialog::Rejected);
        auto *box = wizard->page(wizard->startId())->findChild<CT1ComboBox *>(QStringLiteral("fld_NewTaxProv"));
        if (!box)
            return int(QDialog::Rejected);
        wizard->show();
        const int chosen = box->GetCurSelData();
        wizard->button(QWizard::CancelButton)->setFocus();
        turnWheel(box);
        kept = box->GetCurSelData() == chosen;
        return int(QDialog::Rejected);
    });
    QPushButton *change = nullptr;
    for (BaseTaxPage *page : v->pages())
        change = change ? change : page->findChild<QPushButton *>(QStringLiteral("req_%1").arg(int(EvtChangeTaxProvince)));
    QVERIFY(change);
    change->click();
    QVERIFY(kept);
    QCOMPARE(v->family()->GetCurrentMember()->province, 9);
}

// The T1's province of residence on December 31 is the return's tax province: the page shows
// it read-only beside the command that changes the province, which runs the change.
void TestWorkspace::yearEndProvince()
{
    Form_Return *v = open(fixture(QStringLiteral("yearend.r20"), single(52000)));
    QVERIFY(v);
    auto find = [v](QComboBox *&box, QPushButton *&change) {
        box = nullptr;
        change = nullptr;
        for (BaseTaxPage *page : v->pages()) {
            if (auto *generic = qobject_cast<CGenericFormPage *>(page))
                generic->ensureBuilt();
            box = box ? box : page->findChild<QComboBox *>(QStringLiteral("fld_provinceOfResidence"));
            change = change ? change : page->findChild<QPushButton *>(QStringLiteral("req_%1").arg(int(EvtChangeTaxProvince)));
        }
    };
    v->folderView()->selectItem(NodeForm, v->family()->GetCurrentMember()->FindFormEntry(1)->id);
    QComboBox *box = nullptr;
    QPushButton *change = nullptr;
    find(box, change);
    QVERIFY(box && change);
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->currentData().toInt(), 9);

    dialogs->onDialog([](QDialog *dlg) {
        auto *wizard = qobject_cast<QWizard *>(dlg);
        if (!wizard)
            return int(QDialog::Rejected);
        wizard->page(wizard->startId())->findChild<CT1ComboBox *>(QStringLiteral("fld_NewTaxProv"))->SetCurSelData(12);
        wizard->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    change->click();
    IndividualTaxData *member = v->family()->GetCurrentMember();
    QCOMPARE(member->province, 12);
    QCOMPARE(int(member->GetT1()->provinceOfResidence), 12);
    QCOMPARE(msgs->lastRequest().text,
             QStringLiteral("The return is changed to the new tax province. Save the return file to keep the change."));
    v->folderView()->selectItem(NodeForm, member->FindFormEntry(1)->id);
    find(box, change);
    QVERIFY(box && change);
    QCOMPARE(box->currentData().toInt(), 12);
}

void TestWorkspace::customEvents()
{
    Form_Return *v = open(fixture(QStringLiteral("events.r20"), couple(false)));
    QVERIFY(v);
    // "Go to form": asked, then the form is made and shown.
    msgs->enqueue(MsgButton::Yes);
    EventForwardEdit go(9);
    QVERIFY(QCoreApplication::sendEvent(v, &go));
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Do you want to go to form [Schedule 9")));
    QCOMPARE(v->currentObject() ? v->currentObject()->formType() : 0, 9);
    // The same from the T1's line carried from Schedule 9, and the mailing-address button.
    v->folderView()->selectItem(NodeForm, v->family()->GetCurrentMember()->FindFormEntry(1)->id);
    QToolButton *goButton = nullptr;
    QPushButton *copy = nullptr;
    for (BaseTaxPage *page : v->pages()) {
        auto *generic = qobject_cast<CGenericFormPage *>(page);
        QVERIFY(generic);
        generic->ensureBuilt();
        goButton = goButton ? goButton : page->findChild<QToolButton *>(QStringLiteral("go_line34900"));
        copy = copy ? copy : page->findChild<QPushButton *>(QStringLiteral("req_%1").arg(int(EvtCopyMailingAddress)));
    }
    QVERIFY(goButton && copy);
    msgs->clear();
    copy->click();
    QVERIFY(msgs->count() <= 1);
    msgs->enqueue(MsgButton::Yes);
    goButton->click();
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Do you want to go to form [Schedule 9")));
    QCOMPARE(v->currentObject() ? v->currentObject()->formType() : 0, 9);
    // No: nothing is made.
    msgs->enqueue(MsgButton::No);
    EventForwardEdit noGo(5);
    QVERIFY(QCoreApplication::sendEvent(v, &noGo));
    QVERIFY(!v->family()->GetCurrentMember()->HasForm(5));
    // Mailing address copy, preparer details, T183 e-signature.
    msgs->clear();
    QVERIFY(sendFormEvent(v, EvtPreparerInfo));
    QVERIFY(sendFormEvent(v, EvtT1013Representative));
    QCOMPARE(msgs->count(), 0);
    // The T183's own command prints it: here without the runtime beside the program folder.
    JavaPrintBridge::Environment printEnv = JavaPrintBridge::instance().environment();
    printEnv.programFolder = m_fx.dir.filePath(QStringLiteral("no-runtime/bin"));
    JavaPrintBridge::instance().setEnvironment(printEnv);
    QVERIFY(sendFormEvent(v, EvtT183Signature));
    QCOMPARE(msgs->lastRequest().text, QStringLiteral("Print environment error, error code is -21."));
    QVERIFY(sendFormEvent(v, EvtCopyMailingAddress));

    // Several copies of the form: nothing is made, not even the provincial counterpart.
    IndividualTaxData *member = v->family()->GetCurrentMember();
    const int counterpart = v->family()->GetProvincialFormType(11);
    QVERIFY(counterpart > 0);
    member->RemoveForm(member->GetFormData(counterpart), true);
    QVERIFY(!member->HasForm(counterpart));
    QVERIFY(member->AddFormEntry(11, 0, true, 0, false));
    QVERIFY(member->AddFormEntry(11, 0, true, 0, false));
    v->openFormByType(11);
    QVERIFY(!member->HasForm(counterpart));
}

void TestWorkspace::featureFlagsFollowTheConfiguration()
{
    CT1AppConfig &config = appInstance()->config;
    QVERIFY(!featureFlags().efileEnabled);
    QVERIFY(!gReturnFilingCertified);
    open(fixture(QStringLiteral("flags.r20"), single(52000)));
    QVERIFY(!featureFlags().efileEnabled);
    closeAll();
    config.CanCreateNetfile = true;
    open(fixture(QStringLiteral("flags.r20"), single(52000)));
    config.CanCreateNetfile = false;
    QVERIFY(featureFlags().efileEnabled && featureFlags().netfileEnabled);
    QVERIFY(gReturnFilingCertified);
}

void TestWorkspace::openStartFolder()
{
    AppCore *app = appInstance();
    app->lastOpenPath = CString();
    app->config.RetPath = CString(m_fx.dir.path());
    action("actionOpen_File")->trigger(); // cancelled
    QCOMPARE(dialogs->lastRecord().dir, m_fx.dir.path());
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("Open Return File"));
    QCOMPARE(dialogs->lastRecord().filter, QStringLiteral("*.r20 Return files (*.r20);;All files (*.*)"));
    QDir(m_fx.dir.path()).mkpath(QStringLiteral("sub"));
    const QString path = makeReturnFile(m_fx.dir.filePath(QStringLiteral("sub")), QStringLiteral("s.r20"), single(52000));
    dialogs->answerFile(path);
    action("actionOpen_File")->trigger();
    QCOMPARE(w->openCount(), 1);
    closeAll();
    action("actionOpen_File")->trigger();
    QCOMPARE(dialogs->lastRecord().dir, QFileInfo(path).canonicalPath());
    // A file that is not there: no page, and the next Open starts in the return folder again.
    QVERIFY(w->openReturnFile(m_fx.dir.filePath(QStringLiteral("missing.r20"))) != 0);
    QCOMPARE(w->openCount(), 0);
    action("actionOpen_File")->trigger();
    QCOMPARE(dialogs->lastRecord().dir, m_fx.dir.path());
}

void TestWorkspace::viewCommandsAndHelpBoxes()
{
    Form_Return *v = open(fixture(QStringLiteral("view.r20"), single(52000)));
    QVERIFY(v);
    dialogs->answerColor(QColor(QStringLiteral("#123456")));
    action("actionBackground_Color")->trigger();
    QCOMPARE(appInstance()->config.BKColor.toQString(), QStringLiteral("#123456"));
    QVERIFY(v->folderView()->styleSheet().contains(QStringLiteral("#123456")));
    action("actionBackground_Color")->trigger(); // cancelled: unchanged
    QCOMPARE(appInstance()->config.BKColor.toQString(), QStringLiteral("#123456"));
    appInstance()->config.BKColor = CString(QStringLiteral("#d0f1ff"));

    QApplication::processEvents();
    action("actionMaximize_View")->trigger();
    QCOMPARE(action("actionMaximize_View")->text(), QStringLiteral("Restore View"));
    action("actionMaximize_View")->trigger();
    QCOMPARE(action("actionMaximize_View")->text(), QStringLiteral("Maximize View"));
    QCOMPARE(action("actionMaximize_View")->iconText(), QStringLiteral("&Toggle"));

    QString msg1, link;
    auto read = [&](QDialog *d) {
        auto *box = qobject_cast<DlgMsgWithLink *>(d);
        msg1 = box ? box->msg1() : QString();
        link = box ? box->link() : QString();
        return int(QDialog::Accepted);
    };
    dialogs->onDialog(read);
    action("actionAbout_Delvarin")->trigger();
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("About Quorvane 2020 for EFile"));
    QCOMPARE(msg1, QStringLiteral("This software is released on 2021-04-16"));
    QVERIFY(link.isEmpty());
    dialogs->onDialog(read);
    action("actionUpdate_Quorvane")->trigger();
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("Update Quorvane 2020 for EFile"));
    QVERIFY(link.endsWith(QStringLiteral("/download20-do.html")));
}

QV_TEST_MAIN_IMPL(TestWorkspace, TabWndApp)
#include "tst_workspace.moc"
