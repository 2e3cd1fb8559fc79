#pragma once
// Asks the social insurance numbers of up to ten taxpayers for a download. On OK every filled
// field must hold a valid SIN; the numbers go to the caller's list as nine digits, in field order.

#include <QByteArray>
#include <QDialog>
#include <QList>

class QLineEdit;

namespace Ui {
class DlgTDDEnterSin;
}

class DlgTDDEnterSin : public QDialog
{
    Q_OBJECT

public:
    enum { FieldCount = 10 };

    // sins: the caller's list (not owned); its first ten numbers are shown in the fields.
    DlgTDDEnterSin(QList<QByteArray> *sins, QWidget *parent = nullptr);
    ~DlgTDDEnterSin() override;

    // The number of a valid SIN as the download sends it: its nine digits, whatever separators
    // were typed between them.
    static QByteArray sinDigits(const QByteArray &typed);

public slots:
    // Rebuilds the list from the fields; stays open with a message at the first invalid number.
    void accept() override;

private:
    Ui::DlgTDDEnterSin *ui;
    QLineEdit *m_fields[FieldCount];
    QList<QByteArray> *m_sins;
};
