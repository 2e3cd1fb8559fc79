#pragma once
// Picks one form type to add to the current member's return: from the form picker (filtered by
// the text typed above it, which is kept for the rest of the run) or by a quick-add button.

#include <QDialog>
#include <QList>

namespace Ui {
class AddTaxFormDlg;
}

class AddTaxFormDlg : public QDialog
{
    Q_OBJECT

public:
    // jurisdictions: the codes whose provincial modules are loaded for the return (not owned).
    AddTaxFormDlg(const QList<int> *jurisdictions, QWidget *parent = nullptr);
    ~AddTaxFormDlg() override;

    // Refills the picker with the forms the kept filter text matches.
    void loadForms();
    // The quick-add button's type when one was pressed, else the picker's; 0 when none.
    int chosenFormType() const;
    // Chooses a form type as a quick-add button does, and accepts.
    void chooseFormType(int formType);

    // The filter text kept between openings of the dialog.
    static QString keptFilterText();

private slots:
    void on_edtFilter_textChanged(const QString &text);
    void on_btnClear_clicked();
    void on_btnAddT2125_clicked();
    void on_btnAddT2042_clicked();
    void on_btnAddCommission_clicked();
    void on_btnAddT776_clicked();
    void on_btnAddT2209_clicked();
    void on_btnAddSch7_clicked();
    void on_btnAddSch11_clicked();
    void on_btnAddSch5_clicked();
    void on_btnAddSch9_clicked();

private:
    Ui::AddTaxFormDlg *ui;
    const QList<int> *m_jurisdictions;
    bool m_quickChoice = false;
    int m_quickFormType = 0;
};
