// The bridge's start: the library's codes (missing, without entry points), the engine missing on
// the class path, and a second start keeping the one virtual machine a process may create.
#include "javaprintbridge.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

class TestPrintBridge : public QObject
{
    Q_OBJECT

private:
    // What fn writes to a file descriptor (2 standard error, 1 standard output).
    template <typename Fn>
    static QByteArray capture(int fd, Fn fn)
    {
        QTemporaryFile file;
        file.open();
        std::fflush(nullptr);
        const int saved = dup(fd);
        dup2(file.handle(), fd);
        fn();
        std::fflush(nullptr);
        dup2(saved, fd);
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
        const QByteArray err = capture(2, [&] { rc = bridge.init(); });
        QCOMPARE(rc, code);
        QCOMPARE(err, message);
        QVERIFY(!bridge.isInitialised());
    }

    // Starts that fix the process's one machine, each in a process of its own: an engine class
    // lacking a required method answers that method's code; a damaged class-data archive beside
    // the program leaves the machine to start without it.
    void startInOwnProcess_data()
    {
        QTest::addColumn<QString>("classPath");
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<int>("code");
        QTest::newRow("engine lacking a method") << QStringLiteral(QV_LACKING_JAR ":" QV_ENGINE_DEBIAN_CLASSPATH)
                                                 << QByteArray() << -103;
        QTest::newRow("damaged archive") << QStringLiteral(QV_BUILD_DIR "/bin/kq.jar:" QV_ENGINE_DEBIAN_CLASSPATH)
                                         << QByteArray(4096, 'x') << 0;
        QTest::newRow("empty archive") << QStringLiteral(QV_BUILD_DIR "/bin/kq.jar:" QV_ENGINE_DEBIAN_CLASSPATH)
                                       << QByteArray("") << 0;
    }
    void startInOwnProcess()
    {
        QFETCH(QString, classPath);
        QFETCH(QByteArray, archive);
        QFETCH(int, code);
        if (qEnvironmentVariableIsSet("QV_BRIDGE_CHILD")) {
            if (QString::fromUtf8(qgetenv("QV_BRIDGE_CHILD")) != QString::fromUtf8(QTest::currentDataTag()))
                QSKIP("another row's process");
            // An installation of its own: the runtime linked beside it, the archive as the row has it.
            QTemporaryDir root;
            QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
            QVERIFY(QFile::link(QStringLiteral(QV_BUILD_DIR "/jre"), root.filePath(QStringLiteral("jre"))));
            if (!archive.isNull()) {
                QFile jsa(root.filePath(QStringLiteral("bin/kq.jsa")));
                QVERIFY(jsa.open(QIODevice::WriteOnly) && jsa.write(archive) == archive.size());
            }
            JavaPrintBridge &bridge = JavaPrintBridge::instance();
            bridge.setEnvironment(environment(root.filePath(QStringLiteral("bin")), classPath));
            QCOMPARE(bridge.init(), code);
            QCOMPARE(bridge.isInitialised(), code == 0);
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_BRIDGE_CHILD"), QString::fromUtf8(QTest::currentDataTag()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("startInOwnProcess:") + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }

    // The engine is not on the class path: -101, and a second start uses the machine already
    // created (a process may create only one) and checks the class again. The class-data archive
    // beside the program does not fit that class path: the machine says nothing of it on the
    // program's output.
    void engineMissingThenSecondStart()
    {
        JavaPrintBridge &bridge = JavaPrintBridge::instance();
        bridge.setEnvironment(environment(QStringLiteral(QV_BUILD_DIR "/bin"),
                                          QStringLiteral(QV_ENGINE_DEBIAN_CLASSPATH)));
        int rc = 0;
        QCOMPARE(capture(1, [&] { rc = bridge.init(); }), QByteArray());
        QCOMPARE(rc, -101);
        QVERIFY(!bridge.isInitialised());
        QCOMPARE(bridge.init(), -101);
        CString result("unchanged");
        QCOMPARE(bridge.printReturn("/nonexistent.r20", false, 0, 0, 0, QString(), result), -101);
        QCOMPARE(result.toQString(), QStringLiteral("unchanged"));
    }
};

QV_TEST_GUILESS_MAIN(TestPrintBridge)
#include "tst_printbridge.moc"
