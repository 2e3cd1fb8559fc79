// The single-instance guard within one process and across processes forked from it (the
// program-level cases are in tst_startup).

#include "singleinstanceguard.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Copies of the guard in child processes, started together: each tries to run and says whether
// it does, then holds what it took until the test lets it go (or kills it).
class Copies
{
public:
    Copies(const QString &key, const QString &folder, int count)
    {
        if (::pipe(m_answer) != 0 || ::pipe(m_hold) != 0)
            return;
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0)
                runCopy(key, folder);
            if (pid > 0)
                m_pids.append(pid);
        }
        ::close(m_answer[1]);
        ::close(m_hold[0]);
    }
    ~Copies()
    {
        ::close(m_hold[1]);
        ::close(m_answer[0]);
        for (pid_t pid : qAsConst(m_pids))
            ::waitpid(pid, nullptr, 0);
    }
    Copies(const Copies &) = delete;
    Copies &operator=(const Copies &) = delete;

    int started() const { return m_pids.size(); }
    // How many of them run; -1 when one did not say.
    int running()
    {
        int n = 0;
        for (int i = 0; i < m_pids.size(); ++i) {
            char ran = 0;
            if (::read(m_answer[0], &ran, 1) != 1)
                return -1;
            n += ran == '1';
        }
        return n;
    }
    void kill()
    {
        for (pid_t pid : qAsConst(m_pids))
            ::kill(pid, SIGKILL);
    }

private:
    [[noreturn]] void runCopy(const QString &key, const QString &folder)
    {
        ::close(m_answer[0]);
        ::close(m_hold[1]);
        SingleInstanceGuard guard(key, folder);
        const char ran = guard.tryToRun() ? '1' : '0';
        if (::write(m_answer[1], &ran, 1) != 1)
            ::_exit(2);
        char c = 0;
        while (::read(m_hold[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }

    int m_answer[2] = {-1, -1};
    int m_hold[2] = {-1, -1};
    QVector<pid_t> m_pids;
};

// What another account's copy of the earlier guard left in a shared temporary folder once it was
// killed and its key files removed: System V segments and semaphores under the keys of files
// whose inodes are free again, for the next files to take. Owned by uid 65534 where the test may
// give them away (as root). Only keys free before are taken, so that nothing of a program running
// on the machine is touched. Answers the identifiers of the segments and the semaphores made.
struct Leftovers
{
    QVector<int> segments;
    QVector<int> semaphores;
    int refused = 0; // the system's error when it makes no segment at all
};

Leftovers leaveOtherAccountsObjects(const QString &tmp, int count)
{
    // The files stay until every key is taken, so that each has an inode, and a key, of its own;
    // a key some object already holds is passed over for the next file.
    Leftovers made;
    QStringList files;
    for (int i = 0; made.segments.size() < count && i < count * 8; ++i) {
        const QString file = QDir(tmp).filePath(QStringLiteral("qipc_sharedmemory_other%1").arg(i));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            break;
        f.close();
        files.append(file);
        const key_t key = ::ftok(QFile::encodeName(file).constData(), 'Q');
        if (key == -1)
            continue;
        const int shm = ::shmget(key, 8, 0600 | IPC_CREAT | IPC_EXCL);
        if (shm == -1) {
            if (errno == EEXIST)
                continue;
            made.refused = errno;
            break;
        }
        made.segments.append(shm);
        struct shmid_ds s {};
        if (::geteuid() == 0 && ::shmctl(shm, IPC_STAT, &s) == 0) {
            s.shm_perm.uid = 65534;
            s.shm_perm.gid = 65534;
            ::shmctl(shm, IPC_SET, &s);
        }
        const int sem = ::semget(key, 1, 0600 | IPC_CREAT | IPC_EXCL);
        if (sem != -1) {
            made.semaphores.append(sem);
            struct semid_ds m {};
            if (::geteuid() == 0 && ::semctl(sem, 0, IPC_STAT, &m) == 0) {
                m.sem_perm.uid = 65534;
                m.sem_perm.gid = 65534;
                ::semctl(sem, 0, IPC_SET, &m);
            }
        }
    }
    for (const QString &file : qAsConst(files))
        QFile::remove(file);
    return made;
}

void removeObjects(const Leftovers &made)
{
    for (int shm : made.segments)
        ::shmctl(shm, IPC_RMID, nullptr);
    for (int sem : made.semaphores)
        ::semctl(sem, 0, IPC_RMID);
}

} // namespace

class TestGuard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    // The account's own folder of these tests, apart from any copy running on the machine.
    QString folder() const { return m_tmp.filePath(QStringLiteral("run")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.filePath(QStringLiteral("tmp")).toUtf8());
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("tmp"))));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("hash");
        QTest::newRow("lock key") << "Quorvane 2020 for EFile (Special)" << "_memLockKey"
                                  << "174c59aeb098ec1540894bfd20dc7fc3b68f6165";
        QTest::newRow("memory key") << "Quorvane 2020 for EFile (Special)" << "_sharedmemKey"
                                    << "23d5158de1acd0f32de02dff5916fb2991469757";
        QTest::newRow("another edition") << "Quorvane 2020 for NetFile" << "_memLockKey"
                                         << "7e1333776baa722ba67b45f46c69966546bc7691";
    }
    void keys()
    {
        QFETCH(QString, name);
        QFETCH(QString, salt);
        QFETCH(QString, hash);
        QCOMPARE(SingleInstanceGuard::keyHash(name, salt), hash);
    }

    // The lock file is named by the key and the account, in the folder given.
    void namesCarryTheUser()
    {
        const QString name = QStringLiteral("Quorvane 2020 for EFile (Special) /home/ann/data");
        const QString user = SingleInstanceGuard::userKey(name);
        QCOMPARE(user, name + QStringLiteral(" uid ") + QString::number(::getuid()));
        SingleInstanceGuard guard(name, folder());
        QCOMPARE(guard.lockPath(), folder() + QStringLiteral("/.quorvane-instance-")
                                       + SingleInstanceGuard::keyHash(user, QStringLiteral("_instanceLock"))
                                       + QStringLiteral(".lock"));
        QVERIFY(guard.tryToRun());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(guard.lockPath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 077, 0u);
    }

    void oneRunsAtATime()
    {
        const QString name = QStringLiteral("guard test one");
        {
            SingleInstanceGuard first(name, folder());
            QVERIFY(first.tryToRun());
            QVERIFY(!first.isAnotherRunning());
            SingleInstanceGuard second(name, folder());
            QVERIFY(second.isAnotherRunning());
            QVERIFY(!second.tryToRun());
            // Another name is another program.
            SingleInstanceGuard other(QStringLiteral("guard test two"), folder());
            QVERIFY(other.tryToRun());
        }
        SingleInstanceGuard again(name, folder());
        QVERIFY(again.tryToRun());
        again.release();
        SingleInstanceGuard afterRelease(name, folder());
        QVERIFY(afterRelease.tryToRun());
    }

    // Copies started together, many times over: exactly one runs each time.
    void oneOfManyStartingTogether()
    {
        const QString name = QStringLiteral("guard test together");
        for (int round = 0; round < 20; ++round) {
            Copies copies(name, folder(), 6);
            QCOMPARE(copies.started(), 6);
            const int running = copies.running();
            QVERIFY2(running == 1, qPrintable(QStringLiteral("round %1: %2 copies ran").arg(round).arg(running)));
        }
    }

    // A copy that was killed holds nothing: the next copy runs at once, every time.
    void killedCopyLeavesNothing()
    {
        const QString name = QStringLiteral("guard test killed");
        for (int round = 0; round < 20; ++round) {
            {
                Copies copy(name, folder(), 1);
                QCOMPARE(copy.running(), 1);
                SingleInstanceGuard beside(name, folder());
                QVERIFY(beside.isAnotherRunning());
                QVERIFY(!beside.tryToRun());
                copy.kill();
            }
            SingleInstanceGuard next(name, folder());
            QVERIFY(!next.isAnotherRunning());
            QVERIFY2(next.tryToRun(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // Another account's killed copies left their objects under keys that the files of this
    // account's temporary folder soon take again, and their key files were removed: this account
    // starts, every time, and still only once.
    void otherAccountsLeftoversStopNobody()
    {
        const QString tmp = qEnvironmentVariable("TMPDIR");
        const QString name = QStringLiteral("guard test other account");
        for (int round = 0; round < 40; ++round) {
            const Leftovers left = leaveOtherAccountsObjects(tmp, 8);
            if (left.segments.isEmpty() && left.refused != 0)
                QSKIP(qPrintable(QStringLiteral("no System V segments here: %1").arg(QString::fromLocal8Bit(::strerror(left.refused)))));
            QVERIFY2(!left.segments.isEmpty(), qPrintable(QStringLiteral("round %1: no segment made").arg(round)));
            {
                SingleInstanceGuard guard(name, folder());
                QVERIFY2(!guard.isAnotherRunning(), qPrintable(QStringLiteral("round %1").arg(round)));
                QVERIFY2(guard.tryToRun(), qPrintable(QStringLiteral("round %1").arg(round)));
                SingleInstanceGuard second(name, folder());
                QVERIFY(!second.tryToRun());
            }
            removeObjects(left);
        }
    }

    // The lock file of another account, or its folder, is none of this account's business; a
    // folder that cannot be written stops nobody (the start names what it cannot write).
    void otherAccountsFilesAndUnwritableFolder()
    {
        const QString name = QStringLiteral("guard test files");
        const QString others = m_tmp.filePath(QStringLiteral("other-home/run"));
        SingleInstanceGuard theirs(name, others);
        QVERIFY(theirs.tryToRun());
        SingleInstanceGuard mine(name, folder());
        QVERIFY(mine.tryToRun());
        QVERIFY(theirs.lockPath() != mine.lockPath());

        if (::geteuid() == 0)
            QSKIP("root writes any folder");
        const QString locked = m_tmp.filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        SingleInstanceGuard nowhere(name, locked);
        QVERIFY(!nowhere.isAnotherRunning());
        QVERIFY(nowhere.tryToRun());
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QV_TEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
