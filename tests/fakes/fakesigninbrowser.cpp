#include "fakesigninbrowser.h"

#include "faketaxdata.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

FakeSignInBrowser::FakeSignInBrowser(FakeTaxData *agency, QObject *parent) : QObject(parent), m_agency(agency) {}

void FakeSignInBrowser::openUrl(const QUrl &url)
{
    opened.append(url);
    QByteArray token;
    bool noa = false;
    QString problem;
    if (!m_agency->checkSignIn(url, m_host, &token, &noa, &problem)) {
        problems.append(problem);
        return;
    }
    if (m_mode == NeverCallBack)
        return;
    const QByteArray path = (noa ? "/expnoa?t=" : "/taxdata?t=") + token;
    // The sign-in takes the person a moment: the callback comes after the open has returned.
    QTimer::singleShot(0, this, [this, path] {
        send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n\r\n", true, path);
    });
}

void FakeSignInBrowser::send(const QByteArray &request, bool thenIcon, const QByteArray &callbackPath)
{
    auto *socket = new QTcpSocket(this);
    auto *answer = new QByteArray;
    connect(socket, &QTcpSocket::connected, socket, [socket, request] { socket->write(request); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] { *answer += socket->readAll(); });
    auto done = [this, socket, answer, thenIcon, callbackPath] {
        if (socket->property("done").toBool())
            return;
        socket->setProperty("done", true);
        answers.append(*answer);
        delete answer;
        socket->deleteLater();
        if (thenIcon)
            send("GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port)
                     + "\r\nReferer: http://127.0.0.1:" + QByteArray::number(m_port) + callbackPath + "\r\n\r\n",
                 false, callbackPath);
        else
            emit callbackDone();
    };
    connect(socket, &QTcpSocket::disconnected, this, done);
    connect(socket, &QAbstractSocket::errorOccurred, this, [socket, done](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError || socket->state() == QAbstractSocket::UnconnectedState)
            done();
    });
    socket->connectToHost(QHostAddress::LocalHost, quint16(m_port));
}
