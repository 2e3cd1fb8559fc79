#pragma once
// The base of every fake outside service: an HTTPS server on 127.0.0.1 (an ephemeral port unless
// one is asked for) speaking enough HTTP/1.1 for the program's client. It records each request and
// answers from a script per path: a queue of answers (the last one stays), or a handler that makes
// the answer from the request. One request per connection; the answer closes it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>

struct FakePart
{
    QByteArray name;
    QByteArray fileName; // empty for a text item
    QByteArray contentType;
    QByteArray body;
};

struct FakeRequest
{
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, in order
    QByteArray body;
    // Form items: of a urlencoded body, or the text parts of a multipart one, in order.
    QList<QPair<QString, QString>> items;
    QList<FakePart> parts; // every part of a multipart body

    QByteArray header(const QByteArray &name) const;
    QString item(const QString &name) const;
    // The names of the form items, in order.
    QStringList itemNames() const;
    // The last file part of that field name (one with a file name); null when none came.
    const FakePart *filePart(const QByteArray &name) const;
};

struct FakeAnswer
{
    enum Kind {
        Answer,          // status, headers and body, after delayMs
        CloseUnanswered, // close the connection without a byte
        NeverAnswer,     // keep the connection open and silent
        CloseMidAnswer,  // announce the whole body, send half of it, close
    };
    Kind kind = Answer;
    int status = 200;
    QByteArray contentType = "text/xml; charset=UTF-8";
    QByteArray body;
    int delayMs = 0;
    // When not negative, the Content-Length announced instead of the body's size (a huge answer
    // without sending it).
    qint64 announcedLength = -1;

    static FakeAnswer ok(const QByteArray &body, const QByteArray &contentType = "text/xml; charset=UTF-8");
    static FakeAnswer withStatus(int status, const QByteArray &body,
                                 const QByteArray &contentType = "text/xml; charset=UTF-8");
    static FakeAnswer of(Kind kind);
};

// Sets into to name when name is one of the scenarios; false (into untouched) otherwise.
bool pickScenario(const QStringList &scenarios, const QString &name, QString &into);

class FakeHttpsServer : public QTcpServer
{
    Q_OBJECT
public:
    using Handler = std::function<FakeAnswer(const FakeRequest &)>;

    explicit FakeHttpsServer(QObject *parent = nullptr);
    ~FakeHttpsServer() override;

    // Loads the certificate and key (PEM files) and listens on 127.0.0.1. False with the reason
    // in error.
    bool start(const QString &certFile, const QString &keyFile, quint16 port = 0, QString *error = nullptr);
    // Serves another certificate from the next connection on.
    bool setCertificate(const QString &certFile, const QString &keyFile, QString *error = nullptr);

    // "127.0.0.1:port", as the configuration names a host.
    QString hostPort() const;
    QByteArray url(const QByteArray &path) const;

    // Answers for a path: queued in order, the last one repeated.
    void setAnswer(const QByteArray &path, const FakeAnswer &answer);
    void queueAnswer(const QByteArray &path, const FakeAnswer &answer);
    void setHandler(const QByteArray &path, Handler handler);
    // A handler for every path that starts with prefix (after the exact paths; longest first).
    void setPrefixHandler(const QByteArray &prefix, Handler handler);
    void clearScripts();

    const QList<FakeRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // Parses one request's head and body into the record (exposed for the fakes' own tests).
    static bool parseRequest(const QByteArray &head, const QByteArray &body, FakeRequest &out);

signals:
    void requestReceived(const FakeRequest &request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    FakeAnswer answerFor(const FakeRequest &request);
    void onReadable(class QSslSocket *socket);

    QSslCertificate m_cert;
    QSslKey m_key;
    QMap<QByteArray, QList<FakeAnswer>> m_answers;
    QMap<QByteArray, Handler> m_handlers;
    QMap<QByteArray, Handler> m_prefixHandlers;
    QList<FakeRequest> m_requests;
};
