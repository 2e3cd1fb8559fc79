// The return view's filing, e-signature and printing operations. Until the filing and
// e-signature parts of the program are in place, each of those tells the user so and changes
// nothing.

#include "form_return.h"
#include "ui_form_return.h"

#include "appcore.h"
#include "cbasicevent.h"
#include "cnetfileresultdlg.h"
#include "dialogrunner.h"
#include "dlgmsgwithlink.h"
#include "dlgprintoption_info.h"
#include "dlgtarvennafterprint.h"
#include "familytaxdata.h"
#include "featureflags.h"
#include "filingdocument.h"
#include "filingreport.h"
#include "folderview.h"
#include "frameworkutils.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "javaprintbridge.h"
#include "mainwindow.h"
#include "msgresponder.h"
#include "waitcursor.h"
#include "wizardstarters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrl>


namespace {

// Form types whose PDF is offered for e-signature; everything else is offered for e-delivery.
enum { FormT183 = 96, FormT1013 = 117, FormT185 = 181 };

// The installation's print settings, handed to the bridge before it starts or prints.
void applyPrintEnvironment(const CT1AppConfig &c)
{
    JavaPrintBridge::Environment e = JavaPrintBridge::instance().environment();
    e.classPath = c.JAVACLASSPATH;
    e.pdfFolder = c.PDFPATH;
    e.xmlFolder = c.XMLPATH;
    e.retPdfPath = c.RetPdfPath.toQString();
    e.printHeader = c.PrintHeader;
    JavaPrintBridge::instance().setEnvironment(e);
}

} // namespace

void Form_Return::notEnabledYet()
{
    showInformation(tr("This feature is not enabled yet, please wait for software update!"), this);
}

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

    QStringList messages;
    m_family->CheckNetfileEligibility(gProductType, messages);
    if (!messages.isEmpty()) {
        showInformation(messages.first());
        return;
    }
    if (validateReturn(gProductType, false, false) > 0)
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

void Form_Return::sendT183ForSignature()
{
    printFormForSignature(FormT183);
}

void Form_Return::sendEAuthForSignature()
{
    printFormForSignature(FormT1013);
}

// Prints the one form of that type in the current member's return, which leads to the
// signature-request offer; a return without it (or with several) is told so.
void Form_Return::printFormForSignature(int formType)
{
    FormEntry *entry = m_family ? m_family->FindFormEntry(formType, false) : nullptr;
    if (!entry) {
        showInformation(tr("Form[%1] is not in the tax return.").arg(QString::fromUtf8(GetFormShortName(formType))), this);
        return;
    }
    generateReturnPdf(0, formType, entry->id, 0);
}

int Form_Return::postFilingReport(int formType, int status, const CString &confirmation,
                                  const CString &message)
{
    AppCore *app = appInstance();
    return app ? reportFiling(m_family, app->config, formType, status != 0, confirmation, message) : 0;
}

void Form_Return::printReturn()
{
    if (!m_family)
        return;
    if (validateReturn(gProductType, false, true) > 0
        && !askQuestion(tr("Do you still want to generate the printable file? Click 'Yes' button to continue print."), this))
        return;
    DlgPrintOption_Info options(this);
    if (gRunDialog(&options) != QDialog::Accepted)
        return;

    if (options.condensedPrint()) {
        AppCore *app = appInstance();
        if (app && app->config.CanCreateNetfile) {
            generateReturnPdf(1, 0, 0, 0);
        } else if (askQuestion(tr("Since T1 Condensed Print is under CRA certification, a personal copy will be created instead."), this)) {
            generateReturnPdf(0, 0, 0, 0);
        }
        return;
    }

    int bits = 0;
    if (options.clientLetter())
        bits += 4;
    if (options.invoice())
        bits += 8;
    if (options.fullSin())
        bits += 16;
    int formType = 0;
    int entryId = 0;
    if (options.currentFormOnly()) {
        // Only a form prints alone; a slip, a note, a branch or nothing prints the whole return.
        int kind = NodeNone;
        int type = 0;
        int id = 0;
        ui->treeFolderView->currentItemKey(kind, type, id);
        if (kind == NodeForm) {
            formType = type;
            entryId = id;
        }
    }
    generateReturnPdf(0, formType, entryId, bits);
}

int Form_Return::generateReturnPdf(int mode, int formType, int entryId, int options)
{
    AppCore *app = appInstance();
    if (!m_family || !app)
        return -1;
    const CT1AppConfig &c = app->config;

    int code = 0;
    {
        WaitCursor wait;
        applyPrintEnvironment(c);
        code = JavaPrintBridge::instance().init();
    }
    if (code != 0) {
        showInformation(tr("Print environment error, error code is %1.").arg(code), this);
        return code;
    }
    if (!hasFileName()) {
        showInformation(tr("Please save tax return to a tax return file first by menu Start | Save or Start | Save As."), this);
        return -1;
    }
    if (!askQuestion(tr("Quorvane is going to save tax return file before generating the .pdf file.\n\nPress 'Yes' or 'OK' to continue."), this))
        return -1;

    // The engine prints what the file holds: a return whose edits did not reach the file is
    // not printed.
    QString saved;
    QString reason;
    if (writeReturnFile(saved, true, &reason) != 0) {
        showInformation(tr("The return file cannot be saved:\n%1\n\n%2").arg(QDir::toNativeSeparators(saved), reason), this);
        return -1;
    }

    QString folder = c.RetPdfPath.toQString();
    if (c.PdfPathSameAsRet != 0)
        folder = QFileInfo(saved).absolutePath();
    if (!makeFolderExists(folder)) {
        MsgRequest box;
        box.title = QStringLiteral("Quorvane 2020");
        box.text = tr("Quorvane cannot open or create the file folder for printable tax form (.pdf) file.");
        gMsgBox(box);
        return -1;
    }

    CString pdf;
    {
        WaitCursor wait;
        const bool spouse = m_family->GetCurrentMemberIndex() != FamilyTaxData::SelfIndex;
        code = JavaPrintBridge::instance().printReturn(saved, spouse, mode, mode == 1 ? 0 : entryId, options,
                                                       folder, pdf);
    }
    if (code != 0) {
        QString text;
        if (code == -116)
            text = tr("Quorvane cannot generate .pdf file, check if output folder pathname contains non-English characters.");
        else if (code == -117)
            text = tr("The output PDF file is now opened by another application, e.g. Acrobat Reader. Please close the PDF file and try generate PDF file again.")
                   + QLatin1Char('\n') + tr("or anti-virus software blocks pdf file generation.");
        else
            text = tr("Print error happend");
        showInformation(tr("%1, error code is %2.").arg(text).arg(code), this);
        return code;
    }
    const QString pdfPath = QDir::fromNativeSeparators(pdf.toQString());
    const QFileInfo written(pdfPath);
    if (!written.isFile() || written.size() <= 0) {
        showInformation(tr("PDF file is created with zero content, usually it means anti-virus software blocks file generation."), this);
        return -1;
    }

    QString sin, name, email;
    m_family->GetT1Text(1, sin);
    m_family->GetT1Text(11, name);
    m_family->GetT1Text(18, email);   // the T1's e-mail address

    bool signature = false;
    int dateFlag = 0;
    switch (formType) {
    case FormT183:
        signature = true;
        m_family->GetIntValue(10003, dateFlag);
        break;
    case FormT1013:
        signature = true;
        m_family->GetIntValue(10004, dateFlag);
        break;
    case FormT185:
        signature = true;
        break;
    default:
        break;
    }

    DlgTarvennAfterPrint offer(signature ? DlgTarvennAfterPrint::SignatureRequest : DlgTarvennAfterPrint::Delivery,
                               QUrl::fromLocalFile(pdfPath).toString(), email, this);
    offer.setWindowTitle(tr("Generate Printable Return File"));
    if (gRunDialog(&offer) != QDialog::Accepted)
        return 0;
    if (signature)
        sendForSignature(formType, dateFlag > 0, offer.email, sin, name, pdfPath);
    else
        sendForDelivery(formType, offer.email, sin, name, pdfPath);
    return 0;
}
