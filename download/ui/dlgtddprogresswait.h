#pragma once
// The progress of one tax-data download (Auto-Fill or Express NOA). The dialog does no network
// work: it hands the SINs to the download server and watches. The workers report into two fields
// under a lock; a one-second tick shows the latest code on the bar and the status line, and ends
// the dialog a short pause after the download has ended (stored, or failed with its reason).
// However the dialog ends, it detaches from the server first: the listener stops and a worker
// still running never reports to it again.

#include "tddwebservice.h"

#include <QDialog>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace Ui {
class DlgTDDProgressWait;
}
class TddHttpServer;

class DlgTDDProgressWait : public QDialog, public TddProgress
{
    Q_OBJECT
public:
    // type: 1 Auto-Fill, anything else Express NOA. sinList is read when the dialog is shown.
    DlgTDDProgressWait(short type, const QStringList *sinList, QWidget *parent = nullptr);
    ~DlgTDDProgressWait() override;

    // Results for the caller once exec() has returned: the persons stored and, for Express NOA,
    // the messages of notices without a T1 notice and why a notice's page could not be had, by SIN.
    int savedCount() const;
    QMap<QString, QString> noaMessages() const;
    QMap<QString, QString> noaPageErrors() const;
    QMap<QString, QString> refusals() const;
    // Why the download failed (empty unless it did).
    QString failureReason() const;

    // Any thread.
    void setStatus(int code, int number) override;
    void setFailureReason(const QString &reason) override;
    void setResults(const TddResults &results) override;

    // The tick (1000 ms) and the pause before the dialog closes at the end (3000 ms); tests
    // shorten them.
    void setTickInterval(int ms);
    void setClosePause(int ms) { m_closePauseMs = ms; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void timerTimeout();

private:
    void showImmediate();
    void detachFromServer();

    Ui::DlgTDDProgressWait *ui;
    mutable QMutex m_lock;
    int m_statusCode = 0;
    QString m_statusMessage;
    QString m_failureReason;
    TddResults m_results;
    int m_shownCode = -1;
    QTimer m_tick;
    int m_closePauseMs = 3000;
    const QStringList *m_sinList;
    short m_serviceType;
    TddHttpServer *m_server = nullptr;
    bool m_started = false;
};
