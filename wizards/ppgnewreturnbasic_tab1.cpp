#include "ppgnewreturnbasic_tab1.h"

#include "appcore.h"
#include "choicelists.h"
#include "formschema.h"
#include "ppgdatanewreturnbasic.h"
#include "ui_ppgnewreturnbasic_tab1.h"

PpgNewReturnBasic_tab1::PpgNewReturnBasic_tab1(CWSBaseData *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::PpgNewReturnBasic_tab1),
      m_data(dynamic_cast<PPgDataNewReturnBasic *>(data))
{
    ui->setupUi(this);
}

PpgNewReturnBasic_tab1::~PpgNewReturnBasic_tab1()
{
    delete ui;
}

void PpgNewReturnBasic_tab1::bindFieldWidgets()
{
    if (!m_data)
        return;
    bindString(ui->fld_FirstName, &m_data->fld_FirstName);
    bindString(ui->fld_LastName, &m_data->fld_LastName);
    bindString(ui->fld_sin, &m_data->fld_sin);
    // Nobody born after the tax year has a return for it.
    ui->fld_dob->setMaximumDate(QDate(QvTaxYear, 12, 31));
    bindDate(ui->fld_dob, &m_data->fld_dob);
    bindCombo(ui->fld_TaxPronv, &m_data->fld_TaxPronv);
    bindRadio(ui->fld_MaritalStatus, &m_data->fld_MaritalStatus);
    // Button i stands for marital status code i: its text is that code's name in the list.
    for (QAbstractButton *button : ui->fld_MaritalStatus->buttons()) {
        const QString name = choicelists::nameOf(ChoiceList::MaritalStatus, ui->fld_MaritalStatus->id(button));
        if (!name.isEmpty())
            button->setText(name);
    }
    // Loaded after the binding: the selection the load makes reaches the field.
    ui->fld_TaxPronv->LoadProvForNonResi();
}

bool PpgNewReturnBasic_tab1::validatePage()
{
    if (!m_data)
        return false;
    PpgWizardPage::validatePage();
    if (m_data->fld_FirstName.IsEmptyIfRemoveBlank() || m_data->fld_LastName.IsEmptyIfRemoveBlank())
        return false;
    if (m_data->fld_TaxPronv == 0)
        return false;
    // A number given is checked as the page is left (a blank one is asked for at filing).
    const QString badSin = m_data->InvalidSinText(false);
    if (!badSin.isEmpty()) {
        showInformation(badSin, this);
        return false;
    }
    return true;
}

int PpgNewReturnBasic_tab1::nextId() const
{
    return m_data && m_data->HasSpouse() ? SpousePageId : FormOptionPageId;
}
