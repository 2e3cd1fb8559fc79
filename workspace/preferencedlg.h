#pragma once
// The user's settings that are not window state: folders, the tax preparer, the default
// representative and the e-signature account. Apply saves them at once; Cancel discards the edits.

#include <QDialog>

class QLineEdit;

namespace Ui {
class PreferenceDlg;
}

class PreferenceDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PreferenceDlg(QWidget *parent = nullptr);
    ~PreferenceDlg() override;

public slots:
    void on_btnBrowseRetFilesFolder_clicked();
    void on_btnApply_clicked();
    void on_btnCancel_clicked();
    void on_btnBrowsePdfFilesFolder_clicked();
    // The e-signature service's account check with the e-mail and password as they stand.
    void on_btnCheckPoints_clicked();

private:
    void browseFolder(QLineEdit *field);

    Ui::PreferenceDlg *ui;
    // Account checks started from this opening of the dialog (three are allowed).
    int pointsCheckCount = 0;
};
