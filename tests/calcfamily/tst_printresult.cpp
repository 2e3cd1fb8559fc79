// The "printresult" batch mode end to end: the real program, started with a list of return files
// made by r20tool, in a temporary working folder and HOME; and the run over devices that fail.

#include "batchmode.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString binDir()
{
    const QString dir = qEnvironmentVariable("QV_TEST_BIN");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

// A T4 slip: the figures come from the calculation, not from what the file stored; the income
// stays below the basic personal amount, so the tax deducted comes back whole, with the Canada
// workers benefit's maximum (1,381) and, Schedule 14 left blank, Ontario's climate action
// incentive for a single adult (300): 500 + 1,381 + 300 = 2,181.
const char kFamily[] = R"({"taxpayer":{"province":9,"maritalStatus":5,"forms":[{"type":1,"fields":{
    "firstName":"Ann","lastName":"Lee","sin":"046454286","birthDate":"1980-05-01",
    "line15000":52000,"line23600":50000,"line26000":49000,"line48500":1234.5}}],
    "slips":[{"type":1,"fields":{"box14":12000,"box20":1000,"box22":500}}]}})";
// The same return in Quebec, whose module makes no forms of its own: a file that still reads when
// the module cannot be loaded.
const char kFamilyQuebec[] = R"({"taxpayer":{"province":11,"maritalStatus":5,"forms":[{"type":1,"fields":{
    "firstName":"Ann","lastName":"Lee","sin":"046454286","birthDate":"1980-05-01"}}],
    "slips":[{"type":1,"fields":{"box14":12000,"box20":1000,"box22":500}}]}})";
const char kResult[] = "[Total Income]=12000.00 [Net Income]=11000.00 [Taxable Income]=11000.00 [Refund]=2181.00";
// In Quebec the workers benefit's maximum is 2,319.14.
const char kResultQuebec[] = "[Total Income]=12000.00 [Net Income]=11000.00 [Taxable Income]=11000.00 [Refund]=2819.14";

struct Run
{
    int exitCode = -1;
    QByteArray results;
    QByteArray err;
    bool resultsExist = false;
};

} // namespace

class TestPrintResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lists_data();
    void lists();
    void noListNamed();
    void listMissing();
    void resultsFileUnwritable();
    void questionsAnsweredAndReported();
    void failingResultsDevice();

private:
    bool makeReturn(const QString &path, const char *family = kFamily);
    Run run(const QStringList &args);

    QTemporaryDir m_dir;
    QString m_work;   // the working folder of the runs
    QString m_data;   // the return files
};

bool TestPrintResult::makeReturn(const QString &path, const char *family)
{
    const QString json = m_dir.filePath(QStringLiteral("family.json"));
    {
        QFile f(json);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(family) < 0)
            return false;
    }
    QProcess p;
    p.start(binDir() + QStringLiteral("/r20tool"), {QStringLiteral("make"), json, path});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

Run TestPrintResult::run(const QStringList &args)
{
    Run r;
    QFile::remove(m_work + QStringLiteral("/taxresult.txt"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    // The single-instance keys derive from files in the temporary folder: a folder of our own
    // keeps these runs apart from any other copy of the program on the machine.
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_work);
    p.start(binDir() + QStringLiteral("/quorvane"), QStringList{QStringLiteral("PrintResult")} + args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.err = p.readAllStandardError();
    QFile f(m_work + QStringLiteral("/taxresult.txt"));
    r.resultsExist = f.exists();
    if (f.open(QIODevice::ReadOnly))
        r.results = f.readAll();
    return r;
}

void TestPrintResult::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    QVERIFY(root.mkpath(QStringLiteral("home")));
    QVERIFY(root.mkpath(QStringLiteral("run")));
    QVERIFY(root.mkpath(QStringLiteral("work")));
    QVERIFY(root.mkpath(QStringLiteral("data/a folder")));
    m_work = m_dir.filePath(QStringLiteral("work"));
    m_data = m_dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("tmp"))));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A name longer than 127 characters, non-ASCII names, one- and two-character names.
    const QString longName = QString(140, QLatin1Char('x')) + QStringLiteral(".r20");
    for (const QString &name : {QStringLiteral("one.r20"), QStringLiteral("two.r20"), longName,
                                QStringLiteral("Été ß ünï.r20"), QStringLiteral("b"), QStringLiteral("cd"),
                                QStringLiteral(" lead x.r20")})
        QVERIFY2(makeReturn(m_data + name), qPrintable(name));
    QFile damaged(m_data + QStringLiteral("damaged.r20"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is not a return file");
}

void TestPrintResult::lists_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray ok = QByteArray(kResult) + "\n\n";
    const QByteArray longName = QByteArray(140, 'x') + ".r20";
    QTest::newRow("found and missing")
        << QByteArray("one.r20\nnone.r20\n")
        << "one.r20\n" + ok + "none.r20\ncannot find return file\n\n";
    QTest::newRow("last line without a line break")
        << QByteArray("one.r20\ntwo.r20") << "one.r20\n" + ok + "two.r20\n" + ok;
    QTest::newRow("blank lines are skipped, not the end")
        << QByteArray("one.r20\n\n   \r\ntwo.r20\n") << "one.r20\n" + ok + "two.r20\n" + ok;
    QTest::newRow("one- and two-character names")
        << QByteArray("b\ncd\n") << "b\n" + ok + "cd\n" + ok;
    QTest::newRow("line longer than 127 characters")
        << longName + "\n" << longName + "\n" + ok;
    QTest::newRow("UTF-8 name")
        << QString(QStringLiteral("Été ß ünï.r20\n")).toUtf8()
        << QString(QStringLiteral("Été ß ünï.r20\n")).toUtf8() + ok;
    // The blank at the end and the doubled inner blank are simplified away; the one at the
    // beginning stays between the prefix and the name.
    QTest::newRow("blanks around and inside")
        << QByteArray(" lead  x.r20 \n") << QByteArray(" lead  x.r20 \n") + ok;
    QTest::newRow("CRLF lines") << QByteArray("one.r20\r\n") << "one.r20\n" + ok;
    QTest::newRow("a folder") << QByteArray("a folder\n")
                              << QByteArray("a folder\nreturn file read error, read error 107\n\n");
    QTest::newRow("damaged file") << QByteArray("damaged.r20\n") << QByteArray("damaged.r20\nreturn file read error, read error ");
}

void TestPrintResult::lists()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, expected);
    const QString listPath = m_dir.filePath(QStringLiteral("list.txt"));
    QFile f(listPath);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(list);
    f.close();
    const Run r = run({m_data, listPath});
    QCOMPARE(r.exitCode, 0);
    if (QByteArray(QTest::currentDataTag()) == "damaged file")
        QVERIFY2(r.results.startsWith(expected) && r.results.endsWith("\n\n"), r.results.constData());
    else
        QCOMPARE(r.results, expected);
}

void TestPrintResult::noListNamed()
{
    const Run r = run({m_data});
    QVERIFY(r.exitCode > 0);
    QCOMPARE(r.results, QByteArray("====> no input file\n"));
    QVERIFY(!r.err.isEmpty());
}

void TestPrintResult::listMissing()
{
    const Run r = run({m_data, m_dir.filePath(QStringLiteral("no-such-list.txt"))});
    QVERIFY(r.exitCode > 0);
    QCOMPARE(r.results, QByteArray("====> cannot open input file\n"));
    QVERIFY(r.err.contains("no-such-list.txt"));
}

void TestPrintResult::resultsFileUnwritable()
{
    // A folder where the results file should go: it cannot be created, even by root.
    QDir work(m_work);
    QFile::remove(m_work + QStringLiteral("/taxresult.txt"));
    QVERIFY(work.mkdir(QStringLiteral("taxresult.txt")));
    const QString listPath = m_dir.filePath(QStringLiteral("list2.txt"));
    QFile f(listPath);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("one.r20\n");
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    // The single-instance keys derive from files in the temporary folder: a folder of our own
    // keeps these runs apart from any other copy of the program on the machine.
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_work);
    p.start(binDir() + QStringLiteral("/quorvane"), {QStringLiteral("printresult"), m_data, listPath});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() > 0);
    QVERIFY(p.readAllStandardError().contains("taxresult.txt"));
    QVERIFY(work.rmdir(QStringLiteral("taxresult.txt")));
}

void TestPrintResult::questionsAnsweredAndReported()
{
    // A copy of the program in a folder without the provincial modules: loading the return's
    // module fails, and the box that says so is answered and reported instead of shown.
    QVERIFY(makeReturn(m_data + QStringLiteral("quebec.r20"), kFamilyQuebec));
    const QString prog = m_dir.filePath(QStringLiteral("prog"));
    QVERIFY(QDir().mkpath(prog));
    QFile::remove(prog + QStringLiteral("/quorvane"));
    QVERIFY(QFile::copy(binDir() + QStringLiteral("/quorvane"), prog + QStringLiteral("/quorvane")));
    const QString listPath = m_dir.filePath(QStringLiteral("list3.txt"));
    QFile f(listPath);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Twice: with more than one core, two workers answer a question each.
    f.write("quebec.r20\nquebec.r20\n");
    f.close();
    QFile::remove(m_work + QStringLiteral("/taxresult.txt"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    // The single-instance keys derive from files in the temporary folder: a folder of our own
    // keeps these runs apart from any other copy of the program on the machine.
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_work);
    p.start(prog + QStringLiteral("/quorvane"), {QStringLiteral("printresult"), m_data, listPath});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(err.count("quebec.r20: answered with the default (Ok): file path: "), 2);
    QFile results(m_work + QStringLiteral("/taxresult.txt"));
    QVERIFY(results.open(QIODevice::ReadOnly));
    const QByteArray one = QByteArray("quebec.r20\n") + kResultQuebec + "\n\n";
    QCOMPARE(results.readAll(), one + one);
}

void TestPrintResult::failingResultsDevice()
{
    QByteArray listBytes("nowhere.r20\nother.r20\n");
    QBuffer list(&listBytes);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QByteArray store;
    QBuffer results(&store);
    QVERIFY(results.open(QIODevice::ReadOnly)); // every write fails
    QByteArray errBytes;
    QBuffer err(&errBytes);
    QVERIFY(err.open(QIODevice::WriteOnly));
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QCOMPARE(printResults(QStringLiteral("/no/such/folder/"), list, results, &err), 2);
    QVERIFY(errBytes.contains("cannot write the results"));

    // The same run into a writable device succeeds.
    list.seek(0);
    QBuffer good(&store);
    QVERIFY(good.open(QIODevice::WriteOnly));
    QCOMPARE(printResults(QStringLiteral("/no/such/folder/"), list, good, nullptr), 0);
    QCOMPARE(store, QByteArray("nowhere.r20\ncannot find return file\n\nother.r20\ncannot find return file\n\n"));
}

QV_TEST_GUILESS_MAIN(TestPrintResult)
#include "tst_printresult.moc"
