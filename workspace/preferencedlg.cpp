#include "preferencedlg.h"
#include "ui_preferencedlg.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "frameworkutils.h"
#include "signatureservice.h"
#include "waitcursor.h"

#include <QDir>
#include <QVector>

namespace {

// A text field and the setting it edits.
struct TextSetting
{
    QLineEdit *Ui::PreferenceDlg::*field;
    CString CT1AppConfig::*setting;
};

const TextSetting kTextSettings[] = {
    {&Ui::PreferenceDlg::edtFolderRetFiles, &CT1AppConfig::RetPath},
    {&Ui::PreferenceDlg::edtFolderPdfFiles, &CT1AppConfig::RetPdfPath},
    {&Ui::PreferenceDlg::edtBusiName, &CT1AppConfig::BusinessName},
    {&Ui::PreferenceDlg::edtStreetAddr, &CT1AppConfig::BusinessAddr},
    {&Ui::PreferenceDlg::edtCity, &CT1AppConfig::BusinessCity},
    {&Ui::PreferenceDlg::edtPostcode, &CT1AppConfig::BusinessPostcode},
    {&Ui::PreferenceDlg::edtProv, &CT1AppConfig::BusinessProv},
    {&Ui::PreferenceDlg::edtPhone, &CT1AppConfig::BusinessPhone},
    {&Ui::PreferenceDlg::edtEFilerID, &CT1AppConfig::BusinessEFileNum},
    {&Ui::PreferenceDlg::edtEFilerPswd, &CT1AppConfig::BusinessEFilePassword},
    {&Ui::PreferenceDlg::edtDiscounterID, &CT1AppConfig::DiscounterCode},
    {&Ui::PreferenceDlg::edtT1013RepID, &CT1AppConfig::T1013RepID},
    {&Ui::PreferenceDlg::edtT1013FirstName, &CT1AppConfig::T1013RepFirstName},
    {&Ui::PreferenceDlg::edtT1013LastName, &CT1AppConfig::T1013RepLastName},
    {&Ui::PreferenceDlg::edtT1013GrpID, &CT1AppConfig::T1013GroupID},
    {&Ui::PreferenceDlg::edtT1013GrpName, &CT1AppConfig::T1013GroupName},
    {&Ui::PreferenceDlg::edtT1013BN, &CT1AppConfig::T1013BusiNumber},
    {&Ui::PreferenceDlg::edtT1013BName, &CT1AppConfig::T1013BusiName},
    {&Ui::PreferenceDlg::edtT1013Addr, &CT1AppConfig::T1013MailAddr},
    {&Ui::PreferenceDlg::edtT1013Phone, &CT1AppConfig::T1013Phone},
    {&Ui::PreferenceDlg::edtT1013Fax, &CT1AppConfig::T1013Fax},
    {&Ui::PreferenceDlg::edtUserEmail, &CT1AppConfig::TarvennEmail},
    {&Ui::PreferenceDlg::edtUserPswd, &CT1AppConfig::TarvennPswd},
    {&Ui::PreferenceDlg::edtFromEmail, &CT1AppConfig::TRFromEmail},
};

// 0 for the first button, 1 for the second, otherwise the value unchanged.
int contactChoice(const QRadioButton *preparer, const QRadioButton *taxpayer, int current)
{
    if (preparer->isChecked())
        return 0;
    if (taxpayer->isChecked())
        return 1;
    return current;
}

} // namespace

PreferenceDlg::PreferenceDlg(QWidget *parent) : QDialog(parent), ui(new Ui::PreferenceDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Preference"));
    // The password sits in the last column beside a long label: it keeps the width of the EFiler
    // ID and discounter fields rather than what the label leaves.
    ui->edtEFilerPswd->setMinimumWidth(ui->edtEFilerID->sizeHint().width());
    ui->tabWidget->setCurrentIndex(1);

    AppCore *app = appInstance();
    if (!app)
        return;
    const CT1AppConfig &c = app->config;
    for (const TextSetting &t : kTextSettings)
        (ui->*t.field)->setText((c.*t.setting).toQString());
    ui->chkPdfSavedWithRet->setChecked(c.PdfPathSameAsRet != 0);
    ui->chkInclClientLetter->setChecked(c.PrntClientLetter != 0);
    ui->chkSaveBakFile->setChecked(c.SaveBackup != 0);
    ui->chkFilingReport->setChecked(c.FilingReport);
    ui->rdoPreAssessPreparer->setChecked(c.PreAssessment == 0);
    ui->rdoPreAssessTaxPayer->setChecked(c.PreAssessment == 1);
    ui->rdoPostAssessPreparer->setChecked(c.PostAssessment == 0);
    ui->rdoPostAssessTaxPayer->setChecked(c.PostAssessment == 1);
}

PreferenceDlg::~PreferenceDlg()
{
    delete ui;
}

void PreferenceDlg::browseFolder(QLineEdit *field)
{
    const QString folder = gGetExistingDirectory(this, tr("Select Folder (need write access)"), field->text());
    if (!folder.isEmpty())
        field->setText(QDir::toNativeSeparators(folder));
}

void PreferenceDlg::on_btnBrowseRetFilesFolder_clicked()
{
    browseFolder(ui->edtFolderRetFiles);
}

void PreferenceDlg::on_btnBrowsePdfFilesFolder_clicked()
{
    browseFolder(ui->edtFolderPdfFiles);
}

void PreferenceDlg::on_btnApply_clicked()
{
    AppCore *app = appInstance();
    if (!app) {
        reject();
        return;
    }
    CT1AppConfig &c = app->config;
    // What Apply changes, kept to put back when the save fails.
    QVector<CString> beforeTexts;
    for (const TextSetting &t : kTextSettings)
        beforeTexts << c.*t.setting;
    const int beforeInts[] = {c.PdfPathSameAsRet, c.PreAssessment, c.PostAssessment, c.PrntClientLetter,
                              c.SaveBackup};
    const bool beforeReport = c.FilingReport;

    for (const TextSetting &t : kTextSettings)
        c.*t.setting = CString((ui->*t.field)->text());
    c.PdfPathSameAsRet = ui->chkPdfSavedWithRet->checkState() == Qt::Checked ? 1 : 0;
    c.PreAssessment = contactChoice(ui->rdoPreAssessPreparer, ui->rdoPreAssessTaxPayer, c.PreAssessment);
    c.PostAssessment = contactChoice(ui->rdoPostAssessPreparer, ui->rdoPostAssessTaxPayer, c.PostAssessment);
    c.PrntClientLetter = ui->chkInclClientLetter->isChecked() ? 1 : 0;
    c.SaveBackup = ui->chkSaveBakFile->isChecked() ? 1 : 0;
    c.FilingReport = ui->chkFilingReport->isChecked();

    QString why;
    if (app->saveSettings(&why) != 0) {
        // Nothing was written: the program keeps the saved settings, the dialog the user's edits.
        for (int i = 0; i < beforeTexts.size(); ++i)
            c.*kTextSettings[i].setting = beforeTexts[i];
        c.PdfPathSameAsRet = beforeInts[0];
        c.PreAssessment = beforeInts[1];
        c.PostAssessment = beforeInts[2];
        c.PrntClientLetter = beforeInts[3];
        c.SaveBackup = beforeInts[4];
        c.FilingReport = beforeReport;
        showInformation(tr("The preferences could not be saved.\n\n%1").arg(why), this);
        return;
    }
    accept();
}

void PreferenceDlg::on_btnCancel_clicked()
{
    reject();
}

void PreferenceDlg::on_btnCheckPoints_clicked()
{
    // The values as typed, applied or not.
    const QString email = ui->edtUserEmail->text();
    const QString password = ui->edtUserPswd->text();
    if (email.isEmpty() || password.isEmpty() || !checkEmail(email.toUtf8())) {
        showInformation(tr("Please enter valid email address and password for user points."), this);
        return;
    }
    if (++pointsCheckCount > 3)
        return;
    AppCore *app = appInstance();
    QString text;
    {
        WaitCursor wait;
        text = checkTarvennPoints(app ? app->config.TarvennHost.toQString() : QString(), email, password, gAppTitle);
    }
    showInformation(text, appMainWindow() ? appMainWindow() : this);
}
