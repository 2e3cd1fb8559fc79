#pragma once
// Asks for the sender's e-mail address and a short message before a return file goes to the
// maker's support. Ok closes only with a valid address.

#include <QDialog>

namespace Ui {
class DlgSendFileForHelp;
}

class DlgSendFileForHelp : public QDialog
{
    Q_OBJECT

public:
    explicit DlgSendFileForHelp(QWidget *parent = nullptr);
    ~DlgSendFileForHelp() override;

    // Whether the whole text is an address the support team can answer.
    static bool isValidAddress(const QString &text);

    QString email;
    QString message;

public slots:
    void accept() override;

private:
    Ui::DlgSendFileForHelp *ui;
};
