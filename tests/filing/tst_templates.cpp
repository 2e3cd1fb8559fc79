// The template expansion shared by every filing document: optional and required keys, dropped
// wrappers, escaping, markup, missing templates and failing devices.

#include "templateexpansion.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A device that takes a few bytes and then refuses.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_room <= 0)
            return -1;
        const qint64 n = qMin(len, m_room);
        written.append(data, int(n));
        m_room -= n;
        return n;
    }

private:
    qint64 m_room;
};

const QByteArray Phone = "<a:Contact>\r\n"
                         "<a:Phone>\r\n"
                         "<a:Area>$$(areacode0)</a:Area>\r\n"
                         "<a:Number>$$(phone0)</a:Number>\r\n"
                         "</a:Phone>\r\n"
                         "<a:Lang>$$(language)</a:Lang>\r\n"
                         "</a:Contact>\r\n";

} // namespace

class TstTemplates : public QObject
{
    Q_OBJECT

private slots:
    void expansion_data();
    void expansion();
    void missingKeyFails();
    void resourceAndDevice();
    void stringFormAssigns();
    void cutAndEscape_data();
    void cutAndEscape();
};

void TstTemplates::expansion_data()
{
    QTest::addColumn<QByteArray>("templ");
    QTest::addColumn<QStringList>("keys"); // "key=value"; "!key=markup" for markup
    QTest::addColumn<QByteArray>("expected");

    const QByteArray opt = "<r>\r\n<a>$$(x0)</a>\r\n<b>$$(y)</b>\r\n";
    QTest::newRow("optional absent drops its line") << opt << QStringList{"y=2"}
                                                    << QByteArray("<r>\r\n<b>2</b>\r\n");
    QTest::newRow("optional present") << opt << QStringList{"x=7", "y=2"}
                                      << QByteArray("<r>\r\n<a>7</a>\r\n<b>2</b>\r\n");
    QTest::newRow("optional zero is written") << opt << QStringList{"x=0", "y=2"}
                                              << QByteArray("<r>\r\n<a>0</a>\r\n<b>2</b>\r\n");
    QTest::newRow("optional empty is written") << opt << QStringList{"x=", "y="}
                                               << QByteArray("<r>\r\n<a></a>\r\n<b></b>\r\n");
    QTest::newRow("wrapper of dropped content is dropped")
        << Phone << QStringList{"language=1"}
        << QByteArray("<a:Contact>\r\n<a:Lang>1</a:Lang>\r\n</a:Contact>\r\n");
    QTest::newRow("wrapper with one line kept")
        << Phone << QStringList{"language=1", "phone=5551234"}
        << QByteArray("<a:Contact>\r\n<a:Phone>\r\n<a:Number>5551234</a:Number>\r\n</a:Phone>\r\n"
                      "<a:Lang>1</a:Lang>\r\n</a:Contact>\r\n");
    QTest::newRow("nested wrappers drop whole")
        << QByteArray("<o>\n<m>\n<i>\n<v>$$(a0)</v>\n</i>\n</m>\n<k>1</k>\n</o>\n")
        << QStringList{} << QByteArray("<o>\n<k>1</k>\n</o>\n");
    QTest::newRow("fixed content keeps its wrapper")
        << QByteArray("<d>\n<i>1</i>\n<t>$$(t0)</t>\n</d>\n") << QStringList{}
        << QByteArray("<d>\n<i>1</i>\n</d>\n");
    QTest::newRow("escaped once")
        << QByteArray("<n>$$(n)</n>\r\n") << QStringList{"n=A&B <C> \"D\" 'E' &amp;"}
        << QByteArray("<n>A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos; &amp;amp;</n>\r\n");
    QTest::newRow("control characters dropped")
        << QByteArray("<n>$$(n)</n>\n") << QStringList{QString("n=a") + QChar(0x01) + "b" + QChar(0x1f) + QChar(0xFFFE)}
        << QByteArray("<n>ab</n>\n");
    QTest::newRow("markup goes in as it is")
        << QByteArray("<s>$$(sp0)</s>\n") << QStringList{"!sp=<x>1&amp;2</x><y>3</y>"}
        << QByteArray("<s><x>1&amp;2</x><y>3</y></s>\n");
    QTest::newRow("unicode kept")
        << QByteArray("<n>$$(n)</n>\n") << QStringList{QString::fromUtf8("n=Zoë SStraße 😀")}
        << QString::fromUtf8("<n>Zoë SStraße 😀</n>\n").toUtf8();
    QTest::newRow("unclosed root kept")
        << QByteArray("<t1:T1Return xmlns:t1=\"$$(ns)/t1\">\r\n<a>$$(a)</a>\r\n") << QStringList{"a=1", "ns=urn:x"}
        << QByteArray("<t1:T1Return xmlns:t1=\"urn:x/t1\">\r\n<a>1</a>\r\n");
    QTest::newRow("no line end at the end")
        << QByteArray("<a>$$(a)</a>") << QStringList{"a=1"} << QByteArray("<a>1</a>");
}

void TstTemplates::expansion()
{
    QFETCH(QByteArray, templ);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, expected);
    TemplateKeys map;
    for (const QString &kv : keys) {
        const int eq = kv.indexOf(QLatin1Char('='));
        if (kv.startsWith(QLatin1Char('!')))
            map.setMarkup(kv.mid(1, eq - 1).toUtf8(), kv.mid(eq + 1).toUtf8());
        else
            map.set(kv.left(eq).toUtf8(), kv.mid(eq + 1));
    }
    QByteArray out;
    QString error;
    QCOMPARE(expandTemplateText(templ, map, out, &error), 0);
    QCOMPARE(out, expected);
}

void TstTemplates::missingKeyFails()
{
    TemplateKeys map;
    map.set("y", "2");
    QByteArray out = "old";
    QString error;
    QCOMPARE(expandTemplateText("<a>$$(y)</a>\n<b>$$(sin)</b>\n", map, out, &error),
             int(TemplateMissingKey));
    QVERIFY(out.isEmpty());
    QVERIFY2(error.contains(QLatin1String("\"sin\"")), qPrintable(error));
    QCOMPARE(expandTemplateText("<a>$$(y</a>\n", map, out, &error), int(TemplateBadPlaceholder));
}

void TstTemplates::resourceAndDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xmt"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<a>$$(a)</a>\r\n<b>$$(b)</b>\r\n");
    }
    TemplateKeys map;
    map.set("a", "1");
    map.set("b", "2");

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("head\n");
    QCOMPARE(processTemplatePart(&buffer, path, map), 0);
    QCOMPARE(buffer.data(), QByteArray("head\n<a>1</a>\r\n<b>2</b>\r\n"));

    // A template that does not exist: nothing written, the error names it.
    QBuffer empty;
    empty.open(QIODevice::WriteOnly);
    QString error;
    QCOMPARE(processTemplatePart(&empty, dir.filePath(QStringLiteral("none.xmt")), map, &error),
             int(TemplateMissingResource));
    QVERIFY(empty.data().isEmpty());
    QVERIFY(error.contains(QLatin1String("none.xmt")));
    QCOMPARE(processTemplatePart(&empty, QStringLiteral(":/no/such.xmt"), map), int(TemplateMissingResource));

    // A device that fails mid-write.
    FailingDevice failing(5);
    QCOMPARE(processTemplatePart(&failing, path, map), int(TemplateWriteFailed));
    // A missing key writes nothing at all.
    map.remove("b");
    QBuffer untouched;
    untouched.open(QIODevice::WriteOnly);
    QCOMPARE(processTemplatePart(&untouched, path, map), int(TemplateMissingKey));
    QVERIFY(untouched.data().isEmpty());
    QCOMPARE(processTemplatePart(nullptr, path, TemplateKeys(std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}})),
             int(TemplateWriteFailed));

    QByteArray bytes;
    QCOMPARE(loadFileToString(path, bytes), 0);
    QCOMPARE(bytes.size(), 28);
    std::string s = "x";
    QCOMPARE(loadFileToString(dir.filePath(QStringLiteral("none")), s), -1);
    QVERIFY(s.empty());
}

void TstTemplates::stringFormAssigns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xmt"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<a>$$(a)</a>\r\n");
    }
    TemplateKeys map;
    map.set("a", "x<y");
    CString out = "previous text";
    QCOMPARE(processTemplatePartInString(out, path, map, 0), 0);
    QCOMPARE(out.toQString(), QStringLiteral("<a>x&lt;y</a>\r\n"));
    QByteArray bytes = "previous";
    QCOMPARE(processTemplatePartInString(bytes, path, map, 0), 0);
    QCOMPARE(bytes, QByteArray("<a>x&lt;y</a>\r\n"));
    QCOMPARE(processTemplatePartInString(bytes, dir.filePath(QStringLiteral("x")), map, 0),
             int(TemplateMissingResource));
    QVERIFY(bytes.isEmpty());
}

void TstTemplates::cutAndEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no cut") << "Main St" << 0 << "Main St";
    QTest::newRow("cut") << "123456789" << 4 << "1234";
    QTest::newRow("cut before escaping") << "AB&CD" << 3 << "AB&amp;";
    QTest::newRow("escape never cut") << "ABC&D" << 3 << "ABC";
    QTest::newRow("accents are one character each") << QString::fromUtf8("ÉÈÊËx") << 4
                                                    << QString::fromUtf8("ÉÈÊË");
    QTest::newRow("never inside a surrogate pair") << QString::fromUtf8("a😀b") << 2
                                                   << QString::fromUtf8("a😀");
    QTest::newRow("dropped characters do not count") << QString("a") + QChar(0x7) + "bc" << 2 << "ab";
    QTest::newRow("lone surrogate dropped") << QString("a") + QChar(0xD800) + "b" << 0 << "ab";
}

void TstTemplates::cutAndEscape()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(convertToXMLString(text, maxChars).toQString(), expected);
}

QTEST_GUILESS_MAIN(TstTemplates)
#include "tst_templates.moc"
