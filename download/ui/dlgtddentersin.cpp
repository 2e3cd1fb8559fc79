#include "dlgtddentersin.h"
#include "ui_dlgtddentersin.h"

#include "appcore.h"
#include "msgresponder.h"
#include "taxhelpers.h"

DlgTDDEnterSin::DlgTDDEnterSin(QList<QByteArray> *sins, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgTDDEnterSin), m_sins(sins)
{
    ui->setupUi(this);
    QLineEdit *fields[FieldCount] = {ui->edtSin01, ui->edtSin02, ui->edtSin03, ui->edtSin04, ui->edtSin05,
                                     ui->edtSin06, ui->edtSin07, ui->edtSin08, ui->edtSin09, ui->edtSin10};
    for (int i = 0; i < FieldCount; ++i) {
        m_fields[i] = fields[i];
        if (m_sins && i < m_sins->size())
            m_fields[i]->setText(QString::fromLatin1(m_sins->at(i)));
    }
}

DlgTDDEnterSin::~DlgTDDEnterSin()
{
    delete ui;
}

QByteArray DlgTDDEnterSin::sinDigits(const QByteArray &typed)
{
    QByteArray digits;
    for (char c : typed)
        if (c >= '0' && c <= '9')
            digits.append(c);
    return digits;
}

void DlgTDDEnterSin::accept()
{
    QList<QByteArray> sins;
    for (QLineEdit *field : m_fields) {
        const QString text = field->text();
        if (text.isEmpty())
            continue;
        const QByteArray typed = text.toUtf8();
        if (!CheckSIN(typed)) {
            AppCore *app = appInstance();
            gMsgInformation(gProductType, tr("The S.I.N (%1) entered is invalid!").arg(text),
                            app ? app->mainWindow : nullptr);
            if (m_sins)
                *m_sins = sins;
            return;
        }
        // The service knows a taxpayer by the digits alone: the separators a valid SIN may be
        // typed with are left out.
        sins.append(sinDigits(typed));
    }
    if (m_sins)
        *m_sins = sins;
    QDialog::accept();
}
