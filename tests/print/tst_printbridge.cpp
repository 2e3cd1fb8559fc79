// The bridge's start: the library's codes (missing, without entry points), the engine missing on
// the class path, and a second start keeping the one virtual machine a process may create.
#include "javaprintbridge.h"
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

class TestPrintBridge : public QObject
{
    Q_OBJECT

private:
    // Standard error of fn, as written to file descriptor 2.
    template <typename Fn>
    static QByteArray captureStderr(Fn fn)
    {
        QTemporaryFile file;
        file.open();
        std::fflush(stderr);
        const int saved = dup(2);
        dup2(file.handle(), 2);
        fn();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        file.seek(0);
        return file.readAll();
    }

    static JavaPrintBridge::Environment environment(const QString &programFolder, const QString &classPath)
    {
        JavaPrintBridge::Environment e;
        e.programFolder = programFolder;
        e.classPath = classPath;
        e.pdfFolder = QStringLiteral(QV_BUILD_DIR "/pdf");
        e.xmlFolder = QStringLiteral(QV_BUILD_DIR "/xml");
        return e;
    }

private slots:
    void libraryCodes_data()
    {
        QTest::addColumn<QString>("install");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no library") << QString() << -21 << QByteArray();
        QTest::newRow("no default arguments") << "fake3" << -3
            << QByteArray("JVM library did not contain JNI_GetDefaultJavaVMInitArgs entry point.\n");
        QTest::newRow("no created machines") << "fake4" << -4
            << QByteArray("JVM library did not contain JNI_GetCreatedJavaVMs entry point.\n");
        QTest::newRow("no creation") << "fake5" << -5
            << QByteArray("JVM library did not contain JNI_CreateJavaVM entry point.\n");
    }
    void libraryCodes()
    {
        QFETCH(QString, install);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        QTemporaryDir empty;
        const QString root = install.isEmpty() ? empty.path() : QStringLiteral(QV_FAKE_DIR "/") + install;
        QDir(root).mkpath(QStringLiteral("bin"));
        JavaPrintBridge &bridge = JavaPrintBridge::instance();
        bridge.setEnvironment(environment(root + "/bin", QString()));
        int rc = 0;
        const QByteArray err = captureStderr([&] { rc = bridge.init(); });
        QCOMPARE(rc, code);
        QCOMPARE(err, message);
        QVERIFY(!bridge.isInitialised());
    }

    // An engine class lacking a required method answers that method's code. The class path is
    // fixed when the process's one machine is made, so this runs in a process of its own.
    void engineLackingMethod()
    {
        if (qEnvironmentVariableIsSet("QV_LACKING_CHILD")) {
            JavaPrintBridge &bridge = JavaPrintBridge::instance();
            bridge.setEnvironment(environment(QStringLiteral(QV_BUILD_DIR "/bin"),
                                              QStringLiteral(QV_LACKING_JAR ":" QV_ENGINE_DEBIAN_CLASSPATH)));
            QCOMPARE(bridge.init(), -103);
            QVERIFY(!bridge.isInitialised());
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_LACKING_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("engineLackingMethod")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }

    // The engine is not on the class path: -101, and a second start uses the machine already
    // created (a process may create only one) and checks the class again.
    void engineMissingThenSecondStart()
    {
        JavaPrintBridge &bridge = JavaPrintBridge::instance();
        bridge.setEnvironment(environment(QStringLiteral(QV_BUILD_DIR "/bin"),
                                          QStringLiteral(QV_ENGINE_DEBIAN_CLASSPATH)));
        QCOMPARE(bridge.init(), -101);
        QVERIFY(!bridge.isInitialised());
        QCOMPARE(bridge.init(), -101);
        CString result("unchanged");
        QCOMPARE(bridge.printReturn("/nonexistent.r20", false, 0, 0, 0, QString(), result), -101);
        QCOMPARE(result.toQString(), QStringLiteral("unchanged"));
    }
};

QV_TEST_GUILESS_MAIN(TestPrintBridge)
#include "tst_printbridge.moc"
