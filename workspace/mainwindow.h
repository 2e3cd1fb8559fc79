#pragma once
// The application's main window: eight menus, the tool bar, three status panels and a stacked
// centre holding the start page and one return view (Form_Return) per open return, at most two.

#include <QMainWindow>

class AppCore;
class FamilyTaxData;
class Form_Return;
class QFileInfo;
class QLabel;
class QMenu;
class ViewIntroduction;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppCore *app, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppCore *application() const { return m_app; }

    // The two-return limit: false (after telling the user) when two returns are open.
    bool canOpenMoreReturns();
    // Shows a family as a new return page; the page takes the family over. file: null for a
    // return without a file.
    void addReturnPage(int unused, const QFileInfo *file, FamilyTaxData *family);
    void updateTitleAndActions();
    void setResultText(const QString &text);
    QString resultText() const;
    // A message of the window ("File saved"...), shown in the first status panel until the
    // next one; the message shown, empty when none is.
    void showStatusMessage(const QString &text);
    QString statusMessage() const;
    void addItemContextActions(int kind, QMenu *menu);

    // Reads one return file and shows it; the result code (0 read completely).
    int openReturnFile(const QString &path);
    // Drops the view's return, unsaved, and opens its file again as it is on disk now.
    void reopenReturn(Form_Return *view);
    // Saves a return (asking a path for an untitled one or with saveAs); the write's result,
    // 1 when no path was chosen.
    int saveReturnFile(Form_Return *view, bool saveAs);
    // The save path dialog: RetPath, a separator, the default name and ".r20" proposed; ".r20"
    // is added to a chosen name without a suffix.
    bool askSaveFileName(QWidget *parent, FamilyTaxData *family, QString &path);

    // Runs the tax-data download: service 1 Auto-Fill (autoFill true), 2 Express NOA.
    void openTaxDataDownload(bool autoFill);
    // The report of the known files holding a return not filed online; its path, empty when it
    // could not be written.
    QString writeNotFiledReport();

    // The current return view, or null while the start page is current.
    Form_Return *currentReturn() const;
    int openCount() const { return m_openCount; }
    int fontSize() const { return m_fontSize; }
    ViewIntroduction *startPage() const { return m_startPage; }
    // The return view showing a file, or null.
    Form_Return *returnOfFile(const QString &path) const;

    // An address on the maker's web server: the configured host (https when no scheme) + page.
    QString makerWebUrl(const QString &page) const;

public slots:
    void actionOpenReturn();
    void actionSaveReturn();
    void actionCloseReturn();
    void actionQuit();
    void actionShowWelcome();
    void actionShowReturn();

    // Return file commands (mainwindow_file.cpp).
    void actionNewReturn();
    void on_actionImport_Prior_Year_s_Return_triggered();
    void on_actionCouple_Returns_2to1_triggered();
    void on_actionFind_Returns_Not_Filed_Online_triggered();
    void on_actionPreference_triggered();
    void on_actionAuto_Fill_AFR_triggered();
    void on_actionExpress_NOA_triggered();
    void on_actionSet_Return_for_ReFile_triggered();
    void on_actionSave_Return_As_triggered();
    void on_actionBackground_Color_triggered();
    void on_actionSmall_triggered();
    void on_actionLarge_triggered();
    void on_actionMaximize_View_triggered();
    void on_actionAbout_Delvarin_triggered();
    void on_actionUpdate_Quorvane_triggered();
    // Sends the current return's saved file to the maker's support (mainwindow_items.cpp).
    void on_actionSend_Return_File_to_Delvarin_triggered();

    // ---- item and filing commands (mainwindow_items.cpp) ----
    void on_actionAdd_T4_slip_triggered();
    void on_actionAdd_T4A_slip_triggered();
    void on_actionAdd_T4A_P_slip_triggered();
    void on_actionAdd_T4RSP_slip_triggered();
    void on_actionAdd_T4E_slip_triggered();
    void on_actionAdd_T4A_OAS_slip_triggered();
    void on_actionAdd_T4RIF_slip_triggered();
    void on_actionAdd_T5_slip_triggered();
    void on_actionAdd_T3_slip_triggered();
    void on_actionAdd_T5003_slip_triggered();
    void on_actionAdd_T5007_triggered();
    void on_actionAdd_T5013_slip_triggered();
    void on_actionAdd_T4PS_slip_triggered();
    void on_actionAdd_T4A_RCA_slip_triggered();
    void on_actionAdd_T5006_slip_triggered();
    void on_actionAdd_RC62_slip_triggered();
    void on_actionAdd_RC210_slip_triggered();
    void on_actionAdd_Manitoba_shelter_benefit_slip_triggered();
    void on_actionAdd_PRPP_slip_triggered();
    void on_actionAdd_T1204_slip_triggered();
    void on_actionAdd_NR4_slip_triggered();
    void on_actionAdd_T2202_slip_triggered();
    void on_actionAdd_T5008_slip_triggered();
    void on_actionAdd_a_tax_note_triggered();
    void on_actionRemove_Selected_Slip_triggered();
    void on_actionRemove_Selected_Form_Schedule_triggered();
    void on_actionShare_slip_with_spouse_triggered();
    void on_actionUn_share_slip_with_spouse_triggered();
    void on_actionShare_Form_to_Spouse_triggered();
    void on_actionUn_share_form_with_spouse_triggered();
    void on_actionAdd_a_Tax_Form_triggered();
    void on_actionArrange_Order_of_Tax_Forms_triggered();
    void on_actionValidate_Return_triggered();
    void on_actionDe_Couple_Return_1to2_triggered();
    void on_actionChange_Tax_Province_triggered();
    void on_actionTax_Planning_triggered();
    void on_actionOptimize_triggered();
    void on_actionGenerate_Print_pdf_Files_triggered();
    void on_actionInternetFiling_triggered();
    void on_actionSubmit_E_Auth_former_T1013_triggered();
    void on_actionSubmit_PAD_Pre_authorized_Debit_triggered();
    void on_actionFile_T1135_Online_triggered();
    void on_actionSend_T183_for_E_Signature_triggered();
    void on_actionSend_E_Auth_for_E_Signature_triggered();
    void on_actionSubmit_T1135_triggered();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The per-return command rule: the current return with its page committed, or null.
    Form_Return *returnForCommand();
    // The per-return rule, then a slip of that type added to the current return.
    void addSlipCommand(int slipType);
    // The per-return rule, then the selected form, slip or note removed.
    void removeSelectedItem();
    // The per-return rule and the run folder made when missing; null (after telling the user
    // when the folder cannot be made) when the filing command must stop.
    Form_Return *returnForFiling();
    void setFontSizeSetting(int size);
    QString editionTitle() const;
    QList<QAction *> returnActions() const;
    void closeReturnPage(Form_Return *view);
    // After a damaged file's backup was opened in its place: the damaged file leaves the list of
    // known files, so that the return is listed once.
    void forgetReplacedFile(const QString &path);

    AppCore *m_app;
    Ui::MainWindow *ui;
    int m_fontSize = 12;
    ViewIntroduction *m_startPage = nullptr;
    int m_openCount = 0;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
};

// The one main window of the process: built on the first call with the application object and
// the parent, returned unchanged afterwards. destroyMainWindowInstance frees it (at exit).
MainWindow *mainWindowInstance(QWidget *parent);
void destroyMainWindowInstance();
