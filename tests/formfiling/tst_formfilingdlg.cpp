// The form-filing dialog against the agency fakes: titles and headings per kind, what a filed and a
// refused form leave in the return, the filing log and the result dialog, the missing password,
// a second press, and the T1135's test-id prompt and T183.

#include "../filing/agencyfixture.h"
#include "cformfilingdlg.h"
#include "dlgfilingresult.h"
#include "familytaxdata.h"
#include "filingdocument.h"
#include "individualtaxdata.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1135new.h"
#include "taxdata_t183new.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A family whose current member has a T1, a T183 and the three forms.
struct Family
{
    FamilyTaxData family{0};
    IndividualTaxData *r = nullptr;
    explicit Family(bool withT183 = true)
    {
        r = family.GetMember(-2);
        r->province = 9;
        for (int type : {1, 117, 181, 101})
            r->AddFormEntry(type, 0, true, 0, false);
        TaxData_T1New *t1 = r->GetT1();
        t1->firstName = QStringLiteral("G\u00e9rard");
        t1->lastName = QStringLiteral("C\u00f4t\u00e9");
        t1->sin = QStringLiteral("193456787");
        if (withT183) {
            r->AddFormEntry(96, 0, true, 0, false);
            form<TaxData_T183New>(96)->dcn = QStringLiteral("X9");
        }
        family.SetCurrentMember(-2);
    }
    template <typename T>
    T *form(int type)
    {
        FormEntry *e = r->FindFormEntry(type, false);
        return e ? dynamic_cast<T *>(e->form) : nullptr;
    }
};

struct Shown
{
    QString title, overview, details, bottom, link;
};

} // namespace

class TestFormFilingDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form_data();
    void form();
    void outcome_data();
    void outcome();
    void missingPassword();
    void secondPressPostsNothing();
    void testIdPromptCancelled();
    void t1135WithoutT183();

private:
    std::unique_ptr<CFormFilingDlg> dialog(Family &f, int kind, const CString &password = CString("pass&word<1>"));
    // Answers the next result dialog, keeping what it showed.
    void expectResult(ScriptedDialogHandler &handler, Shown &shown);

    AgencyFixture m_fx;
    QString m_logPath;
    QString m_resultPath;
};

void TestFormFilingDlg::initTestCase()
{
    initFilingResources();
    QString error;
    QVERIFY2(m_fx.start(&error), qPrintable(error));
    m_fx.app->config.EfileSoftwareCode = "095F";
    m_fx.app->config.BusinessEFileNum = "A1B2C";
    m_fx.app->config.BusinessEFilePassword = "pass&word<1>";
    QVERIFY(writeFile(m_fx.dir.filePath(QStringLiteral("t1013.xml")),
                      "<tris:BatchRequest>\r\n<tris:Name>G\xC3\xA9rard</tris:Name>\r\n</tris:BatchRequest>\r\n"));
    QVERIFY(writeFile(m_fx.dir.filePath(QStringLiteral("pad.xml")),
                      "<padrq:PadCreateDetail><pad:TaxpayerSocialInsuranceNumber>193456787"
                      "</pad:TaxpayerSocialInsuranceNumber></padrq:PadCreateDetail>\r\n"));
    QVERIFY(writeFile(m_fx.dir.filePath(QStringLiteral("t1135.xml")),
                      "<t1135:ForeignIncomeVerificationStatement>\r\n<t1135:TaxYear>2020</t1135:TaxYear>\r\n"
                      "</t1135:ForeignIncomeVerificationStatement>\r\n"));
    m_fx.app->efileLogPath(m_logPath, false);
    m_fx.app->efileLogPath(m_resultPath, true);
}

void TestFormFilingDlg::init()
{
    m_fx.server.clearRequests();
    m_fx.app->config.MODEDEBUG = false;
    QFile::remove(m_logPath);
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::EAuth, QStringLiteral("accepted")));
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::Pad, QStringLiteral("confirmed")));
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::T1135, QStringLiteral("480")));
}

std::unique_ptr<CFormFilingDlg> TestFormFilingDlg::dialog(Family &f, int kind, const CString &password)
{
    auto dlg = std::make_unique<CFormFilingDlg>(CString("A1B2C"), password, kind, &f.family, nullptr);
    const char *file = kind == 117 ? "t1013.xml" : kind == 181 ? "pad.xml" : "t1135.xml";
    dlg->setFilingInfo(CString(QStringLiteral("G\u00e9rard <C\u00f4t\u00e9>")), CString("193456787"),
                       CString(m_fx.dir.filePath(QLatin1String(file))));
    return dlg;
}

void TestFormFilingDlg::expectResult(ScriptedDialogHandler &handler, Shown &shown)
{
    handler.onDialog([&shown](QDialog *d) {
        auto *result = qobject_cast<DlgFilingResult *>(d);
        if (result)
            shown = {result->windowTitle(), result->overview(), result->details(), result->bottom(),
                     result->linkHtml()};
        return int(QDialog::Accepted);
    });
}

void TestFormFilingDlg::form_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("name");
    QTest::newRow("T1013") << 117 << "Submit E-Auth" << "Submit E-Authorization (T1013) to Represent a Tax Payer" << "T1013";
    QTest::newRow("debit") << 181 << "Submit PAD" << "Submit Pre-Authorized Debit Agreement" << "T183-PAD";
    QTest::newRow("T1135") << 101 << "Submit T1135" << "Submit T1135 to CRA" << "T1135";
    QTest::newRow("other kind") << 1 << "EFile Online" << "Submit Form To CRA" << "T1";
}

void TestFormFilingDlg::form()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QString, name);
    Family f;
    auto dlg = dialog(f, kind);
    QCOMPARE(dlg->objectName(), QStringLiteral("CFormFilingDlg"));
    QCOMPARE(dlg->size(), QSize(612, 325));
    QCOMPARE(dlg->windowTitle(), title);
    auto *box = dlg->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), title);
    QVERIFY(box->button(QDialogButtonBox::Cancel)->isDefault());
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("lbl1"))->text(), heading);
    // The name is the return's own text: shown, never read as markup.
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("lbl2"))->text(),
             QStringLiteral(" This filing is for <b>G\u00e9rard &lt;C\u00f4t\u00e9&gt; (193456787)</b>"));
    dlg->setNoteText(QStringLiteral("First debit on 2021-05-15."));
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("lbl3"))->text(), QStringLiteral("First debit on 2021-05-15."));
    QCOMPARE(dlg->formName(), name);
}

void TestFormFilingDlg::outcome_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("filed");
    QTest::addColumn<QString>("overview"); // start of what the result dialog (or message) says
    QTest::addColumn<QString>("details");  // start of its details
    QTest::addColumn<bool>("reported");   // sent to the filing record

    QTest::newRow("T1013 filed") << 117 << "accepted" << 0 << true
                                 << "T1013 is submitted successfully. The confirmation number is [EA"
                                 << "Filing services return these codes: 001,100" << true;
    QTest::newRow("T1013 two forms received") << 117 << "count2" << 0 << false << "Filing Error Occured"
                                              << "T1013 submission failed. The error message is:\nresponse codes: 001 100 \nThe error codes are [001,100]." << true;
    QTest::newRow("T1013 rejected") << 117 << "rejected" << 0 << false << "Filing Error Occured"
                                    << "T1013 submission failed." << true;
    QTest::newRow("T1013 malformed") << 117 << "malformed" << -100 << false
                                     << "T1013 form submission failed. The error code is -100." << "" << false;
    QTest::newRow("debit filed") << 181 << "confirmed" << 0 << true
                                 << "T183-PAD is submitted successfully. The confirmation number is [PAD"
                                 << "Filing services return these codes: 000,010" << true;
    QTest::newRow("debit rejected") << 181 << "rejected" << 0 << false << "Filing Error Occured"
                                    << "T183-PAD submission failed. The error message is:\nThe bank account" << true;
    QTest::newRow("T1135 filed") << 101 << "481" << 0 << true
                                 << "T1135 is submitted successfully. The confirmation number is [T1135N" << "" << false;
    QTest::newRow("T1135 refused") << 101 << "482" << 0 << false
                                   << "G\u00e9rard <C\u00f4t\u00e9> submission failed. \nThe error codes are [482]." << "" << false;
    QTest::newRow("T1135 no answer") << 101 << "close" << -10 << false << "Error filing T1135, return code = -10."
                                     << "" << false;
}

void TestFormFilingDlg::outcome()
{
    QFETCH(int, kind);
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(bool, filed);
    QFETCH(QString, overview);
    QFETCH(QString, details);
    QFETCH(bool, reported);
    const auto service = kind == 117 ? FakeFormServices::EAuth : kind == 181 ? FakeFormServices::Pad : FakeFormServices::T1135;
    QVERIFY(m_fx.forms->setScenario(service, scenario));
    Family f;
    auto dlg = dialog(f, kind);
    QList<int> reports;
    dlg->setFilingReporter([&reports](int k, int status, const CString &, const CString &) {
        reports << k << status;
        return 0;
    });
    ScriptedMsgResponder responder;
    ScriptedDialogHandler handler;
    Shown shown;
    expectResult(handler, shown);
    dlg->accept();

    QCOMPARE(dlg->result(), int(QDialog::Accepted)); // closed whatever the outcome
    QCOMPARE(dlg->lastResult(), result);
    QCOMPARE(dlg->isFiled(), filed);
    QVERIFY2(m_fx.forms->lastProblem().isEmpty(), qPrintable(m_fx.forms->lastProblem()));
    if (result != 0) {
        QCOMPARE(handler.count(), 0);
        QCOMPARE(responder.texts().size(), 1);
        QVERIFY2(responder.texts().first().contains(overview), qPrintable(responder.texts().first()));
    } else {
        QCOMPARE(handler.count(), 1);
        QVERIFY2(shown.overview.startsWith(overview), qPrintable(shown.overview));
        QVERIFY2(shown.details.startsWith(details), qPrintable(shown.details));
        QVERIFY(shown.title.endsWith(kind == 101 ? QStringLiteral("T1135 Web Service Result")
                                                 : QStringLiteral("Filing Result")));
        // The link points at the filing log when filed, else at the submission's result file.
        const QString linked = QFileInfo(filed ? m_logPath : m_resultPath).fileName();
        QVERIFY2(shown.link.contains(linked), qPrintable(shown.link));
    }
    const QList<int> expectedReports = reported ? QList<int>{kind, filed ? 1 : 0} : QList<int>();
    QCOMPARE(reports, expectedReports);

    // The return and the filing log.
    const QString number = m_fx.forms->lastNumber();
    const QByteArray log = readFile(m_logPath);
    QCOMPARE(!log.isEmpty(), filed);
    if (filed)
        QVERIFY(log.contains(number.toUtf8()));
    switch (kind) {
    case 117: {
        auto *t1013 = f.form<TaxData_T1013New>(117);
        QCOMPARE(int(t1013->filingStatus), filed ? 1 : result == 0 ? -1 : 0);
        QCOMPARE(t1013->confirmation.value(), filed ? number : QString());
        if (result == 0 && !filed)
            QVERIFY(!t1013->errorText.value().isEmpty()); // the codes
        break;
    }
    case 181:
        QCOMPARE(f.form<TaxData_T185>(181)->confirmation.value(), filed ? number : QString());
        break;
    case 101: {
        auto *t1135 = f.form<TaxData_T1135New>(101);
        QCOMPARE(int(t1135->filingStatus), filed ? 1 : 0);
        QCOMPARE(t1135->confirmation.value(), filed ? number : QString());
        break;
    }
    }
}

void TestFormFilingDlg::missingPassword()
{
    Family f;
    auto dlg = dialog(f, 117, CString());
    ScriptedMsgResponder responder;
    dlg->accept();
    QCOMPARE(dlg->result(), int(QDialog::Rejected)); // still open: nothing decided
    QCOMPARE(responder.texts().size(), 1);
    QVERIFY(responder.texts().first().contains(
        QStringLiteral("Please enter EFiler ID and password into EFiler configuration from menu Start | Preference.")));
    QVERIFY(m_fx.server.requests().isEmpty());
    QCOMPARE(int(f.form<TaxData_T1013New>(117)->filingStatus), 0);
}

void TestFormFilingDlg::secondPressPostsNothing()
{
    Family f;
    auto dlg = dialog(f, 181);
    CFormFilingDlg *d = dlg.get();
    bool disabled = false;
    // The report runs while the submission is under way: press OK again there.
    dlg->setFilingReporter([d, &disabled](int, int, const CString &, const CString &) {
        disabled = !d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->isEnabled();
        d->accept();
        return 0;
    });
    ScriptedMsgResponder responder;
    ScriptedDialogHandler handler;
    handler.answerDialog(QDialog::Accepted);
    dlg->accept();
    QVERIFY(disabled);
    QVERIFY2(m_fx.forms->lastProblem().isEmpty(), qPrintable(m_fx.forms->lastProblem()));
    QCOMPARE(dlg->lastResult(), 0);
    QCOMPARE(m_fx.server.requests().size(), 1);
    QCOMPARE(handler.count(), 1);
    QVERIFY(dlg->isFiled());
}

void TestFormFilingDlg::testIdPromptCancelled()
{
    m_fx.app->config.MODEDEBUG = true;
    Family f;
    auto dlg = dialog(f, 101);
    ScriptedMsgResponder responder;
    ScriptedDialogHandler handler;
    QString promptLabel;
    handler.onDialog([&promptLabel](QDialog *d) {
        if (auto *prompt = qobject_cast<QInputDialog *>(d)) {
            promptLabel = prompt->windowTitle() + QLatin1Char('|') + prompt->labelText();
            prompt->setTextValue(QStringLiteral("17"));
        }
        return int(QDialog::Rejected);
    });
    handler.answerDialog(QDialog::Accepted); // the result dialog
    dlg->accept();
    QCOMPARE(promptLabel, QStringLiteral("test ID|Enter testcase ID:"));
    QCOMPARE(m_fx.server.requests().size(), 1);
    QVERIFY(!m_fx.server.requests().first().body.contains("17</"));
    QVERIFY(dlg->isFiled());
}

void TestFormFilingDlg::t1135WithoutT183()
{
    Family f(false);
    auto dlg = dialog(f, 101);
    ScriptedMsgResponder responder;
    ScriptedDialogHandler handler;
    dlg->accept();
    QVERIFY(m_fx.server.requests().isEmpty());
    QCOMPARE(handler.count(), 0);
    QCOMPARE(responder.texts().size(), 1);
    QVERIFY2(responder.texts().first().contains(QStringLiteral("Please add form T183")),
             qPrintable(responder.texts().first()));
    QVERIFY(!dlg->isFiled());
}

QV_TEST_WIDGETS_MAIN(TestFormFilingDlg)
#include "tst_formfilingdlg.moc"
