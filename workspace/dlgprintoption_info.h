#pragma once
// The print options asked before a printable return is made: the client copy (with the form
// selected alone, the client letter, the invoice, the full S.I.N.) or the condensed barcode
// print. The caller reads the five answers after an accepted dialog.

#include <QDialog>

namespace Ui {
class DlgPrintOption_Info;
}

class DlgPrintOption_Info : public QDialog
{
    Q_OBJECT

public:
    explicit DlgPrintOption_Info(QWidget *parent = nullptr);
    ~DlgPrintOption_Info() override;

    bool condensedPrint() const { return m_condensed; }
    bool currentFormOnly() const { return m_currentFormOnly; }
    bool clientLetter() const { return m_clientLetter; }
    bool fullSin() const { return m_fullSin; }
    bool invoice() const { return m_invoice; }

public slots:
    void on_btnPrint_clicked();
    void on_btnCancel_clicked();

private:
    Ui::DlgPrintOption_Info *ui;
    bool m_condensed = false;
    bool m_currentFormOnly = false;
    bool m_clientLetter = false;
    bool m_fullSin = false;
    bool m_invoice = false;
};
