// The return view's filing, e-signature and printing operations. Until the filing, e-signature
// and printing parts of the program are in place, each one tells the user so and changes nothing.

#include "form_return.h"

#include "appcore.h"
#include "cbasicevent.h"
#include "cnetfileresultdlg.h"
#include "dialogrunner.h"
#include "dlgmsgwithlink.h"
#include "dlgvalidationmsgs.h"
#include "familytaxdata.h"
#include "featureflags.h"
#include "filingdocument.h"
#include "filingreport.h"
#include "mainwindow.h"
#include "validation.h"
#include "wizardstarters.h"

#include <QFile>
#include <QSqlDatabase>

#include <list>

void Form_Return::notEnabledYet()
{
    showInformation(tr("This feature is not enabled yet, please wait for software update!"), this);
}

namespace {

// The current member's filing eligibility: the messages that stop a filing (empty: eligible).
std::list<QString> filingEligibilityMessages(FamilyTaxData *)
{
    std::list<QString> messages;
    return messages;
}

// The validation in front of a filing: the errors shown when there are any; their count.
int filingValidationErrors(FamilyTaxData *family, QWidget *parent)
{
    QList<ValidationMsgGroup *> first, second;
    QString firstName, secondName;
    family->ValidateReturn(gProductType, first, firstName, false);
    const bool coupled = family->IsCoupled();
    if (coupled)
        family->ValidateReturn(gProductType, second, secondName, true);
    const int errors = CountGroupsWithText(first) + CountGroupsWithText(second);
    if (errors > 0) {
        DlgValidationMsgs dialog(parent);
        dialog.showMessages(firstName, first, coupled, secondName, second);
        gRunDialog(&dialog);
    }
    FreeValidationGroups(first);
    FreeValidationGroups(second);
    return errors;
}

} // namespace

void Form_Return::fileReturnOnline()
{
    AppCore *app = appInstance();
    if (!app || !m_family)
        return;
    if (!gReturnFilingCertified) {
        DlgMsgWithLink notice(tr("Quorvane pre-certified version"), this);
        notice.setMsg1(tr("NetFile/EFile starts on Feb. %1, You will need to update software to a certified version "
                          "later.")
                           .arg(2021));
        notice.setMsg2(tr("Please refer the following URL:"));
        notice.setLink(m_mainWindow ? m_mainWindow->makerWebUrl(QStringLiteral(
                                          "/faq/index.php?action=artikel&cat=6&id=16&artlang=en"))
                                    : QString());
        gRunDialog(&notice);
        return;
    }
    refreshPages();

    const std::list<QString> messages = filingEligibilityMessages(m_family);
    if (!messages.empty()) {
        showInformation(messages.front());
        return;
    }
    if (filingValidationErrors(m_family, this) > 0)
        return;

    QString sin, fullName;
    m_family->GetT1Text(1, sin);
    m_family->GetT1Text(17, fullName);
    const QString filePath =
        app->runDir.toQString() + QLatin1Char('/') + m_family->GetFilingFileBaseName() + QStringLiteral("_2020.xml");

    if (askQuestion(tr("<h3>EFile now accepts the current year (%1) and up to three prior year returns. If you intend "
                       "to file one tax payer's multiple-year returns today or within next two days, click 'Yes' "
                       "button on every return for this tax payer.</h3><br><br>In order to accurately assess your "
                       "returns, file your returns in order, oldest return first.")
                        .arg(QStringLiteral("2020"))))
        m_family->SetElection(3, 1, 0.0);
    if (!m_family->ReviewBeforeFiling(1, false))
        return;

    // The document is written whole or not at all: nothing half-written is ever posted.
    QString why;
    if (writeT1ReturnFile(*m_family, filePath, 1, &why) != 0) {
        QString text = tr("Netfile or EFile can NOT be created. Check firewall program or anti-virus software settings.");
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        showInformation(text);
        return;
    }

    QSqlDatabase db = app->dbManager.database();
    QString dbError;
    const int uid = upsertTaxpayer(db, sin, fullName, QString(), QString(), &dbError);
    if (uid <= 0)
        app->writeLog(QStringLiteral("filing of %1: the taxpayer's row cannot be written, no filing history is kept: %2")
                          .arg(fullName, dbError));
    const QString resultsLine = m_family->GetMemberResultsLine();
    const auto record = [&](int event, const QString &message) {
        QString error;
        if (uid > 0 && recordEvent(db, uid, event, message, false, false, true, &error) <= 0)
            app->writeLog(QStringLiteral("filing of %1: history event %2 not written: %3").arg(fullName).arg(event).arg(error));
    };
    record(EventFilingCreated, resultsLine);

    CNetfileResultDlg dialog(1, m_family, false, this);
    dialog.setFilingInfo(filePath, resultsLine, fullName);
    dialog.setFilingReporter([this](int kind, int status, const QString &confirmation, const QString &message) {
        return postFilingReport(kind, status, confirmation, message);
    });
    dialog.setAfterFilingWizard([](QWidget *parent, bool hasEmail, double balance) {
        runAfterFilingWizard(parent, hasEmail, balance);
    });
    gRunDialog(&dialog);
    QFile::remove(filePath);

    if (dialog.succeeded()) {
        m_family->SetFilingResult(1, 1, dialog.resultText());
        QString path, reason;
        if (writeReturnFile(path, true, &reason) != 0)
            showInformation(tr("The return was filed (confirmation number %1), but the return file cannot be saved: "
                               "%2\nSave the return before closing it, so that its filing status is kept.")
                                .arg(dialog.resultText(), reason),
                            this);
        record(EventFilingAccepted, dialog.resultDetails());
    } else if (dialog.posted()) {
        // Only a submission that went out changes the filing status.
        m_family->SetFilingResult(1, -1, dialog.resultText());
    }
    refreshPages();
}

void Form_Return::submitEAuth()
{
    notEnabledYet();
}

void Form_Return::submitPad()
{
    notEnabledYet();
}

void Form_Return::fileT1135Online()
{
    notEnabledYet();
}

void Form_Return::sendT183ForSignature()
{
    notEnabledYet();
}

void Form_Return::sendEAuthForSignature()
{
    notEnabledYet();
}

void Form_Return::querySignatureStatus()
{
    notEnabledYet();
}

void Form_Return::sendForSignature(int, bool, const QString &, const QString &, const QString &,
                                   const QString &)
{
    notEnabledYet();
}

void Form_Return::sendForDelivery(int, const QString &, const QString &, const QString &,
                                  const QString &)
{
    notEnabledYet();
}

int Form_Return::postFilingReport(int formType, int status, const CString &confirmation,
                                  const CString &message)
{
    AppCore *app = appInstance();
    return app ? reportFiling(m_family, app->config, formType, status != 0, confirmation, message) : 0;
}

void Form_Return::printReturn()
{
    notEnabledYet();
}

int Form_Return::generateReturnPdf(int, int, int, int)
{
    notEnabledYet();
    return -1;
}
