#pragma once
// Lists the forms of one return in their order and lets the person move one form at a time up or
// down; OK writes the new order into the return's form list. The summary form and its two kept
// copies are neither listed nor moved.

#include <QDialog>
#include <QVector>

class IndividualTaxData;
struct FormEntry;

namespace Ui {
class DlgChangeFormOrder;
}

class DlgChangeFormOrder : public QDialog
{
    Q_OBJECT

public:
    DlgChangeFormOrder(IndividualTaxData *member, QWidget *parent = nullptr);
    ~DlgChangeFormOrder() override;

private slots:
    void on_buttonBox_accepted();
    void on_btnUp_clicked();
    void on_btnDown_clicked();

private:
    // Moves the current row to row + step (step -1 or 1) when both rows exist.
    void moveCurrent(int step);

    Ui::DlgChangeFormOrder *ui;
    IndividualTaxData *m_member;
    QVector<FormEntry *> m_order;
};
