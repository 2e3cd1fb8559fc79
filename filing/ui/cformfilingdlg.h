#pragma once
// The dialog that files one form of the current member on its own: the T1013 authorisation of a
// representative (117), the pre-authorised debit (181) or the T1135 statement (101). OK posts the
// working file the filing command wrote, stores the outcome in the return and the filing log,
// reports T1013 and debit outcomes to the e-signature service's filing record and shows the
// result. One transmission per dialog; the caller removes the working file afterwards.

#include "basedialog.h"
#include "cstring.h"
#include "filingenvelope.h"

#include <functional>

class FamilyTaxData;

namespace Ui {
class CFormFilingDlg;
}

class CFormFilingDlg : public BaseDialog
{
    Q_OBJECT

public:
    // Sends an outcome (kind, 1 filed or 0, confirmation number, message) to the filing record;
    // the return view installs it, its result is not used.
    using FilingReporter = std::function<int(int, int, const CString &, const CString &)>;

    CFormFilingDlg(const CString &efilerNumber, const CString &efilerPassword, int kind, FamilyTaxData *family,
                   QWidget *parent);
    ~CFormFilingDlg() override;

    void setFilingInfo(const CString &personName, const CString &sin, const CString &documentPath);
    void setNoteText(const QString &text);
    void setFilingReporter(FilingReporter reporter) { m_reporter = std::move(reporter); }

    // True when the agency accepted the last transmission.
    bool isFiled() const { return m_filed != 0; }
    // The client's result of the last transmission (0 when a reply was read); 1 before any.
    int lastResult() const { return m_lastResult; }
    QString formName() const { return QString::fromStdString(m_formName); }
    // The confirmation number of an accepted transmission.
    QString confirmationNumber() const { return m_confirmation; }

    // Transmits (when the EFiler number and password are set) and closes.
    void accept() override;
    int runEAuthOrPad(EnvelopeKeys &parameters);
    int runT1135(EnvelopeKeys &parameters);

private:
    // The result dialog over this one.
    void showResult(const QString &title, const QString &overview, const QString &details, const QString &bottom,
                    bool resultFile);

    QWidget *m_view;
    std::string m_formName;
    int m_kind;
    CString m_efilerNumber;
    CString m_efilerPassword;
    FamilyTaxData *m_family;
    quint8 m_filed = 0;
    CString m_sin;
    CString m_personName;
    CString m_documentPath;
    Ui::CFormFilingDlg *ui;
    FilingReporter m_reporter;
    bool m_busy = false;
    int m_lastResult = 1;
    QString m_confirmation;
};
