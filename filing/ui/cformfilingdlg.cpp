#include "cformfilingdlg.h"
#include "ui_cformfilingdlg.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "dlgfilingresult.h"
#include "familytaxdata.h"
#include "formfilingclient.h"
#include "globalformsinfo.h"

#include <QDateTime>
#include <QInputDialog>
#include <QPushButton>

namespace {

const char kRevisionDate[] = "2021-04-16";

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString logPath(bool resultFile)
{
    QString path;
    if (AppCore *app = appInstance())
        app->efileLogPath(path, resultFile);
    return path;
}

std::string utf8(const CString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

CFormFilingDlg::CFormFilingDlg(const CString &efilerNumber, const CString &efilerPassword, int kind,
                               FamilyTaxData *family, QWidget *parent)
    : BaseDialog(parent), m_view(parent), m_kind(kind), m_efilerNumber(efilerNumber),
      m_efilerPassword(efilerPassword), m_family(family), ui(new Ui::CFormFilingDlg)
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setDefault(true);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    QString title;
    switch (kind) {
    case 117:
        title = QStringLiteral("Submit E-Auth");
        m_formName = GetFormShortName(117);
        break;
    case 181:
        title = QStringLiteral("Submit PAD");
        m_formName = "T183-PAD";
        break;
    case 101:
        title = QStringLiteral("Submit T1135");
        m_formName = "T1135";
        break;
    default:
        title = QStringLiteral("EFile Online");
        if (const char *name = GetFormShortName(kind))
            m_formName = name;
        break;
    }
    setWindowTitle(title);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(title);
}

CFormFilingDlg::~CFormFilingDlg()
{
    delete ui;
}

void CFormFilingDlg::setFilingInfo(const CString &personName, const CString &sin, const CString &documentPath)
{
    m_personName = personName;
    m_sin = sin;
    m_documentPath = documentPath;
    switch (m_kind) {
    case 117: ui->lbl1->setText(tr("Submit E-Authorization (T1013) to Represent a Tax Payer")); break;
    case 181: ui->lbl1->setText(tr("Submit Pre-Authorized Debit Agreement")); break;
    case 101: ui->lbl1->setText(tr("Submit T1135 to CRA")); break;
    default: break;
    }
    // The name and SIN are the return's own texts: escaped for the rich text.
    ui->lbl2->setTextFormat(Qt::RichText);
    ui->lbl2->setText(QStringLiteral(" This filing is for <b>%1 (%2)</b>")
                          .arg(personName.toQString().toHtmlEscaped(), sin.toQString().toHtmlEscaped()));
}

void CFormFilingDlg::setNoteText(const QString &text)
{
    ui->lbl3->setText(text);
}

void CFormFilingDlg::accept()
{
    if (m_busy)
        return; // a submission is running: a second press posts nothing
    if (m_efilerNumber.IsEmpty() || m_efilerPassword.IsEmpty()) {
        showInformation(QStringLiteral("Please enter EFiler ID and password into EFiler configuration from menu "
                                       "Start | Preference."),
                        this);
        return;
    }
    m_busy = true;
    ui->buttonBox->setEnabled(false);
    EnvelopeKeys parameters;
    parameters["efilerid"] = utf8(m_efilerNumber);
    parameters["password"] = utf8(m_efilerPassword);
    if (m_kind == 117 || m_kind == 181)
        runEAuthOrPad(parameters);
    else
        runT1135(parameters);
    ui->buttonBox->setEnabled(true);
    m_busy = false;
    QDialog::accept();
}

void CFormFilingDlg::showResult(const QString &title, const QString &overview, const QString &details,
                                const QString &bottom, bool resultFile)
{
    DlgFilingResult dlg(title, this);
    dlg.setResult(overview, details, bottom, logPath(resultFile));
    gRunDialog(&dlg);
}

int CFormFilingDlg::runEAuthOrPad(EnvelopeKeys &parameters)
{
    const bool isT1013 = m_kind == 117;
    if (isT1013) {
        parameters["taxyear"] = "2020";
    } else {
        AppCore *app = appInstance();
        parameters["softwarecode"] = (app ? utf8(app->config.EfileSoftwareCode) : std::string()) + "P";
        parameters["revdate"] = kRevisionDate;
        parameters["sin"] = utf8(m_sin);
    }
    FormFilingReply reply;
    beginWaitCursor();
    const int rc = submitEAuthOrPad(isT1013, parameters, m_documentPath.toUtf8().constData(), &reply);
    endWaitCursor();
    m_lastResult = rc;
    const QString name = formName();
    const QString title = QStringLiteral("%1 Filing Result").arg(name);
    if (rc != 0) {
        showInformation(QStringLiteral("%1 form submission failed. The error code is %2.").arg(name).arg(rc));
        return rc;
    }
    const QString codes = reply.codes.join(QLatin1Char(','));
    const QString time = now();
    m_filed = isFormFiled(isT1013, reply) ? 1 : 0;
    if (m_reporter) {
        beginWaitCursor();
        m_reporter(m_kind, m_filed, reply.confirmationNumber, reply.responseText);
        endWaitCursor();
    }
    if (m_filed) {
        const QString confirmation = reply.confirmationNumber.toQString();
        m_confirmation = confirmation;
        if (m_family)
            m_family->SetFilingResult(m_kind, 1, confirmation);
        const QString text = QStringLiteral("%1 is submitted successfully. The confirmation number is [%2].\nTime: %3")
                                 .arg(name, confirmation, time);
        const QString details =
            codes.isEmpty() ? text : QStringLiteral("Filing services return these codes: %1").arg(codes);
        if (AppCore *app = appInstance())
            app->appendFilingRecord(m_personName.toQString(), text, confirmation, reply.responseText.toQString());
        showResult(title, text, details, QString(), false);
    } else {
        if (m_family)
            m_family->SetFilingResult(m_kind, -1, codes);
        const QString text = QStringLiteral("%1 submission failed. The error message is:\n%2\nThe error codes are [%3].")
                                 .arg(name, reply.responseText.toQString(), codes);
        showResult(title, QStringLiteral("Filing Error Occured"), text, tr("Check filing result file"), true);
    }
    return rc;
}

int CFormFilingDlg::runT1135(EnvelopeKeys &parameters)
{
    AppCore *app = appInstance();
    if (app && app->config.MODEDEBUG) {
        QInputDialog prompt(this);
        prompt.setWindowTitle(QStringLiteral("test ID"));
        prompt.setLabelText(QStringLiteral("Enter testcase ID:"));
        prompt.setTextEchoMode(QLineEdit::Normal);
        prompt.setTextValue(QString());
        parameters["testid"] = gRunDialog(&prompt) == QDialog::Accepted ? prompt.textValue().toStdString() : std::string();
    }
    if (m_family)
        m_family->FillEfileEnvelopeKeys(parameters);
    // The T1135 travels in the EFILE envelope, which carries the return's control number from
    // the T183: without it nothing can be sent.
    if (parameters.find("dcn") == parameters.end()) {
        m_lastResult = -1;
        showInformation(QStringLiteral("The T1135 is filed with the EFILE information of form T183 (its document "
                                       "control number). Please add form T183 to the return and complete it, then "
                                       "file the T1135 again."),
                        this);
        return -1;
    }
    T1135FilingSummary summary;
    beginWaitCursor();
    const int rc = submitT1135(parameters, m_documentPath.toUtf8().constData(), &summary);
    endWaitCursor();
    m_lastResult = rc;
    const QString title = QStringLiteral("T1135 Web Service Result");
    const QString time = now();
    if (rc != 0) {
        showInformation(QStringLiteral("Error filing T1135, return code = %1.").arg(rc), this);
        return rc;
    }
    if (!summary.transmissionNumber.isEmpty()) {
        m_filed = 1;
        m_confirmation = summary.transmissionNumber;
        if (m_family)
            m_family->SetFilingResult(101, 1, summary.transmissionNumber);
        const QString text = QStringLiteral("%1 is submitted successfully. The confirmation number is [%2].\nTime: %3")
                                 .arg(QStringLiteral("T1135"), summary.transmissionNumber, time);
        if (app)
            app->appendFilingRecord(m_personName.toQString(), text, summary.transmissionNumber, summary.message);
        showResult(title, text, summary.message, QString(), false);
    } else {
        m_filed = 0;
        const QString text = QStringLiteral("%1 submission failed. \nThe error codes are [%2].\nTime: %3")
                                 .arg(m_personName.toQString(), summary.resultCode, time);
        showResult(title, text, summary.message, QString(), true);
    }
    return rc;
}
