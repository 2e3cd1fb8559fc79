/*
 * Runs each interview as a modal wizard made of local objects. A starter builds the wizard, adds
 * its pages, sizes it with initUI and passes it to the dialog runner through accepted. Answers
 * reach the caller through the data object the pages were given, except for the couple wizard,
 * which copies two paths out of its page. The after-filing starter reports that the wizard was
 * shown, not how it was closed.
 */
#include "wizardstarters.h"

#include "datadlgchangeprov.h"
#include "datashareamtdlg.h"
#include "dialogrunner.h"
#include "dlgchangeprov_tab1.h"
#include "dlgcouplereturn_tab1.h"
#include "ppgafternetfile_tab1.h"
#include "ppgdatanewreturnbasic.h"
#include "ppgnewreturnbasic_formoption.h"
#include "ppgnewreturnbasic_spouse.h"
#include "ppgnewreturnbasic_tab1.h"
#include "shareamtdlg_tab1.h"
#include "wizardbase.h"

#include <QDialog>

namespace {

// The pages are built after the wizard on the starter's stack, so they are gone before it.
bool accepted(WizardBase &wizard)
{
    return gRunDialog(&wizard) == QDialog::Accepted;
}

} // namespace

bool runNewReturnWizard(QWidget *parent, PPgDataNewReturnBasic &data)
{
    // Both dates are overwritten whatever the caller had put there, even if the spouse page is
    // later skipped.
    data.fld_dob = QDate(1980, 1, 1);
    data.fld_dobSpouse = QDate(1980, 1, 1);
    WizardBase wizard(parent, QObject::tr("Create a new tax return"));
    PpgNewReturnBasic_tab1 basic(&data, &wizard);
    PpgNewReturnBasic_Spouse spouse(&data, &wizard);
    PpgNewReturnBasic_FormOption forms(&data, &wizard);
    // QWizard numbers added pages from 0, so this order gives the spouse page 1 and the forms page
    // 2, the ids that the first page's nextId returns. Adding a page in between means changing
    // those constants too.
    wizard.addPage(&basic);
    wizard.addPage(&spouse);
    wizard.addPage(&forms);
    wizard.initUI(735, 500);
    wizard.setDiscardQuestion(QObject::tr("Discard this new return and everything entered in it?"));
    const bool ok = accepted(wizard);
    return ok;
}

bool runCoupleReturnsWizard(QWidget *parent, AppCore *app, QString &firstPath, QString &secondPath)
{
    WizardBase wizard(parent, QObject::tr("Couple Two Returns Together"));
    wizard.setWizardStyle(QWizard::ModernStyle);
    wizard.setOptions(QWizard::NoBackButtonOnStartPage);
    DlgCoupleReturn_tab1 page(app, &wizard);
    wizard.addPage(&page);
    wizard.initUI(735, 400);
    const bool ok = accepted(wizard);
    if (ok) {
        // Copied while the page still exists; after a cancel the caller's strings stay as they
        // were.
        firstPath = page.firstFilePath;
        secondPath = page.secondFilePath;
    }
    return ok;
}

bool runChangeProvinceWizard(QWidget *parent, DataDlgChangeProv &data)
{
    WizardBase wizard(parent, QObject::tr("Change Tax Province"));
    DlgChangeProv_tab1 page(&data, &wizard);
    wizard.addPage(&page);
    wizard.initUI(700, 600);
    const bool ok = accepted(wizard);
    return ok;
}

bool runShareAmountsWizard(QWidget *parent, FamilyTaxData *family, DataShareAmtDlg &data)
{
    WizardBase wizard(parent, QObject::tr("Identify Shareable Amounts"));
    ShareAmtDlg_tab1 page(&data, family, &wizard);
    wizard.addPage(&page);
    wizard.initUI(860, 500);
    wizard.setButtonText(QWizard::FinishButton, QObject::tr("Optimize"));
    const bool ok = accepted(wizard);
    return ok;
}

bool wantsAfterFilingWizard(bool hasEmail, double balance)
{
    // A balance within a cent of zero counts as settled: 0.01 without an e-mail answers false,
    // while -250.00 answers true.
    return hasEmail || balance > 0.01 || balance < -0.01;
}

bool runAfterFilingWizard(QWidget *parent, bool hasEmail, double balance)
{
    if (!wantsAfterFilingWizard(hasEmail, balance))
        return false;
    WizardBase wizard(parent, QObject::tr("CRA Online Service"));
    PpgAfterNetfile_tab1 page(hasEmail, balance, &wizard);
    wizard.addPage(&page);
    wizard.initUI(700, 500);
    gRunDialog(&wizard);
    return true;
}
