/*
 * Offers a filtered form picker beside quick-add buttons and reports one form type. Each edit of
 * the filter is stored in a file-wide string and refills the picker, so the next dialog opens with
 * the same text. A quick-add button records its type and accepts; chosenFormType then prefers that
 * type to the picker's.
 */
#include "addtaxformdlg.h"
#include "ui_addtaxformdlg.h"

#include "appcore.h"
#include "cstring.h"

namespace {

QString g_filterText;

} // namespace

AddTaxFormDlg::AddTaxFormDlg(const QList<int> *jurisdictions, QWidget *parent)
    : QDialog(parent), ui(new Ui::AddTaxFormDlg), m_jurisdictions(jurisdictions)
{
    ui->setupUi(this);
    {
        // Without the blocker, restoring the text would trigger the changed slot and load the
        // forms an extra time before the call below.
        const QSignalBlocker block(ui->edtFilter);
        ui->edtFilter->setText(g_filterText);
    }
    // Typing goes to the filter at once.
    ui->edtFilter->setFocus();
    loadForms();
}

AddTaxFormDlg::~AddTaxFormDlg()
{
    delete ui;
}

QString AddTaxFormDlg::keptFilterText()
{
    return g_filterText;
}

void AddTaxFormDlg::loadForms()
{
    ui->cmbTaxForms->clear();
    ui->cmbTaxForms->LoadTaxForms(gProductType, m_jurisdictions ? *m_jurisdictions : QList<int>(),
                                  CString(g_filterText));
}

int AddTaxFormDlg::chosenFormType() const
{
    if (m_quickChoice)
        return m_quickFormType;
    // With no current item, currentData is an invalid QVariant and toInt gives 0.
    return ui->cmbTaxForms->currentData(Qt::UserRole).toInt();
}

void AddTaxFormDlg::chooseFormType(int formType)
{
    m_quickChoice = true;
    m_quickFormType = formType;
    accept();
}

void AddTaxFormDlg::on_edtFilter_textChanged(const QString &text)
{
    g_filterText = text;
    loadForms();
}

void AddTaxFormDlg::on_btnClear_clicked()
{
    g_filterText.clear();
    // Emptying a filled box fires the changed slot, which refills the picker; a box already empty
    // fires nothing.
    ui->edtFilter->setText(g_filterText);
}

// The type codes do not follow from the form names: T2125 passes 125, but T776 passes 12. Look
// them up before adding a button.
void AddTaxFormDlg::on_btnAddT2125_clicked() { chooseFormType(125); }
void AddTaxFormDlg::on_btnAddT2042_clicked() { chooseFormType(21); }
void AddTaxFormDlg::on_btnAddCommission_clicked() { chooseFormType(131); }
void AddTaxFormDlg::on_btnAddT776_clicked() { chooseFormType(12); }
void AddTaxFormDlg::on_btnAddT2209_clicked() { chooseFormType(35); }
void AddTaxFormDlg::on_btnAddSch7_clicked() { chooseFormType(7); }
void AddTaxFormDlg::on_btnAddSch11_clicked() { chooseFormType(11); }
// Schedule 5 is form type 6.
void AddTaxFormDlg::on_btnAddSch5_clicked() { chooseFormType(6); }
void AddTaxFormDlg::on_btnAddSch9_clicked() { chooseFormType(9); }
