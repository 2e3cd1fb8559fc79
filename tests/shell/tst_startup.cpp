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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// Another account for the program, where the test may switch to one: nobody, through setpriv.
// CI runs the tests as root.
bool canRunAsOtherUser(QString *why)
{
    if (::geteuid() != 0) {
        *why = QStringLiteral("the test does not run as root, so it cannot start a copy as another user");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        *why = QStringLiteral("setpriv is not installed");
        return false;
    }
    if (QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                      QStringLiteral("--clear-groups"), QStringLiteral("true")}) != 0) {
        *why = QStringLiteral("setpriv cannot switch to the user nobody here");
        return false;
    }
    return true;
}

// One fresh HOME with everything the program looks at, and the program started in it: as the
// test's own user, or as nobody (uid 65534). A shared temporary folder (sticky, open to all, as
// /tmp is) stands for the machine's.
class Sandbox
{
public:
    explicit Sandbox(const QString &sharedTmp = QString(), bool asNobody = false)
        : m_asNobody(asNobody)
    {
        QDir(m_home.path()).mkpath(QStringLiteral("tmp"));
        m_tmp = sharedTmp.isEmpty() ? m_home.path() + "/tmp" : sharedTmp;
        if (asNobody) {
            for (const QString &p : {m_home.path(), m_home.path() + "/tmp"})
                if (::chown(QFile::encodeName(p).constData(), 65534, 65534) != 0)
                    qWarning("cannot hand %s to nobody", qPrintable(p));
        }
        m_env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/.cache");
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + "/.run");
        m_env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        // A temporary folder of the sandbox's own (or one shared by the accounts, as /tmp is).
        m_env.insert(QStringLiteral("TMPDIR"), m_tmp);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // As a run without a display is started: offscreen alone must keep every box from
        // waiting for an answer nobody can give.
        m_env.remove(QStringLiteral("QUORVANE_AUTO_ANSWER"));
    }

    QString dataDir() const { return m_home.path() + "/Documents/quorvane_special_efile/2020"; }
    QString runDir() const { return dataDir() + "/run"; }
    QString logFile() const { return dataDir() + "/run/log2020.txt"; }
    QString dbFile() const { return dataDir() + "/._sys/mydata2020e.db"; }
    QString home() const { return m_home.path(); }
    // The key of the guard the program builds in this sandbox.
    QString guardKey() const { return QStringLiteral("Quorvane 2020 for EFile (Special) ") + dataDir(); }

    std::unique_ptr<QProcess> start(const QStringList &args = QStringList())
    {
        std::unique_ptr<QProcess> p(new QProcess);
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(m_home.path());
        const QString program = qEnvironmentVariable("QV_TEST_BIN") + "/quorvane";
        if (m_asNobody)
            p->start(QStringLiteral("setpriv"), QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + args);
        else
            p->start(program, args);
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

    // Kills the program (it has no other way out without a screen): the next copy may run at
    // once, with nothing cleared.
    bool stop(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(kTimeoutMs);
        }
        if (m_asNobody)
            return true;
        SingleInstanceGuard next(guardKey(), runDir());
        return next.tryToRun();
    }

private:
    QTemporaryDir m_home;
    QString m_tmp;
    bool m_asNobody = false;
    QProcessEnvironment m_env;
};

// Holds the single-instance guard of the sandbox's program inside the test.
std::unique_ptr<SingleInstanceGuard> holdGuard(const Sandbox &box)
{
    std::unique_ptr<SingleInstanceGuard> g(new SingleInstanceGuard(box.guardKey(), box.runDir()));
    if (!g->tryToRun())
        g.reset();
    return g;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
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
        // The program's own files are for their owner only.
        for (const QString &f : {box.dataDir(), box.dataDir() + "/run", box.dataDir() + "/._sys",
                                 box.logFile(), box.dbFile()}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(f).constData(), &st), 0);
            QCOMPARE(st.st_mode & 077, 0u);
        }
        QVERIFY(box.stop(*p));
    }

    // A second copy of the same account is refused and leaves the running copy's files alone.
    // The batch mode is refused on standard error, with a code of its own, and without a results
    // file that a script could take for this run's.
    void secondCopyRefused_data()
    {
        QTest::addColumn<bool>("realFirstCopy");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("oldResults");
        QTest::newRow("a running copy") << true << false << false;
        QTest::newRow("the guard held by another process") << false << false << false;
        QTest::newRow("batch beside a running copy, results of an earlier run") << true << true << true;
        QTest::newRow("batch beside the guard, no results file") << false << true << false;
    }
    void secondCopyRefused()
    {
        QFETCH(bool, realFirstCopy);
        QFETCH(bool, batch);
        QFETCH(bool, oldResults);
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
        const QString results = box.home() + "/taxresult.txt";
        if (oldResults)
            QVERIFY(shelltest::writeFile(results, "a.r20\n[Total Income]=1.00\n\n"));
        QVERIFY(shelltest::writeFile(box.home() + "/list.txt", "a.r20\n"));
        const FileState log = stateOf(box.logFile());
        const FileState db = stateOf(box.dbFile());
        QTest::qWait(1100); // any write from now on shows in the modification time

        auto second = batch ? box.start({"printresult", box.home() + "/", "list.txt"}) : box.start();
        QVERIFY(second->waitForFinished(kTimeoutMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), batch ? 3 : 0);
        QVERIFY(second->readAllStandardError().contains(
            "Quorvane 2020 for EFile (Special) is already running!"));
        QCOMPARE(QFileInfo::exists(results), oldResults);
        QCOMPARE(shelltest::readFile(results), QByteArray());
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
        QTest::addColumn<bool>("batch");
        QTest::newRow("system folder is a file") << true << false;
        QTest::newRow("not a database") << false << false;
        // The batch leaves no earlier results behind for a run that did not take place.
        QTest::newRow("batch, not a database") << false << true;
    }
    void databaseCannotBeUsed()
    {
        QFETCH(bool, systemFolderIsFile);
        QFETCH(bool, batch);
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
        const QString results = box.home() + "/taxresult.txt";
        QVERIFY(shelltest::writeFile(results, "a.r20\n[Total Income]=1.00\n\n"));
        auto p = batch ? box.start({"printresult", box.home() + "/", "list.txt"}) : box.start();
        QVERIFY(p->waitForFinished(kTimeoutMs));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 255); // -1
        QCOMPARE(shelltest::readFile(results).isEmpty(), batch);
        QVERIFY(p->readAllStandardError().contains(
            QStringLiteral("Error: Program cannot read/write config file %1.").arg(box.dbFile()).toUtf8()));
        QCOMPARE(shelltest::readFile(kept), junk);
    }

    // One copy per account: two accounts run side by side, and a copy killed in one account
    // blocks neither the other account nor its own next start.
    void accountsRunSideBySide()
    {
        QString why;
        if (!canRunAsOtherUser(&why))
            QSKIP(qPrintable(why));
        QTemporaryDir shared;
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        Sandbox mine(shared.path());
        Sandbox other(shared.path(), true);

        auto a = mine.start();
        QVERIFY(mine.waitStarted(*a));
        auto b = other.start();
        QVERIFY2(other.waitStarted(*b), b->readAllStandardError().constData());
        QVERIFY(a->state() == QProcess::Running);

        // Killed: its lock file stays behind. This account's batch and the other account's copy
        // still run.
        a->kill();
        QVERIFY(a->waitForFinished(kTimeoutMs));
        QVERIFY(shelltest::writeFile(mine.home() + "/list.txt", ""));
        auto batch = mine.start({"printresult", mine.home() + "/", "list.txt"});
        QVERIFY(batch->waitForFinished(kTimeoutMs));
        QCOMPARE(batch->exitCode(), 0);
        QVERIFY(b->state() == QProcess::Running);

        // The other account's copy killed: this account starts beside what it left, and so does
        // the other account's next copy.
        b->kill();
        QVERIFY(b->waitForFinished(kTimeoutMs));
        QFile::remove(mine.logFile());
        auto a2 = mine.start();
        QVERIFY(mine.waitStarted(*a2));
        // The other account's next start (its batch, which ends by itself).
        QVERIFY(shelltest::writeFile(other.home() + "/list.txt", ""));
        ::chown(QFile::encodeName(other.home() + "/list.txt").constData(), 65534, 65534);
        auto b2 = other.start({"printresult", other.home() + "/", "list.txt"});
        QVERIFY(b2->waitForFinished(kTimeoutMs));
        QVERIFY2(b2->exitCode() == 0, b2->readAllStandardError().constData());
        QVERIFY(a2->state() == QProcess::Running);
        QVERIFY(mine.stop(*a2));
    }

    // What the batch mode opens must be a regular file: a FIFO, a folder or a device among the
    // returns is refused at once with the read error, and the run goes on.
    void batchOpensRegularFilesOnly()
    {
        Sandbox box;
        const QString dir = box.home() + "/returns/";
        QVERIFY(QDir().mkpath(dir + "folder.r20"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir + "fifo.r20").constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir + "zero.r20"));
        QVERIFY(shelltest::writeFile(box.home() + "/list.txt", "fifo.r20\nfolder.r20\nzero.r20\n"));
        QElapsedTimer timer;
        timer.start();
        auto batch = box.start({"printresult", dir, "list.txt"});
        QVERIFY(batch->waitForFinished(kTimeoutMs));
        QCOMPARE(batch->exitCode(), 0);
        QVERIFY(timer.elapsed() < 20000);
        const QByteArray read107 = "return file read error, read error 107\n\n";
        QCOMPARE(shelltest::readFile(box.home() + "/taxresult.txt"),
                 "fifo.r20\n" + read107 + "folder.r20\n" + read107 + "zero.r20\n" + read107);

        // A FIFO as the list itself is refused too.
        QCOMPARE(::mkfifo(QFile::encodeName(box.home() + "/list.fifo").constData(), 0600), 0);
        batch = box.start({"printresult", dir, "list.fifo"});
        QVERIFY(batch->waitForFinished(kTimeoutMs));
        QCOMPARE(batch->exitCode(), 1);
        QCOMPARE(shelltest::readFile(box.home() + "/taxresult.txt"), QByteArray("====> cannot open input file\n"));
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
