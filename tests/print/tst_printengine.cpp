// The print road through the real Java virtual machine: the bridge drives our engine, which reads
// the saved return through the program's own reader and writes the PDF; pdftotext reads it back.
#include "familyjson.h"
#include "familytaxdata.h"
#include "javaprintbridge.h"
#include "testmain.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const char kFamily[] = R"({
  "taxpayer": { "province": 9, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Zoë", "lastName": "Côté", "sin": "046454286",
      "line15000": 52000, "line23600": 50150.5, "line48400": 1234.56 } } ] },
  "spouse": { "province": 9, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Sam", "lastName": "Lee", "sin": "130692544",
      "line15000": 30000, "line23600": 29000, "line48500": 410.25 } } ] }
})";

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPrintEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    JavaPrintBridge::Environment m_env;

    int print(bool spouse, int mode, int form, int flags, const QString &out, QString &pdf)
    {
        CString result;
        const int rc = JavaPrintBridge::instance().printReturn(m_file, spouse, mode, form, flags, out, result);
        pdf = result.toQString();
        return rc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        FamilyTaxData family(0);
        QString error;
        QVERIFY2(familyjson::build(QJsonDocument::fromJson(kFamily).object(), family, &error), qPrintable(error));
        m_file = m_dir.filePath(QStringLiteral("lee family.r20"));
        QCOMPARE(SaveFamilyTaxData(family, m_file, &error), 0);

        // A class path well past any fixed buffer: unused folders before the engine.
        QString classPath;
        while (classPath.size() < 3000)
            classPath += QStringLiteral("/nonexistent/folder/of/jars:");
        classPath += QStringLiteral(QV_BUILD_DIR "/bin/kq.jar:" QV_ENGINE_DEBIAN_CLASSPATH);
        m_env.programFolder = QStringLiteral(QV_BUILD_DIR "/bin");
        m_env.classPath = classPath;
        m_env.pdfFolder = QStringLiteral(QV_BUILD_DIR "/pdf");
        m_env.xmlFolder = QStringLiteral(QV_BUILD_DIR "/xml");
        m_env.retPdfPath = m_dir.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(m_env.retPdfPath));
        JavaPrintBridge::instance().setEnvironment(m_env);
        QCOMPARE(JavaPrintBridge::instance().init(), 0);
        QCOMPARE(JavaPrintBridge::instance().init(), 0);
    }

    void init() { JavaPrintBridge::instance().setEnvironment(m_env); }

    void clientCopy_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("fullSin");
        QTest::newRow("plain") << 0 << false << false << false;
        QTest::newRow("letter") << 4 << true << false << false;
        QTest::newRow("invoice") << 8 << false << true << false;
        QTest::newRow("full SIN") << 16 << false << false << true;
        QTest::newRow("all") << 28 << true << true << true;
    }
    void clientCopy()
    {
        QFETCH(int, flags);
        QFETCH(bool, letter);
        QFETCH(bool, invoice);
        QFETCH(bool, fullSin);
        QString pdf;
        QCOMPARE(print(false, 0, 0, flags, QString(), pdf), 0);
        QCOMPARE(pdf, QDir(m_env.retPdfPath).filePath(QStringLiteral("lee family.pdf")));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Zoë Côté")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Total income")));
        QVERIFY(text.contains(QStringLiteral("15000")));
        QVERIFY(text.contains(QStringLiteral("52000.00")));
        QVERIFY(text.contains(QStringLiteral("50150.50")));
        QVERIFY(text.contains(QStringLiteral("Refund: $1234.56")));
        QCOMPARE(text.contains(QStringLiteral("Client letter")), letter);
        QCOMPARE(text.contains(QStringLiteral("Invoice")), invoice);
        QCOMPARE(text.contains(QStringLiteral("046454286")), fullSin);
        QCOMPARE(text.contains(QStringLiteral("*** *** 286")), !fullSin);
        QVERIFY(!text.contains(QStringLiteral("Sam Lee")));
    }

    void spouseAndModes_data()
    {
        QTest::addColumn<bool>("spouse");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("spouse") << true << 0 << 0 << "lee family_spouse.pdf"
            << QStringList{"Sam Lee", "*** *** 544", "Balance owing: $410.25", "30000.00"}
            << QStringList{"Zoë"};
        QTest::newRow("one form") << false << 0 << 100 << "lee family_form100.pdf"
            << QStringList{"Zoë Côté", "Total income"} << QStringList{"Summary of the"};
        QTest::newRow("condensed") << false << 1 << 0 << "lee family_condensed.pdf"
            << QStringList{"Condensed return", "15000 52000.00"} << QStringList{"Summary of the"};
    }
    void spouseAndModes()
    {
        QFETCH(bool, spouse);
        QFETCH(int, mode);
        QFETCH(int, form);
        QFETCH(QString, fileName);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QString pdf;
        QCOMPARE(print(spouse, mode, form, 0, QString(), pdf), 0);
        QCOMPARE(QFileInfo(pdf).fileName(), fileName);
        const QString text = pdfText(pdf).simplified();
        for (const QString &s : present)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void noHeader()
    {
        m_env.printHeader = false;
        JavaPrintBridge::instance().setEnvironment(m_env);
        m_env.printHeader = true;
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf), 0);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Total income")));
        QVERIFY(!text.contains(QStringLiteral("SIN")));
    }

    // Statuses of the main call: a missing font in the resource folder goes on (5167); a file
    // that cannot be read stops the job.
    void mainCallStatus()
    {
        JavaPrintBridge::Environment env = m_env;
        env.pdfFolder = m_dir.filePath(QStringLiteral("no-such-resources"));
        JavaPrintBridge::instance().setEnvironment(env);
        QString pdf;
        QTemporaryDir out;
        QCOMPARE(print(false, 0, 0, 0, out.path(), pdf), 0);
        QVERIFY(QFileInfo(pdf).isFile());

        CString result("unchanged");
        QCOMPARE(JavaPrintBridge::instance().printReturn(m_dir.filePath("missing.r20"), false, 0, 0, 0,
                                                         out.path(), result), -116);
        QCOMPARE(result.toQString(), QStringLiteral("unchanged"));
    }

    // A PDF that cannot be written (its name taken by a folder) gives -117 and leaves no file
    // behind; a reprint replaces the earlier PDF.
    void unwritableAndReprint()
    {
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("lee family.pdf")));
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, out.path(), pdf), -117);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

        QTemporaryDir again;
        QCOMPARE(print(false, 0, 0, 16, again.path(), pdf), 0);
        QCOMPARE(print(false, 0, 0, 0, again.path(), pdf), 0);
        QCOMPARE(QDir(again.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lee family.pdf"});
        QVERIFY(!pdfText(pdf).contains(QStringLiteral("046454286")));
    }
};

QV_TEST_GUILESS_MAIN(TestPrintEngine)
#include "tst_printengine.moc"
