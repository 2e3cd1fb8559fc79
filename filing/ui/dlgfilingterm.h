#pragma once
// The terms dialog of a filing: the agency's terms text, its link and the agreement box. Ok
// accepts only while the box is ticked.

#include "basedialog.h"

class QAbstractButton;

namespace Ui {
class DlgFilingTerm;
}

class DlgFilingTerm : public BaseDialog
{
    Q_OBJECT

public:
    // kind is kept for the caller and not read.
    explicit DlgFilingTerm(int kind, QWidget *parent = nullptr);
    ~DlgFilingTerm() override;

    // The window title, the link (its address also its text), the terms text of the resource at
    // resourcePath (ASCII, appended as HTML) and the text beside the agreement box.
    void setTerms(const QString &bottomText, const QString &link, const QString &title, const char *resourcePath);

    int kind() const { return m_kind; }
    QString linkHtml() const;
    QString termsText() const;
    QString agreeText() const;
    // Opens the link in the browser when it is an http or https address; false otherwise.
    static bool openTermsLink(const QString &link);

private slots:
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    Ui::DlgFilingTerm *ui;
    int m_kind;
};
