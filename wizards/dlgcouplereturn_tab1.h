#pragma once
// The page of the "Couple Two Returns Together" wizard: the paths of the two single return files
// to couple, typed or browsed. It accepts only when both name existing files; reading and
// coupling them is the caller's.

#include "ppgwizardpage.h"

#include <QString>

class AppCore;
namespace Ui {
class DlgCoupleReturn_tab1;
}

class DlgCoupleReturn_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    // app: for the start folder of browsing (its last open folder, else the return folder).
    DlgCoupleReturn_tab1(AppCore *app, QWidget *parent = nullptr);
    ~DlgCoupleReturn_tab1() override;

    void bindFieldWidgets() override {}
    // Takes both paths as typed; tells the user and stays while either is not an existing file.
    bool validatePage() override;

    // The file chooser of both Browse buttons; false when it was cancelled.
    bool browseReturnFile(QString &path);

    // Set by validatePage: the first file's taxpayer stays the taxpayer, the second's becomes
    // the spouse.
    QString firstFilePath;
    QString secondFilePath;

private slots:
    void on_btnBtn1_clicked();
    void on_btnBtn2_clicked();

private:
    AppCore *m_app;
    Ui::DlgCoupleReturn_tab1 *ui;
};
