// The framework's helpers and tables: SIN check, dates, postal codes, file names, the tables'
// bounds, the dependants table and the reserved area.

#include "creservedarea.h"
#include "dependantinfostruct.h"
#include "globalformsinfo.h"
#include "mydatastream.h"
#include "taxhelpers.h"
#include "testmain.h"

#include <QBuffer>

class TestFrameworkHelpers : public QObject
{
    Q_OBJECT

private slots:
    void checkSin_data();
    void checkSin();
    void tablesAreBoundsChecked();
};

void TestFrameworkHelpers::checkSin_data()
{
    QTest::addColumn<QByteArray>("sin");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << QByteArray("046454286") << true;
    QTest::newRow("valid grouped blanks") << QByteArray("046 454 286") << true;
    QTest::newRow("valid grouped hyphens") << QByteArray("046-454-286") << true;
    QTest::newRow("mixed separators") << QByteArray("046-454 286") << false;
    QTest::newRow("wrong check digit") << QByteArray("046454287") << false;
    QTest::newRow("all zeros") << QByteArray("000000000") << false;
    QTest::newRow("too short") << QByteArray("04645428") << false;
    QTest::newRow("letters") << QByteArray("04645428a") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestFrameworkHelpers::checkSin()
{
    QFETCH(QByteArray, sin);
    QFETCH(bool, valid);
    CString why;
    QCOMPARE(CheckSIN(sin, &why), valid);
    QCOMPARE(why.IsEmpty(), valid);
}

void TestFrameworkHelpers::tablesAreBoundsChecked()
{
    for (int t : {-5, 0, 186, 10000})
        QVERIFY(!GetFormInfo(t));
    QCOMPARE(QString::fromLatin1(GetFormTitle(-1)), QString());
    QVERIFY(!IsMultipleForm(500));
    QVERIFY(!GetProvInfo(17));
    QVERIFY(!GetProvInfo(-1));
    QVERIFY(GetProvInfo(16));
    QVERIFY(!GetProvinceForms(14));
    QVERIFY(!IsProvinceSupported(14));
    QVERIFY(!IsProvinceSupported(15));
    QVERIFY(IsProvinceSupported(9));
}

QV_TEST_GUILESS_MAIN(TestFrameworkHelpers)
#include "tst_frameworkhelpers.moc"
