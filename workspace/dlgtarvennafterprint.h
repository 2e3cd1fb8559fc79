#pragma once
// Shown after a printable PDF is made: where the PDF is (a link the system opens), and the offer
// to send it to the taxpayer for e-signature (mode 0) or by e-delivery (mode 1). The caller reads
// the confirmed e-mail after the dialog is accepted.

#include <QDialog>
#include <QString>

namespace Ui {
class DlgTarvennAfterPrint;
}

class DlgTarvennAfterPrint : public QDialog
{
    Q_OBJECT

public:
    enum Mode { SignatureRequest = 0, Delivery = 1 };

    // link: the PDF's address ("file:///..."); email: the taxpayer's e-mail preset.
    DlgTarvennAfterPrint(int mode, const QString &link, const QString &email, QWidget *parent = nullptr);
    ~DlgTarvennAfterPrint() override;

    // The send button: accepted only with a well-formed e-mail; otherwise the dialog stays open.
    void accept() override;

    QString email;

private:
    Ui::DlgTarvennAfterPrint *ui;
    int deliveryMode;
};
