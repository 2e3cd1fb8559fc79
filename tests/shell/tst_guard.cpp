// The single-instance guard within one process (the program-level cases are in tst_startup).

#include "singleinstanceguard.h"
#include "testmain.h"

#include <QDir>
#include <QSharedMemory>
#include <QTemporaryDir>

#include <unistd.h>

class TestGuard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        // Keys of our own, apart from any copy running on the machine.
        qputenv("TMPDIR", m_tmp.path().toUtf8());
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

    // The system's names carry the account: another user's copy has other names.
    void namesCarryTheUser()
    {
        const QString name = QStringLiteral("Quorvane 2020 for EFile (Special) /home/ann/data");
        const QString user = SingleInstanceGuard::userKey(name);
        QCOMPARE(user, name + QStringLiteral(" uid ") + QString::number(::getuid()));
        SingleInstanceGuard guard(name);
        QCOMPARE(guard.lockKey(), SingleInstanceGuard::keyHash(user, QStringLiteral("_memLockKey")));
        QCOMPARE(guard.memoryKey(), SingleInstanceGuard::keyHash(user, QStringLiteral("_sharedmemKey")));
        QVERIFY(guard.memoryKey() != SingleInstanceGuard::keyHash(name, QStringLiteral("_sharedmemKey")));
    }

    void oneRunsAtATime()
    {
        const QString name = QStringLiteral("guard test one");
        {
            SingleInstanceGuard first(name);
            QVERIFY(first.tryToRun());
            QVERIFY(!first.isAnotherRunning());
            SingleInstanceGuard second(name);
            QVERIFY(second.isAnotherRunning());
            QVERIFY(!second.tryToRun());
            // Another name is another program.
            SingleInstanceGuard other(QStringLiteral("guard test two"));
            QVERIFY(other.tryToRun());
        }
        SingleInstanceGuard again(name);
        QVERIFY(again.tryToRun());
        again.release();
        SingleInstanceGuard afterRelease(name);
        QVERIFY(afterRelease.tryToRun());
    }

    // The segment is all that tells a running copy: whoever holds it, the guard refuses.
    void heldSegmentRefuses()
    {
        const QString name = QStringLiteral("guard test held");
        const QString memKey = SingleInstanceGuard::keyHash(SingleInstanceGuard::userKey(name),
                                                            QStringLiteral("_sharedmemKey"));
        QSharedMemory held(memKey);
        QVERIFY(held.create(8));
        {
            SingleInstanceGuard guard(name);
            QVERIFY(guard.isAnotherRunning());
            QVERIFY(!guard.tryToRun());
        }
        held.detach();
        SingleInstanceGuard guard(name);
        QVERIFY(guard.tryToRun());
    }
};

QV_TEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
