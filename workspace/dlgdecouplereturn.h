#pragma once
// Splits a coupled file: the person chosen keeps the return, the other's data is taken out.

#include <QDialog>

class FamilyTaxData;

namespace Ui {
class DlgDeCoupleReturn;
}

class DlgDeCoupleReturn : public QDialog
{
    Q_OBJECT

public:
    explicit DlgDeCoupleReturn(FamilyTaxData *family, QWidget *parent = nullptr);
    ~DlgDeCoupleReturn() override;

private slots:
    void on_buttonBox_accepted();

private:
    Ui::DlgDeCoupleReturn *ui = nullptr;
    FamilyTaxData *m_family = nullptr;
};
