#pragma once
// The choices of a prior-year import: six one-byte flags owned by the caller (keep notes,
// self-business data, keep forms, copy data, make coupled, and one the dialog leaves alone).

#include <QDialog>

namespace Ui {
class DlgImportOption_Info;
}

class DlgImportOption_Info : public QDialog
{
    Q_OBJECT

public:
    DlgImportOption_Info(quint8 *options, QWidget *parent = nullptr);
    ~DlgImportOption_Info() override;

public slots:
    void on_btnImport_clicked();

private:
    Ui::DlgImportOption_Info *ui;
    quint8 *m_options;
};
