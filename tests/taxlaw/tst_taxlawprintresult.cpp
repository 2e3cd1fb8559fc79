// The published 2020 totals of a single employee, end to end: return files made by r20tool, the
// real program's "printresult" batch mode, its results file read back. Total tax is federal and
// provincial tax, CPP and EI, less the refundable credits; with no income tax deducted the
// balance owing is that total less the CPP and EI deducted on the T4.

#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

QString binDir()
{
    const QString dir = qEnvironmentVariable("QV_TEST_BIN");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

class TestTaxLawPrintResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void publishedTotals_data();
    void publishedTotals();

private:
    QTemporaryDir m_dir;
};

void TestTaxLawPrintResult::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    for (const char *d : {"home", "run", "work", "data"})
        QVERIFY(root.mkpath(QString::fromLatin1(d)));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestTaxLawPrintResult::publishedTotals_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("income");
    QTest::addColumn<bool>("claimCwb");
    QTest::addColumn<double>("published");

    QTest::newRow("ON 20,000") << 9 << 20000.0 << true << 1279.0;
    // A return with only the T4: the workers benefit's schedule is added by the calculation.
    QTest::newRow("ON 20,000, T4 only") << 9 << 20000.0 << false << 1279.0;
    QTest::newRow("ON 50,000") << 9 << 50000.0 << false << 10775.0;
    QTest::newRow("AB 50,000") << 1 << 50000.0 << false << 10888.0;
    QTest::newRow("BC 50,000") << 2 << 50000.0 << false << 10175.0;
    QTest::newRow("ON 600,000") << 9 << 600000.0 << false << 286313.0;
}

void TestTaxLawPrintResult::publishedTotals()
{
    QFETCH(int, province);
    QFETCH(double, income);
    QFETCH(bool, claimCwb);
    QFETCH(double, published);

    // CPP and EI deducted at the 2020 rates and maximums.
    const double cpp = cents(std::min(2898.0, std::max(0.0, std::min(income, 58700.0) - 3500.0) * 0.0525));
    const double ei = cents(std::min(income, 54200.0) * 0.0158);
    const QString name = QStringLiteral("p%1_%2").arg(province).arg(qint64(income));
    const QString sch6 = claimCwb ? QStringLiteral(R"(,{"type":119,"fields":{"spouseField":1}})") : QString();
    const QString json = QStringLiteral(
        R"({"taxpayer":{"province":%1,"maritalStatus":5,"forms":[{"type":1,"fields":{)"
        R"("firstName":"Ann","lastName":"Lee","sin":"046454286","birthDate":"1980-05-01"}}%2],)"
        R"("slips":[{"type":1,"fields":{"box14":%3,"box16":%4,"box18":%5}}]}})")
        .arg(province).arg(sch6).arg(income, 0, 'f', 2).arg(cpp, 0, 'f', 2).arg(ei, 0, 'f', 2);
    const QString jsonPath = m_dir.filePath(name + QStringLiteral(".json"));
    {
        QFile f(jsonPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
    const QString data = m_dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    QProcess make;
    make.start(binDir() + QStringLiteral("/r20tool"),
               {QStringLiteral("make"), jsonPath, data + name + QStringLiteral(".r20")});
    QVERIFY(make.waitForFinished(30000));
    QCOMPARE(make.exitCode(), 0);

    const QString list = m_dir.filePath(name + QStringLiteral(".txt"));
    {
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((name + QStringLiteral(".r20\n")).toUtf8());
    }
    const QString work = m_dir.filePath(QStringLiteral("work"));
    QFile::remove(work + QStringLiteral("/taxresult.txt"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work);
    p.start(binDir() + QStringLiteral("/quorvane"), {QStringLiteral("printresult"), data, list});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    QFile f(work + QStringLiteral("/taxresult.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString results = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("\\[(Balance Due|Refund)\\]=(-?[0-9.]+)")).match(results);
    QVERIFY2(m.hasMatch(), qPrintable(results));
    const double balance = m.captured(1) == QLatin1String("Refund") ? -m.captured(2).toDouble()
                                                                    : m.captured(2).toDouble();
    const double expected = published - cpp - ei;
    QVERIFY2(std::abs(balance - expected) <= 1.0,
             qPrintable(QStringLiteral("balance %1, expected %2").arg(balance, 0, 'f', 2).arg(expected, 0, 'f', 2)));
}

QV_TEST_GUILESS_MAIN(TestTaxLawPrintResult)
#include "tst_taxlawprintresult.moc"
