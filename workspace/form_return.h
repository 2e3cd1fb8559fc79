#pragma once
// The view of one open return file: the member selector, the form tree and the balance labels on
// the left; the description and the pages of the selected object on the right. It owns the
// family document, recalculates the family after every edit and refreshes what it shows, keeps
// the file identity, writes the file with its backup twin and decides whether it may close.

#include "cstring.h"
#include "returnfile.h"
#include "tddreturnview.h"

#include <QAction>
#include <QItemSelection>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class BaseTaxPage;
class CField;
class CTaxData_Form;
class FamilyTaxData;
class FolderView;
class MainWindow;
class QFileInfo;
class QTimer;
class WaitCursor;
struct SignatureRequest;
class Form_Return;

namespace Ui {
class Form_Return;
}

// The Windows-menu entry of one open return.
class ActionShowReturn : public QAction
{
    Q_OBJECT

public:
    ActionShowReturn(Form_Return *view, const QString &text, QObject *parent);
    ~ActionShowReturn() override;
    Form_Return *returnView() const { return m_view; }

private:
    Form_Return *m_view;
};

class Form_Return : public QWidget, public TddReturnView
{
    Q_OBJECT

public:
    Form_Return(const QFileInfo *fileInfo, FamilyTaxData *family, MainWindow *mainWindow,
                QWidget *parent, int returnNumber, int spare, int fontSize);
    ~Form_Return() override;

    // ---- layout ----
    int restoreSplitter(int width);
    void saveSplitterWidth();
    int toggleMaximizedView();
    void setTreeStyle(const QString &color, int fontSize);
    void applyBackgroundColor();
    void setFontSize(int size);
    int fontSize() const { return m_fontSize; }

    // ---- pages and recalculation ----
    int showTaxDataPages(int unused, CTaxData_Form *object);
    int showQuickHelp(const QString &title, const QString &url);
    void clearPages();
    void refreshPages();
    void commitCurrentPage();
    void refreshFolderView(bool rebuildForms, bool rebuildSlips);
    void showResults(QString &resultLine);
    bool getT1Text(int code, CString &text) const;

    // ---- file identity, writing and closing ----
    void setFileInfo(const QFileInfo *fileInfo);
    bool hasFileName() const;
    void returnFilePath(QString &path) const;
    QString returnFilePath() const;
    QString returnCaption() const;
    int recordRecentFile();
    bool isModified() const;
    // What the status line says of this return's file ("File saved"...); empty for a return
    // never read or saved. A status that says the file is as saved gives way to
    // changedStatusText() at the first edit after it.
    QString fileStatus() const { return m_fileStatus; }
    void setFileStatus(const QString &text, bool saysSaved);
    static QString changedStatusText();
    // Writes the return to its file (and, when allowed and the settings ask, the backup twin)
    // through the return-data writer: each file is written whole or not at all. 0 when both were
    // written; otherwise the writer's code, and errorText says why. An untitled return is
    // refused. The snapshot and the known-files record follow only a complete write.
    int writeReturnFile(QString &path, bool allowBackup, QString *errorText = nullptr);
    int writeCurrentFile(bool allowBackup);
    bool closeReturn(QString &path);
    // The backup twin of a path: folder, base name up to the first dot, "_backup", and the
    // rest of the name after its dot (no dot when the name has none).
    // Copies the file as it is into its backup twin (all or nothing); false when it could not.
    static bool copyToBackup(const QString &path, const QString &backupPath);
    static QString backupPathOf(const QString &path);
    // The return was read from a file whose contents changed after it was saved: that file is
    // not written over without asking, and not copied over its backup twin.
    void setOpenedFromDamagedFile(const QString &path) { m_damagedFile = path; }
    // The return is what could be read of a damaged file: it is never written over that file
    // (Save Return As keeps it elsewhere), nor copied over its backup twin.
    void setReadOnlyFrom(const QString &path)
    {
        m_damagedFile = path;
        m_readOnlyOverDamaged = true;
    }
    // What the file at path held when this return was read from it: a save over a file that
    // another copy of the program (or another account) saved since asks first whether to keep
    // both, reload the file or replace it.
    void setDiskStamp(const QString &path, const ReturnFileStamp &stamp)
    {
        m_stampPath = path;
        m_diskStamp = stamp;
    }

    // ---- item operations ----
    void openFormByType(int formType);
    // A new slip of that type (ENUMTYPE_SLIP) in the current member's return, selected with its
    // pages; 0.
    int addSlip(int slipType);
    // A new note in the current member's return, selected with its page.
    void addTaxNote();
    // Sharing the selected form or slip with the spouse's return of a coupled file, and back.
    void shareForm();
    void unshareForm();
    void shareSlip();
    void unshareSlip();
    // Removes the selected form, slip or note (a form the return needs stays).
    void removeSelectedItem();
    // The form-order dialog over the current member's return; 0.
    int arrangeFormOrder();
    // The add-form dialog; the chosen form is added unless the return holds its one copy.
    void addTaxForm();
    void changeTaxProvince();
    // Keeps one person's return of a coupled file; the view then shows an untitled return.
    void decoupleReturn();
    // Tax planning and the family optimiser, each over a working copy of the family.
    void planTaxes();
    void optimizeReturn();
    // Validates the current member (and the spouse of a coupled file) and shows the messages; with
    // none, askWhenClean offers the warnings before filing; askBeforeShowing asks before showing
    // the messages. The number of message groups.
    int validateReturn(quint8 filingMode, bool askWhenClean, bool askBeforeShowing);
    // The filing code of a form type: "T1135" (101), "T1134" (177), "T1" for any other. 0.
    static int formCodeOf(int formType, CString &out);
    // Whether the current member's return can be set for re-filing; the first reason it cannot
    // is shown.
    bool checkRefileReady();

    // ---- filing, e-signature and printing (form_return_filing.cpp) ----
    void fileReturnOnline();
    void submitEAuth();
    void submitPad();
    void fileT1135Online();
    void sendT183ForSignature();
    void sendEAuthForSignature();
    void querySignatureStatus();
    // ---- the e-signature service's account (form_return_esign.cpp) ----
    // True when the account's e-mail and password are set; otherwise the user is told, false.
    bool checkTarvennAccount();
    // 0 with the access token of a login; 99 after telling the user why not.
    int loginSignatureService(QString &token);
    void sendForSignature(int formType, bool dateFlag, const QString &email, const QString &sin,
                          const QString &name, const QString &pdfPath);
    void sendForDelivery(int formType, const QString &email, const QString &sin,
                         const QString &name, const QString &pdfPath);
    int postFilingReport(int formType, int status, const CString &confirmation,
                         const CString &message);
    // The form's own validation (formType 117 or 101): its result, the errors shown when above 0;
    // 0 otherwise.
    int validateFilingForm(char mode, int formType);
    void printReturn();
    int generateReturnPdf(int mode, int formType, int entryId, int options);

    // ---- downloaded tax data (form_return_autofill.cpp) ----
    int applyAutoFill(const TDDTaxDataOnePerson &person, const DataAFR &options) override;

    // ---- accessors ----
    ActionShowReturn *windowAction() const { return m_action; }
    FamilyTaxData *family() const { return m_family; }
    FolderView *folderView() const;
    CTaxData_Form *currentObject() const { return m_current; }
    const QList<BaseTaxPage *> &pages() const { return m_pages; }
    int returnNumber() const { return m_returnNumber; }
    QString viewName() const { return m_viewName; }

public slots:
    void onSignalCalc(CTaxData_Form *pData, CField *pField);
    void onFolderViewSelChange(const QItemSelection &selected, const QItemSelection &deselected);
    void on_comboBox_currentIndexChanged(int index);
    void timerTimeout();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // After a recalculation: pages of an object no longer in the member's lists are cleared and
    // the first form selected. True when the shown object was gone.
    bool dropPagesOfRemovedObject();
    // Deletes the pages at once (not later): their object is about to go.
    void clearPagesNow();
    // The pages let go of their object and are cleared (deleted later); nothing is shown.
    void releasePages();
    // Recalculates the family (Recalculate's kind and object) and brings the view up to date:
    // pages of an object that left the return are let go and the first form selected, the others
    // refreshed; the form branch rebuilt when asked or when the forms changed, the slip branch
    // when asked; the balance labels and results line renewed. The recalculation's answer.
    int recalculateAndRefresh(int kind, CTaxData_Form *changed, bool rebuildForms, bool rebuildSlips);
    // The tree's branches rebuilt or re-captioned as asked (the first form then selected when
    // asked), and the balance labels and results line renewed.
    void refreshTreeAndResults(bool rebuildForms, bool rebuildSlips, bool selectFirstForm);
    // The selected form or slip entry (kind NodeForm or NodeSlip) of the tree, or null.
    void *selectedEntry(int kind) const;
    // Takes every tab out of the tab widget and answers their widgets.
    QList<QWidget *> takeTabs();
    // The pages of the member being left are kept (not shown, not refreshed), so that coming
    // back to the same object shows them again without building them anew.
    void keepPagesOfMember(int memberIndex);
    // Shows the kept pages of the current member when they are the object's; false otherwise.
    bool showKeptPages(CTaxData_Form *object);
    // Deletes the kept pages of every member (later, or at once when asked): their objects may go.
    void dropKeptPages(bool now = false);
    void dropKeptPagesOf(int memberIndex, bool now = false);
    bool objectInCurrentMember(const CTaxData_Form *object) const;
    BaseTaxPage *visiblePage() const;
    // Stores an edit still in its editor and recalculates when it changed a value.
    void keepPendingEdit();
    // After a change of the return: a status saying the file is as saved gives way.
    void noteFileChanged();
    void showObjectOfItem();
    QString helpUrl(const QString &page) const;
    void notEnabledYet();
    // The shared road of sendForSignature and sendForDelivery.
    void sendToSignatureService(const SignatureRequest &request);
    // One form filed on its own (form_return_formfiling.cpp): the steps every such command takes.
    void fileFormOnItsOwn(int kind);
    // The form's validation errors shown; the validation's result when above 0, else 0.
    int showFilingFormErrors(int kind, char mode);
    void printFormForSignature(int formType);
    // Before a save over path: when another copy saved the file since this return read or wrote
    // it, asks whether to keep both (path becomes a free name beside it), reload the file
    // (queued; nothing is saved) or replace it. False when nothing is to be saved, with status
    // and errorText saying why.
    bool settleOtherSave(QString &path, WaitCursor &wait, int &status, QString *errorText);
    // A name beside path that no file has: "name (2).r20", "name (3).r20"...
    static QString freeNameBeside(const QString &path);

    QString m_viewName;
    Ui::Form_Return *ui;
    CTaxData_Form *m_current = nullptr;
    bool m_busy = false;
    int m_fontSize;
    QTimer *m_timer = nullptr;
    int m_returnNumber;
    ActionShowReturn *m_action = nullptr;
    MainWindow *m_mainWindow;
    FamilyTaxData *m_family;
    FamilyTaxData *m_snapshot = nullptr;
    QList<BaseTaxPage *> m_pages;
    // The pages kept per member (by member index) while another member is shown.
    struct KeptPages
    {
        CTaxData_Form *object = nullptr;
        int formType = 0;
        QByteArray className;
        QList<BaseTaxPage *> pages;
        QList<QWidget *> tabs;
        QStringList titles;
        int currentTab = 0;
        QString description;
    };
    QHash<int, KeptPages> m_keptPages;
    int m_spare;
    CString m_folder;
    CString m_fileName;
    QString m_damagedFile;
    QString m_fileStatus;
    bool m_statusSaysSaved = false;
    bool m_readOnlyOverDamaged = false;
    QString m_stampPath;
    ReturnFileStamp m_diskStamp;
};
