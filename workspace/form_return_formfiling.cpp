// The return view's commands that file one form on its own: the T1013 authorisation, the T1135
// statement and the pre-authorised debit. One routine runs the row of each command.

#include "form_return.h"

#include "appcore.h"
#include "cformfilingdlg.h"
#include "dialogrunner.h"
#include "dlgfilingterm.h"
#include "dlgvalidationmsgs.h"
#include "familytaxdata.h"
#include "formfilingcommand.h"
#include "individualtaxdata.h"
#include "validation.h"

#include <QFile>

namespace {

const FormFilingCommand kCommands[] = {
    {117, {117, 0}, QT_TRANSLATE_NOOP("Form_Return", "Please add E-Auth (T1013) form into tax return first!"),
     "E-Auth (T1013)", false, true, "_2020_t1013.xml", "T1013", true},
    {101, {101, 0}, QT_TRANSLATE_NOOP("Form_Return", "Please add form T1135 into tax return first!"), "T1135", true,
     false, "_2020_t1135.xml", "T1135 Filing", false},
    {181, {1, 181}, "Make sure that you completed form T185 in the return.", "T185 PAD Errors Found", false, false,
     "_2020_t183pad.xml", "T183 PAD", true},
};

const char kWorkingFileFailed[] =
    "Quorvane cannot create working file, please include Quorvane into allowed program list by anti-virus software.";

} // namespace

const FormFilingCommand *formFilingCommand(int kind)
{
    for (const FormFilingCommand &c : kCommands)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

int Form_Return::validateFilingForm(char mode, int formType)
{
    if (formType != 117 && formType != 101)
        return 0;
    return showFilingFormErrors(formType, mode);
}

int Form_Return::showFilingFormErrors(int kind, char mode)
{
    const FormFilingCommand *cmd = formFilingCommand(kind);
    if (!cmd || !m_family)
        return 0;
    QList<ValidationMsgGroup *> groups;
    const int result = formFilingDocuments().validate(*m_family, kind, mode, groups);
    if (result > 0) {
        DlgValidationMsgs dlg(this);
        dlg.showMessages(QString::fromUtf8(cmd->errorsTitle), groups, false, QString(), {});
        gRunDialog(&dlg);
    }
    FreeValidationGroups(groups);
    return result > 0 ? result : 0;
}

void Form_Return::submitEAuth()
{
    fileFormOnItsOwn(117);
}

void Form_Return::fileT1135Online()
{
    fileFormOnItsOwn(101);
}

void Form_Return::submitPad()
{
    fileFormOnItsOwn(181);
}

void Form_Return::fileFormOnItsOwn(int kind)
{
    const FormFilingCommand *cmd = formFilingCommand(kind);
    if (!cmd || !m_family)
        return;
    refreshPages();
    IndividualTaxData *member = m_family->GetCurrentMember();
    for (int type : cmd->requiredForms) {
        if (type != 0 && (!member || !member->HasForm(type))) {
            showInformation(tr(cmd->missingText));
            return;
        }
    }
    if (showFilingFormErrors(kind, cmd->editionMode ? char(gProductType) : char(1)) > 0)
        return;

    CString sin, first, last;
    getT1Text(1, sin);
    getT1Text(11, first);
    getT1Text(12, last);
    const QString name = first.toQString() + QLatin1Char(' ') + last.toQString();

    if (cmd->terms) {
        DlgFilingTerm terms(kind, this);
        terms.setTerms(QStringLiteral("I agree to the terms and conditions"), QString(),
                       QStringLiteral("Authorizing/Cancelling a Representaive for ") + name, ":/net/net/termt1013.txt");
        if (gRunDialog(&terms) != QDialog::Accepted)
            return;
    }

    AppCore *app = appInstance();
    const QString path = (app ? app->runDir.toQString() : QString()) + QLatin1Char('/')
                         + m_family->GetFilingFileBaseName() + QLatin1String(cmd->suffix);
    // The working file is checked to its close: a document cut short by a full disk is never
    // posted.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showInformation(QString::fromLatin1(kWorkingFileFailed));
        return;
    }
    CString note;
    const int code = formFilingDocuments().write(*m_family, kind, &file, note);
    const bool written = file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    if (code != 0 || !written || file.error() != QFileDevice::NoError) {
        QFile::remove(path);
        if (code == kFormDocumentUnavailable)
            notEnabledYet();
        else if (code == 10 && kind == 117)
            showInformation(QStringLiteral("Non-online access authorization of T1013 can NOT be filed online. Please "
                                           "use paper form option."));
        else if (code != 0)
            showInformation(QStringLiteral("%1 message creation failed, error code=[%2].")
                                .arg(QLatin1String(cmd->writerName))
                                .arg(code));
        else
            showInformation(QString::fromLatin1(kWorkingFileFailed));
        return;
    }

    CFormFilingDlg dlg(app ? app->config.BusinessEFileNum : CString(),
                       app ? app->config.BusinessEFilePassword : CString(), kind, m_family, this);
    dlg.setFilingReporter([this](int formType, int status, const CString &confirmation, const CString &message) {
        return postFilingReport(formType, status, confirmation, message);
    });
    dlg.setFilingInfo(CString(name), sin, CString(path));
    if (kind == 181)
        dlg.setNoteText(note.toQString());
    gRunDialog(&dlg);
    QFile::remove(path);
    if (dlg.isFiled() && cmd->saveWhenFiled) {
        // (An accepted T1135 is not saved here: its number is an unsaved change of the return.)
        // The form was filed: say so even when the return cannot be saved with its number.
        QString savedPath;
        QString reason;
        if (writeReturnFile(savedPath, true, &reason) != 0)
            showInformation(QStringLiteral("The %1 was filed; its confirmation number is [%2]. The return file could "
                                           "not be saved with it (%3): save the return now.")
                                .arg(dlg.formName(), dlg.confirmationNumber(), reason));
        refreshPages();
    }
}
