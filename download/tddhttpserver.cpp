#include "tddhttpserver.h"

#include "appcore.h"
#include "applog.h"
#include "templateexpansion.h"
#include "tddthreads.h"
#include "tddwebservice.h"
#include "webtext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

static void initTddServerResources()
{
    Q_INIT_RESOURCE(tdd);
}

namespace {

const char kLogoutTemplate[] = ":/tdd/tdd/tdd_logouthtml.xmt";
const char kGreeting[] = "Hello from Quorvane 2020";
const char kLoggedOut[] = "You have logged out of CRA secure session!";
const char kDormant[] = "dormant5917";

// The end of the request head (after its blank line), or -1 while it is incomplete.
int headEnd(const QByteArray &bytes)
{
    const int crlf = bytes.indexOf("\r\n\r\n");
    const int lf = bytes.indexOf("\n\n");
    if (crlf < 0 && lf < 0)
        return -1;
    if (lf < 0 || (crlf >= 0 && crlf < lf))
        return crlf + 4;
    return lf + 2;
}

// Reads "GET <path>?t=<token> HTTP/<version>" from the request line. False when the line does not
// have that form or a field is longer than its limit.
bool readTokenLine(const QByteArray &line, const QByteArray &path, QByteArray &token)
{
    const QByteArray prefix = "GET " + path + "?t=";
    if (!line.startsWith(prefix))
        return false;
    const int end = line.indexOf(' ', prefix.size());
    if (end < 0)
        return false;
    const QByteArray raw = line.mid(prefix.size(), end - prefix.size());
    const QByteArray rest = line.mid(end);
    if (!rest.startsWith(" HTTP/"))
        return false;
    const QByteArray version = rest.mid(6);
    if (raw.size() > TddCallbackRequest::MaxTokenBytes || version.isEmpty()
        || version.size() > TddCallbackRequest::MaxVersionBytes)
        return false;
    token = raw;
    return true;
}

// A token the agency can have sent: printable ASCII (a blank included) of the expected length.
// Control characters (NUL, CR, LF) or other letters never reach a request or a log.
bool isPrintableToken(const QString &token)
{
    if (token.size() < TddCallbackRequest::MinTokenBytes || token.size() > TddCallbackRequest::MaxTokenBytes)
        return false;
    for (const QChar c : token)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

} // namespace

TddCallbackRequest parseTddCallbackRequest(const QByteArray &head)
{
    TddCallbackRequest request;
    int lineEnd = head.indexOf('\n');
    QByteArray line = lineEnd < 0 ? head : head.left(lineEnd);
    if (line.endsWith('\r'))
        line.chop(1);

    QByteArray path;
    if (line.contains("/taxdata")) {
        request.kind = TddCallbackRequest::TaxData;
        path = "/taxdata";
    } else if (line.contains("/TAXDATA")) {
        request.kind = TddCallbackRequest::TaxData;
        path = "/TAXDATA";
    } else if (line.contains("/expnoa")) {
        request.kind = TddCallbackRequest::ExpressNoa;
        path = "/expnoa";
    } else if (line.contains("/logout")) {
        request.kind = TddCallbackRequest::Logout;
    } else if (head.contains(kDormant)) {
        request.kind = TddCallbackRequest::Dormant;
    }

    if (!path.isEmpty()) {
        request.callbackPath = true;
        QByteArray raw;
        if (readTokenLine(line, path, raw)) {
            request.rawToken = raw;
            request.token = urlDecode(raw);
            request.valid = isPrintableToken(request.token);
        }
    }
    return request;
}

QByteArray tddCallbackAnswer(const TddCallbackRequest &request, const QByteArray &logoutPage)
{
    if (request.kind == TddCallbackRequest::Dormant)
        return QByteArray();
    QByteArray body;
    QByteArray answer = "HTTP/1.0 200 OK\n";
    if (request.valid) {
        answer += "Content-Type: text/html\n";
        body = logoutPage;
    } else {
        answer += "Content-Type: text/plain\n";
        body = request.kind == TddCallbackRequest::Logout ? kLoggedOut : kGreeting;
    }
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\n\n";
    answer += body;
    return answer;
}

int TddHttpServer::portForEdition(int productType)
{
    return productType == 2 ? NetfilePort : DefaultPort;
}

TddHttpServer::TddHttpServer(const QString &logPath, QObject *parent)
    : QObject(parent), m_logPath(logPath)
{
    initTddServerResources();
}

TddHttpServer::~TddHttpServer()
{
    stop();
    // A worker still running when the run ends: cut it short and wait for it.
    m_webService.setProgress(nullptr);
    m_webService.cancel();
    for (const QPointer<QThread> &worker : qAsConst(m_workers))
        if (worker)
            worker->wait();
}

TddHttpServer *TddHttpServer::getInstance(TddProgress *progress)
{
    static QPointer<TddHttpServer> instance;
    if (!instance) {
        QString logPath;
        if (AppCore *app = appInstance()) {
            CString path;
            app->tddLogPath(path, true);
            logPath = path.toQString();
        }
        instance = new TddHttpServer(logPath, QCoreApplication::instance());
    }
    instance->setProgress(progress);
    return instance;
}

int TddHttpServer::runningWorkers() const
{
    int n = 0;
    for (const QPointer<QThread> &worker : m_workers)
        if (worker && worker->isRunning())
            ++n;
    return n;
}

void TddHttpServer::reportFailure(const QString &reason)
{
    if (!m_progress)
        return;
    m_progress->setFailureReason(reason);
    m_progress->setStatus(TddWebService::FailureCode, 0);
}

void TddHttpServer::adoptWorker(QThread *worker)
{
    m_workers.removeAll(QPointer<QThread>());
    m_workers.append(worker);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

bool TddHttpServer::startDownload(short type, const QStringList &sins, const char *yearText)
{
    if (!m_webService.tryAcquireBusy()) {
        reportFailure(tr("A download is still finishing; please try again in a moment."));
        return false;
    }
    m_webService.setYearAndType(yearText, type);
    m_webService.sinList = sins;
    setSignInScriptUrl(m_webService.endpoint.signInScript);
    clearCallbackToken();
    m_awaitingCallback = false;
    const quint64 generation = ++m_generation;
    auto *worker = new ThreadTDDGetWebAuth(&m_webService, this);
    connect(worker, &ThreadTDDGetWebAuth::signInReady, this,
            [this, generation](bool ready) { onSignInReady(generation, ready); }, Qt::QueuedConnection);
    adoptWorker(worker);
    return true;
}

bool TddHttpServer::startStoredReply(short type, const QStringList &sins, const QString &path, const char *yearText)
{
    if (!m_webService.tryAcquireBusy()) {
        reportFailure(tr("A download is still finishing; please try again in a moment."));
        return false;
    }
    m_webService.setYearAndType(yearText, type);
    m_webService.sinList = sins;
    ++m_generation;
    if (!startDataWorker(QByteArray(), path)) {
        m_webService.clearBusy();
        return false;
    }
    return true;
}

void TddHttpServer::detach(TddProgress *progress)
{
    if (progress && m_progress != progress)
        return;
    stop();
    m_progress = nullptr;
    m_webService.setProgress(nullptr);
    if (m_webService.isBusy())
        m_webService.cancel();
    ++m_generation;
}

void TddHttpServer::onSignInReady(quint64 generation, bool ready)
{
    if (generation != m_generation || !m_progress || !ready)
        return;
    if (!isRunning()) {
        const int port = m_listenPort >= 0 ? m_listenPort : portForEdition(gProductType);
        if (!start(port)) {
            reportFailure(m_error);
            return;
        }
    }
    expectCallback();
    const QUrl url(m_webService.signInUrl(), QUrl::TolerantMode);
    const bool opened = m_browserOpener ? m_browserOpener(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        stop();
        reportFailure(tr("The browser could not be opened at the agency's sign-in page."));
    }
}

bool TddHttpServer::startDataWorker(const QByteArray &token, const QString &storedReply)
{
    auto *worker = new ThreadTDDGetData(&m_webService, token, storedReply, this);
    adoptWorker(worker);
    return true;
}

bool TddHttpServer::start(int port)
{
    if (m_server) {
        // Replacing the listener: the old one goes without a "down" line, as a restart.
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_error.clear();
    auto *server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        m_error = tr("The local listener cannot open port %1 on 127.0.0.1: %2")
                      .arg(port)
                      .arg(server->errorString());
        delete server;
        log("http server cannot start");
        return false;
    }
    m_server = server;
    connect(m_server, &QTcpServer::newConnection, this, &TddHttpServer::onNewConnection);
    log("http server up");
    return true;
}

void TddHttpServer::stop()
{
    m_awaitingCallback = false;
    if (!m_server)
        return;
    log("http server down");
    m_server->close();
    delete m_server;
    m_server = nullptr;
    const QList<QTcpSocket *> clients = m_order;
    m_pending.clear();
    m_order.clear();
    for (QTcpSocket *client : clients) {
        client->abort();
        client->deleteLater();
    }
}

bool TddHttpServer::isRunning() const
{
    return m_server != nullptr;
}

int TddHttpServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString TddHttpServer::errorString() const
{
    return m_error;
}

void TddHttpServer::setProgress(TddProgress *progress)
{
    m_progress = progress;
    m_webService.setProgress(progress);
}

void TddHttpServer::setSignInScriptUrl(const QString &url)
{
    m_scriptUrl = url;
}

void TddHttpServer::setRequestTimeoutMs(int ms)
{
    m_requestTimeoutMs = ms;
}

void TddHttpServer::setFetchStarter(std::function<bool(bool)> starter)
{
    m_fetchStarter = std::move(starter);
}

void TddHttpServer::fetchFinished()
{
    m_webService.clearBusy();
}

bool TddHttpServer::isFetchBusy() const
{
    return m_webService.isBusy();
}

QString TddHttpServer::callbackToken() const
{
    QMutexLocker lock(&m_tokenLock);
    return m_token;
}

void TddHttpServer::expectCallback()
{
    m_awaitingCallback = true;
}

void TddHttpServer::clearCallbackToken()
{
    QMutexLocker lock(&m_tokenLock);
    m_token.clear();
}

QByteArray TddHttpServer::logoutPage() const
{
    TemplateKeys keys;
    keys.set("crajsurl", m_scriptUrl);
    QByteArray page;
    if (processTemplatePartInString(page, QString::fromLatin1(kLogoutTemplate), keys) != 0)
        return QByteArray();
    return page;
}

void TddHttpServer::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *client = m_server->nextPendingConnection();
        client->setParent(this);
        // A flood of local connections cannot take every descriptor: the oldest waiting one goes.
        while (m_order.size() >= MaxConnections)
            finishConnection(m_order.first());
        m_pending.insert(client, QByteArray());
        m_order.append(client);
        auto *timer = new QTimer(client);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, client] { finishConnection(client); });
        timer->start(m_requestTimeoutMs);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { finishConnection(client); });
        if (client->bytesAvailable() > 0)
            onReadyRead(client);
    }
}

void TddHttpServer::onReadyRead(QTcpSocket *client)
{
    auto it = m_pending.find(client);
    if (it == m_pending.end())
        return;
    const qint64 room = MaxHeadBytes - it->size();
    it->append(client->read(room > 0 ? room : 0));
    const int end = headEnd(*it);
    if (end < 0) {
        if (it->size() >= MaxHeadBytes || client->bytesAvailable() > 0)
            finishConnection(client); // oversize: no answer
        return;
    }
    const QByteArray head = it->left(end);
    m_pending.erase(it);
    m_order.removeOne(client);
    handleRequest(client, head);
}

void TddHttpServer::handleRequest(QTcpSocket *client, const QByteArray &head)
{
    TddCallbackRequest request = parseTddCallbackRequest(head);
    report(25);
    if (request.callbackPath)
        report(30);
    // Only the callback a sign-in waits for counts; another process or page gets the greeting.
    if (request.valid && !m_awaitingCallback)
        request.valid = false;
    if (request.valid) {
        m_awaitingCallback = false;
        report(40);
        QMutexLocker lock(&m_tokenLock);
        m_token = request.token;
    }
    const QByteArray answer =
        tddCallbackAnswer(request, request.valid ? logoutPage() : QByteArray());
    if (answer.isEmpty()) {
        client->abort();
        client->deleteLater();
    } else {
        client->write(answer);
        client->flush();
        client->disconnectFromHost();
        if (client->state() == QAbstractSocket::UnconnectedState)
            client->deleteLater();
        else
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }

    if (request.valid && m_webService.tryAcquireBusy()) {
        const bool started = m_fetchStarter ? m_fetchStarter(request.kind == TddCallbackRequest::ExpressNoa)
                                            : startDataWorker(request.token.toUtf8(), QString());
        if (!started)
            m_webService.clearBusy();
    }
}

void TddHttpServer::finishConnection(QTcpSocket *client)
{
    if (m_pending.remove(client) == 0)
        return;
    m_order.removeOne(client);
    client->abort();
    client->deleteLater();
}

void TddHttpServer::report(int code)
{
    if (m_progress)
        m_progress->setStatus(code, 0);
}

void TddHttpServer::log(const char *text)
{
    if (!m_logPath.isEmpty())
        appendLogLine(m_logPath, QByteArray(text));
}
