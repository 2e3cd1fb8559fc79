// The three commands that file a form on its own, from the menu of the real window on return
// files made by r20tool, against the agency fakes: a missing form, validation errors, the T1013
// terms, writer failures, accepted and refused filings; the working file is gone in every case.

#include "appcore.h"
#include "cformfilingdlg.h"
#include "ctaxdata_form.h"
#include "dlgfilingresult.h"
#include "dlgfilingterm.h"
#include "dlgvalidationmsgs.h"
#include "fakecertificates.h"
#include "fakeformservices.h"
#include "fakehttpsserver.h"
#include "faketarvenn.h"
#include "filingreport.h"
#include "familytaxdata.h"
#include "form_return.h"
#include "formfilingcommand.h"
#include "individualtaxdata.h"
#include "qwebclient.h"
#include "styledcheckbox.h"
#include "validation.h"
#include "workspacefixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QPushButton>
#include <QTabWidget>

using namespace wstest;

namespace {

// Documents the way the return writes them; the test decides the code.
int writeDocument(int kind, QIODevice *out, CString &note)
{
    QByteArray doc;
    if (kind == 117)
        doc = "<tris:BatchRequest>\r\n<tris:Name>Ann Lee</tris:Name>\r\n</tris:BatchRequest>\r\n";
    else if (kind == 181)
        doc = "<padrq:PadCreateDetail><pad:TaxpayerSocialInsuranceNumber>046454286"
              "</pad:TaxpayerSocialInsuranceNumber></padrq:PadCreateDetail>\r\n";
    else
        doc = "<t1135:ForeignIncomeVerificationStatement>\r\n</t1135:ForeignIncomeVerificationStatement>\r\n";
    note = CString("Your first debit is on 2021-05-15.");
    return out->write(doc) == doc.size() ? 0 : -1;
}

const char *actionOf(int kind)
{
    return kind == 117 ? "actionSubmit_E_Auth_former_T1013"
                       : kind == 181 ? "actionSubmit_PAD_Pre_authorized_Debit" : "actionFile_T1135_Online";
}

void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

} // namespace

class TestFormFilingCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void commands_data();
    void commands();
    void returnDocuments_data();
    void returnDocuments();

private:
    Form_Return *open(bool withForms);
    QStringList workingFiles() const;
    void closeAll();

    MainWindowFixture m_fx;
    FakeCertificates m_certs;
    FakeHttpsServer m_server;
    std::unique_ptr<FakeFormServices> m_forms;
    std::unique_ptr<FakeTarvenn> m_tarvenn;
    FormFilingDocuments m_own; // the return's own, as the program has them
    int m_files = 0;
    int m_validation = 0;
    int m_writerCode = 0;
    int m_writes = 0;
};

void TestFormFilingCommands::initTestCase()
{
    m_own = formFilingDocuments();
    QVERIFY(m_fx.start());
    QString error;
    QVERIFY2(m_certs.make(m_fx.dir.filePath(QStringLiteral("certs")), &error), qPrintable(error));
    QVERIFY2(m_server.start(m_certs.serverCertFile(), m_certs.serverKeyFile(), 0, &error), qPrintable(error));
    m_forms.reset(new FakeFormServices(&m_server));
    m_tarvenn.reset(new FakeTarvenn(&m_server));
    QWebClient::setCaFile(m_certs.caFile());
    AppCore *app = appInstance();
    app->config.T1013SERVER = m_server.hostPort();
    app->config.T1135SERVER = m_server.hostPort();
    app->config.BusinessEFileNum = "A1B2C";
    app->config.BusinessEFilePassword = "pass&word<1>";
    app->config.EfileSoftwareCode = "095F";
    // Every T1013 and debit outcome goes to the e-signature service's filing record.
    app->config.FilingReport = true;
    app->config.TarvennHost = m_server.hostPort();
    app->config.TarvennEmail = "preparer@example.com";
    app->config.TarvennPswd = "s3cret:&pw";
    QVERIFY(QDir().mkpath(app->runDir.toQString()));
    formFilingDocuments().validate = [this](FamilyTaxData &, int kind, char, QList<ValidationMsgGroup *> &groups) {
        if (m_validation > 0) {
            auto *g = new ValidationMsgGroup;
            g->kind = ValidationForm;
            g->id = kind;
            g->Add(QStringLiteral("The representative's business number is missing."));
            groups.append(g);
        }
        return m_validation;
    };
    formFilingDocuments().write = [this](FamilyTaxData &, int kind, QIODevice *out, CString &note) {
        ++m_writes;
        const int rc = writeDocument(kind, out, note);
        return m_writerCode != 0 ? m_writerCode : rc;
    };
}

void TestFormFilingCommands::init()
{
    m_validation = 0;
    m_writerCode = 0;
    m_writes = 0;
    m_server.clearRequests();
}

void TestFormFilingCommands::closeAll()
{
    MainWindow *w = m_fx.w;
    for (int guard = 0; w->openCount() > 0 && guard < 4; ++guard) {
        m_fx.msgs->clear();
        m_fx.msgs->setDefaultAnswer(MsgButton::No);
        w->findChild<QAction *>(QStringLiteral("actionClose_Return"))->trigger();
    }
    m_fx.msgs->setDefaultAnswer(MsgButton::NoButton);
    m_fx.msgs->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFormFilingCommands::cleanup()
{
    closeAll();
    m_fx.dialogs->clear();
}

void TestFormFilingCommands::cleanupTestCase()
{
    formFilingDocuments() = m_own;
    m_fx.stop();
}

Form_Return *TestFormFilingCommands::open(bool withForms)
{
    // Each row files a copy of one of the two families, made once.
    const QString base = m_fx.dir.filePath(withForms ? QStringLiteral("forms.r20") : QStringLiteral("plain.r20"));
    if (!QFileInfo::exists(base)) {
        const QByteArray forms = withForms ? QByteArray(", { \"type\": 117 }, { \"type\": 181 }, { \"type\": 101 },"
                                                        " { \"type\": 96, \"fields\": { \"dcn\": \"X9\" } }")
                                           : QByteArray();
        const QByteArray json = "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000), 0, forms) + " }";
        if (makeReturnFile(m_fx.dir.path(), QFileInfo(base).fileName(), json).isEmpty())
            return nullptr;
    }
    const QString path = m_fx.dir.filePath(QStringLiteral("f%1.r20").arg(++m_files));
    if (!QFile::copy(base, path))
        return nullptr;
    m_fx.w->openReturnFile(path);
    return m_fx.w->currentReturn();
}

QStringList TestFormFilingCommands::workingFiles() const
{
    return QDir(appInstance()->runDir.toQString())
        .entryList({QStringLiteral("*_2020_t1013.xml"), QStringLiteral("*_2020_t1135.xml"),
                    QStringLiteral("*_2020_t183pad.xml")},
                   QDir::Files);
}

void TestFormFilingCommands::commands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withForms");
    QTest::addColumn<int>("validation");
    QTest::addColumn<QString>("terms");    // T1013: "agree", "cancel", "unticked"
    QTest::addColumn<int>("writerCode");
    QTest::addColumn<QString>("scenario"); // of the fake; empty: nothing is sent
    QTest::addColumn<QString>("message");  // the one message shown, or empty
    QTest::addColumn<int>("status");       // the T1013's or T1135's filing status afterwards
    QTest::addColumn<bool>("saved");       // the number is in the file
    QTest::addColumn<bool>("saveFails");   // the return file cannot be written after the filing

    QTest::newRow("T1013 missing") << 117 << false << 0 << "" << 0 << "" << "Please add E-Auth (T1013) form into tax return first!" << 0 << false << false;
    QTest::newRow("T1135 missing") << 101 << false << 0 << "" << 0 << "" << "Please add form T1135 into tax return first!" << 0 << false << false;
    QTest::newRow("debit missing") << 181 << false << 0 << "" << 0 << "" << "Make sure that you completed form T185 in the return." << 0 << false << false;
    QTest::newRow("T1013 errors") << 117 << true << 2 << "" << 0 << "" << "" << 0 << false << false;
    QTest::newRow("debit errors") << 181 << true << 1 << "" << 0 << "" << "" << 0 << false << false;
    QTest::newRow("T1013 terms cancelled") << 117 << true << 0 << "cancel" << 0 << "" << "" << 0 << false << false;
    QTest::newRow("T1013 terms unticked") << 117 << true << 0 << "unticked" << 0 << "" << "" << 0 << false << false;
    QTest::newRow("T1013 not for online access") << 117 << true << 0 << "agree" << 10 << ""
        << "Non-online access authorization of T1013 can NOT be filed online. Please use paper form option." << 0 << false << false;
    QTest::newRow("T1135 writer fails") << 101 << true << 0 << "" << 7 << "" << "T1135 Filing message creation failed, error code=[7]." << 0 << false << false;
    QTest::newRow("debit writer fails") << 181 << true << 0 << "" << -100 << "" << "T183 PAD message creation failed, error code=[-100]." << 0 << false << false;
    QTest::newRow("T1013 accepted") << 117 << true << 0 << "agree" << 0 << "accepted" << "" << 1 << true << false;
    QTest::newRow("T1013 refused") << 117 << true << 0 << "agree" << 0 << "rejected" << "" << -1 << false << false;
    QTest::newRow("debit accepted") << 181 << true << 0 << "" << 0 << "confirmed" << "" << 0 << true << false;
    QTest::newRow("T1013 accepted, save fails") << 117 << true << 0 << "agree" << 0 << "accepted"
        << "The T1013 was filed; its confirmation number is [EA" << 1 << false << true;
    QTest::newRow("T1135 accepted, not saved") << 101 << true << 0 << "" << 0 << "480" << "" << 1 << false << false;
}

void TestFormFilingCommands::commands()
{
    QFETCH(int, kind);
    QFETCH(bool, withForms);
    QFETCH(int, validation);
    QFETCH(QString, terms);
    QFETCH(int, writerCode);
    QFETCH(QString, scenario);
    QFETCH(QString, message);
    QFETCH(int, status);
    QFETCH(bool, saved);
    QFETCH(bool, saveFails);
    m_validation = validation;
    m_writerCode = writerCode;
    const auto service = kind == 117 ? FakeFormServices::EAuth : kind == 181 ? FakeFormServices::Pad : FakeFormServices::T1135;
    if (!scenario.isEmpty())
        QVERIFY(m_forms->setScenario(service, scenario));
    Form_Return *v = open(withForms);
    QVERIFY(v);
    const QString path = v->returnFilePath();
    if (saveFails) { // a folder where the file was: nothing can be written there
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    ScriptedDialogHandler &dialogs = *m_fx.dialogs;
    ScriptedMsgResponder &msgs = *m_fx.msgs;
    msgs.clear();

    QString errorsTab;
    QString termsTitle;
    bool termsWithoutFile = true;
    bool filingDialogWithFile = false;
    if (validation > 0) {
        dialogs.onDialog([&errorsTab](QDialog *d) {
            if (auto *tabs = d->findChild<QTabWidget *>())
                errorsTab = tabs->tabText(0);
            return int(QDialog::Accepted);
        });
    }
    if (!terms.isEmpty()) {
        dialogs.onDialog([&, terms](QDialog *d) {
            termsTitle = d->windowTitle();
            termsWithoutFile = workingFiles().isEmpty();
            if (terms == QLatin1String("cancel"))
                return int(QDialog::Rejected);
            if (terms == QLatin1String("agree"))
                d->findChild<QCheckBox *>(QStringLiteral("fld_bAgree"))->setChecked(true);
            press(d, QDialogButtonBox::Ok);
            return int(ScriptedDialogHandler::FromDialog);
        });
    }
    if (!scenario.isEmpty()) {
        dialogs.onDialog([&](QDialog *d) {
            filingDialogWithFile = workingFiles().size() == 1;
            press(d, QDialogButtonBox::Ok); // the filing; its result dialog comes from inside
            return int(ScriptedDialogHandler::FromDialog);
        });
        dialogs.answerDialog(QDialog::Accepted); // the result dialog
    }
    m_fx.w->findChild<QAction *>(QLatin1String(actionOf(kind)))->trigger();

    QCOMPARE(dialogs.pendingDialogs(), 0);
    QVERIFY2(workingFiles().isEmpty(), qPrintable(workingFiles().join(QLatin1Char(' '))));
    QCOMPARE(msgs.texts().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(msgs.texts().first().contains(message), qPrintable(msgs.texts().first()));
    if (validation > 0)
        QCOMPARE(errorsTab, QString::fromLatin1(formFilingCommand(kind)->errorsTitle));
    if (!terms.isEmpty()) {
        QCOMPARE(termsTitle, QStringLiteral("Authorizing/Cancelling a Representaive for Ann Lee"));
        QVERIFY(termsWithoutFile);
    }
    // A form is written only when it is going to be sent (or its writer is to say why not).
    const bool written = writerCode != 0 || !scenario.isEmpty();
    QCOMPARE(m_writes, written ? 1 : 0);
    QList<FakeRequest> filings;
    QList<FakeRequest> reports;
    for (const FakeRequest &r : m_server.requests())
        (r.path == FakeTarvenn::kFilingPath ? reports : filings) << r;
    QCOMPARE(filings.size(), scenario.isEmpty() ? 0 : 1);
    if (!scenario.isEmpty())
        QVERIFY(filingDialogWithFile);
    // The filing record: T1013 and debit outcomes only, with the form's code.
    QCOMPARE(reports.size(), !scenario.isEmpty() && kind != 101 ? 1 : 0);
    if (!reports.isEmpty()) {
        QCOMPARE(reports.first().item(QStringLiteral("form")), filingReportFormCode(kind));
        QVERIFY2(m_tarvenn->lastProblem().isEmpty(), qPrintable(m_tarvenn->lastProblem()));
    }

    // What the return holds, and what its file holds.
    FamilyTaxData *family = v->family();
    IndividualTaxData *member = family->GetCurrentMember();
    if (kind != 181 && withForms) {
        const int held = member->GetFormData(kind, false)->fieldValue(QStringLiteral("filingStatus")).toInt();
        QCOMPARE(held, status);
    }
    if (!scenario.isEmpty() && !saveFails) {
        const QByteArray dump = QJsonDocument(dumpFile(path)).toJson();
        QCOMPARE(dump.contains(m_forms->lastNumber().toUtf8()), saved);
    }
    if (kind == 101 && status == 1)
        QVERIFY(v->isModified()); // its number is an unsaved change: closing asks
    if (saved)
        QVERIFY(!v->isModified());
    if (saveFails) {
        QVERIFY(msgs.texts().first().contains(m_forms->lastNumber()));
        QVERIFY(v->isModified());
        QVERIFY(QDir(path).removeRecursively());
    }
}

void TestFormFilingCommands::returnDocuments_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("T1013") << 117;
    QTest::newRow("T1135") << 101;
    QTest::newRow("debit") << 181;
}

// With the return's own documents and validations: whatever the forms hold, the command ends
// with its validation, its terms, a message or the filing dialog, and leaves no working file.
void TestFormFilingCommands::returnDocuments()
{
    QFETCH(int, kind);
    const FormFilingDocuments installed = formFilingDocuments();
    QVERIFY(m_own.write && m_own.validate);
    Form_Return *v = open(true);
    QVERIFY(v);
    int dialogs = 0;
    for (int i = 0; i < 4; ++i)
        m_fx.dialogs->onDialog([&dialogs](QDialog *) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
    formFilingDocuments() = m_own;
    m_fx.w->findChild<QAction *>(QLatin1String(actionOf(kind)))->trigger();
    formFilingDocuments() = installed;
    QVERIFY(dialogs + m_fx.msgs->texts().size() >= 1);
    QVERIFY2(workingFiles().isEmpty(), qPrintable(workingFiles().join(QLatin1Char(' '))));
    QVERIFY(m_server.requests().isEmpty()); // every dialog was closed without sending
}

QV_TEST_MAIN_IMPL(TestFormFilingCommands, TabWndApp)
#include "tst_formfilingcommands.moc"
