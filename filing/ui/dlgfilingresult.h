#pragma once
// The window that shows every filing outcome: an overview, the details, a bottom line and a link
// that opens the filing result or log file.

#include "basedialog.h"

namespace Ui {
class DlgFilingResult;
}

class DlgFilingResult : public BaseDialog
{
    Q_OBJECT

public:
    explicit DlgFilingResult(const QString &title, QWidget *parent = nullptr);
    ~DlgFilingResult() override;

    // Details are shown as plain text; the link points at the local file filePath.
    void setResult(const QString &overview, const QString &details, const QString &bottom, const QString &filePath);

    QString overview() const;
    QString details() const;
    QString bottom() const;
    QString linkHtml() const;

private:
    Ui::DlgFilingResult *ui;
};
