// The callback listener over real sockets on a free port of 127.0.0.1: request bytes to answer
// bytes, progress codes, the kept token and the fetches started.
#include "tddhttpserver.h"
#include "tddwebservice.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class Recorder : public TddProgress
{
public:
    void setStatus(int code, int) override { codes.append(code); }
    QList<int> codes;
};

const QByteArray kScript = "https://signin.example.test/js/cra.js";

// Sends the chunks (letting the listener run between them) and collects everything answered
// until the listener closes the connection.
QByteArray exchange(quint16 port, const QList<QByteArray> &chunks, bool *closed = nullptr)
{
    QTcpSocket client;
    QByteArray answer;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { answer += client.readAll(); });
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(2000))
        return "NOT CONNECTED";
    for (const QByteArray &chunk : chunks) {
        client.write(chunk);
        client.flush();
        QTest::qWait(20);
    }
    QElapsedTimer timer;
    timer.start();
    while (client.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 3000)
        QTest::qWait(10);
    answer += client.readAll();
    if (closed)
        *closed = client.state() == QAbstractSocket::UnconnectedState;
    return answer;
}

QByteArray plain(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\nContent-Type: text/plain\nContent-Length: "
           + QByteArray::number(body.size()) + "\n\n" + body;
}

} // namespace

class TestTddHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void listensOnLoopbackOnly();
    void callbackOnlyWhileSignInWaits();
    void connectionFloodKeepsListenerUsable();
    void faviconAfterCallbackKeepsToken();
    void oversizeAndSilentRequestsAreDropped();
    void startStopAndPortTaken();
    void editionPorts();
};

void TestTddHttpServer::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("answer"); // "PAGE": the logout page
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("fetches");
    QTest::addColumn<bool>("expressNoa");

    const QByteArray hello = plain("Hello from Quorvane 2020");
    const QByteArray host = "Host: 127.0.0.1:46249\r\nUser-Agent: test\r\n\r\n";
    QTest::newRow("auto-fill callback")
        << QList<QByteArray>{"GET /taxdata?t=abcdef HTTP/1.1\r\n" + host} << QByteArray("PAGE")
        << QList<int>{25, 30, 40} << "abcdef" << 1 << false;
    QTest::newRow("upper-case path, escaped blank")
        << QList<QByteArray>{"GET /TAXDATA?t=abc%20ef HTTP/1.1\r\n" + host} << QByteArray("PAGE")
        << QList<int>{25, 30, 40} << "abc ef" << 1 << false;
    QTest::newRow("express NOA callback")
        << QList<QByteArray>{"GET /expnoa?t=XyZ123abc HTTP/1.1\r\n" + host} << QByteArray("PAGE")
        << QList<int>{25, 30, 40} << "XyZ123abc" << 1 << true;
    QTest::newRow("five-letter token")
        << QList<QByteArray>{"GET /expnoa?t=abcde HTTP/1.1\r\n" + host} << hello
        << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("escape shortens the token below six")
        << QList<QByteArray>{"GET /taxdata?t=abcd%41 HTTP/1.1\r\n" + host} << hello
        << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("empty token") << QList<QByteArray>{"GET /taxdata?t= HTTP/1.1\r\n" + host}
                                 << hello << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("no token field") << QList<QByteArray>{"GET /taxdata HTTP/1.1\r\n" + host}
                                    << hello << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("no HTTP version") << QList<QByteArray>{"GET /taxdata?t=abcdefgh\r\n" + host}
                                     << hello << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("token past its field")
        << QList<QByteArray>{"GET /taxdata?t=" + QByteArray(268, 'a') + " HTTP/1.1\r\n" + host}
        << hello << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("token filling its field")
        << QList<QByteArray>{"GET /taxdata?t=" + QByteArray(267, 'a') + " HTTP/1.1\r\n" + host}
        << QByteArray("PAGE") << QList<int>{25, 30, 40} << QString(267, 'a') << 1 << false;
    QTest::newRow("version past its field")
        << QList<QByteArray>{"GET /taxdata?t=abcdefgh HTTP/" + QByteArray(20, '1') + "\r\n" + host}
        << hello << QList<int>{25, 30} << "" << 0 << false;
    QTest::newRow("logout") << QList<QByteArray>{"GET /logout HTTP/1.1\r\n" + host}
                            << plain("You have logged out of CRA secure session!")
                            << QList<int>{25} << "" << 0 << false;
    QTest::newRow("page icon") << QList<QByteArray>{"GET /favicon.ico HTTP/1.1\r\n" + host}
                               << hello << QList<int>{25} << "" << 0 << false;
    QTest::newRow("callback named in a header only")
        << QList<QByteArray>{"GET /favicon.ico HTTP/1.1\r\nReferer: "
                             "http://127.0.0.1:46249/taxdata?t=abcdefgh\r\n\r\n"}
        << hello << QList<int>{25} << "" << 0 << false;
    QTest::newRow("dormant") << QList<QByteArray>{"GET /dormant5917 HTTP/1.1\r\n" + host}
                             << QByteArray() << QList<int>{25} << "" << 0 << false;
    QTest::newRow("split over three writes")
        << QList<QByteArray>{"GET /taxd", "ata?t=abcdef HTTP/1.1\r\nHost: 127.0", ".0.1\r\n\r\n"}
        << QByteArray("PAGE") << QList<int>{25, 30, 40} << "abcdef" << 1 << false;
    QTest::newRow("bare line ends") << QList<QByteArray>{"GET /taxdata?t=abcdef HTTP/1.0\n\n"}
                                    << QByteArray("PAGE") << QList<int>{25, 30, 40} << "abcdef"
                                    << 1 << false;
    QTest::newRow("not HTTP") << QList<QByteArray>{QByteArray("\x00\xff\r\n\r\n", 6)} << hello
                              << QList<int>{25} << "" << 0 << false;
    // A token is printable ASCII: escapes of control characters or other letters are refused.
    for (const char *escaped : {"abc%00def", "abc%0Ddef", "abc%0Adef", "abc%09def", "abc%7Fdef", "abc%C3%A9def"})
        QTest::newRow(escaped) << QList<QByteArray>{"GET /taxdata?t=" + QByteArray(escaped) + " HTTP/1.1\r\n" + host}
                               << hello << QList<int>{25, 30} << "" << 0 << false;
}

void TestTddHttpServer::answers()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, codes);
    QFETCH(QString, token);
    QFETCH(int, fetches);
    QFETCH(bool, expressNoa);

    Recorder progress;
    TddHttpServer server;
    server.setProgress(&progress);
    server.setSignInScriptUrl(QString::fromLatin1(kScript));
    int started = 0;
    bool startedNoa = false;
    server.setFetchStarter([&](bool noa) {
        ++started;
        startedNoa = noa;
        return true;
    });
    QVERIFY(server.start(0));
    server.expectCallback();

    bool closed = false;
    const QByteArray got = exchange(static_cast<quint16>(server.port()), chunks, &closed);
    QVERIFY(closed);
    if (answer == "PAGE") {
        const QByteArray page = server.logoutPage();
        QVERIFY(page.contains("src=\"" + kScript + "\""));
        QVERIFY(page.contains("Logout from CRA (English)"));
        QVERIFY(page.contains("\r\n"));
        answer = "HTTP/1.0 200 OK\nContent-Type: text/html\nContent-Length: "
                 + QByteArray::number(page.size()) + "\n\n" + page;
    }
    QCOMPARE(got, answer);
    QCOMPARE(progress.codes, codes);
    QCOMPARE(server.callbackToken(), token);
    QCOMPARE(started, fetches);
    QCOMPARE(startedNoa, expressNoa);
}

void TestTddHttpServer::listensOnLoopbackOnly()
{
    TddHttpServer server;
    QVERIFY(server.start(0));
    const QTcpServer *listener = server.findChild<QTcpServer *>();
    QVERIFY(listener);
    QCOMPARE(listener->serverAddress(), QHostAddress(QHostAddress::LocalHost));
}

void TestTddHttpServer::callbackOnlyWhileSignInWaits()
{
    Recorder progress;
    TddHttpServer server;
    server.setProgress(&progress);
    int started = 0;
    server.setFetchStarter([&](bool) { return ++started > 0; });
    QVERIFY(server.start(0));
    const quint16 port = static_cast<quint16>(server.port());
    const QByteArray hello = plain("Hello from Quorvane 2020");
    const QByteArray page = "HTTP/1.0 200 OK\nContent-Type: text/html\n";

    // Before any sign-in: a local process or page gets the greeting and starts nothing.
    QCOMPARE(exchange(port, {"GET /taxdata?t=forged1 HTTP/1.1\r\n\r\n"}), hello);
    QVERIFY(server.callbackToken().isEmpty());
    QCOMPARE(started, 0);

    // The awaited callback is taken once; the wait ends with it.
    server.expectCallback();
    QVERIFY(exchange(port, {"GET /taxdata?t=first1 HTTP/1.1\r\n\r\n"}).startsWith(page));
    QVERIFY(!server.isAwaitingCallback());
    QVERIFY(server.isFetchBusy());
    QCOMPARE(exchange(port, {"GET /taxdata?t=forged2 HTTP/1.1\r\n\r\n"}), hello);
    QCOMPARE(server.callbackToken(), QStringLiteral("first1"));
    QCOMPARE(started, 1);

    // A new sign-in while the fetch runs: its callback is answered and kept, no second fetch.
    server.expectCallback();
    QVERIFY(exchange(port, {"GET /taxdata?t=second HTTP/1.1\r\n\r\n"}).startsWith(page));
    QCOMPARE(started, 1);
    QCOMPARE(server.callbackToken(), QStringLiteral("second"));

    server.fetchFinished();
    server.expectCallback();
    exchange(port, {"GET /taxdata?t=third3 HTTP/1.1\r\n\r\n"});
    QCOMPARE(started, 2);

    // A starter that could not start leaves the listener free for the next callback.
    server.fetchFinished();
    server.setFetchStarter([&](bool) { return false; });
    server.expectCallback();
    exchange(port, {"GET /taxdata?t=fourth HTTP/1.1\r\n\r\n"});
    QVERIFY(!server.isFetchBusy());

    // Stopping the listener ends a wait.
    server.expectCallback();
    server.stop();
    QVERIFY(!server.isAwaitingCallback());
}

void TestTddHttpServer::connectionFloodKeepsListenerUsable()
{
    Recorder progress;
    TddHttpServer server;
    server.setProgress(&progress);
    server.setFetchStarter([](bool) { return true; });
    QVERIFY(server.start(0));
    const quint16 port = static_cast<quint16>(server.port());

    // Many idle connections: at most MaxConnections wait at once, the oldest are dropped.
    const int flood = 3 * TddHttpServer::MaxConnections;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < flood; ++i) {
        idle.emplace_back(new QTcpSocket);
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(idle.back()->waitForConnected(2000));
    }
    QTRY_COMPARE(server.pendingConnections(), int(TddHttpServer::MaxConnections));
    QTRY_VERIFY(idle.front()->state() == QAbstractSocket::UnconnectedState);
    QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);

    // The awaited callback still gets through.
    server.expectCallback();
    const QByteArray answer = exchange(port, {"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"});
    QVERIFY(answer.startsWith("HTTP/1.0 200 OK\nContent-Type: text/html\n"));
    QCOMPARE(server.callbackToken(), QStringLiteral("abcdef"));
    QVERIFY(server.pendingConnections() <= TddHttpServer::MaxConnections);
}

void TestTddHttpServer::faviconAfterCallbackKeepsToken()
{
    TddHttpServer server;
    QVERIFY(server.start(0));
    const quint16 port = static_cast<quint16>(server.port());
    server.expectCallback();
    exchange(port, {"GET /taxdata?t=goodtoken HTTP/1.1\r\n\r\n"});
    exchange(port, {"GET /favicon.ico HTTP/1.1\r\nReferer: http://127.0.0.1/taxdata?t=\r\n\r\n"});
    exchange(port, {"GET /taxdata?t=abc HTTP/1.1\r\n\r\n"});
    QCOMPARE(server.callbackToken(), QStringLiteral("goodtoken"));
    server.clearCallbackToken();
    QVERIFY(server.callbackToken().isEmpty());
}

void TestTddHttpServer::oversizeAndSilentRequestsAreDropped()
{
    Recorder progress;
    TddHttpServer server;
    server.setProgress(&progress);
    server.setRequestTimeoutMs(200);
    QVERIFY(server.start(0));
    const quint16 port = static_cast<quint16>(server.port());

    bool closed = false;
    QByteArray got = exchange(
        port, {"GET /taxdata?t=abcdef HTTP/1.1\r\nX-Pad: " + QByteArray(9000, 'x') + "\r\n\r\n"},
        &closed);
    QVERIFY(closed);
    QVERIFY(got.isEmpty());

    // A head that never ends is closed at the time limit, unanswered.
    got = exchange(port, {"GET /taxdata?t=abcdef HTTP/1.1\r\n"}, &closed);
    QVERIFY(closed);
    QVERIFY(got.isEmpty());
    QVERIFY(progress.codes.isEmpty());
    QVERIFY(server.callbackToken().isEmpty());
}

void TestTddHttpServer::startStopAndPortTaken()
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath("tddlog2.txt");
    TddHttpServer server(logPath);
    server.stop(); // stopped: nothing logged
    QVERIFY(!QFile::exists(logPath));
    QVERIFY(server.start(0));
    const int first = server.port();
    QVERIFY(server.start(0));
    QVERIFY(server.isRunning());
    QCOMPARE(server.findChildren<QTcpServer *>().size(), 1);
    server.stop();
    server.stop();
    QVERIFY(!server.isRunning());
    QCOMPARE(server.port(), 0);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QCOMPARE(text.count("http server up"), 2);
    QCOMPARE(text.count("http server down"), 1);
    QVERIFY(first > 0);

    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    QVERIFY(!server.start(taken.serverPort()));
    QVERIFY(!server.isRunning());
    QVERIFY(server.errorString().contains(QString::number(taken.serverPort())));
}

void TestTddHttpServer::editionPorts()
{
    QCOMPARE(TddHttpServer::portForEdition(0), 46249);
    QCOMPARE(TddHttpServer::portForEdition(1), 46249);
    QCOMPARE(TddHttpServer::portForEdition(2), 46248);
}

QTEST_MAIN(TestTddHttpServer)
#include "tst_tddhttpserver.moc"
