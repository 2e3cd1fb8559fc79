// The start page, the commands that make returns from wizards and files (new, import, couple),
// the report of returns not filed online and the preferences, driven offscreen with scripted
// dialogs and answers.

#include "appcore.h"
#include "dlgimportoption_info.h"
#include "familytaxdata.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "preferencedlg.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "urlcatcher.h"
#include "viewintroduction.h"
#include "workspacefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QWizard>

using namespace wstest;

namespace {

// Builds one person as a JSON object with a single form and a single slip from t4(). The strings
// are pasted in unescaped, so a name holding a double quote or a backslash would break the JSON.
// filingStatus matters to notFiledReport(), which expects 1 to be skipped, 0 to be listed as "not
// filed/unknown" and 2 as "amended".
QByteArray personJson(const char *first, const char *last, const char *sin, int filingStatus = 0)
{
    return QByteArray("{ \"province\": 9, \"maritalStatus\": 5, \"forms\": [ { \"type\": 1, \"fields\": { "
                      "\"firstName\": \"") + first + "\", \"lastName\": \"" + last + "\", \"sin\": \"" + sin
        + "\", \"birthDate\": \"1980-05-01\", \"filingStatus\": " + QByteArray::number(filingStatus)
        + " } } ], \"slips\": [ " + t4("Acme", 41000, 6000) + " ] }";
}

// Wraps personJson() as a family with a taxpayer and no spouse entry, ready to pass to fixture().
// Tests that need two people write two such files with different SINs.
QByteArray singleJson(const char *first, const char *last, const char *sin, int filingStatus = 0)
{
    return "{ \"taxpayer\": " + personJson(first, last, sin, filingStatus) + " }";
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and around each row of a data-driven one. The tests share one main window and one
// database, so a test may leave neither an open return nor a queued answer behind; cleanup() and
// init() see to that. A slot named like a test plus "_data" supplies the rows for that test.
class TestStartPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyStartPage();
    void filter_data();
    void filter();
    void orderAndLateRows();
    void openByKeyAndLimit();
    void removal_data();
    void removal();

    void newReturn();
    void importDialog_data();
    void importDialog();
    void importCommand();
    void importStartFolder();
    void coupleReturns();
    void coupleRefused_data();
    void coupleRefused();
    void notFiledReport();

    void preferencesFillAndApply();
    void preferencesCancelAndBrowse();
    void preferencesSaveFails();
    void downloadSeams();

private:
    QString fixture(const QString &name, const QByteArray &json);
    int addRow(const QString &name1, const QString &name2, const QString &path,
               const QString &openTime = QString());
    void clearRows();
    void reload();
    QString configValue(const char *name);
    void closeAll();
    void selectRow(int row);

    // Holds the window, the scripted handlers and the temporary directory for the whole run. The
    // pointers below are taken from it or from the window in initTestCase() and are not deleted
    // here; they must not be used after stop().
    MainWindowFixture m_fx;
    AppCore *app = nullptr;
    MainWindow *w = nullptr;
    ViewIntroduction *page = nullptr;
    QTableView *table = nullptr;
    QLineEdit *filterEdit = nullptr;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;
    // Receives file URLs in place of the desktop while it is registered in initTestCase(), so a
    // test can read which report the program wanted to open.
    UrlCatcher urls;
};

void TestStartPage::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip the tests, so the pointers set below can
    // be used without further null checks.
    QVERIFY(m_fx.start());
    app = tabWndApp();
    w = m_fx.w;
    msgs = m_fx.msgs;
    dialogs = m_fx.dialogs;
    page = w->startPage();
    // The widgets are found by object name. Renaming them in the form turns these lookups into
    // null, which the check below catches; the buttons looked up inside the tests have no such
    // check.
    table = page->findChild<QTableView *>(QStringLiteral("tableView"));
    filterEdit = page->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
    QVERIFY(table && filterEdit);
    // QDesktopServices keeps a pointer to the handler and calls its slot by the name "open". The
    // registration has to be undone before the test object goes away, which cleanupTestCase()
    // does.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
}

void TestStartPage::init()
{
    // The rows go first, straight from the database, which the page does not notice. Clearing an
    // already empty filter sends no change signal, so only the reload() at the end is sure to
    // bring the table in line.
    clearRows();
    filterEdit->clear();
    reload();
}

void TestStartPage::cleanup()
{
    // Closing comes first because it can raise message boxes of its own. What these record is
    // wiped afterwards, together with answers the test queued but did not use up.
    closeAll();
    msgs->clear();
    dialogs->clear();
    urls.urls.clear();
    // The import command remembers the folder of the last file picked. Without this reset,
    // importStartFolder() would start from the folder left by importCommand() and not from
    // RetPath.
    app->lastImportPath = CString();
}

void TestStartPage::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_fx.stop();
}

QString TestStartPage::fixture(const QString &name, const QByteArray &json)
{
    return makeReturnFile(m_fx.dir.path(), name, json);
}

// Inserts a start page entry directly, without opening a file, so the path need not exist. Returns
// the new row id, or 0 when the insert fails. The table shows the row only after reload().
int TestStartPage::addRow(const QString &name1, const QString &name2, const QString &path,
                           const QString &openTime)
{
    QSqlQuery q(app->dbManager.database());
    // The values are bound, not pasted into the statement, which lets names such as "Ed O'Neil"
    // through with their quote intact.
    q.prepare(QStringLiteral("insert into tb_retfile (name1, name2, filepath, open_time) values (?, ?, ?, ?)"));
    q.addBindValue(name1);
    q.addBindValue(name2);
    q.addBindValue(path);
    q.addBindValue(openTime.isEmpty() ? QStringLiteral("2021-03-01 10:00:00") : openTime);
    if (!q.exec())
        return 0;
    return q.lastInsertId().toInt();
}

void TestStartPage::clearRows()
{
    QSqlQuery q(app->dbManager.database());
    q.exec(QStringLiteral("delete from tb_retfile"));
}

void TestStartPage::reload()
{
    // The page reloads on every change of the filter text.
    const QString text = filterEdit->text();
    // Setting a line edit to the text it already has sends no textChanged, so the text is changed
    // and then put back. With an empty filter it goes "" to "#" to "", two changes, and the second
    // one loads the rows for the real filter.
    filterEdit->setText(text + QLatin1Char('#'));
    filterEdit->setText(text);
}

QString TestStartPage::configValue(const char *name)
{
    QSqlQuery q(app->dbManager.database());
    q.prepare(QStringLiteral("select value from tb_config where name = ?"));
    q.addBindValue(QString::fromLatin1(name));
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Closes the open returns one by one and brings back the start page. The pass limit of 4 keeps a
// return that refuses to close from hanging the run.
void TestStartPage::closeAll()
{
    auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    for (int i = 0; i < 4 && w->openCount() > 0; ++i) {
        // There is no break, so the last return page in the stack ends up current. This matters
        // because the close command is answered according to the current return, and the start
        // page itself may be current at this point.
        for (int k = 0; k < stack->count(); ++k)
            if (qobject_cast<Form_Return *>(stack->widget(k)))
                stack->setCurrentIndex(k);
        // Untitled: Yes discards it; with a file: No closes without saving.
        Form_Return *view = w->currentReturn();
        msgs->setDefaultAnswer(view && !view->hasFileName() ? MsgButton::Yes : MsgButton::No);
        w->actionCloseReturn();
    }
    // Pages released with deleteLater() normally wait for the event loop. Delivering the deferred
    // deletes here makes sure they are gone before the next test looks at the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->actionShowWelcome();
    // NoButton puts back the state in which an unexpected question gets no useful answer. A
    // leftover Yes or No would silently answer prompts in the next test.
    msgs->setDefaultAnswer(MsgButton::NoButton);
    msgs->clear();
}

void TestStartPage::selectRow(int row)
{
    // Key presses are sent to the table after this, so it needs the focus as well as a selected
    // row.
    table->setFocus();
    table->selectRow(row);
}

// ---- start page ------------------------------------------------------------------------------

void TestStartPage::emptyStartPage()
{
    QVERIFY(table->model());
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(table->model()->columnCount(), 3);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tax Payer's Name"));
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Return File Path"));
    QVERIFY(table->verticalHeader()->isHidden());

    // Open, Return and double-click do nothing; Remove asks for an entry.
    page->findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
    // Calls the slot directly with an invalid index, which stands for a double-click that hits no
    // row.
    page->on_tableView_doubleClicked(QModelIndex());
    QCOMPARE(w->openCount(), 0);
    QCOMPARE(msgs->count(), 0);
    page->findChild<QPushButton *>(QStringLiteral("delButton"))->click();
    QCOMPARE(msgs->count(), 1);
    QCOMPARE(msgs->lastRequest().title, QStringLiteral("Remove Return"));
    QCOMPARE(msgs->lastRequest().text, QStringLiteral("Please choose a return file entry first."));
}

void TestStartPage::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    // The expected names are in display order, newest open time first, which is the order in which
    // filter() inserts them. An entry with two names is shown joined with " & ".
    QTest::newRow("empty keeps all") << QString()
                                     << QStringList{"Ann Lee", "Bob Marsh & Carla Leeds", "Dee 100% Pure",
                                                    "Ed O'Neil", "Fay Under_Score"};
    // "lee" finds "Ann Lee" through the first name column and "Carla Leeds" through the second, so
    // both columns are searched without regard to case.
    QTest::newRow("lower case, either name") << QStringLiteral("lee")
                                             << QStringList{"Ann Lee", "Bob Marsh & Carla Leeds"};
    // The digits appear in none of the names, so the list must come back empty.
    QTest::newRow("SIN only") << QStringLiteral("046454286") << QStringList();
    QTest::newRow("quote") << QStringLiteral("o'n") << QStringList{"Ed O'Neil"};
    QTest::newRow("percent literal") << QStringLiteral("0%") << QStringList{"Dee 100% Pure"};
    // This row shows that the filter is taken literally. As an SQL LIKE wildcard a lone "%" would
    // match all five names; as plain text it is found only in "Dee 100% Pure".
    QTest::newRow("percent alone") << QStringLiteral("%") << QStringList{"Dee 100% Pure"};
    QTest::newRow("underscore literal") << QStringLiteral("r_s") << QStringList{"Fay Under_Score"};
}

void TestStartPage::filter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    // The open times fall by one day from row to row, from March 5 to March 1, so the sorted table
    // keeps the order of these calls and can be compared with the expected list directly.
    addRow(QStringLiteral("Ann Lee"), QString(), QStringLiteral("/x/a.r20"), QStringLiteral("2021-03-05 10:00:00"));
    addRow(QStringLiteral("Bob Marsh"), QStringLiteral("Carla Leeds"), QStringLiteral("/x/b.r20"), QStringLiteral("2021-03-04 10:00:00"));
    addRow(QStringLiteral("Dee 100% Pure"), QString(), QStringLiteral("/x/c.r20"), QStringLiteral("2021-03-03 10:00:00"));
    addRow(QStringLiteral("Ed O'Neil"), QString(), QStringLiteral("/x/d.r20"), QStringLiteral("2021-03-02 10:00:00"));
    addRow(QStringLiteral("Fay Under_Score"), QString(), QStringLiteral("/x/e.r20"), QStringLiteral("2021-03-01 10:00:00"));
    // Needed for the empty filter: typing nothing changes no text, so without this call the table
    // would still be empty from init().
    reload();
    // Typed a key at a time: every keystroke refreshes the table.
    QTest::keyClicks(filterEdit, filter);
    QStringList shown;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        shown << table->model()->index(r, 0).data().toString();
    QCOMPARE(shown, names);
    // The reset button must both empty the line and bring the five rows back, whatever the filter
    // had left.
    page->findChild<QPushButton *>(QStringLiteral("resetFilterButton"))->click();
    QCOMPARE(filterEdit->text(), QString());
    QCOMPARE(table->model()->rowCount(), 5);
}

void TestStartPage::orderAndLateRows()
{
    // Same A and Same B share an open time, so only their ids can decide between them. The lower
    // id, the one inserted first, is expected on top.
    const int a = addRow(QStringLiteral("Same A"), QString(), QStringLiteral("/x/a.r20"), QStringLiteral("2021-03-01 10:00:00"));
    const int b = addRow(QStringLiteral("Same B"), QString(), QStringLiteral("/x/b.r20"), QStringLiteral("2021-03-01 10:00:00"));
    addRow(QStringLiteral("Newest"), QString(), QStringLiteral("/x/n.r20"), QStringLiteral("2021-04-01 09:00:00"));
    QVERIFY(a < b);
    reload();
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Newest"));
    QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("Same A"));
    QCOMPARE(table->model()->index(2, 0).data().toString(), QStringLiteral("Same B"));
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("2021-04-01 09:00:00"));

    // A return opened now is recorded but listed only once the filter changes.
    const QString path = fixture(QStringLiteral("late.r20"), singleJson("Late", "Comer", "046454286"));
    // Opening returns 0 on success. The new entry gets the current time, later than the 2021 rows,
    // so it has to come first once the table reloads.
    QCOMPARE(w->openReturnFile(path), 0);
    QCOMPARE(table->model()->rowCount(), 3);
    // A letter typed and deleted leaves the filter empty as before, but changes it twice. The last
    // change reloads the full list, now with four rows.
    QTest::keyClicks(filterEdit, QStringLiteral("c"));
    QTest::keyClick(filterEdit, Qt::Key_Backspace);
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(table->model()->index(0, 2).data().toString(), path);
}

void TestStartPage::openByKeyAndLimit()
{
    const QString one = fixture(QStringLiteral("one.r20"), singleJson("One", "Person", "046454286"));
    const QString two = fixture(QStringLiteral("two.r20"), singleJson("Two", "Person", "046454286"));
    const QString three = fixture(QStringLiteral("three.r20"), singleJson("Three", "Person", "046454286"));
    addRow(QStringLiteral("One"), QString(), one, QStringLiteral("2021-03-03 10:00:00"));
    addRow(QStringLiteral("Two"), QString(), two, QStringLiteral("2021-03-02 10:00:00"));
    addRow(QStringLiteral("Three"), QString(), three, QStringLiteral("2021-03-01 10:00:00"));
    reload();

    // Return in the filter line does nothing; in the table it opens the selected row.
    filterEdit->setFocus();
    QTest::keyClick(filterEdit, Qt::Key_Return);
    QCOMPARE(w->openCount(), 0);
    // Brings the start page forward again, so that a return opened by the next key press can only
    // come from the table.
    w->actionShowWelcome();
    // Sorted by open time the rows are one, two, three, so row 1 is two.r20.
    selectRow(1);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(w->openCount(), 1);
    QCOMPARE(w->currentReturn()->returnFilePath(), two);

    // Double-click and the Open button. The list comes back in its new order: the file just
    // opened first.
    w->actionShowWelcome();
    QCOMPARE(table->model()->index(0, 2).data().toString(), two);
    QCOMPARE(table->model()->index(1, 2).data().toString(), one);
    // The rows are now two, one, three, so row 1 is one.r20. Column 1 is used to show that the
    // whole row counts, not just the cell with the name or the path.
    page->on_tableView_doubleClicked(table->model()->index(1, 1));
    QCOMPARE(w->openCount(), 2);
    QCOMPARE(w->currentReturn()->returnFilePath(), one);

    // Two open: the limit box, nothing opened.
    w->actionShowWelcome();
    // With one.r20 opened last the rows are one, two, three, so row 2 is the file not yet open.
    // The key and the button are both tried, and each must raise its own box, hence the count of 2
    // below.
    selectRow(2);
    QTest::keyClick(table, Qt::Key_Return);
    page->findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    QCOMPARE(w->openCount(), 2);
    QCOMPARE(msgs->count(), 2);
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Maximum number of returns are opened already.")));
}

// "folder" puts a directory at the entry's path, and "removed" says whether both the file and its
// row should be gone afterwards.
void TestStartPage::removal_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("removed");
    QTest::newRow("cancelled") << int(MsgButton::Cancel) << false << false;
    // NoButton is the answer of a box closed without a choice. It has to count as a refusal, the
    // same as Cancel.
    QTest::newRow("closed") << int(MsgButton::NoButton) << false << false;
    QTest::newRow("accepted") << int(MsgButton::Ok) << false << true;
    // The user agrees, but the path is a directory, which the command does not delete. The entry
    // must then stay in the list, so that list and disk still agree.
    QTest::newRow("refused by the shell") << int(MsgButton::Ok) << true << false;
}

void TestStartPage::removal()
{
    QFETCH(int, answer);
    QFETCH(bool, folder);
    QFETCH(bool, removed);
    QString path = m_fx.dir.path() + QStringLiteral("/gone.r20");
    if (folder) {
        QVERIFY(QDir(m_fx.dir.path()).mkpath(QStringLiteral("folder.r20")));
        path = m_fx.dir.path() + QStringLiteral("/folder.r20");
    } else {
        path = fixture(QStringLiteral("gone.r20"), singleJson("Gone", "Soon", "046454286"));
    }
    addRow(QStringLiteral("Keep"), QString(), QStringLiteral("/x/keep.r20"), QStringLiteral("2021-04-01 10:00:00"));
    // The older open time puts this entry below "Keep", at row 1. Selecting row 1 also shows that
    // the chosen entry is removed and not simply the first.
    addRow(QStringLiteral("Gone"), QString(), path, QStringLiteral("2021-03-01 10:00:00"));
    reload();
    selectRow(1);
    // Answers are used up in order: the first goes to the confirmation, the second, queued only
    // for a directory, to the notice that the removal failed.
    msgs->enqueue(answer);
    if (folder)
        msgs->enqueue(MsgButton::Ok);
    page->findChild<QPushButton *>(QStringLiteral("delButton"))->click();
    QCOMPARE(msgs->requests().first().title, QStringLiteral("Remove Return"));
    QCOMPARE(msgs->requests().first().text, QStringLiteral("Please confirm to remove this return file?"));
    QCOMPARE(msgs->requests().first().buttons, int(MsgButton::Ok | MsgButton::Cancel));
    QCOMPARE(msgs->count(), folder ? 2 : 1); // the shell says why a file stays
    QCOMPARE(QFileInfo::exists(path), !removed);
    QCOMPARE(table->model()->rowCount(), removed ? 1 : 2);
    // Counts in the database itself, since a table that merely hides a row would pass the check
    // above.
    QSqlQuery q(app->dbManager.database());
    q.prepare(QStringLiteral("select count(*) from tb_retfile where filepath = ?"));
    q.addBindValue(path);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), removed ? 0 : 1);
}

// ---- new, import, couple ---------------------------------------------------------------------

void TestStartPage::newReturn()
{
    // A cancelled wizard creates nothing.
    dialogs->answerDialog(QDialog::Rejected);
    page->findChild<QPushButton *>(QStringLiteral("newButton"))->click();
    QCOMPARE(dialogs->lastRecord().title, QStringLiteral("Create a new tax return"));
    QCOMPARE(w->openCount(), 0);

    // Finished: an untitled page; Save proposes RetPath, the default name and ".r20".
    dialogs->onDialog([](QDialog *dlg) {
        // If some other dialog appears, Rejected is returned and no return is created, so the
        // check for one open return fails instead of the lambda using a null wizard.
        auto *wizard = qobject_cast<QWizard *>(dlg);
        if (!wizard)
            return int(QDialog::Rejected);
        QWidget *p0 = wizard->page(0);
        QTest::keyClicks(p0->findChild<QLineEdit *>(QStringLiteral("fld_FirstName")), QStringLiteral("Nora"));
        QTest::keyClicks(p0->findChild<QLineEdit *>(QStringLiteral("fld_LastName")), QStringLiteral("Vale"));
        QTest::keyClicks(p0->findChild<QLineEdit *>(QStringLiteral("fld_sin")), QStringLiteral("046454286"));
        auto *prov = p0->findChild<QComboBox *>(QStringLiteral("fld_TaxPronv"));
        // Looks the province up by the data stored with the item, not by its position, so the
        // order of the list does not matter. If 9 were missing, findData() would give -1 and clear
        // the selection.
        prov->setCurrentIndex(prov->findData(9));
        p0->findChild<QRadioButton *>(QStringLiteral("fld_MaritalStatus5"))->click();
        // Presses Next until Finish shows, at most four times. A page that refuses its input
        // cannot hang the test; the wizard then stays unfinished and no return opens.
        for (int i = 0; i < 4 && wizard->currentId() != -1; ++i) {
            if (wizard->button(QWizard::FinishButton)->isVisible()) {
                wizard->button(QWizard::FinishButton)->click();
                break;
            }
            wizard->button(QWizard::NextButton)->click();
        }
        // FromDialog makes the handler take the result the dialog set itself, here through its
        // Finish button, instead of one fixed by the script.
        return ScriptedDialogHandler::FromDialog;
    });
    w->actionNewReturn();
    QCOMPARE(w->openCount(), 1);
    Form_Return *view = w->currentReturn();
    QVERIFY(view);
    QVERIFY(!view->hasFileName());
    QVERIFY(w->windowTitle().contains(QStringLiteral("Untitled (unsaved)")));
    // An empty path stands for a cancelled file dialog. The return must stay untitled, but the
    // path the dialog proposed is recorded and is compared below.
    dialogs->answerFile(QString());
    w->actionSaveReturn();
    const QString proposed = app->config.RetPath.toQString() + app->dirSeparator
        + view->family()->GetDefaultFileName() + QStringLiteral(".r20");
    QCOMPARE(dialogs->lastRecord().dir, proposed);
    QVERIFY(!view->hasFileName());

    // Saved, then closed: the start page lists the file at once, nothing typed in its filter.
    QCOMPARE(table->model()->rowCount(), 0);
    const QString path = m_fx.dir.filePath(QStringLiteral("nora-vale.r20"));
    dialogs->answerFile(path);
    w->actionSaveReturn();
    QVERIFY(view->hasFileName());
    msgs->setDefaultAnswer(MsgButton::No);
    w->actionCloseReturn();
    msgs->setDefaultAnswer(MsgButton::NoButton);
    // Unlike orderAndLateRows(), which never leaves the open return, this goes back to the start
    // page by closing it. That alone must refresh the list, from 0 rows to 1.
    QCOMPARE(w->openCount(), 0);
    QVERIFY(page->isVisible());
    QVERIFY(filterEdit->text().isEmpty());
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(QFileInfo(table->model()->index(0, 2).data().toString()).fileName(), QStringLiteral("nora-vale.r20"));
    QVERIFY(table->model()->index(0, 0).data().toString().contains(QStringLiteral("Vale")));
}

void TestStartPage::importDialog_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QByteArray>("expected");
    // The length 6 has to be given because the data holds zero bytes; without it the array would
    // end at the first one. Byte 0 is the notes box and byte 3 the choice between the two copy
    // buttons, as the checks in importDialog() show.
    QTest::newRow("defaults untouched") << QByteArray("\1\0\0\0\0\0", 6) << QStringList() << QByteArray("\1\0\0\0\0\0", 6);
    // Five clicks turn bytes 0 to 4 from 0 to 1. Byte 5 has no click and starts at 1, so it shows
    // that the dialog does not overwrite it.
    QTest::newRow("all ticked, byte 5 kept") << QByteArray("\0\0\0\0\0\1", 6)
                                             << QStringList{"fld_KeepNotes", "fld_bIncludeSFD", "fld_KeepForms", "fld_iCopyData_1", "fld_bMakeCoupled"}
                                             << QByteArray("\1\1\1\1\1\1", 6);
    QTest::newRow("all cleared") << QByteArray("\1\1\1\1\1\0", 6)
                                 << QStringList{"fld_KeepNotes", "fld_bIncludeSFD", "fld_KeepForms", "fld_iCopyData_0", "fld_bMakeCoupled"}
                                 << QByteArray("\0\0\0\0\0\0", 6);
}

void TestStartPage::importDialog()
{
    QFETCH(QByteArray, preset);
    QFETCH(QStringList, clicks);
    QFETCH(QByteArray, expected);
    // The dialog reads its starting state from this array and writes back into the same array, so
    // the array must outlive the dialog.
    quint8 options[6];
    memcpy(options, preset.constData(), 6);
    DlgImportOption_Info dlg(options, nullptr);
    QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("fld_KeepNotes"))->isChecked(), preset.at(0) != 0);
    QCOMPARE(dlg.findChild<QRadioButton *>(QStringLiteral("fld_iCopyData_1"))->isChecked(), preset.at(3) != 0);
    QCOMPARE(dlg.findChild<QRadioButton *>(QStringLiteral("fld_iCopyData_0"))->isChecked(), preset.at(3) == 0);
    // A click flips a check box but only selects a radio button. The result therefore depends on
    // the preset: the same box names tick in one row and clear in the other.
    for (const QString &name : clicks)
        QTest::mouseClick(dlg.findChild<QAbstractButton *>(name), Qt::LeftButton);
    // Cancel moves nothing.
    dlg.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(QByteArray(reinterpret_cast<char *>(options), 6), preset);
    dlg.findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(options), 6), expected);
}

void TestStartPage::importCommand()
{
    // An unreadable file: the reader's code.
    const QString junk = m_fx.dir.path() + QStringLiteral("/junk.r19");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a return file");
    f.close();
    int code = 0;
    // Calls the reader directly first, to learn that it really fails on this file. The result is
    // deleted at once; deleting a null pointer does nothing.
    delete LoadFamilyTaxData(junk, code);
    QVERIFY(code != 0);
    dialogs->answerFile(junk);
    page->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    QCOMPARE(dialogs->records().first().title, QStringLiteral("Import Return File"));
    // Named with the file and the reader's reason, not a code.
    QString why;
    delete LoadFamilyTaxData(junk, code, &why);
    QVERIFY(!why.isEmpty());
    QCOMPARE(msgs->lastRequest().text,
             QStringLiteral("Last year's return file cannot be imported:\n%1\n\n%2").arg(QDir::toNativeSeparators(junk), why));
    QCOMPARE(w->openCount(), 0);
    // A wait cursor left over after a failed import would still be set here. It has to be taken
    // down on the failing path too.
    QVERIFY(!QGuiApplication::overrideCursor());

    // Cancelled options: nothing.
    const QString prior = fixture(QStringLiteral("prior.r19"), singleJson("Pia", "Orr", "046454286", 1));
    msgs->clear();
    dialogs->answerFile(prior);
    dialogs->answerDialog(QDialog::Rejected);
    w->on_actionImport_Prior_Year_s_Return_triggered();
    QCOMPARE(dialogs->lastRecord().className, QStringLiteral("DlgImportOption_Info"));
    QCOMPARE(w->openCount(), 0);
    // The folder is remembered as soon as a file is picked, even though the options were
    // cancelled. The canonical path is compared because a temporary directory may be reached
    // through a symbolic link.
    QCOMPARE(app->lastImportPath.toQString(), QFileInfo(prior).canonicalPath());

    // Accepted with "Keep all of last year's amounts": an untitled page keeping last year's slip amounts.
    dialogs->answerFile(prior);
    dialogs->onDialog([](QDialog *dlg) {
        dlg->findChild<QRadioButton *>(QStringLiteral("fld_iCopyData_1"))->click();
        dlg->findChild<QCheckBox *>(QStringLiteral("fld_KeepForms"))->click();
        dlg->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        return ScriptedDialogHandler::FromDialog;
    });
    w->on_actionImport_Prior_Year_s_Return_triggered();
    // An import records two dialogs, first the file dialog and then the options, so the file
    // dialog is second from the end. It must start in the folder remembered by the cancelled
    // import above.
    QCOMPARE(dialogs->records().at(dialogs->count() - 2).dir, QFileInfo(prior).canonicalPath());
    QCOMPARE(w->openCount(), 1);
    Form_Return *view = w->currentReturn();
    QVERIFY(!view->hasFileName());
    QVERIFY(view->family()->self->CountSlipsOfType(1) > 0);
    QCOMPARE(msgs->count(), 0);
}

void TestStartPage::importStartFolder()
{
    // RetPath belongs to the shared configuration and cleanup() does not reset it, so the old
    // value is kept here and put back on the last line.
    const QString saved = app->config.RetPath.toQString();
    // The year occurs twice in the path. Both places must change, so "Returns2020/x2020" leads to
    // "Returns2019/x2019" and not to a mix of the two.
    const QString base = m_fx.dir.path() + QStringLiteral("/Returns2020/x2020");
    const QString prior = m_fx.dir.path() + QStringLiteral("/Returns2019/x2019");
    QVERIFY(QDir().mkpath(base));
    app->config.RetPath = CString(base);
    // The 2019 twin does not exist yet: RetPath itself.
    dialogs->answerFile(QString());
    w->on_actionImport_Prior_Year_s_Return_triggered();
    QCOMPARE(dialogs->lastRecord().dir, base);
    QVERIFY(QDir().mkpath(prior));
    dialogs->answerFile(QString());
    w->on_actionImport_Prior_Year_s_Return_triggered();
    QCOMPARE(dialogs->lastRecord().dir, prior);
    QCOMPARE(dialogs->lastRecord().filter, QStringLiteral("*.r19 Return files (*.r19);;All files (*.*)"));
    app->config.RetPath = CString(saved);
}

void TestStartPage::coupleReturns()
{
    const QString first = fixture(QStringLiteral("cfirst.r20"), singleJson("Ann", "Lee", "046454286"));
    const QString second = fixture(QStringLiteral("csecond.r20"), singleJson("Bob", "Lee", "130692544"));
    // Coupling builds a new untitled return. Comparing the bytes before and after shows that
    // neither source file is rewritten.
    const QByteArray before1 = fileBytes(first), before2 = fileBytes(second);
    // The captures are by reference, which is fine because the lambda runs during the command
    // below, while the local paths still exist.
    dialogs->onDialog([&](QDialog *dlg) {
        QLineEdit *e1 = dlg->findChild<QLineEdit *>(QStringLiteral("fld_Filename1"));
        QLineEdit *e2 = dlg->findChild<QLineEdit *>(QStringLiteral("fld_Filename2"));
        if (!e1 || !e2)
            return int(QDialog::Rejected);
        e1->setText(first);
        e2->setText(second);
        qobject_cast<QWizard *>(dlg)->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    w->on_actionCouple_Returns_2to1_triggered();
    QCOMPARE(w->openCount(), 1);
    Form_Return *view = w->currentReturn();
    QVERIFY(!view->hasFileName());
    QVERIFY(view->family()->IsCoupled());
    // The SIN is that of csecond.r20, so the second file becomes the spouse and the first the
    // taxpayer.
    QCOMPARE(view->family()->spouse->GetSIN(), QStringLiteral("130692544"));
    QCOMPARE(fileBytes(first), before1);
    QCOMPARE(fileBytes(second), before2);
}

// The first two columns are keys into the file map built in coupleRefused(), not paths. The
// message column needs to hold only part of the text shown.
void TestStartPage::coupleRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("first unreadable") << "bad" << "b" << "First return file cannot be read properly, Couple return failed.";
    QTest::newRow("second unreadable") << "a" << "bad" << "Second return file cannot be read properly, Couple return failed.";
    QTest::newRow("same file") << "a" << "a" << "Both return files hold the same taxpayer";
    // "twin" is another file with the same SIN as "a", so comparing paths alone would not catch
    // it.
    QTest::newRow("same SIN") << "a" << "twin" << "Both return files hold the same taxpayer";
    QTest::newRow("coupled file") << "couple" << "b" << "holds a coupled return already";
}

void TestStartPage::coupleRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QMap<QString, QString> files;
    files["a"] = fixture(QStringLiteral("ra.r20"), singleJson("Ann", "Lee", "046454286"));
    files["twin"] = fixture(QStringLiteral("ra_backup.r20"), singleJson("Ann", "Lee", "046454286"));
    files["b"] = fixture(QStringLiteral("rb.r20"), singleJson("Bob", "Lee", "130692544"));
    files["couple"] = fixture(QStringLiteral("rc.r20"), couple(false));
    files["bad"] = m_fx.dir.path() + QStringLiteral("/bad.r20");
    QFile bad(files["bad"]);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The first 40 bytes of a valid return make a file that opens but ends too early, unlike a
    // file that is missing.
    bad.write(fileBytes(files["a"]).left(40));
    bad.close();
    const QByteArray before1 = fileBytes(files[first]), before2 = fileBytes(files[second]);
    dialogs->onDialog([&](QDialog *dlg) {
        dlg->findChild<QLineEdit *>(QStringLiteral("fld_Filename1"))->setText(files[first]);
        dlg->findChild<QLineEdit *>(QStringLiteral("fld_Filename2"))->setText(files[second]);
        qobject_cast<QWizard *>(dlg)->button(QWizard::FinishButton)->click();
        return ScriptedDialogHandler::FromDialog;
    });
    w->on_actionCouple_Returns_2to1_triggered();
    QCOMPARE(w->openCount(), 0);
    // Exactly one box is expected: the refusal must come once and must not be followed by a second
    // message from a later step.
    QCOMPARE(msgs->count(), 1);
    QVERIFY2(msgs->lastRequest().text.contains(message), qPrintable(msgs->lastRequest().text));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(fileBytes(files[first]), before1);
    QCOMPARE(fileBytes(files[second]), before2);
}

// ---- report ----------------------------------------------------------------------------------

void TestStartPage::notFiledReport()
{
    // Empty list: the summary line only, opened through the desktop.
    w->on_actionFind_Returns_Not_Filed_Online_triggered();
    QCOMPARE(urls.urls.size(), 1);
    QVERIFY(urls.urls.first().isLocalFile());
    const QString emptyReport = urls.urls.first().toLocalFile();
    // Compared byte for byte, so spelling, the two spaces and the closing blank line are all part
    // of the expected output.
    QCOMPARE(fileBytes(emptyReport), QByteArray("Summary: Total files scaned: 0;  Not-filed files: 0\n\n"));
    QFile::remove(emptyReport);

    const QString filed = fixture(QStringLiteral("filed.r20"), singleJson("Fil", "Ed", "046454286", 1));
    const QString notFiled = fixture(QStringLiteral("notfiled.r20"), singleJson("Nat", "Filed", "046454286", 0));
    const QString amended = fixture(QStringLiteral("amended.r20"), singleJson("Amy", "Mend", "046454286", 2));
    // The folder is never created, so opening this file must fail. The space in its name also
    // checks that the path is printed unchanged.
    const QString missing = m_fx.dir.path() + QStringLiteral("/missing dir/none.r20");
    const QString damaged = m_fx.dir.path() + QStringLiteral("/damaged.r20");
    QFile d(damaged);
    QVERIFY(d.open(QIODevice::WriteOnly));
    const QByteArray whole = fileBytes(notFiled);
    // Cutting off the last 7 bytes leaves most of the return in place. The report must still treat
    // it as unreadable and not use the part that can be read.
    d.write(whole.left(whole.size() - 7));
    d.close();
    addRow(QStringLiteral("Fil"), QString(), filed, QStringLiteral("2021-03-05 10:00:00"));
    addRow(QStringLiteral("Nat"), QString(), notFiled, QStringLiteral("2021-03-04 10:00:00"));
    addRow(QStringLiteral("Amy"), QString(), amended, QStringLiteral("2021-03-03 10:00:00"));
    addRow(QStringLiteral("Gone"), QString(), missing, QStringLiteral("2021-03-02 10:00:00"));
    addRow(QStringLiteral("Dam"), QString(), damaged, QStringLiteral("2021-03-01 10:00:00"));
    reload();
    const QString report = w->writeNotFiledReport();
    QVERIFY(!report.isEmpty());
    QVERIFY(QFileInfo(report).fileName().startsWith(QStringLiteral("filing")));
    // Entries follow the list order, newest first. The running number counts printed entries, so
    // the skipped filed return takes none and Nat gets 0001. Five rows were scanned; only Nat and
    // Amy count as not filed, since the two files that failed to open are printed but not added to
    // that total.
    const QByteArray expected = "0001 " + notFiled.toUtf8() + "\n===> Nat Filed: (not filed/unknown)  \n\n"
        + "0002 " + amended.toUtf8() + "\n===> Amy Mend: (amended)  \n\n"
        + "0003 " + missing.toUtf8() + "\n===> file open failed\n\n"
        + "0004 " + damaged.toUtf8() + "\n===> file open failed\n\n"
        + "Summary: Total files scaned: 5;  Not-filed files: 2\n\n";
    QCOMPARE(QString::fromUtf8(fileBytes(report)), QString::fromUtf8(expected));
    QCOMPARE(msgs->count(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// ---- preferences -----------------------------------------------------------------------------

void TestStartPage::preferencesFillAndApply()
{
    app->config.BusinessName = CString(QStringLiteral("Lee Tax"));
    // A value of -1 means no choice was made, so neither of the two buttons may be checked. For
    // the other pair, 1 selects the taxpayer button and 0 the preparer button, as the value saved
    // below confirms.
    app->config.PreAssessment = -1;
    app->config.PostAssessment = 1;
    app->config.SaveBackup = 1;
    // A wrong starting state makes the lambda return Rejected, and the check for Accepted after
    // the click then fails. Nothing is typed before these checks, so they see the dialog as it was
    // filled.
    dialogs->onDialog([&](QDialog *dlg) {
        if (dlg->windowTitle() != QLatin1String("Preference"))
            return int(QDialog::Rejected);
        auto *tabs = dlg->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        if (tabs->currentIndex() != 1)
            return int(QDialog::Rejected);
        auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("edtBusiName"));
        if (name->text() != QLatin1String("Lee Tax")
            || dlg->findChild<QRadioButton *>(QStringLiteral("rdoPreAssessPreparer"))->isChecked()
            || dlg->findChild<QRadioButton *>(QStringLiteral("rdoPreAssessTaxPayer"))->isChecked()
            || !dlg->findChild<QRadioButton *>(QStringLiteral("rdoPostAssessTaxPayer"))->isChecked()
            || dlg->findChild<QLineEdit *>(QStringLiteral("edtUserPswd"))->echoMode() != QLineEdit::PasswordEchoOnEdit)
            return int(QDialog::Rejected);
        name->setText(QStringLiteral("Lee & Co Tax"));
        dlg->findChild<QLineEdit *>(QStringLiteral("edtEFilerID"))->setText(QStringLiteral("A1234"));
        // SaveBackup was set to 1 above, so this one click clears the box and "0" must be saved.
        dlg->findChild<QCheckBox *>(QStringLiteral("chkSaveBakFile"))->click();
        dlg->findChild<QRadioButton *>(QStringLiteral("rdoPostAssessPreparer"))->click();
        dlg->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        return ScriptedDialogHandler::FromDialog;
    });
    page->findChild<QPushButton *>(QStringLiteral("prefButton"))->click();
    QCOMPARE(dialogs->lastRecord().answer, int(QDialog::Accepted));
    QCOMPARE(configValue("BusinessName"), QStringLiteral("Lee & Co Tax"));
    QCOMPARE(configValue("BusinessEFileNum"), QStringLiteral("A1234"));
    QCOMPARE(configValue("SaveBackup"), QStringLiteral("0"));
    // The untouched pair must be saved as -1 again and not turn into 0, which would mean the
    // preparer was chosen.
    QCOMPARE(configValue("PreAssessment"), QStringLiteral("-1"));
    QCOMPARE(configValue("PostAssessment"), QStringLiteral("0"));
    QCOMPARE(app->config.SaveBackup, 0);
    // Sets the shared configuration back to 1 for the tests that follow; only the value in memory
    // changes, not the saved one.
    app->config.SaveBackup = 1;
}

void TestStartPage::preferencesCancelAndBrowse()
{
    app->config.RetPath = CString(m_fx.dir.path());
    // Saved first, so the database and the configuration agree before the dialog opens.
    // saveSettings() returns 0 on success.
    QCOMPARE(app->saveSettings(), 0);
    const QString before = configValue("BusinessPhone");
    // The first pass leaves through the Cancel button, the second through the Escape key. Both
    // have to drop the typed phone number.
    for (int escape = 0; escape < 2; ++escape) {
        dialogs->onDialog([&](QDialog *dlg) {
            auto *folder = dlg->findChild<QLineEdit *>(QStringLiteral("edtFolderRetFiles"));
            dialogs->answerFile(QString()); // Browse cancelled: the field stays
            dlg->findChild<QPushButton *>(QStringLiteral("btnBrowseRetFilesFolder"))->click();
            if (folder->text() != m_fx.dir.path())
                return int(QDialog::Accepted);
            dlg->findChild<QLineEdit *>(QStringLiteral("edtPhone"))->setText(QStringLiteral("(555)555-5555"));
            if (escape)
                QTest::keyClick(dlg, Qt::Key_Escape);
            else
                dlg->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            return ScriptedDialogHandler::FromDialog;
        });
        w->on_actionPreference_triggered();
        QCOMPARE(dialogs->lastRecord().answer, int(QDialog::Rejected));
        // The folder dialog opens inside the preferences but is finished first, so its record
        // comes just before that of the preferences. It must have started in the folder shown in
        // the field.
        QCOMPARE(dialogs->records().at(dialogs->count() - 2).kind, ScriptedDialogHandler::Record::Folder);
        QCOMPARE(dialogs->records().at(dialogs->count() - 2).dir, m_fx.dir.path());
        QCOMPARE(configValue("BusinessPhone"), before);
        QVERIFY(app->config.BusinessPhone.toQString() != QLatin1String("(555)555-5555"));
    }
    // A chosen folder goes in with native separators.
    PreferenceDlg dlg(nullptr);
    dialogs->answerFile(m_fx.dir.path() + QStringLiteral("/pdf"));
    dlg.findChild<QPushButton *>(QStringLiteral("btnBrowsePdfFilesFolder"))->click();
    QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtFolderPdfFiles"))->text(),
             QDir::toNativeSeparators(m_fx.dir.path() + QStringLiteral("/pdf")));
}

void TestStartPage::preferencesSaveFails()
{
    QSqlQuery q(app->dbManager.database());
    // Two triggers are needed because saving may either update a row or insert one. Being
    // temporary, they exist only on the connection that made them, so they must be created on the
    // application's own connection.
    QVERIFY(q.exec(QStringLiteral("create temp trigger qv_block_update before update on tb_config "
                                  "begin select raise(abort, 'blocked'); end")));
    QVERIFY(q.exec(QStringLiteral("create temp trigger qv_block_insert before insert on tb_config "
                                  "begin select raise(abort, 'blocked'); end")));
    const QString before = configValue("DiscounterCode");
    bool stillOpen = false;
    QString kept;
    dialogs->onDialog([&](QDialog *dlg) {
        dlg->findChild<QLineEdit *>(QStringLiteral("edtDiscounterID"))->setText(QStringLiteral("D-77"));
        dlg->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        // Sampled inside the lambda because it must be known right after Apply; a moment later the
        // dialog is closed by reject(). The typed text is copied for the same reason.
        stillOpen = dlg->result() != QDialog::Accepted && dlg->isVisible();
        kept = dlg->findChild<QLineEdit *>(QStringLiteral("edtDiscounterID"))->text();
        // Since the failed save leaves the dialog open, the script has to end it itself, or the
        // command would not return.
        dlg->reject();
        return ScriptedDialogHandler::FromDialog;
    });
    w->on_actionPreference_triggered();
    // The triggers are dropped before the results are checked. A failing check leaves the function
    // at once and would otherwise leave tb_config blocked for the tests that follow.
    QVERIFY(q.exec(QStringLiteral("drop trigger qv_block_update")));
    QVERIFY(q.exec(QStringLiteral("drop trigger qv_block_insert")));
    QVERIFY(stillOpen);
    QCOMPARE(kept, QStringLiteral("D-77"));
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("The preferences could not be saved.")));
    // A failed save must change neither the stored value nor the one in memory; otherwise the
    // program would run with settings that are lost at the next start.
    QCOMPARE(configValue("DiscounterCode"), before);
    QVERIFY(app->config.DiscounterCode.toQString() != QLatin1String("D-77"));
}

void TestStartPage::downloadSeams()
{
    // The download commands open the list of stored downloads of their service.
    w->on_actionExpress_NOA_triggered();
    w->on_actionAuto_Fill_AFR_triggered();
    // No answers were queued, but the handler still records each dialog. Two commands give two
    // records, in the order of the calls, and no message box may appear on the way.
    QCOMPARE(dialogs->count(), 2);
    QCOMPARE(dialogs->records().at(0).className, QStringLiteral("DlgTDDMain"));
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Express Notice of Assessment"));
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Auto Fill Tax Data"));
    QCOMPARE(msgs->texts(), QStringList());
}

// The class is declared in a source file and not in a header, so the moc output has to be included
// after it. Without that include the meta-object code for Q_OBJECT would be undefined when
// linking.
QV_TEST_MAIN_IMPL(TestStartPage, TabWndApp)
#include "tst_startpage.moc"
