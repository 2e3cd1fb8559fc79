// The shell's small services: the history's Base64 variant, the folder copy, the string split,
// the look for the TLS library.

#include "shellservices.h"
#include "shelltesthelpers.h"
#include "testmain.h"
#include "tlslibraryprobe.h"

#include <QDir>
#include <QTemporaryDir>
#include <set>
#include <vector>

namespace {
QByteArray encode(const QByteArray &in, int *capacityOut = nullptr)
{
    unsigned capacity = base64EncodedCapacity(static_cast<unsigned>(in.size()));
    std::vector<char> out(capacity, 'X');
    const int r = base64Encode(reinterpret_cast<const unsigned char *>(in.constData()),
                               static_cast<unsigned>(in.size()), out.data(), capacity);
    if (r != 0)
        return QByteArray("<refused>");
    if (capacityOut)
        *capacityOut = static_cast<int>(capacity);
    return QByteArray(out.data(), static_cast<int>(capacity) - 1);
}

QByteArray decode(const QByteArray &in, int capacity, int *result = nullptr)
{
    std::vector<unsigned char> out(static_cast<size_t>(capacity) + 1, 0xEE);
    const int r = base64Decode(in.constData(), in.size(), out.data(), capacity);
    if (result)
        *result = r;
    return QByteArray(reinterpret_cast<const char *>(out.data()), capacity);
}
} // namespace

class TestShellServices : public QObject
{
    Q_OBJECT

private slots:
    void alphabetIsAPermutation()
    {
        // Encoding every 6-bit value once shows the alphabet: 64 distinct standard characters.
        QByteArray in;
        for (int v = 0; v < 64; v += 4) {
            // Three bytes carrying the values v, v+1, v+2, v+3.
            const unsigned bits = (unsigned(v) << 18) | (unsigned(v + 1) << 12) | (unsigned(v + 2) << 6) | unsigned(v + 3);
            in.append(char(bits >> 16)).append(char(bits >> 8)).append(char(bits));
        }
        QByteArray out = encode(in);
        out.replace('\n', QByteArray());
        QCOMPARE(out.size(), 64);
        const std::set<char> distinct(out.begin(), out.end());
        QCOMPARE(int(distinct.size()), 64);
        const QByteArray standard("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        for (char c : out)
            QVERIFY(standard.contains(c));
        QVERIFY(out != standard); // an order of our own
    }

    void encodeLayout_data()
    {
        QTest::addColumn<int>("inputBytes");
        QTest::addColumn<int>("capacityResult");
        QTest::addColumn<int>("lineFeedAt"); // -1: none
        QTest::newRow("empty") << 0 << 1 << -1;
        QTest::newRow("one byte") << 1 << 5 << -1;
        QTest::newRow("51 bytes") << 51 << 69 << -1;
        QTest::newRow("53 bytes") << 53 << 74 << 72;
        QTest::newRow("54 bytes") << 54 << 74 << 72;
        QTest::newRow("57 bytes") << 57 << 78 << 72;
        QTest::newRow("300 bytes, still one break") << 300 << 402 << 72;
    }
    void encodeLayout()
    {
        QFETCH(int, inputBytes);
        QFETCH(int, capacityResult);
        QFETCH(int, lineFeedAt);
        QByteArray in;
        for (int i = 0; i < inputBytes; ++i)
            in.append(char(i * 7 + 3));
        int capacity = 0;
        const QByteArray out = encode(in, &capacity);
        QCOMPARE(capacity, capacityResult);
        QCOMPARE(out.indexOf('\n'), lineFeedAt);
        QCOMPARE(out.count('\n'), lineFeedAt < 0 ? 0 : 1);
        QVERIFY(!out.contains('='));
    }

    void oneBytePadsWithFirstCharacter()
    {
        const QByteArray zeros = encode(QByteArray(3, '\0'));
        const QByteArray one = encode(QByteArray(1, 'M'));
        QCOMPARE(one.size(), 4);
        QCOMPARE(one.at(2), zeros.at(0));
        QCOMPARE(one.at(3), zeros.at(0));
        QCOMPARE(decode(one, 16), QByteArray("M\0\0", 3));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("time text") << QByteArray("1614762307");
        QTest::newRow("utf8") << QString::fromUtf8("Frédérique Côté").toUtf8();
        QTest::newRow("binary") << QByteArray("\x00\xff\x10\x80\x7f\x01", 6);
        QTest::newRow("long") << QByteArray("0123456789").repeated(40);
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray out = encode(bytes);
        QByteArray back = decode(out, bytes.size() + 3);
        QVERIFY(back.size() >= bytes.size() && back.size() <= bytes.size() + 2);
        QCOMPARE(back.left(bytes.size()), bytes);
        QVERIFY(back.mid(bytes.size()).count('\0') == back.size() - bytes.size());
    }

    void decodeSkipsForeignCharacters()
    {
        const QByteArray clean = encode("abcdef");
        QByteArray noisy;
        for (char c : clean)
            noisy.append(c).append(" =\n\t!");
        QCOMPARE(decode(noisy, 16), QByteArray("abcdef"));
        // A last group of fewer than four characters is dropped.
        QCOMPARE(decode(clean + clean.left(3), 16), QByteArray("abcdef"));
    }

    void capacityLimits()
    {
        unsigned small = 8; // needs 0/3*4+9 = 9 even for one byte
        char buf[16];
        memset(buf, 'X', sizeof buf);
        const unsigned char one = 'a';
        QCOMPARE(base64Encode(&one, 1, buf, small), -1);
        QCOMPARE(small, 8u);
        QCOMPARE(buf[0], 'X'); // nothing written

        int result = 0;
        const QByteArray partial = decode(encode("xyz"), 2, &result);
        QCOMPARE(result, -1);
        QCOMPARE(partial, QByteArray("xy"));
    }

    void splitString_data()
    {
        QTest::addColumn<QByteArray>("delimiter");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::newRow("adjacent delimiters") << QByteArray(",") << QByteArray("a,,b") << QByteArrayList{"a", "", "b"};
        QTest::newRow("trailing delimiter") << QByteArray(",") << QByteArray("a,") << QByteArrayList{"a", ""};
        QTest::newRow("long delimiter") << QByteArray("::") << QByteArray("x::y:z") << QByteArrayList{"x", "y:z"};
        QTest::newRow("empty text") << QByteArray(",") << QByteArray("") << QByteArrayList{""};
        QTest::newRow("empty delimiter") << QByteArray("") << QByteArray("abc") << QByteArrayList{};
    }
    void splitString()
    {
        QFETCH(QByteArray, delimiter);
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, pieces);
        const std::vector<std::string> got = ::splitString(delimiter.toStdString(), text.toStdString());
        QByteArrayList gotList;
        for (const std::string &s : got)
            gotList << QByteArray::fromStdString(s);
        QCOMPARE(gotList, pieces);
    }

    void copyFolderTree()
    {
        QTemporaryDir dir;
        const QString src = dir.path() + "/src";
        QVERIFY(QDir().mkpath(src + "/sub/deeper"));
        QVERIFY(shelltest::writeFile(src + "/a.r20", "A"));
        QVERIFY(shelltest::writeFile(src + "/sub/deeper/b.r20", "B"));
        QVERIFY(shelltest::writeFile(src + "/.hidden", "H"));

        const QString dst = dir.path() + "/copy";
        QVERIFY(::copyFolderTree(src, dst, false));
        QCOMPARE(shelltest::readFile(dst + "/a.r20"), QByteArray("A"));
        QCOMPARE(shelltest::readFile(dst + "/sub/deeper/b.r20"), QByteArray("B"));
        QVERIFY(!QFile::exists(dst + "/.hidden"));

        // An existing target without overwrite: refused, unchanged.
        QVERIFY(shelltest::writeFile(dst + "/mine.txt", "keep"));
        QVERIFY(!::copyFolderTree(src, dst, false));
        QCOMPARE(shelltest::readFile(dst + "/mine.txt"), QByteArray("keep"));
        // With overwrite the target is replaced.
        QVERIFY(::copyFolderTree(src, dst, true));
        QVERIFY(!QFile::exists(dst + "/mine.txt"));

        QVERIFY(!::copyFolderTree(dir.path() + "/missing", dir.path() + "/x", true));
        QVERIFY(!QFile::exists(dir.path() + "/x"));
    }

    void copyFolderTreeRefusesOverlap_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("onto itself") << "/src";
        QTest::newRow("onto itself, other spelling") << "/src/sub/..";
        QTest::newRow("inside itself") << "/src/sub/copy";
        QTest::newRow("onto a folder that holds it") << "";
    }
    void copyFolderTreeRefusesOverlap()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString src = dir.path() + "/src";
        QVERIFY(QDir().mkpath(src + "/sub"));
        QVERIFY(shelltest::writeFile(src + "/a.r20", "A"));
        QVERIFY(!::copyFolderTree(src, dir.path() + target, true));
        QCOMPARE(shelltest::readFile(src + "/a.r20"), QByteArray("A"));
        QVERIFY(!QFile::exists(src + "/sub/copy"));
    }

    void copyFolderTreeReportsFailure()
    {
        QTemporaryDir dir;
        const QString src = dir.path() + "/src";
        QVERIFY(QDir().mkpath(src));
        QVERIFY(shelltest::writeFile(src + "/a.r20", "A"));
        const QString longName = QString(200, QLatin1Char('n')) + ".r20";
        QVERIFY(shelltest::writeFile(src + "/" + longName, "L"));
        // A target so deep that the long name no longer fits in a path: that one copy fails.
        QString dst = dir.path();
        while (dst.size() + 241 <= 3990)
            dst += "/" + QString(240, QLatin1Char('d'));
        dst += "/" + QString(3990 - dst.size() - 1, QLatin1Char('e'));
        QVERIFY(!::copyFolderTree(src, dst, false));
        QCOMPARE(shelltest::readFile(dst + "/a.r20"), QByteArray("A"));
    }

    // The child's answer and the one looked up in this process agree, for a library that is
    // there, one that is not, and one that lacks the function.
    void tlsLibraryProbe_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("present");
        const QStringList system = TlsLibraryProbe::libraryNames();
        QTest::newRow("the network module's library") << system << QByteArray("SSL_CTX_new") << true;
        QTest::newRow("no such file") << QStringList{"libquorvane-no-such-tls.so.9"} << QByteArray("SSL_CTX_new")
                                      << false;
        QTest::newRow("found after a missing one") << QStringList{"libquorvane-no-such-tls.so.9"} + system
                                                   << QByteArray("SSL_CTX_new") << true;
        QTest::newRow("a library without the function") << system << QByteArray("quorvane_no_such_function")
                                                        << false;
    }

    void tlsLibraryProbe()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, entry);
        QFETCH(bool, present);
        TlsLibraryProbe child(names, entry);
        child.start();
        QCOMPARE(child.present(), present);
        TlsLibraryProbe here(names, entry); // never started: looked up in this process
        QCOMPARE(here.present(), present);
    }
};

QV_TEST_GUILESS_MAIN(TestShellServices)
#include "tst_shellservices.moc"
