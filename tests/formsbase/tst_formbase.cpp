// The form base over the real form classes: the factories, exact copies, comparison, storing
// and reading payloads, and access by key.

#include "ctaxdata_form.h"
#include "formfactory.h"
#include "globalformsinfo.h"
#include "mydatastream.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "cslipdata_t4.h"
#include "taxdata_slip_t5.h"
#include "taxdata_taxnote.h"
#include "testmain.h"

#include <QBuffer>
#include <memory>

class TestFormBase : public QObject
{
    Q_OBJECT

private:
    static QByteArray store(CTaxData_Form *f)
    {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        MyDataStream ar(&buf);
        if (f->Serialize(0x00010211, CString("5831tax47206913"), ar) != 0)
            return QByteArray();
        return bytes;
    }
    static int load(CTaxData_Form *f, const QByteArray &bytes)
    {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        MyDataStream ar(&buf);
        return f->Serialize(0x00010211, CString("5831tax47206913"), ar);
    }
    static void fillT1(TaxData_T1New &t1)
    {
        t1.firstName = "Anne Marie";
        t1.lastName = "Tremblay";
        t1.sin = "046454286";
        t1.birthDate = QDate(1960, 5, 17);
        t1.maritalStatus = 1;
        t1.line10100 = 52345.67;
        t1.line15000 = 60000.01;
        t1.medDependants.append().text = QStringLiteral("Léa");
        t1.medDependants.rowAt(0)->amount[2] = 120.5;
        t1.confirmation = QString::fromUtf8("Zoë 12345");
    }

private slots:
    void factories_data();
    void factories();
    void unknownTypesYieldNull();
    void copyIsExact();
    void roundTrip();
    void damagedPayloadIsRefused();
    void fieldAccessByKey();
};

void TestFormBase::factories_data()
{
    QTest::addColumn<int>("kind");   // 0 form, 1 slip, 2 interview data
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cls");
    QTest::newRow("T1") << 0 << 1 << "TaxData_T1New";
    QTest::newRow("summary") << 0 << 93 << "TaxData_T1KSNew";
    QTest::newRow("re-file summary") << 0 << 159 << "TaxData_T1KSNew";
    QTest::newRow("prior-year summary") << 0 << 165 << "TaxData_T1KSNew";
    QTest::newRow("T4") << 1 << 1 << "CSlipData_T4";
    QTest::newRow("T2202") << 1 << 25 << "TaxData_Slip_T2202";
    QTest::newRow("general interview") << 2 << 1 << "TaxData_Wizard_General";
    QTest::newRow("RRSP interview") << 2 << 5 << "TaxData_RRSPContrib";
}

void TestFormBase::factories()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, cls);
    std::unique_ptr<CTaxData_Form> f(kind == 0 ? NewFormObject(type)
                                     : kind == 1 ? NewSlipObject(type)
                                                 : NewWizardDataObject(type));
    QVERIFY(f);
    QCOMPARE(QString::fromLatin1(f->schema().className()), cls);
}

void TestFormBase::unknownTypesYieldNull()
{
    for (int t : {0, 10, 19, 22, 26, 100, 186, -1, 70000})
        QVERIFY2(!NewFormObject(t), qPrintable(QString::number(t)));
    for (int t : {0, 12, 19, 20, 26})
        QVERIFY2(!NewSlipObject(t), qPrintable(QString::number(t)));
    for (int t : {0, 6, 7})
        QVERIFY(!NewWizardDataObject(t));
    std::unique_ptr<CTaxData_Form> a(NewFormObject(93)), b(NewFormObject(93));
    QVERIFY(a.get() != b.get());
}

void TestFormBase::copyIsExact()
{
    TaxData_T1New a;
    fillT1(a);
    a.setCoupledReturn(true);
    a.setMainTaxProvince(9);
    a.setDownloaded(true);
    TaxData_T1New b;
    QVERIFY(b.differsFrom(&a));
    b = a;
    QVERIFY(!b.differsFrom(&a));
    QVERIFY(!a.differsFrom(&b));
    QVERIFY(b.isCoupledReturn());
    QCOMPARE(b.getMainTaxProvince(), 9);
    QVERIFY(b.isDownloaded());
    QCOMPARE(b.medDependants.row(0).text, QStringLiteral("Léa"));

    // A value that differs by less than a cent still differs: the copy must be exact.
    b.line15000 = 60000.011;
    QVERIFY(b.differsFrom(&a));

    // Objects of different classes never compare equal nor copy.
    TaxData_T1KSNew ks;
    QVERIFY(ks.differsFrom(&a));
    QVERIFY(!ks.assignFrom(&a));
    QVERIFY(!a.differsFrom(&a));
}

void TestFormBase::roundTrip()
{
    TaxData_T1New a;
    fillT1(a);
    a.setDownloaded(true);
    const QByteArray bytes = store(&a);
    QVERIFY(!bytes.isEmpty());
    TaxData_T1New b;
    QCOMPARE(load(&b, bytes), 0);
    QVERIFY(!b.differsFrom(&a));
    QVERIFY(b.isDownloaded());
    QCOMPARE(b.firstName.value(), QStringLiteral("Anne Marie"));
    QCOMPARE(b.birthDate.date(), QDate(1960, 5, 17));
    QCOMPARE(double(b.line10100), 52345.67);

    // A payload of an older version with fewer fields reads, leaving the rest at default.
    CSlipData_T4 t4;
    t4.issuer = "Acme";
    t4.box14 = 1000.0;
    QByteArray t4bytes = store(&t4);
    CSlipData_T4 t4b;
    QCOMPARE(load(&t4b, t4bytes), 0);
    QVERIFY(!t4b.differsFrom(&t4));
}

void TestFormBase::damagedPayloadIsRefused()
{
    TaxData_T1New a;
    fillT1(a);
    const QByteArray bytes = store(&a);
    // Cut anywhere: the read answers an error instead of inventing data.
    for (int cut : {0, 1, 3, 10, bytes.size() / 2, bytes.size() - 1}) {
        TaxData_T1New b;
        QVERIFY2(load(&b, bytes.left(cut)) < 0, qPrintable(QString::number(cut)));
    }
    // A field count above what the class knows (a later version's payload).
    QByteArray later = bytes;
    later[1] = char(0x7f);
    TaxData_T1New c;
    QVERIFY(load(&c, later) < 0);
    // A huge text length is refused without allocating it.
    CSlipData_T4 t4;
    QByteArray t4bytes = store(&t4);
    t4bytes[3] = char(0x7f);
    t4bytes[4] = char(0xff);
    CSlipData_T4 t4b;
    QVERIFY(load(&t4b, t4bytes) < 0);
}

void TestFormBase::fieldAccessByKey()
{
    TaxData_T1New t1;
    QVERIFY(t1.fieldKeys().contains(QStringLiteral("line15000")));
    QVERIFY(t1.setFieldValue(QStringLiteral("line15000"), 1234.5));
    QCOMPARE(double(t1.line15000), 1234.5);
    QCOMPARE(t1.fieldValue(QStringLiteral("line15000")).toDouble(), 1234.5);
    QCOMPARE(t1.lineAmount(15000), 1234.5);
    QVERIFY(t1.setFieldValue(QStringLiteral("birthDate"), QStringLiteral("1970-02-03")));
    QCOMPARE(t1.birthDate.date(), QDate(1970, 2, 3));
    QVERIFY(t1.setFieldValue(QStringLiteral("maritalStatus"), 4));
    QCOMPARE(int(t1.maritalStatus), 4);
    QVERIFY(!t1.setFieldValue(QStringLiteral("noSuchField"), 1));
    QVERIFY(!t1.fieldValue(QStringLiteral("noSuchField")).isValid());
    QVERIFY(!t1.setFieldValue(QStringLiteral("line15000"), QStringLiteral("abc")));
    QVERIFY(!t1.setFieldValue(QStringLiteral("birthDate"), QStringLiteral("not a date")));
    QCOMPARE(double(t1.line15000), 1234.5);
}

QV_TEST_GUILESS_MAIN(TestFormBase)
#include "tst_formbase.moc"
