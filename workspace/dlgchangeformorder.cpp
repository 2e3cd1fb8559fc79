/*
 * Edits a copy of the member's form order and writes it back on OK, so a cancel leaves the return
 * as it was. The constructor fills the list widget and m_order together, skipping hidden forms,
 * and moveCurrent changes both alike. Just the pointers are rearranged, not the form entries.
 */
#include "dlgchangeformorder.h"
#include "ui_dlgchangeformorder.h"

#include "folderview.h"
#include "individualtaxdata.h"

DlgChangeFormOrder::DlgChangeFormOrder(IndividualTaxData *member, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgChangeFormOrder), m_member(member)
{
    ui->setupUi(this);
    if (!m_member)
        return;
    m_order.reserve(m_member->forms.size());
    for (FormEntry *entry : qAsConst(m_member->forms)) {
        if (isHiddenForm(entry->formType))
            continue;
        QString caption;
        m_member->GetFormCaption(false, entry, caption);
        m_order.append(entry);
        ui->listFormsWgt->addItem(caption);
    }
}

DlgChangeFormOrder::~DlgChangeFormOrder()
{
    delete ui;
}

void DlgChangeFormOrder::moveCurrent(int step)
{
    const int row = ui->listFormsWgt->currentRow();
    const int to = row + step;
    // With nothing selected row is -1; moving row 0 up gives -1 as well, and both are refused.
    if (row < 0 || to < 0 || to >= m_order.size())
        return;
    QListWidgetItem *item = ui->listFormsWgt->takeItem(row);
    if (!item)
        return;
    ui->listFormsWgt->insertItem(to, item);
    // The selection follows the form, so repeated presses keep moving the same one.
    ui->listFormsWgt->setCurrentRow(to);
    std::swap(m_order[row], m_order[to]);
}

void DlgChangeFormOrder::on_btnUp_clicked()
{
    moveCurrent(-1);
}

void DlgChangeFormOrder::on_btnDown_clicked()
{
    moveCurrent(1);
}

void DlgChangeFormOrder::on_buttonBox_accepted()
{
    if (!m_member)
        return;
    // The hidden forms keep their places; the listed ones fill the others in the order shown.
    int i = 0;
    QList<FormEntry *> &forms = m_member->forms;
    // With forms S, A, H, B, where S and H are hidden, and the order B, A, the result is S, B, H,
    // A.
    for (int pos = 0; pos < forms.size() && i < m_order.size(); ++pos) {
        if (isHiddenForm(forms.at(pos)->formType))
            continue;
        forms[pos] = m_order.at(i++);
    }
}
