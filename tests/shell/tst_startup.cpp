// The program itself, started as a child process in a fresh HOME: the first run lays out its
// data, a second copy is refused without touching the running copy's log and database, a
// database that cannot be used ends the start with -1, and the command line picks the batch mode.

#include "shelltesthelpers.h"
#include "singleinstanceguard.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

using shelltest::SideDb;

namespace {

const int kTimeoutMs = 60000;

struct FileState
{
    QByteArray digest;
    QDateTime modified;
    bool operator==(const FileState &o) const { return digest == o.digest && modified == o.modified; }
};

FileState stateOf(const QString &path)
{
    return FileState{shelltest::fileDigest(path), QFileInfo(path).lastModified()};
}

// One fresh HOME with everything the program looks at, and the program started in it.
class Sandbox
{
public:
    Sandbox()
    {
        QDir(m_home.path()).mkpath(QStringLiteral("tmp"));
        m_env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/.cache");
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + "/.run");
        m_env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        // The single-instance keys derive from files in the temporary folder: a folder of our own
        // keeps this test apart from any other copy running on the machine.
        m_env.insert(QStringLiteral("TMPDIR"), home + "/tmp");
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // As a run without a display is started: offscreen alone must keep every box from
        // waiting for an answer nobody can give.
        m_env.remove(QStringLiteral("QUORVANE_AUTO_ANSWER"));
    }

    QString dataDir() const { return m_home.path() + "/Documents/quorvane_special_efile/2020"; }
    QString logFile() const { return dataDir() + "/run/log2020.txt"; }
    QString dbFile() const { return dataDir() + "/._sys/mydata2020e.db"; }
    QString tmpDir() const { return m_home.path() + "/tmp"; }

    std::unique_ptr<QProcess> start(const QStringList &args = QStringList())
    {
        std::unique_ptr<QProcess> p(new QProcess);
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(m_home.path());
        p->start(qEnvironmentVariable("QV_TEST_BIN") + "/quorvane", args);
        return p;
    }

    // Waits until the running program has finished its start-up.
    bool waitStarted(QProcess &p)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kTimeoutMs) {
            if (shelltest::readFile(logFile()).contains("check 130"))
                return true;
            if (p.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }

    // Kills the program (it has no other way out without a screen) and, like the next start after
    // a crash would, clears what the killed copy's guard left behind.
    bool stop(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(kTimeoutMs);
        }
        qputenv("TMPDIR", tmpDir().toUtf8());
        SingleInstanceGuard next(QStringLiteral("Quorvane 2020 for EFile (Special)"));
        const bool canRun = next.tryToRun();
        qunsetenv("TMPDIR");
        return canRun;
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
};

// Holds the single-instance guard inside the test, with the sandbox's temporary folder.
std::unique_ptr<SingleInstanceGuard> holdGuard(const Sandbox &box)
{
    qputenv("TMPDIR", box.tmpDir().toUtf8());
    std::unique_ptr<SingleInstanceGuard> g(new SingleInstanceGuard(
        QStringLiteral("Quorvane 2020 for EFile") + QStringLiteral(" (Special)")));
    if (!g->tryToRun())
        g.reset();
    return g;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("TMPDIR"); }

    void firstRunLaysOutData()
    {
        Sandbox box;
        auto p = box.start();
        QVERIFY2(box.waitStarted(*p), p->readAllStandardError().constData());
        QVERIFY(p->state() == QProcess::Running);
        QVERIFY(QFileInfo(box.dataDir() + "/run").isDir());
        QVERIFY(QFileInfo(box.dataDir() + "/._sys").isDir());
        const QByteArray log = shelltest::readFile(box.logFile());
        QVERIFY(log.startsWith("Log file created\nLog: "));
        QVERIFY(log.contains(" Only one instance of quorvane can run\n"));
        {
            SideDb side(box.dbFile());
            QCOMPARE(side.schemaObjects(), shelltest::expectedSchema());
            QCOMPARE(side.rows("select uid, eventid, event_time is not null from tb_history"),
                     QStringList{"0|1001|1"});
        }
        QVERIFY(box.stop(*p));
    }

    void secondCopyRefused_data()
    {
        QTest::addColumn<bool>("realFirstCopy");
        QTest::newRow("a running copy") << true;
        QTest::newRow("the guard held by another process") << false;
    }
    void secondCopyRefused()
    {
        QFETCH(bool, realFirstCopy);
        Sandbox box;
        std::unique_ptr<QProcess> first;
        std::unique_ptr<SingleInstanceGuard> guard;
        if (realFirstCopy) {
            first = box.start();
            QVERIFY(box.waitStarted(*first));
        } else {
            QVERIFY(QDir().mkpath(box.dataDir() + "/run"));
            QVERIFY(QDir().mkpath(box.dataDir() + "/._sys"));
            QVERIFY(shelltest::writeFile(box.logFile(), "Log file created\nLog: the running copy\n"));
            {
                SideDb side(box.dbFile());
                QVERIFY(side.exec("create table tb_config (id integer primary key autoincrement, name text, value text)"));
                QVERIFY(side.exec("insert into tb_config (name, value) values ('FontSize', '14')"));
            }
            guard = holdGuard(box);
            QVERIFY(guard);
        }
        const FileState log = stateOf(box.logFile());
        const FileState db = stateOf(box.dbFile());
        QTest::qWait(1100); // any write from now on shows in the modification time

        auto second = box.start();
        QVERIFY(second->waitForFinished(kTimeoutMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(second->readAllStandardError().contains(
            "Quorvane 2020 for EFile (Special) is already running!"));
        QVERIFY(stateOf(box.logFile()) == log);
        QVERIFY(stateOf(box.dbFile()) == db);
        QVERIFY(!QFile::exists(box.dbFile() + "-journal"));

        if (first) {
            QVERIFY(first->state() == QProcess::Running);
            QVERIFY(box.stop(*first));
        }
    }

    void secondCopyAllowedByConfiguration()
    {
        Sandbox box;
        QVERIFY(QDir().mkpath(box.dataDir() + "/run"));
        QVERIFY(shelltest::writeFile(box.dataDir() + "/run/gr_path.ini", "Allow2nd=1\n"));
        auto guard = holdGuard(box);
        QVERIFY(guard);
        auto p = box.start();
        QVERIFY(box.waitStarted(*p));
        QVERIFY(p->state() == QProcess::Running);
        guard.reset();
        QVERIFY(box.stop(*p));
    }

    void databaseCannotBeUsed_data()
    {
        QTest::addColumn<bool>("systemFolderIsFile");
        QTest::newRow("system folder is a file") << true;
        QTest::newRow("not a database") << false;
    }
    void databaseCannotBeUsed()
    {
        QFETCH(bool, systemFolderIsFile);
        Sandbox box;
        QVERIFY(QDir().mkpath(box.dataDir()));
        const QByteArray junk = QByteArray("the user's own file\n").repeated(20);
        QString kept;
        if (systemFolderIsFile) {
            kept = box.dataDir() + "/._sys";
        } else {
            QVERIFY(QDir().mkpath(box.dataDir() + "/._sys"));
            kept = box.dbFile();
        }
        QVERIFY(shelltest::writeFile(kept, junk));
        auto p = box.start();
        QVERIFY(p->waitForFinished(kTimeoutMs));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 255); // -1
        QVERIFY(p->readAllStandardError().contains(
            QStringLiteral("Error: Program cannot read/write config file %1.").arg(box.dbFile()).toUtf8()));
        QCOMPARE(shelltest::readFile(kept), junk);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("batch");
        QTest::newRow("printresult with a list") << QStringList{"printresult", "/r/", "list.txt"} << true;
        QTest::newRow("mixed case, no list file") << QStringList{"PrintResult", "/r/"} << true;
        QTest::newRow("only the word: the window opens") << QStringList{"printresult"} << false;
        QTest::newRow("another word: the window opens") << QStringList{"print", "/r/", "list.txt"} << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, batch);
        Sandbox box;
        auto p = box.start(args);
        if (batch) {
            QVERIFY(p->waitForFinished(kTimeoutMs));
            // Neither run has a list it can read: the batch mode says so with exit code 1.
            QCOMPARE(p->exitCode(), 1);
            QVERIFY(shelltest::readFile(box.logFile()).contains("check 130"));
            QVERIFY(p->readAllStandardError().contains("print result "));
        } else {
            QVERIFY(box.waitStarted(*p));
            QTest::qWait(200);
            QVERIFY(p->state() == QProcess::Running);
            QVERIFY(box.stop(*p));
        }
    }
};

QV_TEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
