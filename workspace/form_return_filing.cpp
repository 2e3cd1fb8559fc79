// The return view's filing, e-signature and printing operations. Until the filing and
// e-signature parts of the program are in place, each of those tells the user so and changes
// nothing.

#include "form_return.h"
#include "ui_form_return.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "dlgprintoption_info.h"
#include "dlgtarvennafterprint.h"
#include "familytaxdata.h"
#include "filingreport.h"
#include "folderview.h"
#include "frameworkutils.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "javaprintbridge.h"
#include "msgresponder.h"
#include "printdocument.h"
#include "waitcursor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

    // The preparer's details for the client letter: the business lines that are filled in.
    QStringList preparer;
    const QString place = QStringList{c.BusinessCity.toQString(), c.BusinessProv.toQString(),
                                      c.BusinessPostcode.toQString()}
                              .filter(QRegularExpression(QStringLiteral("\\S")))
                              .join(QLatin1Char(' '));
    for (const QString &line : {c.BusinessName.toQString(), c.BusinessAddr.toQString(), place,
                                c.BusinessPhone.toQString()}) {
        if (!line.trimmed().isEmpty())
            preparer << line.trimmed();
    }
    SetPrintPreparer(preparer);
}

} // namespace

void Form_Return::notEnabledYet()
{
    showInformation(tr("This feature is not enabled yet, please wait for software update!"), this);
}

void Form_Return::fileReturnOnline()
{
    notEnabledYet();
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
    if (!m_family)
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
    m_family->GetT1Text(15, email);
    if (email.isEmpty())
        m_family->GetT1Text(16, email);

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
