/*
 * Collects the spouse's details into the new-return data shared with the wizard's other pages.
 * bindFieldWidgets ties the widgets to that data, initializePage copies the taxpayer's
 * jurisdiction over the spouse's, and validatePage decides whether the page may be left. With data
 * of another type the cast gives null: nothing is bound and the page is refused.
 */
#include "ppgnewreturnbasic_spouse.h"

#include "appcore.h"
#include "formschema.h"
#include "ppgdatanewreturnbasic.h"
#include "ui_ppgnewreturnbasic_spouse.h"

PpgNewReturnBasic_Spouse::PpgNewReturnBasic_Spouse(CWSBaseData *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::PpgNewReturnBasic_Spouse),
      m_data(dynamic_cast<PPgDataNewReturnBasic *>(data))
{
    ui->setupUi(this);
}

PpgNewReturnBasic_Spouse::~PpgNewReturnBasic_Spouse()
{
    delete ui;
}

void PpgNewReturnBasic_Spouse::bindFieldWidgets()
{
    if (!m_data)
        return;
    bindString(ui->fld_FirstNameSpouse, &m_data->fld_FirstNameSpouse);
    bindString(ui->fld_LastNameSpouse, &m_data->fld_LastNameSpouse);
    bindBool(ui->fld_Coupled, &m_data->fld_Coupled);
    bindBool(ui->fld_SpouseNonResident, &m_data->fld_SpouseNonResident);
    bindString(ui->fld_sinSpouse, &m_data->fld_sinSpouse);
    // Nobody born after the tax year has a return for it.
    ui->fld_dobSpouse->setMaximumDate(QDate(QvTaxYear, 12, 31));
    bindDate(ui->fld_dobSpouse, &m_data->fld_dobSpouse);
    // Filled before it is bound, so a selection made while filling does not pass through the
    // binding into the field.
    ui->fld_TaxPronvSpouse->LoadProvs();
    bindCombo(ui->fld_TaxPronvSpouse, &m_data->fld_TaxPronvSpouse);
}

void PpgNewReturnBasic_Spouse::initializePage()
{
    if (!m_data)
        return;
    // Each call replaces an earlier choice for the spouse with the taxpayer's code.
    m_data->fld_TaxPronvSpouse = int(m_data->fld_TaxPronv);
    // A taxpayer's code that the spouse's list does not offer leaves the choice to the user.
    if (!ui->fld_TaxPronvSpouse->SetCurSelData(m_data->fld_TaxPronvSpouse))
        ui->fld_TaxPronvSpouse->SetCurSelData(0);
}

bool PpgNewReturnBasic_Spouse::validatePage()
{
    if (!m_data)
        return false;
    PpgWizardPage::validatePage();
    if (m_data->fld_FirstNameSpouse.IsEmptyIfRemoveBlank()
        || m_data->fld_LastNameSpouse.IsEmptyIfRemoveBlank())
        return false;
    if (m_data->fld_TaxPronvSpouse == 0)
        return false;
    // Checked last, so a message about the number appears only once both names and a jurisdiction
    // are given. An empty text means there is nothing to report.
    const QString badSin = m_data->InvalidSinText(true);
    if (!badSin.isEmpty()) {
        showInformation(badSin, this);
        return false;
    }
    return true;
}
