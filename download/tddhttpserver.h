#pragma once
// The local listener that receives the browser's callback after the taxpayer has signed in at the
// agency. It listens on 127.0.0.1 only, reads one request head per connection (bounded in size and
// time), answers it once and closes the connection; at most MaxConnections connections wait for
// their head at once, the oldest being dropped for a new one. A callback counts only while a
// sign-in waits for it (expectCallback) and only with a token of printable ASCII of the expected
// length; the first such callback keeps its token (under a lock, for the data worker), ends the
// wait and asks for the fetch to start, at most once while one is running.
//
// The server of the run (getInstance) also owns the tax-data service client and drives a download:
// startDownload runs the stage request in a worker; once it succeeds the listener is started and
// the browser opened at the signed sign-in address (in this object's thread, so a quick sign-in
// cannot call back before the listener runs); the callback starts the data worker. The workers
// belong to the server: a progress target that leaves (detach) never sees another report, and a
// worker still running is deleted when it finishes.

#include "tddwebservice.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QThread;
class QTimer;
class QUrl;

// What one request head asks of the listener. Only the request line is read for the path and
// the token: headers (a Referer naming the callback, for one) never count as a callback.
struct TddCallbackRequest
{
    enum Kind { Other, TaxData, ExpressNoa, Logout, Dormant };
    Kind kind = Other;
    // The request line names a callback path ("/taxdata", "/TAXDATA", "/expnoa").
    bool callbackPath = false;
    // The token as it stands in the request line, and URL-decoded.
    QByteArray rawToken;
    QString token;
    // A callback path with a token of MinTokenBytes to MaxTokenBytes printable ASCII characters
    // (blank included) after decoding, within the field limits.
    bool valid = false;

    // Limits of the token and the HTTP version as they stand in the request line, and of the
    // decoded token.
    enum { MaxTokenBytes = 267, MaxVersionBytes = 19, MinTokenBytes = 6 };
};

// Reads a request head (the bytes up to the end of the headers). Any bytes are safe.
TddCallbackRequest parseTddCallbackRequest(const QByteArray &head);

// The bytes answered to a request: empty for a dormant request (no answer at all). logoutPage is
// the page a valid callback gets.
QByteArray tddCallbackAnswer(const TddCallbackRequest &request, const QByteArray &logoutPage);

class TddHttpServer : public QObject
{
    Q_OBJECT
public:
    // The listening ports: 46249, and 46248 for the NETFILE edition (edition byte 2).
    enum { DefaultPort = 46249, NetfilePort = 46248 };
    static int portForEdition(int productType);
    // A request head larger than this is refused (the connection closed without an answer).
    enum { MaxHeadBytes = 8192 };
    // Connections waiting for their request head at once; a new one drops the oldest.
    enum { MaxConnections = 16 };

    // logPath: the listener's log ("tddlog2.txt" of the run folder); empty: no log.
    explicit TddHttpServer(const QString &logPath = QString(), QObject *parent = nullptr);
    ~TddHttpServer() override;

    // The server of the run, made on first use (logging to "tddlog2.txt" of the run folder); progress
    // becomes the target of its reports and of its service's.
    static TddHttpServer *getInstance(TddProgress *progress);
    TddWebService &webService() { return m_webService; }

    // Starts a download of the SINs for the service type (1 Auto-Fill, 2 Express NOA): the stage
    // request in a worker, then the sign-in and the callback. False, with a failure reported, when
    // an earlier download is still finishing.
    bool startDownload(short type, const QStringList &sins, const char *yearText = "2020");
    // The same road from a stored reply instead of the agency (no sign-in, no listener).
    bool startStoredReply(short type, const QStringList &sins, const QString &path, const char *yearText = "2020");
    // The progress target leaves: the listener stops, the running download is cancelled (its
    // reports dropped, its waits cut short) and its worker deleted when it finishes.
    void detach(TddProgress *progress);
    // The port the download listens on: -1 (the default) for the edition's port, 0 for any.
    void setListenPort(int port) { m_listenPort = port; }
    // How the sign-in address is opened (QDesktopServices by default); false: refused.
    void setBrowserOpener(std::function<bool(const QUrl &)> opener) { m_browserOpener = std::move(opener); }
    // Workers of this server still running.
    int runningWorkers() const;

    // (Re)opens the listener on 127.0.0.1:port (0: any free port). False, with errorString()
    // naming the port, when it cannot be opened; the listener is then stopped.
    bool start(int port);
    // Closes the listener and every connection still open. Nothing happens when stopped.
    void stop();
    bool isRunning() const;
    // The port listened on, 0 when stopped.
    int port() const;
    QString errorString() const;

    // Where progress codes go (25 request, 30 callback, 40 valid callback); may be null.
    void setProgress(TddProgress *progress);
    // The sign-in script address the logout page loads.
    void setSignInScriptUrl(const QString &url);
    // How long a connection may take to send its request head (5000 ms by default).
    void setRequestTimeoutMs(int ms);

    // Called (in this object's thread) for a valid callback when no fetch is running; it starts the
    // data worker and returns true when it did. The worker calls fetchFinished() when it ends.
    void setFetchStarter(std::function<bool(bool expressNoa)> starter);
    void fetchFinished();
    bool isFetchBusy() const;

    // A sign-in has sent the browser to the agency: the next valid callback is taken. stop() and
    // the taken callback end the wait; any callback outside it gets the greeting.
    void expectCallback();
    bool isAwaitingCallback() const { return m_awaitingCallback; }
    // Connections waiting for their request head.
    int pendingConnections() const { return m_order.size(); }

    // The token of the last valid callback (empty when none); taken by the data worker.
    QString callbackToken() const;
    void clearCallbackToken();

    // The answer body of a valid callback (the logout page with the script address).
    QByteArray logoutPage() const;

private:
    void onSignInReady(quint64 generation, bool ready);
    bool startDataWorker(const QByteArray &token, const QString &storedReply);
    void adoptWorker(QThread *worker);
    void reportFailure(const QString &reason);
    void onNewConnection();
    void onReadyRead(QTcpSocket *client);
    void handleRequest(QTcpSocket *client, const QByteArray &head);
    void finishConnection(QTcpSocket *client);
    void report(int code);
    void log(const char *text);

    QString m_logPath;
    QTcpServer *m_server = nullptr;
    QString m_error;
    TddProgress *m_progress = nullptr;
    QString m_scriptUrl;
    int m_requestTimeoutMs = 5000;
    std::function<bool(bool)> m_fetchStarter;
    TddWebService m_webService;
    int m_listenPort = -1;
    std::function<bool(const QUrl &)> m_browserOpener;
    quint64 m_generation = 0;
    QList<QPointer<QThread>> m_workers;
    mutable QMutex m_tokenLock;
    QString m_token;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QTcpSocket *> m_order; // the pending connections, oldest first
    bool m_awaitingCallback = false;
};
