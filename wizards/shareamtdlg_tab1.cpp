/*
 * Fills a grid of amount boxes from the sharing data by key, some open to editing and the others
 * for display, and heads the columns with the couple's names. The amounts are tied once in
 * bindFieldWidgets, while the names are read from the family at each show event.
 */
#include "shareamtdlg_tab1.h"

#include "datashareamtdlg.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "ui_shareamtdlg_tab1.h"

namespace {
// The T1 text of the person's full name.
constexpr int FullNameText = 17;
}

ShareAmtDlg_tab1::ShareAmtDlg_tab1(CWSBaseData *data, FamilyTaxData *family, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::ShareAmtDlg_tab1),
      m_data(dynamic_cast<DataShareAmtDlg *>(data)), m_family(family)
{
    ui->setupUi(this);
    // Names are the user's text, never markup.
    ui->FullName1->setTextFormat(Qt::PlainText);
    ui->FullName2->setTextFormat(Qt::PlainText);
}

ShareAmtDlg_tab1::~ShareAmtDlg_tab1()
{
    delete ui;
}

void ShareAmtDlg_tab1::bindFieldWidgets()
{
    if (!m_data)
        return;
    for (const QString &key : DataShareAmtDlg::keys()) {
        // One key names both the widget in the form and the amount in the data; renaming either
        // alone makes findChild return null.
        auto *edit = findChild<DoubleLineEdit *>(key);
        if (DataShareAmtDlg::isEditable(key))
            bindAmount(edit, m_data->floatField(key));
        else
            bindAmountDisplay(edit, m_data->floatField(key));
    }
}

bool ShareAmtDlg_tab1::validatePage()
{
    if (!m_data)
        return false;
    return PpgWizardPage::validatePage();
}

void ShareAmtDlg_tab1::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    if (!m_family)
        return;
    QString name;
    if (m_family->self && m_family->self->GetT1Text(FullNameText, name))
        ui->FullName1->setText(name);
    // The string serves both people, so the first name is cleared before the second lookup. When a
    // lookup fails, its label keeps the text it had.
    name.clear();
    if (m_family->spouse && m_family->spouse->GetT1Text(FullNameText, name))
        ui->FullName2->setText(name);
}
