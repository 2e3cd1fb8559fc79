#pragma once
// The taxpayer's browser at the agency's sign-in page, for tests: installed as the URL handler of
// "https" (QDesktopServices::setUrlHandler(..., "openUrl")), it checks each address it is asked to
// open through the fake agency and then, like a browser after the sign-in, sends the callback to
// the program's listener ("GET /taxdata?t=TOKEN", "/expnoa" for Express NOA) and after it the page
// icon request whose Referer names the callback. It can also never call back.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class FakeTaxData;

class FakeSignInBrowser : public QObject
{
    Q_OBJECT
public:
    enum Mode { CallBack, NeverCallBack };

    explicit FakeSignInBrowser(FakeTaxData *agency, QObject *parent = nullptr);

    void setMode(Mode mode) { m_mode = mode; }
    void setListenerPort(int port) { m_port = port; }
    // The sign-in host the address must name ("host:port"); empty: any.
    void setExpectedHost(const QString &host) { m_host = host; }

    QList<QUrl> opened;
    // Why an address was refused, in order.
    QStringList problems;
    // What the listener answered: the callback, then the page icon request.
    QList<QByteArray> answers;

public slots:
    void openUrl(const QUrl &url);

signals:
    // Both requests were answered (or refused by a closed port).
    void callbackDone();

private:
    void send(const QByteArray &request, bool thenIcon, const QByteArray &callbackPath);

    FakeTaxData *m_agency;
    Mode m_mode = CallBack;
    int m_port = 46249;
    QString m_host;
};
