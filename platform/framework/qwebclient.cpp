#include "qwebclient.h"

#include "webtext.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

struct WebSettings
{
    QMutex mutex;
    QString caFile;
    int timeoutSeconds = QWebClient::kDefaultTimeoutSeconds;
    // The trusted authorities: the system's plus those of caFile, loaded once per file.
    bool caLoaded = false;
    QList<QSslCertificate> authorities;
};

WebSettings &settings()
{
    static WebSettings s;
    return s;
}

QList<QSslCertificate> trustedAuthorities()
{
    WebSettings &s = settings();
    QMutexLocker lock(&s.mutex);
    if (!s.caLoaded) {
        s.authorities = QSslConfiguration::systemCaCertificates();
        if (!s.caFile.isEmpty())
            s.authorities += QSslCertificate::fromPath(s.caFile, QSsl::Pem);
        s.caLoaded = true;
    }
    return s.authorities;
}

// Network errors that still carry a complete HTTP answer (4xx and 5xx statuses).
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

QWebClient::QWebClient(const QByteArray &address, bool)
    : m_address(address)
{
}

QWebClient::QWebClient(const QByteArray &address, const QString &filePath, const QString &uploadName,
                       const QString &fieldName)
    : m_address(address), m_filePath(filePath), m_uploadName(uploadName), m_fieldName(fieldName),
      m_multipart(true)
{
}

QWebClient::~QWebClient() = default;

void QWebClient::setCaFile(const QString &caFile)
{
    WebSettings &s = settings();
    QMutexLocker lock(&s.mutex);
    if (s.caFile != caFile) {
        s.caFile = caFile;
        s.caLoaded = false;
    }
}

QString QWebClient::caFile()
{
    WebSettings &s = settings();
    QMutexLocker lock(&s.mutex);
    return s.caFile;
}

void QWebClient::setTimeoutSeconds(int seconds)
{
    WebSettings &s = settings();
    QMutexLocker lock(&s.mutex);
    s.timeoutSeconds = seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

int QWebClient::timeoutSeconds()
{
    WebSettings &s = settings();
    QMutexLocker lock(&s.mutex);
    return s.timeoutSeconds;
}

void QWebClient::addQueryItem(const QString &name, const QString &value)
{
    m_items.append(qMakePair(name, value));
}

QByteArray QWebClient::encodedItems() const
{
    QByteArray out;
    for (const auto &item : m_items) {
        if (!out.isEmpty())
            out += '&';
        out += urlEncode(item.first);
        out += '=';
        out += urlEncode(item.second);
    }
    return out;
}

bool QWebClient::post(QByteArray &reply, const QByteArray &authorisation)
{
    return postItems(reply, authorisation.isEmpty() ? QByteArray() : "Basic " + authorisation);
}

bool QWebClient::post(QByteArray &reply, const QByteArray &token, const char *scheme)
{
    const QByteArray name = scheme && *scheme ? QByteArray(scheme) : QByteArray("Bearer");
    return postItems(reply, name + ' ' + token);
}

bool QWebClient::postItems(QByteArray &reply, const QByteArray &authorizationHeader)
{
    reply.clear();
    QNetworkRequest request{QUrl::fromEncoded(m_address)};
    if (!authorizationHeader.isEmpty())
        request.setRawHeader("Authorization", authorizationHeader);
    if (!m_multipart) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        return exchange(request, encodedItems(), nullptr, reply);
    }

    // The file is read whole before anything is sent: an unreadable file fails here.
    QFile file(m_filePath);
    if (m_filePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_status = 0;
        m_timedOut = false;
        m_error = QStringLiteral("Cannot read the file to upload: %1").arg(QDir::toNativeSeparators(m_filePath));
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_status = 0;
        m_timedOut = false;
        m_error = QStringLiteral("Cannot read the file to upload: %1").arg(file.errorString());
        return false;
    }
    file.close();

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto quoted = [](const QString &text) {
        // Quotes and line breaks cannot stand inside a quoted header value.
        QByteArray bytes = text.toUtf8();
        bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
        return '"' + bytes + '"';
    };
    for (const auto &item : m_items) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(item.first));
        part.setBody(item.second.toUtf8());
        multipart->append(part);
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition", "form-data; name=" + quoted(m_fieldName)
                                                     + "; filename=" + quoted(m_uploadName));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    filePart.setBody(content);
    multipart->append(filePart);
    return exchange(request, QByteArray(), multipart, reply);
}

bool QWebClient::postSoapXML(const QByteArray &body, const char *contentType, QByteArray &reply)
{
    reply.clear();
    QNetworkRequest request{QUrl::fromEncoded(m_address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray(contentType && *contentType ? contentType : "text/xml; charset=UTF-8"));
    request.setRawHeader("SOAPAction", "\"\"");
    return exchange(request, body, nullptr, reply);
}

bool QWebClient::postSoapXML(const CString &body, const char *contentType, QByteArray &reply)
{
    return postSoapXML(body.toUtf8(), contentType, reply);
}

bool QWebClient::exchange(QNetworkRequest &request, const QByteArray &body, QHttpMultiPart *multipart,
                          QByteArray &reply)
{
    std::unique_ptr<QHttpMultiPart> multipartOwner(multipart);
    m_status = 0;
    m_error.clear();
    m_timedOut = false;

    const QUrl url = request.url();
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        m_error = QStringLiteral("Invalid address: %1").arg(QString::fromUtf8(m_address));
        return false;
    }

    // The TLS library is loaded here, at the first request, not when the program starts: it
    // holds some megabytes of memory that a session without any outside service never needs.
    if (url.scheme() == QLatin1String("https") && !QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("This system does not support SSL/TLS, please email OS version to support.");
        return false;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(trustedAuthorities());
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    // Everything lives in this thread and this call: the manager, the reply, the loop and timer.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *raw = multipart ? manager.post(request, multipart) : manager.post(request, body);
    std::unique_ptr<QNetworkReply> networkReply(raw);

    bool tooLarge = false;
    QStringList sslReasons;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        m_timedOut = true;
        raw->abort();
    });
    auto checkSize = [&](qint64 received) {
        if (received > kMaxReplyBytes && !tooLarge) {
            tooLarge = true;
            raw->abort();
        }
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &loop, [&] {
        bool ok = false;
        const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok)
            checkSize(announced);
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64) { checkSize(received); });
    QObject::connect(raw, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            sslReasons << e.errorString();
    });
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    timer.start(timeoutSeconds() * 1000);
    if (!raw->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = raw->error();
    if (m_timedOut) {
        m_error = QStringLiteral("The server did not answer within %1 seconds.").arg(timeoutSeconds());
        return false;
    }
    if (tooLarge) {
        m_error = QStringLiteral("The answer is larger than %1 MiB.").arg(kMaxReplyBytes / (1024 * 1024));
        return false;
    }
    if (!sslReasons.isEmpty()) {
        m_error = QStringLiteral("The server's certificate was refused: %1").arg(sslReasons.join(QStringLiteral("; ")));
        return false;
    }
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error))) {
        m_error = raw->errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("No answer from the server.");
        return false;
    }
    m_status = status.toInt();
    const QByteArray bytes = raw->readAll();
    if (bytes.size() > kMaxReplyBytes) {
        m_error = QStringLiteral("The answer is larger than %1 MiB.").arg(kMaxReplyBytes / (1024 * 1024));
        return false;
    }
    reply = decodeReplyToUtf8(bytes, raw->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    return true;
}
