// The form base over the real form classes: the factories, exact copies, comparison, storing
// and reading payloads, and access by key.

#include "appclock.h"
#include "ctaxdata_form.h"
#include "formfactory.h"
#include "globalformsinfo.h"
#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "cslipdata_t4.h"
#include "taxdata_slip_t5.h"
#include "taxdata_taxnote.h"
#include "cwizdata_dependant.h"
#include "ctaxdata_t5013.h"
#include "ctaxdata_t776.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_t1159.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "rowlayouts.h"
#include "taxdata_sch9.h"
#include "formpayload.h"
#include "testmain.h"

#include <QBuffer>
#include <QSet>
#include <iterator>
#include <memory>
#include <ctime>

class TestFormBase : public QObject
{
    Q_OBJECT

private:
    static QByteArray store(CTaxData_Form *f) { return formpayload::store(f); }
    static int load(CTaxData_Form *f, const QByteArray &bytes) { return formpayload::load(f, bytes); }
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
    void importKeepsIdentityOnly();
    void sharedCopyTakesSharedFieldsOnly();
    void descriptionOfMultipleForms();
    void personPredicates_data();
    void personPredicates();
    void formHelpersAreBounded();
    void dateFieldUsesProgramClock();
    void dateOnSkippedMidnight();
    void returnLinesFromTable();
    void dependantInterviewEntries();
    void oneTimeFormsStayBehindOnImport();
    void rowLayoutsNameRealFields();
    void rowCells_data();
    void rowCells();
    void rowRemovalKeepsTextLines();
};

void TestFormBase::factories_data()
{
    QTest::addColumn<int>("kind");   // 0 form, 1 slip, 2 interview data
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cls");
    QTest::newRow("form 1") << 0 << 1 << "TaxData_T1New";
    QTest::newRow("form 2") << 0 << 2 << "TaxData_Sch1_Old";
    QTest::newRow("form 3") << 0 << 3 << "TaxData_Sch2";
    QTest::newRow("form 4") << 0 << 4 << "CTaxData_Schedule_3";
    QTest::newRow("form 5") << 0 << 5 << "TaxData_Sch4";
    QTest::newRow("form 6") << 0 << 6 << "TaxData_Sch5";
    QTest::newRow("form 7") << 0 << 7 << "TaxData_Sch7";
    QTest::newRow("form 8") << 0 << 8 << "TaxData_Sch8";
    QTest::newRow("form 9") << 0 << 9 << "TaxData_Sch9";
    QTest::newRow("form 11") << 0 << 11 << "TaxData_Sch11";
    QTest::newRow("form 12") << 0 << 12 << "CTaxData_T776";
    QTest::newRow("form 13") << 0 << 13 << "TaxData_T778New";
    QTest::newRow("form 14") << 0 << 14 << "TaxData_T929New";
    QTest::newRow("form 15") << 0 << 15 << "CTaxData_T1163";
    QTest::newRow("form 17") << 0 << 17 << "TaxData_T1172New";
    QTest::newRow("form 18") << 0 << 18 << "TaxData_T1212New";
    QTest::newRow("form 20") << 0 << 20 << "TaxData_T2038New";
    QTest::newRow("form 21") << 0 << 21 << "CTaxData_T2042";
    QTest::newRow("form 23") << 0 << 23 << "TaxData_T2204_New";
    QTest::newRow("form 28") << 0 << 28 << "CTaxData_GST370";
    QTest::newRow("form 29") << 0 << 29 << "TaxData_T1206New";
    QTest::newRow("form 30") << 0 << 30 << "TaxData_T626_New";
    QTest::newRow("form 31") << 0 << 31 << "TaxData_T691New";
    QTest::newRow("form 32") << 0 << 32 << "TaxData_T936New";
    QTest::newRow("form 35") << 0 << 35 << "TaxData_T2209_2036";
    QTest::newRow("form 37") << 0 << 37 << "TaxData_T2017New";
    QTest::newRow("form 38") << 0 << 38 << "CTaxData_T5013";
    QTest::newRow("form 39") << 0 << 39 << "TaxData_T1ANew";
    QTest::newRow("form 40") << 0 << 40 << "TaxData_T657New";
    QTest::newRow("form 49") << 0 << 49 << "CTaxData_T2222";
    QTest::newRow("form 51") << 0 << 51 << "CTaxData_T2121";
    QTest::newRow("form 52") << 0 << 52 << "CTaxData_T1DD";
    QTest::newRow("form 53") << 0 << 53 << "CTaxData_RC71";
    QTest::newRow("form 55") << 0 << 55 << "CTaxData_T5004";
    QTest::newRow("form 57") << 0 << 57 << "TaxData_CPT20_New";
    QTest::newRow("form 59") << 0 << 59 << "TaxData_T777New";
    QTest::newRow("form 89") << 0 << 89 << "CTaxData_T1219";
    QTest::newRow("form 92") << 0 << 92 << "TaxData_TL2_New";
    QTest::newRow("form 93") << 0 << 93 << "TaxData_T1KSNew";
    QTest::newRow("form 96") << 0 << 96 << "TaxData_T183New";
    QTest::newRow("form 97") << 0 << 97 << "CTaxData_T1153";
    QTest::newRow("form 101") << 0 << 101 << "TaxData_T1135New";
    QTest::newRow("form 102") << 0 << 102 << "TaxData_T1MNew";
    QTest::newRow("form 103") << 0 << 103 << "CTaxData_T1223";
    QTest::newRow("form 105") << 0 << 105 << "TaxData_T746New";
    QTest::newRow("form 107") << 0 << 107 << "CTaxData_T1229";
    QTest::newRow("form 113") << 0 << 113 << "CTaxData_T1170";
    QTest::newRow("form 116") << 0 << 116 << "CTaxData_T1ADJ";
    QTest::newRow("form 117") << 0 << 117 << "TaxData_T1013New";
    QTest::newRow("form 118") << 0 << 118 << "TaxData_T1032_New";
    QTest::newRow("form 119") << 0 << 119 << "TaxData_Sch6";
    QTest::newRow("form 124") << 0 << 124 << "CTaxData_T2205";
    QTest::newRow("form 125") << 0 << 125 << "TaxData_T2125_New";
    QTest::newRow("form 131") << 0 << 131 << "TaxData_T2125_New";
    QTest::newRow("form 136") << 0 << 136 << "TaxData_RC267New";
    QTest::newRow("form 137") << 0 << 137 << "TaxData_RC268New";
    QTest::newRow("form 138") << 0 << 138 << "TaxData_RC269";
    QTest::newRow("form 139") << 0 << 139 << "TaxData_Sch13";
    QTest::newRow("form 145") << 0 << 145 << "TaxData_RC359";
    QTest::newRow("form 147") << 0 << 147 << "TaxData_T2091";
    QTest::newRow("form 148") << 0 << 148 << "TaxData_RC381";
    QTest::newRow("form 149") << 0 << 149 << "TaxData_RC383";
    QTest::newRow("form 150") << 0 << 150 << "TaxData_Sch8_14";
    QTest::newRow("form 151") << 0 << 151 << "TaxData_Sch1A";
    QTest::newRow("form 156") << 0 << 156 << "TaxData_T2203";
    QTest::newRow("form 157") << 0 << 157 << "TaxData_Sch12_2016";
    QTest::newRow("form 159") << 0 << 159 << "TaxData_T1KSNew";
    QTest::newRow("form 160") << 0 << 160 << "TaxData_T2091";
    QTest::newRow("form 161") << 0 << 161 << "TaxData_T1159";
    QTest::newRow("form 165") << 0 << 165 << "TaxData_T1KSNew";
    QTest::newRow("form 166") << 0 << 166 << "TaxData_Sch14";
    QTest::newRow("form 167") << 0 << 167 << "TaxData_SchA_B";
    QTest::newRow("form 168") << 0 << 168 << "TaxData_SchC";
    QTest::newRow("form 171") << 0 << 171 << "TaxData_T90";
    QTest::newRow("form 173") << 0 << 173 << "TaxData_T224";
    QTest::newRow("form 174") << 0 << 174 << "TaxData_T225";
    QTest::newRow("form 177") << 0 << 177 << "TaxData_T1134";
    QTest::newRow("form 178") << 0 << 178 << "TaxData_T1134Supplement";
    QTest::newRow("form 179") << 0 << 179 << "TaxData_T777Covid19";
    QTest::newRow("form 181") << 0 << 181 << "TaxData_T185";
    QTest::newRow("form 184") << 0 << 184 << "TaxData_RC59_e";
    QTest::newRow("form 185") << 0 << 185 << "TaxData_RC59X_e";
    QTest::newRow("slip 1") << 1 << 1 << "CSlipData_T4";
    QTest::newRow("slip 2") << 1 << 2 << "TaxData_Slip_T4A";
    QTest::newRow("slip 3") << 1 << 3 << "CSlipData_T4AP";
    QTest::newRow("slip 4") << 1 << 4 << "TaxData_Slip_T4RSP";
    QTest::newRow("slip 5") << 1 << 5 << "TaxData_Slip_T4E";
    QTest::newRow("slip 6") << 1 << 6 << "CSlipData_T4AOAS";
    QTest::newRow("slip 7") << 1 << 7 << "CSlipData_T4RIF";
    QTest::newRow("slip 8") << 1 << 8 << "TaxData_Slip_T5";
    QTest::newRow("slip 9") << 1 << 9 << "TaxData_Slip_T3";
    QTest::newRow("slip 10") << 1 << 10 << "CSlipData_T5003";
    QTest::newRow("slip 11") << 1 << 11 << "CSlipData_T5007";
    QTest::newRow("slip 13") << 1 << 13 << "TaxData_Slip_T5013";
    QTest::newRow("slip 14") << 1 << 14 << "TaxData_Slip_T4PS";
    QTest::newRow("slip 15") << 1 << 15 << "TaxData_Slip_T4ARCA";
    QTest::newRow("slip 16") << 1 << 16 << "TaxData_Slip_T5006";
    QTest::newRow("slip 17") << 1 << 17 << "TaxData_Slip_RC62";
    QTest::newRow("slip 18") << 1 << 18 << "CSlipData_RC210";
    QTest::newRow("slip 21") << 1 << 21 << "TaxData_Slip_MBShelterAssist";
    QTest::newRow("slip 22") << 1 << 22 << "TaxData_Slip_PRPP";
    QTest::newRow("slip 23") << 1 << 23 << "TaxData_Slip_T1204";
    QTest::newRow("slip 24") << 1 << 24 << "TaxData_Slip_NR4";
    QTest::newRow("slip 25") << 1 << 25 << "TaxData_Slip_T2202";
    QTest::newRow("interview 1") << 2 << 1 << "TaxData_Wizard_General";
    QTest::newRow("interview 2") << 2 << 2 << "TaxData_LastYearAmounts";
    QTest::newRow("interview 3") << 2 << 3 << "CWizData_Dependant";
    QTest::newRow("interview 4") << 2 << 4 << "CWizData_MedExp";
    QTest::newRow("interview 5") << 2 << 5 << "TaxData_RRSPContrib";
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
    if (kind == 0) {
        // The object's own type is the form type, except for the summary's two copies.
        QCOMPARE(f->formType(), (type == 159 || type == 165) ? 93 : type);
        QVERIFY(GetFormInfo(type));
        QVERIFY(qstrlen(GetFormTitle(type)) > 0);
        QCOMPARE(getFormProv(type), 0);
    } else if (kind == 1) {
        QCOMPARE(f->formType(), type);
        QVERIFY(qstrlen(GetSlipName(type)) > 0);
    }
    // Every class has a field table whose keys are unique.
    const QStringList keys = f->fieldKeys();
    QVERIFY(!keys.isEmpty());
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

void TestFormBase::unknownTypesYieldNull()
{
    // The 82 form types the federal factory makes; every other number (the provinces' own
    // forms among them) yields null.
    static const int made[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 20, 21, 23, 28, 29, 30, 31, 32, 35, 37, 38, 39, 40, 49, 51, 52, 53, 55, 57, 59, 89, 92, 93, 96, 97, 101, 102, 103, 105, 107, 113, 116, 117, 118, 119, 124, 125, 131, 136, 137, 138, 139, 145, 147, 148, 149, 150, 151, 156, 157, 159, 160, 161, 165, 166, 167, 168, 171, 173, 174, 177, 178, 179, 181, 184, 185};
    const QSet<int> known(std::begin(made), std::end(made));
    QCOMPARE(known.size(), 82);
    for (int t = -2; t <= 200; ++t) {
        std::unique_ptr<CTaxData_Form> f(NewFormObject(t));
        QVERIFY2(bool(f) == known.contains(t), qPrintable(QString::number(t)));
    }
    for (int t : {0, 12, 19, 20, 26, -1})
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

    // A value that is not a number (a damaged file, a failed division) still copies exactly.
    a.line23600 = qQNaN();
    a.medDependants.rowAt(0)->amount[1] = qQNaN();
    b = a;
    QVERIFY(!b.differsFrom(&a));
    QVERIFY(!b.setFieldValue(QStringLiteral("line15000"), qInf()));
    QVERIFY(!b.setFieldValue(QStringLiteral("line15000"), QStringLiteral("nan")));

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

    // A payload written before the last fields were added: those read as defaults, even into
    // an object that held values (a later record of the same form read into it).
    QByteArray older = t4bytes;
    const quint16 count = quint16((uchar(older.at(1)) << 8) | uchar(older.at(2)));
    QCOMPARE(int(count), t4.schema().count());
    // The fields from the row list on: the empty list (its count) and the integers after it.
    const int rowsIndex = t4.schema().indexOf(QStringLiteral("otherInfo"));
    QCOMPARE(t4.schema().at(rowsIndex).kind, FieldKind::Rows);
    for (int i = rowsIndex + 1; i < t4.schema().count(); ++i)
        QCOMPARE(t4.schema().at(i).kind, FieldKind::Int);
    const int dropped = t4.schema().count() - rowsIndex;
    older[2] = char(count - dropped);
    older.chop(4 * dropped);
    CSlipData_T4 holder;
    holder.otherInfo.append().number = 71;
    holder.box14 = 5.0;
    QCOMPARE(load(&holder, older), 0);
    QVERIFY(holder.otherInfo.isEmpty());
    QCOMPARE(double(holder.box14), 1000.0);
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

void TestFormBase::importKeepsIdentityOnly()
{
    TaxData_T1New t1;
    fillT1(t1);
    t1.cfRrspUnused = 250.0;
    t1.keepAmountsOnImport(true);
    QCOMPARE(double(t1.line10100), 52345.67);
    t1.keepAmountsOnImport(false);
    QCOMPARE(double(t1.line10100), 0.0);
    QVERIFY(t1.medDependants.isEmpty());
    QCOMPARE(t1.lastName.value(), QStringLiteral("Tremblay"));
    QCOMPARE(t1.birthDate.date(), QDate(1960, 5, 17));
    QCOMPARE(double(t1.cfRrspUnused), 250.0);
}

void TestFormBase::sharedCopyTakesSharedFieldsOnly()
{
    CTaxData_T776 edited, copy;
    edited.propertyAddress = "12 Main St";
    edited.grossRents = 12000.0;
    edited.ownerName = "Anne";
    copy.ownerName = "Paul";
    copy.refreshSharedCopy(&edited);
    QCOMPARE(copy.propertyAddress.value(), QStringLiteral("12 Main St"));
    QCOMPARE(double(copy.grossRents), 12000.0);
    QCOMPARE(copy.ownerName.value(), QStringLiteral("Paul"));
    // Another class is ignored.
    TaxData_T1New t1;
    copy.refreshSharedCopy(&t1);
    QCOMPARE(double(copy.grossRents), 12000.0);

    TaxData_Slip_T5 t5;
    QVERIFY(!t5.isSharedWithSpouse());
    t5.joint = 1;
    QVERIFY(t5.isSharedWithSpouse());
    QVERIFY(!t1.isSharedWithSpouse());
}

void TestFormBase::descriptionOfMultipleForms()
{
    std::unique_ptr<CTaxData_Form> f(NewFormObject(131));
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(f.get());
    QVERIFY(t2125);
    QCOMPARE(t2125->formType(), 131);
    CString text;
    t2125->getDescription(text);
    QVERIFY(text.IsEmpty());
    t2125->businessName = "Consulting";
    t2125->getDescription(text);
    QCOMPARE(text.toQString(), QStringLiteral("Consulting"));
    TaxData_T1New t1;
    t1.getDescription(text);
    QVERIFY(text.IsEmpty());
}

void TestFormBase::personPredicates_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("marital");
    QTest::addColumn<QDate>("entry");
    QTest::addColumn<QDate>("departure");
    QTest::addColumn<QDate>("death");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("spouse");
    QTest::addColumn<bool>("immigrant");
    QTest::addColumn<bool>("emigrant");
    QTest::addColumn<bool>("deceasedInYear");
    QTest::newRow("married, 65") << QDate(1955, 12, 31) << 0 << QDate() << QDate() << QDate() << 65 << true << false << false << false;
    QTest::newRow("common-law") << QDate(1990, 1, 1) << 1 << QDate() << QDate() << QDate() << 30 << true << false << false << false;
    QTest::newRow("single immigrant") << QDate(2003, 6, 1) << 5 << QDate(2020, 7, 1) << QDate() << QDate() << 17 << false << true << false << false;
    QTest::newRow("separated emigrant") << QDate(1980, 2, 2) << 4 << QDate() << QDate(2020, 3, 3) << QDate() << 40 << false << false << true << false;
    QTest::newRow("entered 2019") << QDate(1980, 2, 2) << 5 << QDate(2019, 3, 3) << QDate() << QDate() << 40 << false << false << false << false;
    QTest::newRow("died in 2020") << QDate(1930, 2, 2) << 2 << QDate() << QDate() << QDate(2020, 4, 1) << 90 << false << false << false << true;
    QTest::newRow("no birth date") << QDate() << -1 << QDate() << QDate() << QDate() << -1 << false << false << false << false;
}

void TestFormBase::personPredicates()
{
    QFETCH(QDate, birth);
    QFETCH(int, marital);
    QFETCH(QDate, entry);
    QFETCH(QDate, departure);
    QFETCH(QDate, death);
    QFETCH(int, age);
    QFETCH(bool, spouse);
    QFETCH(bool, immigrant);
    QFETCH(bool, emigrant);
    QFETCH(bool, deceasedInYear);
    TaxData_T1New t1;
    t1.birthDate = birth;
    t1.maritalStatus = marital;
    t1.entryDate = entry;
    t1.departureDate = departure;
    t1.deathDate = death;
    QCOMPARE(t1.GetAge(), age);
    QCOMPARE(t1.HasSpouse(), spouse);
    QCOMPARE(t1.CanClaimSpouse(), spouse);
    QCOMPARE(t1.IsImmigrant(), immigrant);
    QCOMPARE(t1.IsEmmigrant(), emigrant);
    QCOMPARE(t1.shouldProrateAsImmigrant(), immigrant || emigrant);
    QCOMPARE(t1.IsDeceasedForEfileReporting(), deceasedInYear);
    QCOMPARE(t1.IsAgeNotUnder65(), age >= 65);
}

void TestFormBase::formHelpersAreBounded()
{
    TaxData_T2203 t2203;
    t2203.addBusiInc(9, 100.0);
    t2203.addBusiInc(16, 5.0);
    t2203.addBusiInc(17, 7.0);
    t2203.addBusiInc(-1, 7.0);
    QVERIFY(t2203.isProvActiveByBusiInc(9));
    QVERIFY(t2203.isProvActiveByBusiInc(16));
    QVERIFY(!t2203.isProvActiveByBusiInc(17));
    QCOMPARE(t2203.busiIncByProv.total(), 105.0);
    t2203.resetBusiIncFromAllProvs();
    QVERIFY(!t2203.isProvActiveByBusiInc(9));

    CTaxData_T5013 t5013;
    t5013.businessIncome = 1000.0;
    t5013.farmingIncome = -400.0;
    t5013.rentalIncome = 0.005;
    QCOMPARE(t5013.HaveBusinessIncome(), 1);
    QCOMPARE(t5013.HaveFarmIncome(), 1);
    QCOMPARE(t5013.HaveRentalIncome(), 0);
    QCOMPARE(t5013.GetTotalNonLossNetIncome(), 1000.005);
    // The barcode follows the partnership records, not a stored count.
    t5013.barcodeSfdParts = 3;
    QCOMPARE(t5013.GetCountOfBarcodeSFDForms(), 0);
    t5013.record2Kind = 5;
    t5013.record3Kind = 0;
    QCOMPARE(t5013.GetCountOfBarcodeSFDForms(), 1);
    QVERIFY(!t5013.IsThisSFD(1));
    QVERIFY(t5013.IsThisSFD(2));

    TaxData_CPT20_New cpt20;
    cpt20.setEntryN(3, 50.0);
    QCOMPARE(cpt20.entries.count(), 4);
    cpt20.setEntryN(-1, 1.0);
    cpt20.setEntryN(100, 1.0);
    QCOMPARE(cpt20.entries.count(), 4);
    QVERIFY(!cpt20.hadElectedF399IncomeToPayCPP());
    cpt20.line50399 = 100.0;
    QVERIFY(cpt20.hadElectedF399IncomeToPayCPP());

    TaxData_T1159 t1159;
    t1159.firstName = "Jean";
    t1159.lastName = "Roy";
    t1159.balance = -25.0;
    CString text;
    QVERIFY(t1159.getFedStringClaimed(17, text));
    QCOMPARE(text.toQString(), QStringLiteral("Jean Roy"));
    QVERIFY(!t1159.getFedStringClaimed(99, text));
    double amount = 0;
    // A negative balance is a refund: line 48400, as on the T1.
    QVERIFY(t1159.getFedAmountClaimed(484, amount));
    QCOMPARE(amount, 25.0);
    QVERIFY(t1159.getFedAmountClaimed(485, amount));
    QCOMPARE(amount, 0.0);
    QVERIFY(!t1159.getFedAmountClaimed(1, amount));
}

namespace {
QDateTime fixedNow()
{
    return QDateTime(QDate(2021, 4, 30), QTime(10, 11, 12));
}
} // namespace

void TestFormBase::dateFieldUsesProgramClock()
{
    CDateField::setClock(fixedNow);
    CDateField d;
    d.setCurTime();
    QCOMPARE(d.dateTime(), fixedNow());
    CDateField::setClock(nullptr);
    // Without a clock of its own, the field follows the program's clock.
    AppClock::setFixed(QDateTime(QDate(2021, 3, 1), QTime(8, 0)));
    d.setCurTime();
    QCOMPARE(d.date(), QDate(2021, 3, 1));
    AppClock::clearFixed();
    d.setDateTime(fixedNow());
    // The time of day survives a round trip.
    TaxData_TaxNote note;
    note.created = d.date();
    note.created.setDateTime(fixedNow());
    TaxData_TaxNote back;
    QCOMPARE(load(&back, store(&note)), 0);
    QCOMPARE(back.created.dateTime(), fixedNow());
}

// The clocks of Chile went from 00:00 to 01:00 on 6 September 2020: that midnight is no local
// instant, and the day must still be kept as a date.
void TestFormBase::dateOnSkippedMidnight()
{
    struct ZoneGuard
    {
        const bool had = qEnvironmentVariableIsSet("TZ");
        const QByteArray old = qgetenv("TZ");
        ZoneGuard()
        {
            qputenv("TZ", "America/Santiago");
            tzset();
        }
        ~ZoneGuard()
        {
            if (had)
                qputenv("TZ", old);
            else
                qunsetenv("TZ");
            tzset();
        }
    } zone;
    TaxData_TaxNote note;
    note.created = QDate(2020, 9, 6);
    QVERIFY(note.created.IsValid());
    TaxData_TaxNote back;
    QCOMPARE(load(&back, store(&note)), 0);
    QVERIFY(back.created.IsValid());
    QCOMPARE(back.created.date(), QDate(2020, 9, 6));
    QCOMPARE(back.created.time(), QTime(0, 0));
}

void TestFormBase::returnLinesFromTable()
{
    TaxData_T1New t1;
    t1.line10100 = 52000.0;
    t1.line12100 = 0.004;      // not present: not written
    t1.line23600 = -125.5;
    t1.spouseNetIncome = 100;  // a spouse counterpart: never one of this return's lines
    t1.childrenForLine30500 = 2; // a whole-number line
    NetfileLineMap lines;
    qint32 count = 0;
    NetfileGenObjParamStru param;
    param.m_lines = &lines;
    param.m_lineCount = &count;
    QCOMPARE(t1.WriteFreeData(1, param), 0);
    QCOMPARE(lines.value(10100).kind, qint32(NetfileLineValue::Amount));
    QCOMPARE(lines.value(10100).amount, 52000.0);
    QCOMPARE(lines.value(23600).amount, -125.5);
    QCOMPARE(lines.value(30499).kind, qint32(NetfileLineValue::Whole));
    QCOMPARE(lines.value(30499).whole, 2);
    QVERIFY(!lines.contains(12100));
    QCOMPARE(count, lines.size());
    // Codes left to the caller are not written.
    NetfileLineMap some;
    NetfileGenObjParamStru skipping;
    skipping.m_lines = &some;
    const int skip[] = {10100};
    QCOMPARE(t1.writeLinesFromTable(skipping, skip, 1), 0);
    QVERIFY(!some.contains(10100));
    QVERIFY(some.contains(23600));
    QCOMPARE(t1.lineAmount(23600), -125.5);
}

void TestFormBase::dependantInterviewEntries()
{
    CWizData_Dependant wiz;
    CWizData_Dependant::Answers a;
    a.firstName = QStringLiteral("Léa");
    a.lastName = QStringLiteral("Roy");
    a.relationship = 0;
    a.infirm = 1;
    a.netIncome = 1200.5;
    a.birthYear = 2012;
    a.birthMonth = 7;
    a.sin = QStringLiteral("046454286");
    a.address = QStringLiteral("1 Main St");
    a.monthsLivedWith = 12;
    QVERIFY(wiz.setEntry(11, a));
    QVERIFY(!wiz.setEntry(12, a));
    QVERIFY(!wiz.setEntry(-1, a));
    const CWizData_Dependant::Answers b = wiz.entry(11);
    QCOMPARE(b.firstName, a.firstName);
    QCOMPARE(b.netIncome, a.netIncome);
    QCOMPARE(b.birthMonth, 7);
    QCOMPARE(b.sin, a.sin);
    QCOMPARE(b.monthsLivedWith, 12);
    QVERIFY(wiz.entry(3).firstName.isEmpty());
    // A line break typed into an address does not shift the other entries.
    a.address = QStringLiteral("2 Elm St\nApt 4");
    QVERIFY(wiz.setEntry(2, a));
    QCOMPARE(wiz.entry(2).address, QStringLiteral("2 Elm St Apt 4"));
    QCOMPARE(wiz.entry(11).address, QStringLiteral("1 Main St"));
    a.address = QStringLiteral("1 Main St");
    QVERIFY(wiz.entry(40).firstName.isEmpty());
    // The entries survive storing and reading.
    CWizData_Dependant back;
    QCOMPARE(load(&back, store(&wiz)), 0);
    QVERIFY(!back.differsFrom(&wiz));
    QCOMPARE(back.entry(11).address, a.address);
}

void TestFormBase::oneTimeFormsStayBehindOnImport()
{
    // Requests and transactions of one filing (loss carryback, discounting, adjustment, debit
    // agreement, business consent) are not carried into next year; everything else is.
    const QSet<int> oneTime = {39, 53, 97, 116, 181, 184, 185};
    for (int t = 1; t <= 185; ++t) {
        std::unique_ptr<CTaxData_Form> f(NewFormObject(t));
        if (f)
            QVERIFY2(f->keepOnImport(1, 9) == !oneTime.contains(t), qPrintable(QString::number(t)));
    }
}

// Every listed row layout belongs to a Rows field of a class the factories make (a misspelt class
// or key would leave its field with the layout of every part).
void TestFormBase::rowLayoutsNameRealFields()
{
    QSet<QPair<QByteArray, QByteArray>> rowsFields;
    QSet<QByteArray> anyClassKeys;
    auto collect = [&](CTaxData_Form *f) {
        std::unique_ptr<CTaxData_Form> owned(f);
        if (!f)
            return;
        for (const FieldDesc &d : f->schema())
            if (d.kind == FieldKind::Rows) {
                rowsFields.insert({QByteArray(f->schema().className()), QByteArray(d.key)});
                anyClassKeys.insert(QByteArray(d.key));
            }
    };
    for (int t = 1; t < 200; ++t)
        collect(NewFormObject(t));
    for (int t = 1; t < 30; ++t)
        collect(NewSlipObject(t));
    for (int t = 1; t <= 5; ++t)
        collect(NewWizardDataObject(t));
    for (const auto &listed : rowlayouts::listedFields()) {
        const bool found = listed.first.isEmpty() ? anyClassKeys.contains(listed.second)
                                                  : rowsFields.contains(listed);
        QVERIFY2(found, (listed.first + "::" + listed.second).constData());
    }
}

// A cell takes what its kind holds and refuses the rest, leaving the row as it was.
void TestFormBase::rowCells_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("birth month") << "Born (yyyy-MM)" << QVariant(QStringLiteral("2012-4")) << true << QVariant(QStringLiteral("2012-04"));
    QTest::newRow("month 13") << "Born (yyyy-MM)" << QVariant(QStringLiteral("2012-13")) << false << QVariant(QStringLiteral("2010-06"));
    QTest::newRow("a date, not a month") << "Born (yyyy-MM)" << QVariant(QStringLiteral("2012-04-01")) << false << QVariant(QStringLiteral("2010-06"));
    QTest::newRow("born after the tax year") << "Born (yyyy-MM)" << QVariant(QStringLiteral("2021-01")) << false << QVariant(QStringLiteral("2010-06"));
    QTest::newRow("month emptied") << "Born (yyyy-MM)" << QVariant(QString()) << true << QVariant(QString());
    QTest::newRow("relationship listed") << "Relationship" << QVariant(2) << true << QVariant(2);
    QTest::newRow("relationship not listed") << "Relationship" << QVariant(9) << false << QVariant(0);
    QTest::newRow("months typed") << "Months lived with you" << QVariant(QStringLiteral("12")) << true << QVariant(12);
    QTest::newRow("months in words") << "Months lived with you" << QVariant(QStringLiteral("twelve")) << false << QVariant(6);
    // A comma is no decimal point and joins no digits: "1,2" is not 12.
    QTest::newRow("months with a comma") << "Months lived with you" << QVariant(QStringLiteral("1,2")) << false << QVariant(6);
    QTest::newRow("more months than a year") << "Months lived with you" << QVariant(QStringLiteral("13")) << false << QVariant(6);
    QTest::newRow("digits split by a blank") << "Months lived with you" << QVariant(QStringLiteral(" 1 2 ")) << false << QVariant(6);
    QTest::newRow("net income") << "Net income" << QVariant(1234.5) << true << QVariant(1234.5);
    QTest::newRow("net income out of range") << "Net income" << QVariant(1e15) << false << QVariant(0.0);
    QTest::newRow("SIN on its line") << "SIN" << QVariant(QStringLiteral("046454286")) << true << QVariant(QStringLiteral("046454286"));
}

void TestFormBase::rowCells()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, taken);
    QFETCH(QVariant, stored);
    CWizData_Dependant w;
    CWizData_Dependant::Answers a;
    a.firstName = QStringLiteral("Max");
    a.birthYear = 2010;
    a.birthMonth = 6;
    a.monthsLivedWith = 6;
    QVERIFY(w.setEntry(1, a));
    const int field = w.schema().indexOf(QStringLiteral("dependants"));
    const RowLayout layout = rowlayouts::layoutOf(&w, field);
    QCOMPARE(layout.fixedRows, int(CWizData_Dependant::Entries));
    const RowColumn *c = nullptr;
    for (const RowColumn &col : layout.columns)
        if (QString::fromLatin1(col.header) == column)
            c = &col;
    QVERIFY(c);
    QCOMPARE(rowlayouts::setCell(&w, field, *c, 1, value), taken);
    QCOMPARE(rowlayouts::cell(&w, field, *c, 1).toString(), stored.toString());
    // The other answers of the entry stay.
    QCOMPARE(w.entry(1).firstName, QStringLiteral("Max"));
    // A slot past the twelve takes nothing.
    QVERIFY(!rowlayouts::setCell(&w, field, *c, CWizData_Dependant::Entries, value));
}

// Removing a free row takes its line of a per-row text out with it; emptying a fixed slot
// leaves the other slots' lines where they were.
void TestFormBase::rowRemovalKeepsTextLines()
{
    CWizData_Dependant w;
    for (int i = 0; i < 3; ++i) {
        CWizData_Dependant::Answers a;
        a.firstName = QStringLiteral("Child %1").arg(i);
        a.sin = QStringLiteral("SIN %1").arg(i);
        QVERIFY(w.setEntry(i, a));
    }
    const int field = w.schema().indexOf(QStringLiteral("dependants"));
    const RowLayout layout = rowlayouts::layoutOf(&w, field);
    QVERIFY(rowlayouts::removeRow(&w, field, layout, 1));
    QCOMPARE(w.entry(0).sin, QStringLiteral("SIN 0"));
    QVERIFY(w.entry(1).firstName.isEmpty());
    QVERIFY(w.entry(1).sin.isEmpty());
    QCOMPARE(w.entry(2).firstName, QStringLiteral("Child 2"));
    QCOMPARE(w.entry(2).sin, QStringLiteral("SIN 2"));
    QCOMPARE(rowlayouts::appendRow(&w, field, layout), -1);

    TaxData_Sch9 sch9;
    const int receipts = sch9.schema().indexOf(QStringLiteral("receipts"));
    const RowLayout free = rowlayouts::layoutOf(&sch9, receipts);
    QCOMPARE(rowlayouts::appendRow(&sch9, receipts, free), 0);
    QCOMPARE(rowlayouts::appendRow(&sch9, receipts, free), 1);
    QVERIFY(rowlayouts::setCell(&sch9, receipts, free.columns.at(0), 1, QStringLiteral("Food Bank")));
    QVERIFY(rowlayouts::removeRow(&sch9, receipts, free, 0));
    QCOMPARE(sch9.receipts.count(), 1);
    QCOMPARE(sch9.receipts.row(0).text, QStringLiteral("Food Bank"));
    QVERIFY(!rowlayouts::removeRow(&sch9, receipts, free, 1));
}

QV_TEST_GUILESS_MAIN(TestFormBase)
#include "tst_formbase.moc"
