/*
 * Accepts TLS connections on the loopback address, gathers one request per connection and answers
 * it from a script chosen by path. A new connection gets the current certificate and key, and its
 * bytes collect on the socket until the head and the announced body are in. The request is then
 * parsed, recorded, matched to an answer and announced by signal before the reply is sent, at once
 * or after a delay. The kind of answer decides whether the client sees a full reply, half of one,
 * a bare close or silence. Certificate and scripts are server state, so changing them affects
 * later connections and requests.
 */
#include "fakehttpsserver.h"

#include <memory>

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Dynamic properties on each socket hold its state: the bytes received so far, and whether its one
// request has been taken.
const char kBufferProperty[] = "fakeBuffer";
const char kDoneProperty[] = "fakeDone";

// A status not listed still makes a valid status line, with a filler phrase.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The value of a parameter in a header such as Content-Type or Content-Disposition; quoted or not.
QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    // The first piece, such as "form-data", has no '=' and is skipped. Only the header's side is
    // lowered for the comparison, so name must be given in lower case. An absent parameter gives
    // an empty array.
    const QList<QByteArray> pieces = header.split(';');
    for (const QByteArray &raw : pieces) {
        const QByteArray piece = raw.trimmed();
        const int eq = piece.indexOf('=');
        if (eq <= 0 || piece.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

// Plus signs become spaces before the percent escapes are decoded; the other way round, an escaped
// plus would be lost too. "a+b%2Bc" gives "a b+c". The decoded bytes are read as UTF-8.
QString formDecode(QByteArray text)
{
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

bool readKey(const QString &file, QSslKey &key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = f.readAll();
    // QSslKey must be told the algorithm and is null when the PEM doesn't fit it, so EC is tried
    // first, then RSA.
    key = QSslKey(pem, QSsl::Ec);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Rsa);
    return !key.isNull();
}

} // namespace

QByteArray FakeRequest::header(const QByteArray &name) const
{
    // parseRequest stores header names in lower case, so lowering the argument makes the lookup
    // case-insensitive. The first header of that name wins.
    const QByteArray lower = name.toLower();
    for (const auto &h : headers)
        if (h.first == lower)
            return h.second;
    return QByteArray();
}

QString FakeRequest::item(const QString &name) const
{
    // The first item of a repeated name wins, unlike filePart, which keeps the last. A null string
    // means the item is absent or came without '='.
    for (const auto &i : items)
        if (i.first == name)
            return i.second;
    return QString();
}

QStringList FakeRequest::itemNames() const
{
    QStringList names;
    for (const auto &i : items)
        names << i.first;
    return names;
}

const FakePart *FakeRequest::filePart(const QByteArray &name) const
{
    const FakePart *found = nullptr;
    for (const FakePart &part : parts)
        if (part.name == name && !part.fileName.isEmpty())
            found = &part;
    return found;
}

bool pickScenario(const QStringList &scenarios, const QString &name, QString &into)
{
    if (!scenarios.contains(name))
        return false;
    into = name;
    return true;
}

FakeAnswer FakeAnswer::ok(const QByteArray &body, const QByteArray &contentType)
{
    return withStatus(200, body, contentType);
}

FakeAnswer FakeAnswer::withStatus(int status, const QByteArray &body, const QByteArray &contentType)
{
    FakeAnswer a;
    a.status = status;
    a.body = body;
    a.contentType = contentType;
    return a;
}

// For the kinds that need no content; the other fields keep their defaults, and a delayMs set
// afterwards still applies, for instance to close late.
FakeAnswer FakeAnswer::of(Kind kind)
{
    FakeAnswer a;
    a.kind = kind;
    return a;
}

FakeHttpsServer::FakeHttpsServer(QObject *parent) : QTcpServer(parent) {}

FakeHttpsServer::~FakeHttpsServer()
{
    // Stops listening; sockets still open are children of the server and go with it.
    close();
}

bool FakeHttpsServer::setCertificate(const QString &certFile, const QString &keyFile, QString *error)
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(certFile, QSsl::Pem);
    QSslKey key;
    // Both files are read before either member changes, so a failure leaves the previous pair in
    // use.
    if (certs.isEmpty() || !readKey(keyFile, key)) {
        if (error)
            *error = QStringLiteral("cannot read %1 or %2").arg(certFile, keyFile);
        return false;
    }
    m_cert = certs.first();
    m_key = key;
    return true;
}

bool FakeHttpsServer::start(const QString &certFile, const QString &keyFile, quint16 port, QString *error)
{
    // The certificate comes first, so no connection can arrive before there is one to serve.
    if (!setCertificate(certFile, keyFile, error))
        return false;
    if (!listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = errorString();
        return false;
    }
    return true;
}

QString FakeHttpsServer::hostPort() const
{
    // The port is known only once start has succeeded, above all when the system picked it (port
    // 0).
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QByteArray FakeHttpsServer::url(const QByteArray &path) const
{
    return "https://" + hostPort().toLatin1() + path;
}

void FakeHttpsServer::setAnswer(const QByteArray &path, const FakeAnswer &answer)
{
    // A path has either a handler or queued answers, so setting one drops the other. This also
    // replaces the whole queue, where queueAnswer adds to it.
    m_handlers.remove(path);
    m_answers[path] = {answer};
}

void FakeHttpsServer::queueAnswer(const QByteArray &path, const FakeAnswer &answer)
{
    m_handlers.remove(path);
    m_answers[path].append(answer);
}

void FakeHttpsServer::setHandler(const QByteArray &path, Handler handler)
{
    m_answers.remove(path);
    m_handlers[path] = std::move(handler);
}

void FakeHttpsServer::setPrefixHandler(const QByteArray &prefix, Handler handler)
{
    m_prefixHandlers[prefix] = std::move(handler);
}

void FakeHttpsServer::clearScripts()
{
    m_answers.clear();
    m_handlers.clear();
    m_prefixHandlers.clear();
}

FakeAnswer FakeHttpsServer::answerFor(const FakeRequest &request)
{
    auto h = m_handlers.constFind(request.path);
    if (h != m_handlers.constEnd())
        return (*h)(request);
    // QMap is ordered: walking backwards meets a longer prefix before its own beginning.
    for (auto p = m_prefixHandlers.constEnd(); p != m_prefixHandlers.constBegin();) {
        --p;
        if (request.path.startsWith(p.key()))
            return (*p)(request);
    }
    auto it = m_answers.find(request.path);
    if (it == m_answers.end() || it->isEmpty())
        return FakeAnswer::withStatus(404, "no script for this path\n", "text/plain");
    // Answers are used up until one is left: with A and B queued, three requests get A, B, B.
    return it->size() > 1 ? it->takeFirst() : it->first();
}

void FakeHttpsServer::incomingConnection(qintptr socketDescriptor)
{
    // The socket is handled here and never handed to QTcpServer's pending list, so
    // nextPendingConnection does not return it.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_cert);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Connected before the handshake starts, so no event is missed. readyRead reports decrypted
    // data.
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // A client that refuses the certificate drops the handshake.
    connect(socket, &QAbstractSocket::errorOccurred, socket,
            [socket](QAbstractSocket::SocketError) {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    socket->deleteLater();
            });
    socket->startServerEncryption();
}

void FakeHttpsServer::onReadable(QSslSocket *socket)
{
    // Bytes after the first request are read and dropped, so they can't start a second answer.
    if (socket->property(kDoneProperty).toBool()) {
        socket->readAll();
        return;
    }
    // The property lets go of its reference first, so a large body grows in place instead of
    // being copied whole at every read.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    socket->setProperty(kBufferProperty, QVariant());
    buffer += socket->readAll();
    socket->setProperty(kBufferProperty, buffer);
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = buffer.left(headEnd);
    qint64 length = 0;
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The body may come in several reads. With headEnd at 120 and a Content-Length of 10, the
    // buffer must hold 134 bytes before parsing goes on. Without that header the length is 0 and
    // the body is taken as empty.
    if (buffer.size() - (headEnd + 4) < length)
        return;
    socket->setProperty(kDoneProperty, true);
    socket->setProperty(kBufferProperty, QByteArray());

    FakeRequest request;
    parseRequest(head, buffer.mid(headEnd + 4, int(length)), request);
    // Recorded before the answer is made, so a handler that looks at requests() finds the current
    // one last.
    m_requests.append(request);
    const FakeAnswer answer = answerFor(request);
    emit requestReceived(request);

    // The client may leave during the delay and the socket be deleted, so the lambdas hold a
    // guarded pointer and check it.
    QPointer<QSslSocket> guard(socket);
    auto send = [guard, answer] {
        if (!guard)
            return;
        switch (answer.kind) {
        case FakeAnswer::NeverAnswer:
            return;
        case FakeAnswer::CloseUnanswered:
            guard->disconnectFromHost();
            return;
        default:
            break;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status)
                         + "\r\nContent-Type: " + answer.contentType
                         + "\r\nContent-Length: "
                         + QByteArray::number(answer.announcedLength >= 0 ? answer.announcedLength : answer.body.size())
                         + "\r\nConnection: close\r\n\r\n";
        // The Content-Length above still gives the full size, so the client sees a truncated
        // reply: of 1001 bytes, 500 are sent.
        const QByteArray body =
            answer.kind == FakeAnswer::CloseMidAnswer ? answer.body.left(answer.body.size() / 2) : answer.body;
        constexpr int kChunk = 256 * 1024;
        // disconnectFromHost sends what is already written before it closes, so a small reply
        // needs no further steps.
        if (body.size() <= kChunk) {
            guard->write(out + body);
            guard->disconnectFromHost();
            return;
        }
        // A large body goes out a chunk at a time, as the socket drains, so a client that gives up
        // after the headers is not made to wait for (or encrypt) the whole body first.
        guard->write(out);
        // Shared because connect copies the lambda: the direct first call and the later signal
        // calls must advance the same offset.
        auto offset = std::make_shared<int>(0);
        auto more = [guard, body, offset] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            // Waits while more than a chunk is still unsent, counting both plain and encrypted
            // bytes. A 600000-byte body goes out as 262144, 262144 and 75712 bytes, then the next
            // call closes.
            if (guard->encryptedBytesToWrite() + guard->bytesToWrite() > kChunk)
                return;
            if (*offset >= body.size()) {
                guard->disconnectFromHost();
                return;
            }
            guard->write(body.mid(*offset, kChunk));
            *offset += kChunk;
        };
        QObject::connect(guard.data(), &QSslSocket::encryptedBytesWritten, guard.data(), more);
        more();
    };
    // With the socket as its context, the timer is dropped if the socket is deleted first.
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, send);
    else
        send();
}

bool FakeHttpsServer::parseRequest(const QByteArray &head, const QByteArray &body, FakeRequest &out)
{
    // Lines are split at LF and trimmed, which removes the CR. A request line without at least a
    // method and a target is refused.
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return false;
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    if (first.size() < 2)
        return false;
    out.method = first.at(0);
    const QByteArray target = first.at(1);
    // "/a?b=1" gives the path "/a" and the query "b=1"; scripts are matched on the path alone.
    const int q = target.indexOf('?');
    out.path = q < 0 ? target : target.left(q);
    out.query = q < 0 ? QByteArray() : target.mid(q + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            out.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    out.body = body;

    const QByteArray type = out.header("content-type");
    if (type.toLower().startsWith("application/x-www-form-urlencoded")) {
        for (const QByteArray &pair : body.split('&')) {
            if (pair.isEmpty())
                continue;
            const int eq = pair.indexOf('=');
            out.items.append({formDecode(eq < 0 ? pair : pair.left(eq)),
                              eq < 0 ? QString() : formDecode(pair.mid(eq + 1))});
        }
    } else if (type.toLower().startsWith("multipart/form-data")) {
        const QByteArray boundary = headerParameter(type, "boundary");
        if (boundary.isEmpty())
            return false;
        const QByteArray delimiter = "--" + boundary;
        int pos = body.indexOf(delimiter);
        while (pos >= 0) {
            pos += delimiter.size();
            if (body.mid(pos, 2) == "--")
                break;
            // The CR LF before a delimiter belongs to the delimiter, not to the part. A part whose
            // closing delimiter never comes is left out, while earlier ones stay.
            const int next = body.indexOf("\r\n" + delimiter, pos);
            if (next < 0)
                break;
            const QByteArray chunk = body.mid(pos + 2, next - pos - 2); // after the CR LF
            const int split = chunk.indexOf("\r\n\r\n");
            if (split >= 0) {
                FakePart part;
                for (const QByteArray &h : chunk.left(split).split('\n')) {
                    const int colon = h.indexOf(':');
                    if (colon <= 0)
                        continue;
                    const QByteArray name = h.left(colon).trimmed().toLower();
                    const QByteArray value = h.mid(colon + 1).trimmed();
                    if (name == "content-disposition") {
                        part.name = headerParameter(value, "name");
                        part.fileName = headerParameter(value, "filename");
                    } else if (name == "content-type") {
                        part.contentType = value;
                    }
                }
                part.body = chunk.mid(split + 4);
                out.parts.append(part);
                // A text part is also listed as an item, read as UTF-8; its raw bytes stay in
                // parts for a caller that needs another encoding.
                if (part.fileName.isEmpty())
                    out.items.append({QString::fromUtf8(part.name), QString::fromUtf8(part.body)});
            }
            // Skips the CR LF to stand on the next delimiter, where the loop expects to be; "--"
            // right after it ends the body.
            pos = next + 2;
        }
    }
    return true;
}
