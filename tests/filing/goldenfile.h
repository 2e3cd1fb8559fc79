#pragma once
// Byte-exact comparison with a golden file of the repository, and the element names of a document.

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtTest>

namespace qvtest {

// Compares with the golden file at path, or writes it when QV_UPDATE_GOLDEN is set (then check the
// new file by hand before committing it). On a difference, names the first byte that differs.
inline void compareGolden(const QByteArray &actual, const QString &path)
{
    if (qEnvironmentVariableIsSet("QV_UPDATE_GOLDEN")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray expected = f.readAll();
    if (actual != expected) {
        int i = 0;
        while (i < actual.size() && i < expected.size() && actual.at(i) == expected.at(i))
            ++i;
        QFAIL(qPrintable(QStringLiteral("%1 differs at byte %2: ...%3").arg(path).arg(i)
                             .arg(QString::fromUtf8(actual.mid(qMax(0, i - 40), 120)))));
    }
}

// Well-formed with namespaces: the qualified names of the elements in document order, or the
// parser's error.
inline QStringList elementNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            names << reader.qualifiedName().toString();
    }
    if (reader.hasError())
        return {QStringLiteral("error: ") + reader.errorString()};
    return names;
}

} // namespace qvtest
