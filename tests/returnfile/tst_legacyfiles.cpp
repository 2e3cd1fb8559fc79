// Return files saved by earlier versions of the program (tests/data/legacy, one folder per
// version; see the README there): each reads back with this version to the figures it held, the
// return lines of each member's T1 document as that version wrote them (FAMILY.lines), written
// from the file as read, before this version works the return again.

#include "documentlines.h"
#include "testmain.h"

#include "familytaxdata.h"
#include "returnfile.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <memory>

namespace {

QString legacyDir()
{
    return QStringLiteral(QV_LEGACY_DIR);
}

// "taxpayer CODE VALUE" and "spouse CODE VALUE" lines, by member.
QMap<QString, QMap<int, qint64>> expectedLines(const QString &path)
{
    QMap<QString, QMap<int, qint64>> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 3)
            lines[QString::fromLatin1(words.at(0))].insert(words.at(1).toInt(), words.at(2).toLongLong());
    }
    return lines;
}

QString describe(const QMap<int, qint64> &lines)
{
    QStringList out;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        out << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return out.join(QStringLiteral(", "));
}

} // namespace

class TestLegacyFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsBackToItsFigures_data();
    void readsBackToItsFigures();
};

void TestLegacyFiles::readsBackToItsFigures_data()
{
    QTest::addColumn<QString>("path");
    const QDir top(legacyDir());
    const QStringList versions = top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!versions.isEmpty());
    for (const QString &version : versions) {
        const QDir dir(top.filePath(version));
        for (const QString &name : dir.entryList({QStringLiteral("*.r20")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(version + QLatin1Char('/') + name)) << dir.filePath(name);
    }
}

void TestLegacyFiles::readsBackToItsFigures()
{
    QFETCH(QString, path);
    int error = -100;
    QString text;
    bool changed = true;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error, &text, &changed));
    QVERIFY2(family && error == 0, qPrintable(text));
    QVERIFY(!changed);
    // As the version that saved it left it: the figures it holds, before this version works the
    // return again.
    const QMap<QString, QMap<int, qint64>> expected = expectedLines(path.left(path.size() - 4) + QStringLiteral(".lines"));
    QVERIFY(expected.contains(QStringLiteral("taxpayer")) || path.contains(QLatin1String("section216")));
    // Every line that version wrote: this version may write lines it did not.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QMap<int, qint64> read = documentlines::of(*family, it.key() == QLatin1String("spouse"));
        QMap<int, qint64> differ;
        for (auto line = it.value().cbegin(); line != it.value().cend(); ++line)
            if (read.value(line.key(), -1) != line.value())
                differ.insert(line.key(), read.value(line.key(), -1));
        QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1 read (-1: not written): %2\nsaved: %3")
                                                   .arg(it.key(), describe(differ), describe(it.value()))));
    }
}

QV_TEST_GUILESS_MAIN(TestLegacyFiles)
#include "tst_legacyfiles.moc"
