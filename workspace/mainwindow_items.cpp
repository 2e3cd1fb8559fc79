// The main window's commands on the items of the current return and the hand-over to printing,
// filing and e-signature. Each one acts on the current return view only, after its visible page
// was committed; with the start page current they do nothing.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "appclock.h"
#include "appcore.h"
#include "dialogrunner.h"
#include "dlgmsgwithlink.h"
#include "dlgsendfileforhelp.h"
#include "form_return.h"
#include "frameworkutils.h"
#include "helpupload.h"
#include "waitcursor.h"

// Hands the window's menu commands to the current return view. Most handlers ask returnForCommand
// for the view and call one Form_Return method on it; a null view ends the command. addSlipCommand
// and removeSelectedItem wrap that check for commands that share an action, while returnForFiling
// adds a folder check for the online submissions, and PDF printing checks a folder of its own. Two
// commands also need a web address, which makerWebUrl builds from the configured host: sending a
// return file for help, and the T5008 notice, which works without an open return.
QString MainWindow::makerWebUrl(const QString &page) const
{
    QString host = m_app ? m_app->config.QuorvaneWebServer.toQString() : QString();
    // An empty setting falls back to the built-in host, so the commands that need an address work
    // without any configuration.
    if (host.isEmpty())
        host = QStringLiteral("www.quorvane.ca");
    // A configured host that brings its own scheme keeps it; https is added only to a bare host
    // name.
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("https://"));
    // One trailing slash is cut because pages are passed with a leading one: "host/" and "/page"
    // would otherwise join with a double slash. The page is appended unchanged, so it must bring
    // that slash itself.
    if (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + page;
}

void MainWindow::on_actionSend_Return_File_to_Delvarin_triggered()
{
    Form_Return *view = returnForCommand();
    if (!view)
        return;
    // Only a path is handed to the upload, so a return that was never saved has nothing to send,
    // and edits not yet saved to the file are not part of what goes out.
    if (!view->hasFileName()) {
        showInformation(tr("Please save return to a file first."), this);
        return;
    }
    DlgSendFileForHelp dlg(this);
    dlg.setWindowTitle(tr("Send Return File for Help"));
    // Accepting the dialog with an empty e-mail field counts as a cancel, since the reply could
    // not reach the user; no message is shown.
    if (gRunDialog(&dlg) != QDialog::Accepted || dlg.email.isEmpty())
        return;

    const QString path = view->returnFilePath();
    const QString page = m_app ? m_app->config.URL_SEND_RETURN_FILE.toQString() : QStringLiteral("/fileupload.php");
    bool sent = false;
    {
        // The block limits the wait cursor to the upload itself, so it is gone before the result
        // message appears.
        WaitCursor wait;
        sent = sendReturnFileForHelp(makerWebUrl(page).toUtf8(), path, dlg.email, dlg.message, gAppTitle,
                                     AppClock::now());
    }
    if (sent)
        showInformation(tr("file is sent successfully, we will contact you at ") + dlg.email, this);
    else
        showInformation(tr("file is NOT sent, please contact us for solution."), this);
}

// The number is the slip type code that Form_Return::addSlip expects. The handlers below differ
// only in this code, so a new slip command needs a code known to that method.
void MainWindow::addSlipCommand(int slipType)
{
    if (Form_Return *view = returnForCommand())
        view->addSlip(slipType);
}

void MainWindow::on_actionAdd_T4_slip_triggered() { addSlipCommand(1); }
void MainWindow::on_actionAdd_T4A_slip_triggered() { addSlipCommand(2); }
void MainWindow::on_actionAdd_T4A_P_slip_triggered() { addSlipCommand(3); }
void MainWindow::on_actionAdd_T4RSP_slip_triggered() { addSlipCommand(4); }
void MainWindow::on_actionAdd_T4E_slip_triggered() { addSlipCommand(5); }
void MainWindow::on_actionAdd_T4A_OAS_slip_triggered() { addSlipCommand(6); }
void MainWindow::on_actionAdd_T4RIF_slip_triggered() { addSlipCommand(7); }
void MainWindow::on_actionAdd_T5_slip_triggered() { addSlipCommand(8); }
void MainWindow::on_actionAdd_T3_slip_triggered() { addSlipCommand(9); }
void MainWindow::on_actionAdd_T5003_slip_triggered() { addSlipCommand(10); }
void MainWindow::on_actionAdd_T5007_triggered() { addSlipCommand(11); }
// The codes are not menu positions: 12 is skipped here, and 19 and 20 further down. Closing the
// gaps would make the later commands add other slip types.
void MainWindow::on_actionAdd_T5013_slip_triggered() { addSlipCommand(13); }
void MainWindow::on_actionAdd_T4PS_slip_triggered() { addSlipCommand(14); }
void MainWindow::on_actionAdd_T4A_RCA_slip_triggered() { addSlipCommand(15); }
void MainWindow::on_actionAdd_T5006_slip_triggered() { addSlipCommand(16); }
void MainWindow::on_actionAdd_RC62_slip_triggered() { addSlipCommand(17); }
void MainWindow::on_actionAdd_RC210_slip_triggered() { addSlipCommand(18); }
void MainWindow::on_actionAdd_Manitoba_shelter_benefit_slip_triggered() { addSlipCommand(21); }
void MainWindow::on_actionAdd_PRPP_slip_triggered() { addSlipCommand(22); }
void MainWindow::on_actionAdd_T1204_slip_triggered() { addSlipCommand(23); }
void MainWindow::on_actionAdd_NR4_slip_triggered() { addSlipCommand(24); }
void MainWindow::on_actionAdd_T2202_slip_triggered() { addSlipCommand(25); }

// A T5008 is never entered as a slip: its dispositions go on Schedule 3.
void MainWindow::on_actionAdd_T5008_slip_triggered()
{
    // There is no returnForCommand call here: the notice changes no return, so it also opens from
    // the start page.
    DlgMsgWithLink dlg(tr("T5008 Tax Slip Information"), this);
    dlg.setMsg1(tr("T5008 tax slip is NOT used directly in tax return."));
    dlg.setMsg2(tr("Capital gain is calculated from Schedule 3, you need to enter T5008 data into schedule 3.\nRead the following FAQ link:"));
    // Built through makerWebUrl, so the help page follows the configured server like the upload
    // does.
    dlg.setLink(makerWebUrl(QStringLiteral("/faq/index.php?action=artikel&cat=8&id=48&artlang=en&highlight=t5008")));
    gRunDialog(&dlg);
}

void MainWindow::on_actionAdd_a_tax_note_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->addTaxNote();
}

// The slip and the form command both end here, because the view itself works out which item is
// selected. Either command therefore removes whatever is selected, whatever its menu text says.
void MainWindow::removeSelectedItem()
{
    if (Form_Return *view = returnForCommand())
        view->removeSelectedItem();
}

void MainWindow::on_actionRemove_Selected_Slip_triggered() { removeSelectedItem(); }
void MainWindow::on_actionRemove_Selected_Form_Schedule_triggered() { removeSelectedItem(); }

void MainWindow::on_actionShare_slip_with_spouse_triggered()
{
    // Sharing slips and sharing forms are separate methods of the view, unlike removal, so these
    // four handlers must not be merged into one.
    if (Form_Return *view = returnForCommand())
        view->shareSlip();
}

void MainWindow::on_actionUn_share_slip_with_spouse_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->unshareSlip();
}

void MainWindow::on_actionShare_Form_to_Spouse_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->shareForm();
}

void MainWindow::on_actionUn_share_form_with_spouse_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->unshareForm();
}

void MainWindow::on_actionAdd_a_Tax_Form_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->addTaxForm();
}

void MainWindow::on_actionArrange_Order_of_Tax_Forms_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->arrangeFormOrder();
}

void MainWindow::on_actionValidate_Return_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->validateReturn(gProductType, true, false);
}

void MainWindow::on_actionDe_Couple_Return_1to2_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->decoupleReturn();
}

void MainWindow::on_actionChange_Tax_Province_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->changeTaxProvince();
}

void MainWindow::on_actionTax_Planning_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->planTaxes();
}

void MainWindow::on_actionOptimize_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->optimizeReturn();
}

void MainWindow::on_actionGenerate_Print_pdf_Files_triggered()
{
    Form_Return *view = returnForCommand();
    if (!view)
        return;
    // Without the application object the folder stays empty and takes the same path as a folder
    // that cannot be made: a message, and no printing.
    const QString folder = m_app ? m_app->config.RetPdfPath.toQString() : QString();
    if (folder.isEmpty() || !makeFolderExists(folder)) {
        showInformation(tr("Quorvane cannot open or create the file folder for printable tax form (.pdf) file."),
                        this);
        return;
    }
    // Reached only once the folder for the PDF files exists, so the view does not start printing
    // without a place to write to.
    view->printReturn();
}

Form_Return *MainWindow::returnForFiling()
{
    // The view is fetched first, so with no current return the command ends before the folder is
    // checked or created and no folder message appears.
    Form_Return *view = returnForCommand();
    if (!view)
        return nullptr;
    // There is no fallback to the temporary folder here, unlike in writeNotFiledReport: an empty
    // run folder stops the filing.
    const QString folder = m_app ? m_app->runDir.toQString() : QString();
    if (folder.isEmpty() || !makeFolderExists(folder)) {
        showInformation(tr("NetFile/EFile cannot be created, please check firewall and anti-virus software settings."));
        return nullptr;
    }
    return view;
}

void MainWindow::on_actionInternetFiling_triggered()
{
    // A null needs no message here, because returnForFiling has already reported a folder problem.
    // The three submissions below rely on this too.
    if (Form_Return *view = returnForFiling())
        view->fileReturnOnline();
}

void MainWindow::on_actionSubmit_E_Auth_former_T1013_triggered()
{
    if (Form_Return *view = returnForFiling())
        view->submitEAuth();
}

void MainWindow::on_actionSubmit_PAD_Pre_authorized_Debit_triggered()
{
    if (Form_Return *view = returnForFiling())
        view->submitPad();
}

void MainWindow::on_actionFile_T1135_Online_triggered()
{
    if (Form_Return *view = returnForFiling())
        view->fileT1135Online();
}

void MainWindow::on_actionSend_T183_for_E_Signature_triggered()
{
    // The two e-signature commands use the plain command rule, so they neither check nor create
    // the run folder before calling the view.
    if (Form_Return *view = returnForCommand())
        view->sendT183ForSignature();
}

void MainWindow::on_actionSend_E_Auth_for_E_Signature_triggered()
{
    if (Form_Return *view = returnForCommand())
        view->sendEAuthForSignature();
}

// The action is in no menu; kept so that its name stays bound.
void MainWindow::on_actionSubmit_T1135_triggered() {}
