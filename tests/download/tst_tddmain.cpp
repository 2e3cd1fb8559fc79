// The stored downloads from the main window: the list and its buttons, the SIN dialog, the
// auto-fill wizard's options page, and the whole road from a download to the applied return.

#include "afr_data.h"
#include "afr_option.h"
#include "appcore.h"
#include "dataafr.h"
#include "dlgtddentersin.h"
#include "dlgtddprogresswait.h"
#include "dlgtddmain.h"
#include "fakecertificates.h"
#include "fakehttpsserver.h"
#include "fakenoticepage.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "tddreturnview.h"
#include "tddstore.h"
#include "tddtaxdataoneperson.h"
#include "taxdata_sch11.h"
#include "taxdata_sch7.h"
#include "tddhttpserver.h"
#include "tddtesthelpers.h"
#include "tddwebservice.h"
#include "qwebclient.h"
#include "urlcatcher.h"
#include "wizardbase.h"
#include "workspacefixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QWizardPage>

using namespace wstest;

namespace {

const char kAnn[] = "046454286";
const char kPaul[] = "130692544";

// Records the applies a list dialog asks of a return view.
struct FakeReturnView : TddReturnView
{
    int applies = 0;
    int result = 0;
    int applyAutoFill(const TDDTaxDataOnePerson &, const DataAFR &) override
    {
        ++applies;
        return result;
    }
};

QTableView *tableOf(QDialog *dlg)
{
    return dlg->findChild<QTableView *>(QStringLiteral("tableView"));
}

QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

void selectRow(QDialog *dlg, int row)
{
    QTableView *t = tableOf(dlg);
    t->clearSelection();
    if (row >= 0)
        t->selectRow(row);
}

// The S.I.N. column as the table shows it, top to bottom.
QStringList shownSins(QDialog *dlg)
{
    QStringList sins;
    const QAbstractItemModel *m = tableOf(dlg)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        sins << m->index(r, 0).data().toString();
    return sins;
}

// Every caption of the tree, depth first.
void collectCaptions(QTreeWidgetItem *item, QStringList &out)
{
    out << item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        collectCaptions(item->child(i), out);
}

QStringList captionsOf(Form_Return *view)
{
    QStringList out;
    FolderView *tree = view->folderView();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        collectCaptions(tree->topLevelItem(i), out);
    return out;
}

// Ticks the terms and presses OK.
int agreeToTerms(QDialog *terms)
{
    terms->findChild<QCheckBox *>(QStringLiteral("fld_bAgree"))->setChecked(true);
    terms->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    return ScriptedDialogHandler::FromDialog;
}

// Types the numbers into the SIN dialog and presses OK.
ScriptedDialogHandler::Step enterSins(const QStringList &sins)
{
    return [sins](QDialog *dlg) {
        for (int i = 0; i < sins.size(); ++i)
            QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("edtSin%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                             sins.at(i));
        dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        return ScriptedDialogHandler::FromDialog;
    };
}

// Lets the download run to its end (the progress dialog closes itself).
int awaitDownload(QDialog *d)
{
    if (auto *wait = qobject_cast<DlgTDDProgressWait *>(d)) {
        wait->setTickInterval(10);
        wait->setClosePause(0);
    }
    QElapsedTimer t;
    t.start();
    while (d->isVisible() && t.elapsed() < 30000)
        QTest::qWait(10);
    return ScriptedDialogHandler::FromDialog;
}

// Goes through the wizard to its last page and finishes it.
int finishWizard(QDialog *dlg)
{
    auto *wizard = qobject_cast<QWizard *>(dlg);
    while (!wizard->button(QWizard::FinishButton)->isVisible() || !wizard->button(QWizard::FinishButton)->isEnabled())
        wizard->next();
    wizard->button(QWizard::FinishButton)->click();
    return ScriptedDialogHandler::FromDialog;
}

} // namespace

class TstTddMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listing();
    void sortedViewAndRemove_data();
    void sortedViewAndRemove();
    void removeNoa_data();
    void removeNoa();
    void failingRemoveKeepsRow();
    void viewNoa_data();
    void viewNoa();
    void viewAutoFillPages_data();
    void viewAutoFillPages();
    void unreadableRecord_data();
    void unreadableRecord();
    void newCancelled_data();
    void newCancelled();
    void expressNoaDownload();

    void sinDialog_data();
    void sinDialog();
    void optionsPage_data();
    void optionsPage();

    void autoFillRoad();
    void dependantSlot();

private:
    // A stored record of that SIN; its row id.
    int addRecord(bool autoFill, const QString &sin, const QString &time, int year, const QString &view,
                  const QByteArray &data = "<x/>");
    int rows(const char *sql);
    DlgTDDMain *openList(TddServiceType type, const CString &sin = CString(), TddReturnView *view = nullptr);
    void storeSample(const QStringList &sins);

    MainWindowFixture m_fx;
    AppCore *app = nullptr;
    QSqlDatabase db;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;
    QScopedPointer<DlgTDDMain> m_list;
    UrlCatcher urls;
    QString noaFolder;
    QTemporaryDir m_certDir;
    FakeCertificates m_certs;
    FakeHttpsServer m_server;
    QScopedPointer<FakeNoticePage> m_noticePage;
};

void TstTddMain::initTestCase()
{
    QVERIFY(m_fx.start());
    app = appInstance();
    db = app->dbManager.database();
    msgs = m_fx.msgs;
    dialogs = m_fx.dialogs;
    noaFolder = QDir::fromNativeSeparators(app->config.NoaPath);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
    // The notice pages come from the fake of the maker's service; stored replies are read at once.
    QString error;
    QVERIFY2(m_certs.make(m_certDir.path(), &error), qPrintable(error));
    QVERIFY2(m_server.start(m_certs.serverCertFile(), m_certs.serverKeyFile(), 0, &error), qPrintable(error));
    QWebClient::setCaFile(m_certs.caFile());
    m_noticePage.reset(new FakeNoticePage(&m_server));
    app->config.QuorvaneWebServer = CString(QUrl(QString::fromLatin1(m_server.url("/"))).authority());
    TddHttpServer::getInstance(nullptr)->webService().readerWaitMs = 0;
}

void TstTddMain::init()
{
    QSqlQuery q(db);
    for (const char *t : {"tb_taxpayers", "tb_taxdata", "tb_taxnoa"})
        QVERIFY(q.exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    QDir(noaFolder).removeRecursively();
    QDir().mkpath(noaFolder);
    app->config.TDDDataFile = CString();
}

void TstTddMain::cleanup()
{
    m_list.reset();
    QSqlQuery(db).exec(QStringLiteral("drop trigger if exists qv_block_delete"));
    msgs->clear();
    msgs->setDefaultAnswer(MsgButton::NoButton);
    dialogs->clear();
    urls.urls.clear();
}

void TstTddMain::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_noticePage.reset();
    m_fx.stop();
}

int TstTddMain::addRecord(bool autoFill, const QString &sin, const QString &time, int year, const QString &view,
                          const QByteArray &data)
{
    QString name;
    int uid = findTaxpayerBySin(db, sin, name);
    if (uid == 0)
        uid = insertTaxpayer(db, sin);
    QSqlQuery q(db);
    q.prepare(autoFill ? QStringLiteral("insert into tb_taxdata (uid, create_time, data1, html1, taxyear) "
                                        "values (?, ?, ?, ?, ?)")
                       : QStringLiteral("insert into tb_taxnoa (uid, create_time, data1, htmlfile, taxyear) "
                                        "values (?, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(uid), QVariant(time), QVariant(QString::fromUtf8(data)), QVariant(view), QVariant(year)})
        q.addBindValue(v);
    return q.exec() ? q.lastInsertId().toInt() : 0;
}

int TstTddMain::rows(const char *sql)
{
    QSqlQuery q(db);
    return q.exec(QLatin1String(sql)) && q.next() ? q.value(0).toInt() : -1;
}

DlgTDDMain *TstTddMain::openList(TddServiceType type, const CString &sin, TddReturnView *view)
{
    m_list.reset(new DlgTDDMain(type, &db, sin, view, nullptr));
    m_list->show();
    return m_list.data();
}

void TstTddMain::storeSample(const QStringList &sins)
{
    TddWebService service;
    service.readerWaitMs = 0;
    service.sinList = sins;
    const QByteArray reply = tddtest::readSample("autofill_reply.xml");
    QCOMPARE(service.parseAndSaveTaxData(nullptr, reply.toStdString()), sins.size());
}

// ---- the list ---------------------------------------------------------------------------------

void TstTddMain::listing()
{
    addRecord(true, kAnn, QStringLiteral("2021-02-01T10:00:00"), 2020, QStringLiteral("<p>a</p>"));
    addRecord(true, kPaul, QStringLiteral("2021-03-01T10:00:00"), 2019, QStringLiteral("<p>b</p>"));
    addRecord(true, QStringLiteral("527000087"), QStringLiteral("2021-01-01T10:00:00"), 2020, QStringLiteral("<p>c</p>"));
    addRecord(false, kAnn, QStringLiteral("2021-04-01T10:00:00"), 2020, QStringLiteral("For x"));

    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Auto Fill Tax Data"));
    QCOMPARE(dlg->size(), QSize(813, 423));
    QTableView *t = tableOf(dlg);
    QCOMPARE(t->model()->columnCount(), 3);
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << t->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"S.I.N.", "Update Time", "Tax Year"}));
    QVERIFY(!t->model()->headerData(0, Qt::Vertical).isValid());
    QCOMPARE(shownSins(dlg), (QStringList{kPaul, kAnn, "527000087"}));
    QCOMPARE(t->model()->index(0, 1).data().toString(), QStringLiteral("2021-03-01T10:00:00"));
    QCOMPARE(t->model()->index(0, 2).data(), QVariant(2019));
    QVERIFY(!t->model()->index(0, 2).data(Qt::ToolTipRole).isValid());
    QVERIFY(button(dlg, "btnClose")->isDefault());

    DlgTDDMain *noa = openList(DlgTDDMain::ExpressNoa);
    QCOMPARE(noa->windowTitle(), QStringLiteral("Express Notice of Assessment"));
    QCOMPARE(shownSins(noa), QStringList{kAnn});
    // Nothing selected: View and Remove do nothing.
    selectRow(noa, -1);
    button(noa, "btnView")->click();
    button(noa, "btnRemove")->click();
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(rows("select count(*) from tb_taxnoa"), 1);
    QCOMPARE(dialogs->count(), 0);
}

void TstTddMain::sortedViewAndRemove_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("listed") << -1 << int(Qt::AscendingOrder) << 1 << "b";
    QTest::newRow("by S.I.N. ascending") << 0 << int(Qt::AscendingOrder) << 0 << "a";
    QTest::newRow("by S.I.N. descending") << 0 << int(Qt::DescendingOrder) << 0 << "c";
    QTest::newRow("by update time") << 1 << int(Qt::AscendingOrder) << 0 << "a";
    QTest::newRow("by tax year") << 2 << int(Qt::AscendingOrder) << 0 << "b";
    QTest::newRow("by tax year descending") << 2 << int(Qt::DescendingOrder) << 2 << "b";
}

void TstTddMain::sortedViewAndRemove()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(int, row);
    QFETCH(QString, chosen);
    // Listed newest first: c (2021-03), b (2021-02), a (2021-01). Years 2020, 2009, 2019.
    QMap<QString, int> ids;
    ids["a"] = addRecord(true, QStringLiteral("046454286"), QStringLiteral("2021-01-01T00:00:00"), 2019, QStringLiteral("<p>a</p>"));
    ids["b"] = addRecord(true, QStringLiteral("130692544"), QStringLiteral("2021-02-01T00:00:00"), 2009, QStringLiteral("<p>b</p>"));
    ids["c"] = addRecord(true, QStringLiteral("527000087"), QStringLiteral("2021-03-01T00:00:00"), 2020, QStringLiteral("<p>c</p>"));
    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill);
    QTableView *t = tableOf(dlg);
    if (column >= 0)
        t->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
    selectRow(dlg, row);
    QCOMPARE(dlg->selectedEntry()->id, ids.value(chosen));

    // View shows the summary of the chosen record.
    QString shown;
    dialogs->onDialog([&shown](QDialog *d) {
        shown = d->findChild<QPlainTextEdit *>(QStringLiteral("txtTaxData"))->toPlainText();
        return int(QDialog::Rejected);
    });
    button(dlg, "btnView")->click();
    QCOMPARE(shown, chosen);

    // Remove deletes exactly that record, from the database and from the list.
    button(dlg, "btnRemove")->click();
    QCOMPARE(msgs->count(), 0);
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("select html1 from tb_taxdata order by id")));
    QStringList left;
    while (q.next())
        left << q.value(0).toString();
    QStringList expected{"<p>a</p>", "<p>b</p>", "<p>c</p>"};
    expected.removeAll(QStringLiteral("<p>%1</p>").arg(chosen));
    QCOMPARE(left, expected);
    QCOMPARE(t->model()->rowCount(), 2);
    QCOMPARE(dlg->model().rowCount(), 2);
    QCOMPARE(rows("select count(*) from tb_taxpayers"), 3);
}

void TstTddMain::removeNoa_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("fileGoes");

    QTest::newRow("page in the NOA folder") << "noa" << true;
    QTest::newRow("page elsewhere") << "elsewhere" << false;
    QTest::newRow("message") << "message" << false;
}

void TstTddMain::removeNoa()
{
    QFETCH(QString, where);
    QFETCH(bool, fileGoes);
    const QString folder = where == QLatin1String("noa") ? noaFolder : m_fx.dir.path();
    const QString page = folder + QStringLiteral("/noa2020_xxxxx4286.html");
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html>notice</html>");
    f.close();
    const QString view = where == QLatin1String("message") ? QStringLiteral("For tax payer (S.I.N. xxxxx4286), ok.") : page;
    addRecord(false, kAnn, QStringLiteral("2021-01-01T00:00:00"), 2020, view);
    DlgTDDMain *dlg = openList(DlgTDDMain::ExpressNoa);
    selectRow(dlg, 0);
    button(dlg, "btnRemove")->click();
    QCOMPARE(rows("select count(*) from tb_taxnoa"), 0);
    QCOMPARE(rows("select count(*) from tb_taxpayers where sin='046454286'"), 1);
    QCOMPARE(QFile::exists(page), !fileGoes);
    QCOMPARE(dlg->model().rowCount(), 0);
    QFile::remove(page);
    // A later download of the same SIN uses the taxpayer's row again.
    QString name;
    const int uid = findTaxpayerBySin(db, QString::fromLatin1(kAnn), name);
    QVERIFY(uid > 0);
    addRecord(false, kAnn, QStringLiteral("2021-02-01T00:00:00"), 2020, QStringLiteral("For again"));
    QCOMPARE(rows("select count(*) from tb_taxpayers"), 1);
}

void TstTddMain::failingRemoveKeepsRow()
{
    const int id = addRecord(true, kAnn, QStringLiteral("2021-01-01T00:00:00"), 2020, QStringLiteral("<p>a</p>"));
    QVERIFY(QSqlQuery(db).exec(QStringLiteral(
        "create trigger qv_block_delete before delete on tb_taxdata begin select raise(abort, 'locked'); end")));
    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill);
    selectRow(dlg, 0);
    button(dlg, "btnRemove")->click();
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("The record cannot be removed from the database:")));
    QVERIFY(msgs->lastRequest().text.contains(QStringLiteral("locked")));
    QCOMPARE(dlg->model().rowCount(), 1);
    QCOMPARE(dlg->selectedEntry()->id, id);
    QCOMPARE(rows("select count(*) from tb_taxdata"), 1);
}

void TstTddMain::viewNoa_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("message") << "message" << "For tax payer (S.I.N. xxxxx4286), no message presents.";
    QTest::newRow("page") << "page" << "";
    QTest::newRow("page gone") << "gone" << "cannot find the file for viewing";
    QTest::newRow("record gone") << "record" << "cannot find the file for viewing";
}

void TstTddMain::viewNoa()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString page = noaFolder + QStringLiteral("/noa2020_xxxxx4286 #1.html");
    if (kind == QLatin1String("page")) {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html/>");
    }
    const int id = addRecord(false, kAnn, QStringLiteral("2021-01-01T00:00:00"), 2020,
                             kind == QLatin1String("message") ? message : page);
    DlgTDDMain *dlg = openList(DlgTDDMain::ExpressNoa);
    if (kind == QLatin1String("record"))
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("delete from tb_taxnoa where id=%1").arg(id)));
    selectRow(dlg, 0);
    button(dlg, "btnView")->click();
    if (message.isEmpty()) {
        QCOMPARE(msgs->count(), 0);
        QCOMPARE(urls.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
    } else {
        QCOMPARE(msgs->texts(), QStringList{message});
        QVERIFY(urls.urls.isEmpty());
    }
}

void TstTddMain::viewAutoFillPages_data()
{
    QTest::addColumn<QString>("returnSin");
    QTest::addColumn<bool>("withReturn");
    QTest::addColumn<int>("pages");

    QTest::newRow("no return") << "" << false << 1;
    QTest::newRow("another SIN") << "130692544" << true << 1;
    QTest::newRow("return's SIN, no return to apply to") << "046454286" << false << 1;
    QTest::newRow("return's SIN") << "046454286" << true << 3;
    QTest::newRow("return's SIN typed with blanks") << "046 454 286" << true << 3;
}

void TstTddMain::viewAutoFillPages()
{
    QFETCH(QString, returnSin);
    QFETCH(bool, withReturn);
    QFETCH(int, pages);
    storeSample({kAnn});
    FakeReturnView view;
    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill, CString(returnSin), withReturn ? &view : nullptr);
    selectRow(dlg, 0);
    int seen = 0;
    int made = 0;
    QString finish, title, note;
    bool cancel = false;
    QSize size;
    bool classic = false;
    dialogs->onDialog([&](QDialog *d) {
        auto *wizard = qobject_cast<QWizard *>(d);
        seen = wizard->pageIds().size();
        // Every page the wizard holds is one of its steps: none lies over the data unseen.
        made = wizard->findChildren<QWizardPage *>().size();
        note = wizard->findChild<QLabel *>(QStringLiteral("TopupInfo"))->text();
        finish = wizard->buttonText(QWizard::FinishButton);
        cancel = !wizard->testOption(QWizard::NoCancelButton);
        title = wizard->windowTitle();
        size = wizard->size();
        classic = wizard->wizardStyle() == QWizard::ClassicStyle;
        return finishWizard(d);
    });
    button(dlg, "btnView")->click();
    QCOMPARE(seen, pages);
    QCOMPARE(made, pages);
    QCOMPARE(title, QStringLiteral("Auto-Fill Tax Return"));
    QCOMPARE(size, QSize(800, 700));
    QVERIFY(classic);
    // A viewer's button closes it, and its page says why the data cannot be applied here.
    QCOMPARE(finish, pages == 3 ? QStringLiteral("Auto-Fill Return") : QStringLiteral("Close"));
    QCOMPARE(cancel, pages == 3);
    QCOMPARE(note.contains(QLatin1String(kAnn)), pages == 1);
    QCOMPARE(view.applies, pages == 3 ? 1 : 0);
    // After an apply the list is done; a viewer stays open.
    QCOMPARE(dlg->result(), pages == 3 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(msgs->count(), 0);
}

void TstTddMain::unreadableRecord_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("applyResult");
    QTest::addColumn<QString>("message");

    const QString unreadable = QStringLiteral("The stored tax data of this record cannot be read. Nothing has been applied to the return.");
    QTest::newRow("not XML") << QByteArray("<EFileIndividualIncomeTaxDataItem><Summary>") << 0 << unreadable;
    QTest::newRow("empty") << QByteArray("") << 0 << unreadable;
    QTest::newRow("no item element") << QByteArray("<EFileIndividualIncomeTaxDataItem/>") << 0 << unreadable;
    QTest::newRow("amount not a number")
        << tddtest::itemOf(tddtest::readSample("autofill_reply.xml"), 0).replace(">52340.12<", ">NaN<") << 0
        << "The stored tax data of this record cannot be used: T4 slip, box 14: \"NaN\" is not an amount that can be "
           "used. Nothing has been applied to the return.";
    QTest::newRow("no return for the member") << QByteArray() << -1
                                              << "The member shown has no return of his own. Nothing has been applied.";
}

void TstTddMain::unreadableRecord()
{
    QFETCH(QByteArray, data);
    QFETCH(int, applyResult);
    QFETCH(QString, message);
    if (data.isNull())
        storeSample({kAnn});
    else
        addRecord(true, kAnn, QStringLiteral("2021-01-01T00:00:00"), 2020, QStringLiteral("<p>a</p>"), data);
    FakeReturnView view;
    view.result = applyResult;
    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill, CString(kAnn), &view);
    selectRow(dlg, 0);
    dialogs->onDialog(finishWizard);
    button(dlg, "btnView")->click();
    QCOMPARE(view.applies, data.isNull() ? 1 : 0);
    QCOMPARE(msgs->texts(), QStringList{message});
    QVERIFY(dlg->isVisible());
}

void TstTddMain::newCancelled_data()
{
    QTest::addColumn<int>("step");

    QTest::newRow("terms cancelled") << 0;
    QTest::newRow("terms not ticked") << 1;
    QTest::newRow("SIN dialog cancelled") << 2;
}

void TstTddMain::newCancelled()
{
    QFETCH(int, step);
    app->config.TDDDataFile = CString(QStringLiteral(QV_TDD_DATA "/autofill_reply.xml"));
    addRecord(true, kPaul, QStringLiteral("2021-01-01T00:00:00"), 2020, QStringLiteral("<p>b</p>"));
    DlgTDDMain *dlg = openList(DlgTDDMain::AutoFill);
    QString termsTitle, termsText;
    dialogs->onDialog([&](QDialog *terms) {
        termsTitle = terms->windowTitle();
        termsText = terms->findChild<QPlainTextEdit *>(QStringLiteral("fld_term"))->toPlainText();
        if (step == 0)
            return int(QDialog::Rejected);
        if (step == 1) {
            terms->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            return ScriptedDialogHandler::FromDialog;
        }
        return agreeToTerms(terms);
    });
    dialogs->onDialog([](QDialog *sin) {
        QTest::keyClicks(sin->findChild<QLineEdit *>(QStringLiteral("edtSin01")), QString::fromLatin1(kAnn));
        return int(QDialog::Rejected);
    });
    button(dlg, "btnNew")->click();
    QCOMPARE(termsTitle, QStringLiteral("Auto-Fill Tax Return"));
    QVERIFY(termsText.contains(QStringLiteral("secure sign-in page")));
    QCOMPARE(dialogs->count(), step == 2 ? 2 : 1);
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(rows("select count(*) from tb_taxdata"), 1);
    QCOMPARE(dlg->model().rowCount(), 1);
}

void TstTddMain::expressNoaDownload()
{
    app->config.TDDDataFile = CString(QStringLiteral(QV_TDD_DATA "/noa_reply.xml"));
    DlgTDDMain *dlg = openList(DlgTDDMain::ExpressNoa);
    QCOMPARE(dlg->model().rowCount(), 0);
    QString termsTitle;
    dialogs->onDialog([&](QDialog *terms) {
        termsTitle = terms->windowTitle();
        return agreeToTerms(terms);
    });
    dialogs->onDialog(enterSins({QString::fromLatin1(kPaul), QStringLiteral("046-454-286")}));
    dialogs->onDialog(awaitDownload);
    // Ann's notice page cannot be made: the service fails.
    QVERIFY(m_noticePage->setScenario(QStringLiteral("error")));
    button(dlg, "btnNew")->click();
    QCOMPARE(termsTitle, QStringLiteral("Express NOA"));
    QCOMPARE(dlg->model().rowCount(), 2);
    // One box a notice, in SIN order.
    const QStringList texts = msgs->texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("For tax payer (S.I.N. 046454286), the notice page could not be retrieved")),
             qPrintable(texts.at(0)));
    QCOMPARE(texts.at(1), QStringLiteral("For tax payer (S.I.N. 130692544), Your 2019 return was assessed as filed; "
                                         "balance $0.00 & no change."));

    // Again with the service answering: Ann's notice now has its page, which View opens.
    msgs->clear();
    QVERIFY(m_noticePage->setScenario(QStringLiteral("page")));
    dialogs->onDialog(agreeToTerms);
    dialogs->onDialog(enterSins({QString::fromLatin1(kAnn)}));
    dialogs->onDialog(awaitDownload);
    button(dlg, "btnNew")->click();
    QCOMPARE(msgs->count(), 0);
    QCOMPARE(dlg->model().rowCount(), 2);
    const QStringList sins = shownSins(dlg);
    selectRow(dlg, sins.indexOf(QString::fromLatin1(kAnn)));
    button(dlg, "btnView")->click();
    QCOMPARE(urls.urls.size(), 1);
    const QString page = urls.urls.first().toLocalFile();
    QVERIFY(QFileInfo(page).isFile());
    QCOMPARE(QFileInfo(page).absolutePath(), QFileInfo(noaFolder).absoluteFilePath());

    // A download that stores nobody says so and leaves the list.
    app->config.TDDDataFile = CString(QStringLiteral(QV_TDD_DATA "/autofill_reply.xml"));
    dialogs->onDialog(agreeToTerms);
    dialogs->onDialog(enterSins({QStringLiteral("527000087")}));
    dialogs->onDialog(awaitDownload);
    button(dlg, "btnNew")->click();
    QCOMPARE(msgs->texts(), QStringList{"No record is found at the CRA system, please try later!"});
    QCOMPARE(dlg->model().rowCount(), 2);
}

// ---- the SIN dialog ---------------------------------------------------------------------------

void TstTddMain::sinDialog_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("sins");
    QTest::addColumn<QString>("message");

    const QString ann = QString::fromLatin1(kAnn), paul = QString::fromLatin1(kPaul);
    QTest::newRow("all empty") << QStringList() << true << QStringList() << "";
    QTest::newRow("duplicates") << QStringList{ann, paul, ann} << true << QStringList{ann, paul, ann} << "";
    QTest::newRow("third field only") << QStringList{"", "", paul} << true << QStringList{paul} << "";
    QTest::newRow("blanks and hyphens") << QStringList{"046 454 286", "130-692-544"} << true << QStringList{ann, paul} << "";
    QTest::newRow("tenth field") << QStringList{"", "", "", "", "", "", "", "", "", ann} << true << QStringList{ann} << "";
    QTest::newRow("invalid fifth") << QStringList{ann, paul, "", "", "046 454 287", "bad"} << false << QStringList{ann, paul}
                                   << "The S.I.N (046 454 287) entered is invalid!";
    QTest::newRow("mixed separators") << QStringList{"046 454-286"} << false << QStringList()
                                      << "The S.I.N (046 454-286) entered is invalid!";
    QTest::newRow("blank around") << QStringList{" 046454286"} << false << QStringList()
                                  << "The S.I.N ( 046454286) entered is invalid!";
}

void TstTddMain::sinDialog()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, accepted);
    QFETCH(QStringList, sins);
    QFETCH(QString, message);
    QList<QByteArray> list;
    DlgTDDEnterSin dlg(&list);
    dlg.show();
    for (int i = 0; i < fields.size(); ++i)
        QTest::keyClicks(dlg.findChild<QLineEdit *>(QStringLiteral("edtSin%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                         fields.at(i));
    dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    QCOMPARE(dlg.isVisible(), !accepted);
    QStringList got;
    for (const QByteArray &s : list)
        got << QString::fromLatin1(s);
    QCOMPARE(got, sins);
    QCOMPARE(msgs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The fields keep what was typed.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtSin%1").arg(i + 1, 2, 10, QLatin1Char('0')))->text(),
                 fields.at(i));
}

// ---- the options page -------------------------------------------------------------------------

void TstTddMain::optionsPage_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QList<int>>("slipCodes");
    QTest::addColumn<QString>("predicates"); // instalment, tuition, RRSP receipt, RRSP limit, HBP/LLP

    QList<int> every;
    for (int code = 1; code <= 25; ++code)
        every << code;
    QTest::newRow("untouched") << 0 << QStringList() << every << "11111";
    QTest::newRow("all, with ticks") << 0 << QStringList{"fld_bT4"} << every << "11111";
    QTest::newRow("only, nothing ticked") << 1 << QStringList() << QList<int>() << "00000";
    QTest::newRow("only T5008") << 1 << QStringList{"fld_bT5008"} << QList<int>{19} << "00000";
    QTest::newRow("only RRSP receipt") << 1 << QStringList{"fld_bRRSPContribution"} << QList<int>() << "00100";
    QTest::newRow("only the other kinds") << 1
                                          << QStringList{"fld_bInstalment", "fld_bTuition", "fld_bRRSPLimit", "fld_bHBPLLP"}
                                          << QList<int>() << "11011";
    QTest::newRow("only slips") << 1
                                << QStringList{"fld_bT4", "fld_bT4A", "fld_bT4AP", "fld_bT4E", "fld_bT4AOAS", "fld_bT4RIF",
                                               "fld_bT3", "fld_bT5", "fld_bT2202", "fld_bT4RSP", "fld_bRC62", "fld_bRC210",
                                               "fld_bT5007", "fld_bT1204", "fld_bPRPP", "fld_bMBSB"}
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 17, 18, 21, 22, 23, 25} << "00000";
}

void TstTddMain::optionsPage()
{
    QFETCH(int, option);
    QFETCH(QStringList, ticked);
    QFETCH(QList<int>, slipCodes);
    QFETCH(QString, predicates);
    DataAFR data;
    WizardBase wizard(nullptr, QStringLiteral("Auto-Fill Tax Return"));
    AFR_Option page(&data, &wizard);
    wizard.addPage(&page);
    wizard.initUI(800, 700);
    wizard.setWizardStyle(QWizard::ClassicStyle);
    wizard.show();
    QVERIFY(page.findChild<QRadioButton *>(QStringLiteral("fld_iFillOption_0"))->isChecked());
    for (int i = 0; i < DataAFR::FlagCount; ++i) {
        auto *box = page.findChild<QCheckBox *>(QLatin1String(DataAFR::flagKey(i)));
        QVERIFY2(box && !box->isChecked() && box->isEnabled(), DataAFR::flagKey(i));
    }
    if (option == 1)
        QTest::mouseClick(page.findChild<QRadioButton *>(QStringLiteral("fld_iFillOption_1")), Qt::LeftButton);
    for (const QString &key : ticked)
        page.findChild<QCheckBox *>(key)->click();
    QVERIFY(page.validatePage());
    QCOMPARE(int(data.fld_iFillOption), option);
    QList<int> selected;
    for (int code = 1; code <= 25; ++code)
        if (data.IsSlipTypeSelected(code))
            selected << code;
    QCOMPARE(selected, slipCodes);
    const QString got = QString::number(data.IsInstalmentSelected()) + QString::number(data.IsTuitionSelected())
        + QString::number(data.IsRRSPContributionSelected()) + QString::number(data.IsRRSPLimitSelected())
        + QString::number(data.IsHBPLLPSelected());
    QCOMPARE(got, predicates);
}

// ---- from the main window ---------------------------------------------------------------------

void TstTddMain::autoFillRoad()
{
    const QString path = makeReturnFile(m_fx.dir.path(), QStringLiteral("ann.r20"), single(52000));
    QVERIFY(!path.isEmpty());
    QCOMPARE(m_fx.w->openReturnFile(path), 0);
    Form_Return *view = m_fx.w->currentReturn();
    QVERIFY(view);
    const QString balanceBefore = view->family()->GetMemberResultsLine();
    app->config.TDDDataFile = CString(QStringLiteral(QV_TDD_DATA "/autofill_reply.xml"));

    // Auto-Fill, New, terms, the taxpayer's SIN typed with blanks, the download; View, Finish.
    QStringList listed;
    dialogs->onDialog([&listed](QDialog *d) {
        button(d, "btnNew")->click();
        listed = shownSins(d);
        selectRow(d, 0);
        button(d, "btnView")->click();
        return ScriptedDialogHandler::FromDialog;
    });
    dialogs->onDialog(agreeToTerms);
    dialogs->onDialog(enterSins({QStringLiteral("046 454 286")}));
    dialogs->onDialog(awaitDownload);
    dialogs->onDialog(finishWizard);
    m_fx.w->on_actionAuto_Fill_AFR_triggered();
    QCOMPARE(dialogs->count(), 5);
    QCOMPARE(dialogs->lastRecord().className, QStringLiteral("DlgTDDMain"));
    QCOMPARE(dialogs->lastRecord().answer, int(QDialog::Accepted));
    QCOMPARE(listed, QStringList{kAnn});
    QCOMPARE(msgs->count(), 0);

    IndividualTaxData *ann = view->family()->GetCurrentMember();
    auto *sch7 = dynamic_cast<TaxData_Sch7 *>(ann->GetFormData(7, false));
    auto *sch11 = dynamic_cast<TaxData_Sch11 *>(ann->GetFormData(11, false));
    QVERIFY(sch7 && sch11);
    QCOMPARE(double(sch7->cfLimit), 14250.0);
    QCOMPARE(double(sch11->cfTuition), 6120.0);
    const QStringList captions = captionsOf(view);
    const QStringList autoFilled = captions.filter(QStringLiteral(" by Auto-Fill"));
    QVERIFY2(autoFilled.size() >= 2, qPrintable(captions.join(QLatin1Char('|'))));
    QVERIFY(view->family()->GetMemberResultsLine() != balanceBefore);
    QCOMPARE(m_fx.w->resultText(), view->family()->GetMemberResultsLine());

    // The applied return counts as changed: closing it asks to save (Cancel keeps it open).
    QVERIFY(view->isModified());
    msgs->setDefaultAnswer(MsgButton::Cancel);
    m_fx.w->actionCloseReturn();
    QCOMPARE(m_fx.w->openCount(), 1);
    QCOMPARE(msgs->count(), 1);
    QVERIFY(msgs->lastRequest().text.startsWith(QStringLiteral("Do you want to save changed data")));

    // Save, reopen, apply again: one copy of each slip.
    QCOMPARE(m_fx.w->saveReturnFile(view, false), 0);
    m_fx.w->actionCloseReturn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_fx.w->openCount(), 0);
    QCOMPARE(m_fx.w->openReturnFile(path), 0);
    view = m_fx.w->currentReturn();
    QCOMPARE(captionsOf(view).filter(QStringLiteral(" by Auto-Fill")), autoFilled);
    dialogs->onDialog([](QDialog *d) {
        selectRow(d, 0);
        button(d, "btnView")->click();
        return ScriptedDialogHandler::FromDialog;
    });
    dialogs->onDialog(finishWizard);
    m_fx.w->on_actionAuto_Fill_AFR_triggered();
    QCOMPARE(captionsOf(view).filter(QStringLiteral(" by Auto-Fill")), autoFilled);
    msgs->setDefaultAnswer(MsgButton::No);
    m_fx.w->actionCloseReturn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_fx.w->openCount(), 0);
}

void TstTddMain::dependantSlot()
{
    const QString path = makeReturnFile(m_fx.dir.path(), QStringLiteral("dep.r20"), single(30000));
    QCOMPARE(m_fx.w->openReturnFile(path), 0);
    Form_Return *view = m_fx.w->currentReturn();
    storeSample({kAnn});
    FamilyTaxData *family = view->family();
    const int before = family->GetCurrentMemberIndex();
    family->currentMember = 0; // a dependant's slot without a return
    QString title;
    dialogs->onDialog([&title](QDialog *d) {
        selectRow(d, 0);
        button(d, "btnView")->click();
        return ScriptedDialogHandler::FromDialog;
    });
    dialogs->onDialog([&title](QDialog *wizard) {
        title = QString::number(qobject_cast<QWizard *>(wizard)->pageIds().size());
        return finishWizard(wizard);
    });
    m_fx.w->on_actionAuto_Fill_AFR_triggered();
    family->currentMember = before;
    QCOMPARE(title, QStringLiteral("1"));
    QCOMPARE(msgs->texts(), QStringList{"The member shown has no return of his own: stored tax data can be viewed but "
                                        "not applied to it."});
    QVERIFY(!view->isModified());
    msgs->setDefaultAnswer(MsgButton::No);
    m_fx.w->actionCloseReturn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QV_TEST_MAIN_IMPL(TstTddMain, TabWndApp)
#include "tst_tddmain.moc"
