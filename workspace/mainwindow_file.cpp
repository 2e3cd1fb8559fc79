// The main window's commands that make returns from wizards and files (new, import, couple), the
// report of returns not filed online, the preferences and the tax-data download.

#include "mainwindow.h"

#include "appclock.h"
#include "appcore.h"
#include "dialogrunner.h"
#include "dlgimportoption_info.h"
#include "dlgtddmain.h"
#include "form_return.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "ppgdatanewreturnbasic.h"
#include "preferencedlg.h"
#include "waitcursor.h"
#include "wizardstarters.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace {

// The tax-data download of each edition, switched at build time.
constexpr bool kEfileDownload = true;
constexpr bool kNetfileDownload = true;

using FamilyPtr = std::unique_ptr<FamilyTaxData>;

// Callers need to test only the returned pointer: it is set when the file was read completely, and
// null after a partial read, a failed read or an exception. The caller owns the result. The error
// code and the optional reason text are extras for callers that want to show them.
FamilyPtr loadFamily(const QString &path, int &error, QString *why = nullptr)
{
    FamilyTaxData *family = nullptr;
    try {
        family = LoadFamilyTaxData(path, error, why);
    } catch (...) {
        delete family;
        family = nullptr;
        // An exception gets its own code and a general reason, so it reaches the caller as an
        // ordinary failed read and does not escape into the menu command.
        error = 99;
        if (why)
            *why = MainWindow::tr("Reading the file stopped with an error.");
    }
    // The loader can return a family together with a nonzero error, which means only part of the
    // file was read. That family is dropped here, because importing, coupling or reporting on it
    // would work with missing data.
    if (family && error != 0) {
        delete family;
        family = nullptr;
    }
    return FamilyPtr(family);
}

// Gives two spellings of one file the same text, so they can be compared: links and ".." parts are
// resolved. Qt returns an empty canonical path for a file that does not exist, hence the absolute
// path as a substitute.
QString canonicalOrAbsolute(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

void MainWindow::actionNewReturn()
{
    // The limit is checked before the wizard runs, so nobody fills in its pages for a return that
    // could not be shown.
    if (!canOpenMoreReturns())
        return;
    PPgDataNewReturnBasic data;
    if (!runNewReturnWizard(this, data))
        return;
    WaitCursor wait;
    auto *family = new FamilyTaxData(1);
    family->ApplyNewReturnWizard(data); // recalculates the family
    // The page owns the family from here on, which is why it is not deleted in this method. The
    // null file marks the return as having no file yet.
    addReturnPage(-1, nullptr, family);
}

void MainWindow::on_actionImport_Prior_Year_s_Return_triggered()
{
    if (!canOpenMoreReturns())
        return;
    QString dir = m_app ? m_app->lastImportPath.toQString() : QString();
    // Without a remembered import folder, last year's folder is guessed from the current one:
    // "Returns2020" becomes "Returns2019". Every "2020" in the path is replaced, and if the result
    // is not an existing folder the dialog starts in RetPath itself.
    if (dir.isEmpty() && m_app) {
        const QString retPath = m_app->config.RetPath.toQString();
        dir = retPath;
        dir.replace(QStringLiteral("2020"), QStringLiteral("2019"));
        if (!QFileInfo(dir).isDir())
            dir = retPath;
    }
    const QString path = gGetOpenFileName(this, tr("Import Return File"), dir,
                                          QStringLiteral("*.r19 Return files (*.r19);;All files (*.*)"));
    if (path.isEmpty())
        return;

    int error = 0;
    QString why;
    FamilyPtr family;
    {
        // The inner block ends the wait cursor before a message or the options dialog appears; the
        // family is declared outside so that it outlives the block.
        WaitCursor wait;
        family = loadFamily(path, error, &why);
    }
    if (!family) {
        showInformation(tr("Last year's return file cannot be imported:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), why),
                        this);
        return;
    }
    // Remembered as soon as a file was read, so the next import starts in this folder even if the
    // options dialog is cancelled below.
    if (m_app)
        m_app->lastImportPath = CString(QFileInfo(path).canonicalPath());

    // Only the first option starts switched on. The same array goes to the dialog and, once that
    // is accepted, to ApplyPriorYearImport, so its size and order must suit both.
    quint8 options[6] = {1, 0, 0, 0, 0, 0};
    DlgImportOption_Info dlg(options, this);
    // On cancel the smart pointer frees the family that was read, and no page is added.
    if (gRunDialog(&dlg) != QDialog::Accepted)
        return;
    WaitCursor wait;
    family->ApplyPriorYearImport(options);
    // Recalculation comes after the import has changed the family, so that the page opens with
    // figures that match the imported data.
    family->Recalculate(-1, nullptr);
    addReturnPage(-1, nullptr, family.release());
}

// Both files are read and all checks passed before anything is joined, so each refusal leaves the
// open returns and the files on disk as they were. The smart pointers free whatever was loaded on
// every early return.
void MainWindow::on_actionCouple_Returns_2to1_triggered()
{
    if (!canOpenMoreReturns())
        return;
    QString firstPath, secondPath;
    if (!runCoupleReturnsWizard(this, m_app, firstPath, secondPath))
        return;

    WaitCursor wait;
    int error = 99;
    FamilyPtr first = loadFamily(firstPath, error);
    if (!first) {
        // The wait cursor is ended by hand before each message here, because the object itself
        // lives until the end of the method.
        wait.end();
        showInformation(tr("First return file cannot be read properly, Couple return failed."), this);
        return;
    }
    error = 99;
    FamilyPtr second = loadFamily(secondPath, error);
    if (!second) {
        wait.end();
        showInformation(tr("Second return file cannot be read properly, Couple return failed."), this);
        return;
    }
    // Coupling a person with himself, or a return that has a spouse already (who would drop out
    // of the result), makes no return worth keeping.
    const QString firstSin = first->self ? first->self->GetSIN() : QString();
    const QString secondSin = second->self ? second->self->GetSIN() : QString();
    // Either the same file or the same SIN counts as the same person. The SIN test needs a
    // filled-in number, so two returns that both lack one are not refused for that reason.
    if (canonicalOrAbsolute(firstPath) == canonicalOrAbsolute(secondPath)
        || (!firstSin.isEmpty() && firstSin == secondSin)) {
        wait.end();
        showInformation(tr("Both return files hold the same taxpayer, Couple return failed.\n"
                           "Please choose the returns of two different persons."),
                        this);
        return;
    }
    // When both are coupled the message names the first file.
    if (first->IsCoupled() || second->IsCoupled()) {
        wait.end();
        showInformation(tr("%1 holds a coupled return already, Couple return failed.\n"
                           "Only two single returns can be coupled.")
                            .arg(QDir::toNativeSeparators(first->IsCoupled() ? firstPath : secondPath)),
                        this);
        return;
    }
    first->CoupleWith(*second);
    // The second family is not handed on: it is freed once coupling is done, and only the first is
    // recalculated and given to the page.
    second.reset();
    first->Recalculate(-1, nullptr);
    addReturnPage(-1, nullptr, first.release());
}

// Loads every known file in turn, asks each family for its filing status and collects the text in
// memory, writing it out in one go at the end.
QString MainWindow::writeNotFiledReport()
{
    const QString runDir = m_app ? m_app->runDir.toQString() : QDir::tempPath();
    // The name carries two digits each for year, month, day, hour, minute and second, so two
    // reports made within the same second get the same name.
    const QString path = QStringLiteral("%1/filing%2.txt")
                             .arg(runDir, AppClock::now().toString(QStringLiteral("yyMMddHHmmss")));
    // QSaveFile puts the report in place only on commit, so a failed write leaves no half-written
    // report under this name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        showInformation(tr("cannot create report file ") + path, this);
        return QString();
    }
    WaitCursor wait;
    QByteArray text;
    int count = 0;
    const int rows = m_app ? m_app->retFileModel.rowCount() : 0;
    for (int i = 0; i < rows; ++i) {
        const QString filePath = m_app->retFileModel.filePathAt(i);
        // The row number is padded to four digits: row 7 gives "0007 " before the path. The line
        // is built before loading because unreadable files are listed too.
        const QByteArray head = QString::asprintf("%04d ", i).toUtf8() + filePath.toUtf8() + '\n';
        // A file read only in part is judged like one that cannot be read: what was read may
        // not hold the filing state.
        int error = 0;
        FamilyPtr family = loadFamily(filePath, error);
        if (!family) {
            // Unreadable files are listed but not counted as not filed. With 10 files, 2 of them
            // unreadable and 3 not filed, the summary says 10 and 3.
            text += head + "===> file open failed\n\n";
            continue;
        }
        QString status;
        family->GetFilingStatusText(0, status);
        family->ClearAll();
        // An empty status means there is nothing to report, so the file gets no entry, though it
        // still counts in the total.
        if (status.isEmpty())
            continue;
        text += head + "===> " + status.toUtf8() + "\n\n";
        ++count;
    }
    text += QStringLiteral("Summary: Total files scaned: %1;  Not-filed files: %2\n\n").arg(rows).arg(count).toUtf8();
    if (file.write(text) != text.size() || !file.commit()) {
        wait.end();
        showInformation(tr("cannot create report file ") + path, this);
        return QString();
    }
    return path;
}

void MainWindow::on_actionFind_Returns_Not_Filed_Online_triggered()
{
    const QString path = writeNotFiledReport();
    // An empty path means the user has already been told of the failure.
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::on_actionPreference_triggered()
{
    PreferenceDlg dlg(this);
    gRunDialog(&dlg);
}

void MainWindow::on_actionAuto_Fill_AFR_triggered()
{
    openTaxDataDownload(true);
    // The dialog was given the current view, so the title and the actions are brought up to date
    // once it closes.
    updateTitleAndActions();
}

void MainWindow::on_actionExpress_NOA_triggered()
{
    openTaxDataDownload(false);
}

void MainWindow::on_actionSet_Return_for_ReFile_triggered()
{
}

void MainWindow::openTaxDataDownload(bool autoFill)
{
    // Bit 2 of the product type picks the edition's switch: type 3 has it and uses
    // kNetfileDownload, type 1 lacks it and uses kEfileDownload. Debug mode opens the download
    // whatever the switch says.
    const bool enabled = ((gProductType & 2) ? kNetfileDownload : kEfileDownload) || m_app->config.MODEDEBUG;
    if (!enabled) {
        showInformation(tr("This feature is not enabled yet, please wait for software update!"), this);
        return;
    }
    CString sin;
    Form_Return *view = currentReturn();
    if (view && (!view->family() || !view->family()->GetCurrentMember())) {
        // A dependant's slot holds no return: its downloads can be looked at, not applied.
        showInformation(tr("The member shown has no return of his own: stored tax data can be viewed but "
                           "not applied to it."),
                        this);
        // Clearing the view does not stop the command: the dialog still opens, with an empty SIN
        // and no return to apply data to, just as it does from the start page.
        view = nullptr;
    }
    if (view)
        view->getT1Text(1, sin);
    // The dialog receives a pointer to this local handle, so the handle must be declared before
    // the dialog and outlive it.
    QSqlDatabase db = m_app->dbManager.database();
    DlgTDDMain dlg(autoFill ? DlgTDDMain::AutoFill : DlgTDDMain::ExpressNoa, &db, sin, view, this);
    gRunDialog(&dlg);
}
