#include "dlgtddprogresswait.h"
#include "ui_dlgtddprogresswait.h"

#include "appcore.h"
#include "tddhttpserver.h"

#include <QMutexLocker>
#include <QPointer>

DlgTDDProgressWait::DlgTDDProgressWait(short type, const QStringList *sinList, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgTDDProgressWait), m_sinList(sinList), m_serviceType(type == 1 ? 1 : 2)
{
    ui->setupUi(this);
    setWindowTitle(type == 1 ? tr("Auto-Fill Return Progress") : tr("Express NOA Progress"));
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &DlgTDDProgressWait::timerTimeout);
    m_tick.start();
}

DlgTDDProgressWait::~DlgTDDProgressWait()
{
    detachFromServer();
    delete ui;
}

void DlgTDDProgressWait::setTickInterval(int ms)
{
    m_tick.setInterval(ms);
}

int DlgTDDProgressWait::savedCount() const
{
    QMutexLocker lock(&m_lock);
    return m_results.savedCount;
}

QMap<QString, QString> DlgTDDProgressWait::noaMessages() const
{
    QMutexLocker lock(&m_lock);
    return m_results.noaMessages;
}

QMap<QString, QString> DlgTDDProgressWait::noaPageErrors() const
{
    QMutexLocker lock(&m_lock);
    return m_results.noaPageErrors;
}

QMap<QString, QString> DlgTDDProgressWait::refusals() const
{
    QMutexLocker lock(&m_lock);
    return m_results.refusals;
}

QString DlgTDDProgressWait::failureReason() const
{
    QMutexLocker lock(&m_lock);
    return m_failureReason;
}

void DlgTDDProgressWait::setFailureReason(const QString &reason)
{
    QMutexLocker lock(&m_lock);
    m_failureReason = reason;
}

void DlgTDDProgressWait::setResults(const TddResults &results)
{
    QMutexLocker lock(&m_lock);
    m_results = results;
}

void DlgTDDProgressWait::setStatus(int code, int number)
{
    bool now = false;
    {
        QMutexLocker lock(&m_lock);
        m_statusCode = code;
        switch (code) {
        case 10:
            m_statusMessage = tr("Start to token request ...");
            break;
        case 20:
            m_statusMessage =
                tr("You are about to be redirected to CRA secure server to authorize Auto-Fill/Express-NOA ...");
            break;
        case 50:
            m_statusMessage = tr("Start to receive data ...");
            break;
        case 99:
            m_statusMessage = tr("%1 record(s) saved into tax data locally (%2).").arg(qMax(0, number - 1000)).arg(number);
            now = true;
            break;
        default:
            if (code > 100) {
                m_statusMessage = tr("error occured, code = %1.").arg(number);
                now = true;
            }
            break;
        }
    }
    // Widgets are touched in the GUI thread only; a call still queued when the dialog goes is
    // dropped with it.
    if (now)
        QMetaObject::invokeMethod(this, [this] { showImmediate(); }, Qt::QueuedConnection);
}

void DlgTDDProgressWait::showImmediate()
{
    QString message;
    QString reason;
    {
        QMutexLocker lock(&m_lock);
        message = m_statusMessage;
        reason = m_failureReason;
    }
    ui->lblStatus->setText(message);
    ui->lblDetail2->setText(reason);
}

void DlgTDDProgressWait::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(m_statusCode);
    ui->progressBar->setFormat(QStringLiteral("Loading..."));
    ui->progressBar->setTextVisible(true);
    ui->progressBar->setAlignment(Qt::AlignCenter);

    m_server = TddHttpServer::getInstance(this);
    const QStringList sins = m_sinList ? *m_sinList : QStringList();
    AppCore *app = appInstance();
    const QString storedReply = app ? app->config.TDDDataFile.toQString().trimmed() : QString();
    if (storedReply.isEmpty())
        m_server->startDownload(m_serviceType, sins);
    else
        m_server->startStoredReply(m_serviceType, sins, storedReply);
}

void DlgTDDProgressWait::timerTimeout()
{
    int code;
    QString message;
    {
        QMutexLocker lock(&m_lock);
        code = m_statusCode;
        if (code == m_shownCode)
            return;
        m_shownCode = code;
        if (code == 99) {
            m_statusCode = 100;
        } else if (code > 100) {
            m_statusMessage = tr("Error happened in auto-fill, please try again later.");
        }
        message = m_statusMessage;
    }
    if (code <= 98) {
        ui->progressBar->setValue(code);
        ui->lblStatus->setText(message);
        return;
    }
    ui->lblStatus->setText(message);
    if (code == 99)
        return;
    // The end: 100 after a success, or a failure.
    m_tick.stop();
    if (m_server)
        m_server->stop();
    if (code > 100)
        ui->lblDetail2->setText(failureReason());
    const bool success = code == 100;
    QPointer<DlgTDDProgressWait> self(this);
    QTimer::singleShot(m_closePauseMs, this, [self, success] {
        if (self)
            success ? self->accept() : self->reject();
    });
}

void DlgTDDProgressWait::detachFromServer()
{
    if (m_server) {
        m_server->detach(this);
        m_server = nullptr;
    }
}

void DlgTDDProgressWait::done(int result)
{
    m_tick.stop();
    detachFromServer();
    QDialog::done(result);
}
