// The published 2020 totals of a single employee, end to end: return files made by r20tool, the
// real program's "printresult" batch mode, its results file read back. Total tax is federal and
// provincial tax, CPP and EI, less the refundable credits; with no income tax deducted the
// balance owing is that total less the CPP and EI deducted on the T4. At low incomes, where the
// low-income reductions and the refundable provincial credits act, every jurisdiction's results
// line gives the total of the whole-return arithmetic.

#include "tax2020params.h"
#include "tax2020return.h"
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
    void lowIncomes();

private:
    // Makes "NAME.r20" in the data folder for a single employee of the province.
    bool makeReturn(const QString &name, int province, double income, bool claimCwb);
    // Runs "printresult" over the named returns; the results file's text, or empty on failure.
    QString printResults(const QStringList &names);
    QTemporaryDir m_dir;
};

namespace {

double deductedCpp(double income)
{
    return cents(std::min(2898.0, std::max(0.0, std::min(income, 58700.0) - 3500.0) * 0.0525));
}

double deductedEi(double income)
{
    return cents(std::min(income, 54200.0) * 0.0158);
}

// The balance of one return in the results text (a refund negative); false when it is missing.
bool balanceIn(const QString &results, const QString &name, double &balance)
{
    const int at = results.indexOf(name + QStringLiteral(".r20\n"));
    if (at < 0)
        return false;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\[(Balance Due|Refund)\\]=(-?[0-9.]+)"))
                                          .match(results, at);
    if (!m.hasMatch())
        return false;
    balance = m.captured(1) == QLatin1String("Refund") ? -m.captured(2).toDouble() : m.captured(2).toDouble();
    return true;
}

} // namespace

void TestTaxLawPrintResult::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    for (const char *d : {"home", "run", "work", "data"})
        QVERIFY(root.mkpath(QString::fromLatin1(d)));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A copy of the program someone runs meanwhile on this machine must not turn the batch runs away.
    const QString run = QStringLiteral("home/Documents/quorvane_special_efile/2020/run");
    QVERIFY(root.mkpath(run));
    QFile ini(m_dir.filePath(run + QStringLiteral("/gr_path.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    QVERIFY(ini.write("Allow2nd=1\n") > 0);
}

bool TestTaxLawPrintResult::makeReturn(const QString &name, int province, double income, bool claimCwb)
{
    QString forms = claimCwb ? QStringLiteral(R"(,{"type":119,"fields":{"spouseField":1}})") : QString();
    // The published totals leave out the climate action incentive: Schedule 14 answered No.
    if (province == tax2020::AB || province == tax2020::MB || province == tax2020::ON || province == tax2020::SK)
        forms += QStringLiteral(R"(,{"type":166,"fields":{"claim":0}})");
    const QString json = QStringLiteral(
        R"({"taxpayer":{"province":%1,"maritalStatus":5,"forms":[{"type":1,"fields":{)"
        R"("firstName":"Ann","lastName":"Lee","sin":"046454286","birthDate":"1980-05-01"}}%2],)"
        R"("slips":[{"type":1,"fields":{"box14":%3,"box16":%4,"box18":%5}}]}})")
        .arg(province).arg(forms).arg(income, 0, 'f', 2).arg(deductedCpp(income), 0, 'f', 2)
        .arg(deductedEi(income), 0, 'f', 2);
    const QString jsonPath = m_dir.filePath(name + QStringLiteral(".json"));
    QFile f(jsonPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(json.toUtf8()) < 0)
        return false;
    f.close();
    const QString data = m_dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    QProcess make;
    make.start(binDir() + QStringLiteral("/r20tool"),
               {QStringLiteral("make"), jsonPath, data + name + QStringLiteral(".r20")});
    return make.waitForFinished(30000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
}

QString TestTaxLawPrintResult::printResults(const QStringList &names)
{
    const QString list = m_dir.filePath(QStringLiteral("list.txt"));
    {
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        for (const QString &name : names)
            f.write((name + QStringLiteral(".r20\n")).toUtf8());
    }
    const QString data = m_dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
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
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    QFile f(work + QStringLiteral("/taxresult.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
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

    const QString name = QStringLiteral("p%1_%2").arg(province).arg(qint64(income));
    QVERIFY(makeReturn(name, province, income, claimCwb));
    const QString results = printResults({name});
    double balance = 0.0;
    QVERIFY2(balanceIn(results, name, balance), qPrintable(results));
    const double expected = published - deductedCpp(income) - deductedEi(income);
    QVERIFY2(std::abs(balance - expected) <= 1.0,
             qPrintable(QStringLiteral("balance %1, expected %2").arg(balance, 0, 'f', 2).arg(expected, 0, 'f', 2)));
}

// Employees of 10,000 and 20,000 in every jurisdiction but Quebec, in one run of the program.
void TestTaxLawPrintResult::lowIncomes()
{
    const char *codes[] = {"", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};
    QStringList names;
    QList<double> expected;
    for (int j = tax2020::AB; j <= tax2020::YT; ++j) {
        if (j == tax2020::QC)
            continue;
        for (double income : {10000.0, 20000.0}) {
            const QString name = QStringLiteral("low%1_%2").arg(QLatin1String(codes[j])).arg(qint64(income));
            QVERIFY2(makeReturn(name, j, income, true), qPrintable(name));
            tax2020::PersonTaxInput in;
            in.jurisdiction = j;
            in.age = 40;
            in.employmentIncome = income;
            in.cppContributions = deductedCpp(income);
            in.eiPremiums = deductedEi(income);
            tax2020::PersonTaxResult r;
            tax2020::computeSingleReturn(in, r);
            names << name;
            expected << r.balance.line48500BalanceOwing - r.balance.line48400Refund;
        }
    }
    const QString results = printResults(names);
    QVERIFY(!results.isEmpty());
    for (int i = 0; i < names.size(); ++i) {
        double balance = 0.0;
        QVERIFY2(balanceIn(results, names.at(i), balance), qPrintable(names.at(i)));
        QVERIFY2(std::abs(balance - expected.at(i)) <= 1.0,
                 qPrintable(QStringLiteral("%1: balance %2, expected %3")
                                .arg(names.at(i)).arg(balance, 0, 'f', 2).arg(expected.at(i), 0, 'f', 2)));
    }
}

QV_TEST_GUILESS_MAIN(TestTaxLawPrintResult)
#include "tst_taxlawprintresult.moc"
