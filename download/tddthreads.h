#pragma once
// The download's two workers. Each is started only after its starter has set the service's busy
// flag (one atomic test-and-set), and clears it when it ends, whatever happened. Neither touches a
// widget: progress goes through the service to its progress interface.

#include <QByteArray>
#include <QString>
#include <QThread>

class TddWebService;

// The stage request; signInReady(true) when the sign-in address is ready to be opened.
class ThreadTDDGetWebAuth : public QThread
{
    Q_OBJECT
public:
    ThreadTDDGetWebAuth(TddWebService *service, QObject *parent = nullptr);

signals:
    void signInReady(bool ready);

protected:
    void run() override;

private:
    TddWebService *m_service;
};

// The get step with the callback's token, or the reading of a stored reply when storedReply names
// one.
class ThreadTDDGetData : public QThread
{
    Q_OBJECT
public:
    ThreadTDDGetData(TddWebService *service, const QByteArray &token, const QString &storedReply = QString(),
                     QObject *parent = nullptr);

protected:
    void run() override;

private:
    TddWebService *m_service;
    QByteArray m_token;
    QString m_storedReply;
};
