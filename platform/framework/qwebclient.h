#pragma once
// The framework's web client: one HTTPS POST per object, synchronous.
//
// Every exchange gets a QNetworkAccessManager of its own in the calling thread, so a client may be
// used from any thread (the download's workers post too). On the GUI thread the wait happens in a
// local event loop that excludes user input: the windows repaint, but nothing can start a second
// exchange. TLS is verified against the system's certificates plus the configured CA file; every
// request has a time limit; an answer over 32 MiB is refused. Nothing here throws.
//
// The reply handed back is UTF-8: a body whose XML declaration (or, failing that, content type)
// names another charset is decoded from it first.

#include "cstring.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QNetworkRequest;
class QHttpMultiPart;

class QWebClient
{
public:
    // The largest answer accepted.
    static constexpr qint64 kMaxReplyBytes = 32 * 1024 * 1024;
    // The time limit when none is configured.
    static constexpr int kDefaultTimeoutSeconds = 60;

    // A client of one address (an absolute URL, UTF-8). The flag is kept for callers and not read.
    explicit QWebClient(const QByteArray &address, bool flag = false);
    // A client whose POST is multipart/form-data: the items as text parts in call order, then the
    // file at filePath as the part fieldName, named uploadName.
    QWebClient(const QByteArray &address, const QString &filePath, const QString &uploadName,
               const QString &fieldName);
    ~QWebClient();

    QWebClient(const QWebClient &) = delete;
    QWebClient &operator=(const QWebClient &) = delete;

    // One item, sent with the POST in call order (UTF-8, every reserved byte percent-encoded).
    void addQueryItem(const QString &name, const QString &value);

    // POST of the items. authorisation, when not empty, is sent as "Basic " + authorisation (the
    // Base64 of e-mail ":" password). True when an HTTP answer came (any status); its body is in
    // reply.
    bool post(QByteArray &reply, const QByteArray &authorisation = QByteArray());
    // The same with "Authorization: <scheme> <token>", for example scheme "Bearer".
    bool post(QByteArray &reply, const QByteArray &token, const char *scheme);
    // POST of a SOAP text (sent as UTF-8) with the given content type. A SOAP fault comes with
    // status 500 and is a reply like any other.
    bool postSoapXML(const QByteArray &body, const char *contentType, QByteArray &reply);
    bool postSoapXML(const CString &body, const char *contentType, QByteArray &reply);

    // After a post: the HTTP status (0 when none came) and, on failure, the reason in words.
    int httpStatus() const { return m_status; }
    QString errorString() const { return m_error; }
    // True when the last post failed for its time limit.
    bool timedOut() const { return m_timedOut; }

    // The installation's settings, shared by every client of the process (thread safe).
    // caFile: a PEM file of further trusted authorities (empty: the system's only).
    static void setCaFile(const QString &caFile);
    static QString caFile();
    // seconds <= 0 restores the default.
    static void setTimeoutSeconds(int seconds);
    static int timeoutSeconds();

    // The items as application/x-www-form-urlencoded text (exposed for tests and benchmarks).
    QByteArray encodedItems() const;

private:
    bool postItems(QByteArray &reply, const QByteArray &authorizationHeader);
    bool exchange(QNetworkRequest &request, const QByteArray &body, QHttpMultiPart *multipart,
                  QByteArray &reply);

    QByteArray m_address;
    QString m_filePath;
    QString m_uploadName;
    QString m_fieldName;
    bool m_multipart = false;
    QList<QPair<QString, QString>> m_items;
    int m_status = 0;
    QString m_error;
    bool m_timedOut = false;
};
