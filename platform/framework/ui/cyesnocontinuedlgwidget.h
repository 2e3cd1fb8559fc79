#pragma once
// The four-line warning box of CYesNoContinueDlg as a dialog: each line a label, a link line
// opening its address in the browser, Ok to go on and Cancel to stop.

#include "basedialog.h"

class CYesNoContinueDlg;

namespace Ui {
class CYesNoContinueDlgWidget;
}

class CYesNoContinueDlgWidget : public BaseDialog
{
    Q_OBJECT

public:
    CYesNoContinueDlgWidget(const CYesNoContinueDlg &box, QWidget *parent = nullptr);
    ~CYesNoContinueDlgWidget() override;

    // Shows a box modally: CYesNoContinueDlg::Accepted or Rejected.
    static int run(const CYesNoContinueDlg &box);
    // Makes CYesNoContinueDlg::exec show this dialog; the application installs it at start-up.
    static void install();

private:
    Ui::CYesNoContinueDlgWidget *ui;
};
