#include "cnetfileresultdlg.h"
#include "ui_cnetfileresultdlg.h"

#include "appcore.h"
#include "appclock.h"
#include "dialogrunner.h"
#include "dlgfilingresult.h"
#include "familytaxdata.h"
#include "filingclient.h"
#include "filingoutcome.h"
#include "frameworkutils.h"
#include "netfileterms.h"
#include "waitcursor.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>

namespace {

QString logPath(bool resultFile)
{
    QString path;
    if (AppCore *app = appInstance())
        app->efileLogPath(path, resultFile);
    return path;
}

} // namespace

CNetfileResultDlg::CNetfileResultDlg(int filingMode, FamilyTaxData *document, int refileFlag, QWidget *parent)
    : BaseDialog(parent), m_parentReturn(parent), m_filingMode(filingMode), ui(new Ui::CNetfileResultDlg),
      m_family(document), m_refileFlag(refileFlag)
{
    ui->setupUi(this);
    setWindowTitle(filingMode == 1 ? tr("EFile Tax Return to CRA") : tr("NetFile Tax Return to CRA"));
}

CNetfileResultDlg::~CNetfileResultDlg()
{
    delete ui;
}

void CNetfileResultDlg::setFilingInfo(const QString &path, const QString &resultsLine, const QString &taxpayerName)
{
    m_filingFilePath = QDir::toNativeSeparators(path);
    m_resultsLine = resultsLine;
    m_taxpayerName = taxpayerName;
}

bool CNetfileResultDlg::testMode() const
{
    AppCore *app = appInstance();
    return app && app->config.MODEDEBUG;
}

void CNetfileResultDlg::showEvent(QShowEvent *event)
{
    if (!testMode())
        ui->edtTestcase->hide();
    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    if (m_filingMode == 1) {
        ui->lblResult->setText(tr("EFile (by Tax Professional)"));
        ok->setText(tr("EFile Return"));
        ui->lblMsg1->setText(tr("This T1 EFile filing is only for %1").arg(m_taxpayerName));
    } else {
        ui->lblResult->setText(tr("NetFile (for youself, family member or friend's tax return)"));
        ok->setText(tr("NetFile Return"));
        ui->lblMsg1->setText(tr("This T1 NetFile filing is only for %1").arg(m_taxpayerName));
    }
    ui->lblResult_2->setText(m_resultsLine);
    BaseDialog::showEvent(event);
}

void CNetfileResultDlg::on_buttonBox_clicked(QAbstractButton *button)
{
    const QDialogButtonBox::StandardButton which = ui->buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Cancel) {
        done(0);
    } else if (which == QDialogButtonBox::Ok) {
        submitReturn();
        done(0);
    }
}

void CNetfileResultDlg::submitReturn()
{
    // One submission per dialog: a press that reaches here while one runs (through the nested
    // loops of the wait, the terms, the result or the wizard) or after it does nothing.
    if (m_submitted)
        return;
    if (m_filingMode == 1) {
        AppCore *app = appInstance();
        const QString number = app ? app->config.BusinessEFileNum.toQString() : QString();
        const QString password = app ? app->config.BusinessEFilePassword.toQString() : QString();
        if (number.isEmpty() || password.isEmpty()) {
            showInformation(tr("Please enter EFiler ID and password into EFiler configuration from menu Start | "
                               "Preference."),
                            this);
            return;
        }
        if (!m_submitLock.tryLock(0))
            return;
        m_submitted = true;
        runEfile(number, password);
        m_submitLock.unlock();
    } else {
        if (!m_submitLock.tryLock(0))
            return;
        m_submitted = true;
        runNetfile();
        m_submitLock.unlock();
    }
}

void CNetfileResultDlg::runEfile(const QString &efilerNumber, const QString &)
{
    EnvelopeKeys keys;
    if (testMode()) {
        m_testCaseText = ui->edtTestcase->text();
        if (!m_testCaseText.isEmpty())
            keys["testid"] = m_testCaseText.toStdString();
    }
    // Without a T1 nothing is filled, and the request then fails to build naming the missing key.
    if (m_family)
        m_family->FillEfileEnvelopeKeys(keys);
    const auto dcnKey = keys.find("dcn");
    const QString dcn = efilerNumber + (dcnKey == keys.end() ? QString() : QString::fromStdString(dcnKey->second));

    EfileReply reply;
    reply.resultCode = QStringLiteral("-100");
    SubmitStatus status;
    {
        WaitCursor wait;
        status.code = submitEfile(keys, m_filingFilePath.toUtf8(), reply, &status);
    }
    m_posted = !status.notBuilt;
    CString time;
    GetCurTime(time, 0);
    const FilingOutcome outcome = judgeEfileOutcome(status, reply, m_taxpayerName, dcn, time.toQString());
    if (!outcome.replied) {
        showResult(outcome, tr("Check filing result file"));
        return;
    }
    if (outcome.accepted) {
        appendFilingRecord(outcome.resultText, outcome.details);
        const int report = sendReport(1, outcome.reportConfirmation, outcome.reportMessage);
        showResult(outcome, filingLogBottomText(report));
        m_resultText = outcome.resultText;
        m_resultDetails = outcome.details;
        m_succeeded = true;
        return;
    }
    m_succeeded = false;
    m_resultText = outcome.resultText;
    const int report = sendReport(0, outcome.reportConfirmation, outcome.reportMessage);
    showResult(outcome, filingLogBottomText(report));
}

void CNetfileResultDlg::runNetfile()
{
    int agreement = 0;
    if (agreeNetfileTerms(agreement, m_refileFlag != 0, this) != 0)
        return;

    NetfileReply reply;
    SubmitStatus status;
    {
        WaitCursor wait;
        int testCase = 0;
        if (testMode()) {
            m_testCaseText = ui->edtTestcase->text();
            if (!m_testCaseText.isEmpty())
                testCase = m_testCaseText.toInt();
        }
        EnvelopeKeys keys;
        if (m_family)
            m_family->FillNetfileEnvelopeKeys(keys, agreement, m_emailText, m_balance, testCase);
        status.code = submitNetfile(keys, m_filingFilePath.toUtf8(), reply, &status);
    }
    m_posted = !status.notBuilt;
    const FilingOutcome outcome =
        judgeNetfileOutcome(status, reply, AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!outcome.replied) {
        showResult(outcome, tr("Check filing result file"));
        return;
    }
    if (outcome.accepted) {
        appendFilingRecord(outcome.resultText, outcome.details);
        showResult(outcome, tr("Check filing log file"));
        m_resultText = outcome.resultText;
        m_resultDetails = outcome.details;
        m_succeeded = true;
        if (m_afterFiling)
            m_afterFiling(this, !m_emailText.isEmpty(), m_balance);
        return;
    }
    showResult(outcome, tr("Check filing result file"));
    m_resultText.clear();
    m_succeeded = false;
}

void CNetfileResultDlg::showResult(const FilingOutcome &outcome, const QString &bottom)
{
    DlgFilingResult dialog(outcome.title, this);
    dialog.setResult(outcome.overview, outcome.details, bottom, logPath(!outcome.filingLogLink));
    gRunDialog(&dialog);
}

int CNetfileResultDlg::sendReport(int status, const QString &confirmation, const QString &message)
{
    return m_reporter ? m_reporter(1, status, confirmation, message) : 0;
}

void CNetfileResultDlg::appendFilingRecord(const QString &number, const QString &message)
{
    AppCore *app = appInstance();
    if (app && !app->appendFilingRecord(m_taxpayerName, m_resultsLine, number, message))
        app->writeLog(QStringLiteral("The filing record of %1 (%2) could not be written.").arg(m_taxpayerName, number));
}
