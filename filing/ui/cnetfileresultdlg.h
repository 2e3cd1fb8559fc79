#pragma once
// The last step of filing one person's T1 return: the results line shown for a last confirmation,
// then, on Ok, the return document posted by EFILE (the preparer's transmission) or NETFILE (the
// taxpayer's own, after its terms), the outcome shown in the result dialog and written to the
// filing record. The caller reads the outcome after exec() and removes the document.
//
// The dialog sits below the return view and the wizards: the filing report and the after-filing
// wizard are reached through callbacks the caller installs (without them neither happens).

#include "basedialog.h"
#include "cstring.h"

#include <QMutex>
#include <QString>

#include <functional>

class FamilyTaxData;
class QAbstractButton;
struct FilingOutcome;

namespace Ui {
class CNetfileResultDlg;
}

class CNetfileResultDlg : public BaseDialog
{
    Q_OBJECT

public:
    // Sends the filing report (kind, status 1 accepted / 0 rejected, confirmation, message) and
    // answers its result code.
    using FilingReporter = std::function<int(int kind, int status, const QString &confirmation, const QString &message)>;
    // Offers the after-filing links over the parent; it decides itself whether they are worth
    // showing.
    using AfterFilingWizard = std::function<void(QWidget *parent, bool hasEmail, double balance)>;

    // filingMode 1: EFILE; any other: NETFILE. The family is not owned; its current member is filed.
    CNetfileResultDlg(int filingMode, FamilyTaxData *document, int refileFlag, QWidget *parent = nullptr);
    ~CNetfileResultDlg() override;

    // The document's path and the two texts shown; called once, before exec().
    void setFilingInfo(const QString &path, const QString &resultsLine, const QString &taxpayerName);
    void setFilingReporter(FilingReporter reporter) { m_reporter = std::move(reporter); }
    void setAfterFilingWizard(AfterFilingWizard wizard) { m_afterFiling = std::move(wizard); }

    // The outcome, read after exec().
    bool succeeded() const { return m_succeeded; }
    // Accepted: the transmission number (EFILE) or confirmation code (NETFILE); after an EFILE
    // rejection "code=..." (with ", clue=..." for 184); otherwise empty.
    QString resultText() const { return m_resultText; }
    // Accepted: the reply's message lines (EFILE: with the CV notice).
    QString resultDetails() const { return m_resultDetails; }
    // Whether a submission request was sent (built and handed to the service). Without one the
    // return's filing status has nothing new to record.
    bool posted() const { return m_posted; }

    QString filingFilePath() const { return m_filingFilePath; }
    QString testCaseText() const { return m_testCaseText; }

public slots:
    void on_buttonBox_clicked(QAbstractButton *button);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void submitReturn();
    void runEfile(const QString &efilerNumber, const QString &efilerPassword);
    void runNetfile();
    bool testMode() const;
    // Shows the outcome in the result dialog with the bottom line given.
    void showResult(const FilingOutcome &outcome, const QString &bottom);
    int sendReport(int status, const QString &confirmation, const QString &message);
    void appendFilingRecord(const QString &number, const QString &message);

    QWidget *m_parentReturn;
    QMutex m_submitLock;
    int m_filingMode;
    Ui::CNetfileResultDlg *ui;
    FamilyTaxData *m_family;
    int m_refileFlag;
    QString m_filingFilePath;
    QString m_taxpayerName;
    QString m_resultsLine;
    bool m_succeeded = false;
    QString m_resultText;
    QString m_resultDetails;
    QString m_testCaseText;
    QString m_emailText;
    double m_balance = 0;
    bool m_posted = false;
    bool m_submitted = false;
    FilingReporter m_reporter;
    AfterFilingWizard m_afterFiling;
};
