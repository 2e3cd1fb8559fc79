// The batch mode's pool of workers: the ordinary returns of every jurisdiction (the corpus), with
// names that cannot be found or read between them, give the same results, byte for byte and in
// the list's order, whatever the number of workers. Built alone with ThreadSanitizer as well
// (scripts/tsan.sh), so it links the calculation and no widgets.

#include "batchmode.h"
#include "familyjson.h"
#include "testmain.h"

#include "appcore.h"
#include "familytaxdata.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Run
{
    int status = -1;
    QByteArray results;
    QByteArray err;
};

Run runBatch(const QString &prefix, const QByteArray &listBytes, int workers)
{
    Run r;
    QByteArray copy = listBytes;
    QBuffer list(&copy);
    list.open(QIODevice::ReadOnly);
    QBuffer results(&r.results);
    results.open(QIODevice::WriteOnly);
    QBuffer err(&r.err);
    err.open(QIODevice::WriteOnly);
    r.status = printResults(prefix, list, results, &err, workers);
    return r;
}

} // namespace

class TestBatchWorkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameResultsForAnyWorkers_data();
    void sameResultsForAnyWorkers();

private:
    QTemporaryDir m_dir;
    QString m_prefix;
    QStringList m_names;    // the corpus's return files
    QByteArray m_list;      // every return three times, with missing and damaged names between
    Run m_oneWorker;        // the run of one worker, against which the others are compared
};

void TestBatchWorkers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prefix = m_dir.path() + QLatin1Char('/');
    const QDir corpus(QStringLiteral(QV_CORPUS_DIR));
    const QStringList documents = corpus.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY(documents.size() > 10);
    for (const QString &name : documents) {
        QFile f(corpus.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        FamilyTaxData family(0);
        QString error;
        QVERIFY2(familyjson::build(QJsonDocument::fromJson(f.readAll()).object(), family, &error),
                 qPrintable(name + QStringLiteral(": ") + error));
        family.FixUpAfterLoad(gProductType);
        const QString file = QFileInfo(name).completeBaseName() + QStringLiteral(".r20");
        QCOMPARE(SaveFamilyTaxData(family, m_prefix + file, &error), 0);
        m_names << file;
    }
    QFile damaged(m_prefix + QStringLiteral("damaged.r20"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is not a return file");
    damaged.close();

    // Quick entries (missing, damaged) between slow ones, so that the workers finish out of order.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < m_names.size(); ++i) {
            m_list += m_names.at((i + round * 7) % m_names.size()).toUtf8() + '\n';
            if (i % 9 == round)
                m_list += "missing " + QByteArray::number(i) + ".r20\n";
            if (i % 13 == round)
                m_list += "damaged.r20\n";
        }
    }

    m_oneWorker = runBatch(m_prefix, m_list, 1);
    QCOMPARE(m_oneWorker.status, 0);
    // Each return was read and calculated, and the list's order kept.
    const QList<QByteArray> blocks = m_oneWorker.results.split('\n');
    int calculated = 0;
    for (const QByteArray &line : blocks)
        calculated += line.startsWith("[Total Income]=") ? 1 : 0;
    QCOMPARE(calculated, 3 * m_names.size()); // the section 216 return too, with its T1159 figures
    QVERIFY(m_oneWorker.results.startsWith(m_names.first().toUtf8() + "\n[Total Income]="));
    QVERIFY(m_oneWorker.results.contains("cannot find return file"));
    QVERIFY(m_oneWorker.results.contains("damaged.r20\nreturn file read error, read error "));
}

void TestBatchWorkers::sameResultsForAnyWorkers_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("eight") << 8;
    QTest::newRow("one per core") << 0;
    QTest::newRow("more workers than returns") << 1000;
}

void TestBatchWorkers::sameResultsForAnyWorkers()
{
    QFETCH(int, workers);
    const Run r = runBatch(m_prefix, m_list, workers);
    QCOMPARE(r.status, m_oneWorker.status);
    QCOMPARE(r.results, m_oneWorker.results);
    QCOMPARE(r.err, m_oneWorker.err);
}

QV_TEST_GUILESS_MAIN(TestBatchWorkers)
#include "tst_batchworkers.moc"
