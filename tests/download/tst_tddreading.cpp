// Reading downloaded tax data: slip kinds and members, capacities, the set-off program table,
// the HTML summaries and the copies into the return's slip forms.

#include "testmain.h"

#include "ctaxdata_form.h"
#include "formfactory.h"
#include "slipclassinfo.h"
#include "tddtesthelpers.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace tddtest;

namespace {

std::unique_ptr<TaxSlip> slipFrom(const QByteArray &xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *e = doc.RootElement();
    std::unique_ptr<TaxSlip> s(e ? createTaxSlip(e->Value()) : nullptr);
    if (s) {
        s->readBoxes(e);
        s->parseElement(e);
    }
    return s;
}

QByteArray slipsOf(int count, const char *each)
{
    QByteArray xml = "<Slips>";
    for (int i = 0; i < count; ++i)
        xml += QByteArray(each).replace("%n", QByteArray::number(i));
    return xml + "</Slips>";
}

} // namespace

class TstTddReading : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, while the program table is not loaded yet.
    void setoffTableLoadsOnceFromTwoThreads();
    void setoffLookups_data();
    void setoffLookups();

    void slipKinds_data();
    void slipKinds();
    void slipCapacity();
    void commonBoxes();
    void copyEveryOtherCode_data();
    void copyEveryOtherCode();
    void classMembers();
    void t2202Periods_data();
    void t2202Periods();

    void recordBlocks();
    void recordCapacities();
    void recordWithoutIdentifier();
    void tuitionLookup();
    void rrspAllZero_data();
    void rrspAllZero();

    void summaryGolden_data();
    void summaryGolden();
    void lineRule_data();
    void lineRule();
    void summaryEscapesValues();

    void copyEachClass_data();
    void copyEachClass();
    void t4Thresholds_data();
    void t4Thresholds();
    void copyRefusesOtherForms();
};

void TstTddReading::setoffTableLoadsOnceFromTwoThreads()
{
    QCOMPARE(refundSetoffProgramLoads(), 0);
    std::atomic<int> ready{0};
    QByteArray a, b;
    auto ask = [&ready](QByteArray *out) {
        ++ready;
        while (ready.load() < 2) {
        }
        *out = refundSetoffProgramText("AE");
    };
    std::thread t1(ask, &a);
    std::thread t2(ask, &b);
    t1.join();
    t2.join();
    QCOMPARE(a, QByteArray("Toll-Free 1-800-206-7218 Ext"));
    QCOMPARE(b, a);
    QCOMPARE(refundSetoffProgramLoads(), 1);
}

void TstTddReading::setoffLookups_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("padded key") << QByteArray("PCPE") << QByteArray("Toll-Free 1-888-815-4514 Ext");
    QTest::newRow("duplicate: the first row wins") << QByteArray("BOF") << QByteArray("Toll-Free 1-800-267-4330 Ext");
    QTest::newRow("extension kept") << QByteArray("ONOSAP") << QByteArray("Toll-Free 1-877-672-7220 Ext 2");
    QTest::newRow("unknown") << QByteArray("NOPE") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TstTddReading::setoffLookups()
{
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, text);
    QCOMPARE(refundSetoffProgramText(code), text);
    QCOMPARE(refundSetoffProgramCount(), 20);
    QCOMPARE(refundSetoffProgramLoads(), 1);
}

void TstTddReading::slipKinds_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("lower case") << QByteArray("t4slip") << 1;
    QTest::newRow("upper case") << QByteArray("T4SLIP") << 1;
    QTest::newRow("prefix") << QByteArray("ns2:T4ASlip") << 2;
    QTest::newRow("two prefixes") << QByteArray("a:b:T4Slip") << 0;
    QTest::newRow("receipt") << QByteArray("RRSPContributionReceiptSlip") << 20;
    QTest::newRow("T2202") << QByteArray("ns9:T2202Slip") << 25;
    QTest::newRow("not downloaded") << QByteArray("NR4Slip") << 0;
}

void TstTddReading::slipKinds()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    std::unique_ptr<TaxSlip> s(createTaxSlip(name.constData()));
    QCOMPARE(s ? s->slipType : 0, type);
    if (s)
        QVERIFY(std::strlen(s->slipName()) > 0);
}

void TstTddReading::slipCapacity()
{
    TDDTaxDataOnePerson p(2020);
    // Unknown children between the slips use up no place.
    const QByteArray xml = slipsOf(300, "<Unknown/><ns2:T4Slip><Box boxNumber=\"14\">%n</Box></ns2:T4Slip>");
    TiXmlDocument doc;
    doc.Parse(xml.constData());
    QCOMPARE(p.parseSlips(doc.RootElement()), 256);
    QCOMPARE(p.slip(255)->boxText("14"), QByteArray("255"));
    // The slips beyond are not dropped silently: the person is told how many of which kind.
    QCOMPARE(p.leftOutSlipCount(), 44);
    QVERIFY2(p.leftOutSlipText().contains(QLatin1String("44 T4 slips were left out")), qPrintable(p.leftOutSlipText()));
    QCOMPARE(p.parseSlips(doc.RootElement()), 256);
    QVERIFY(!p.slip(256));
}

void TstTddReading::copyEveryOtherCode_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("rows"); // the form's other-information rows, "code:amount" in order
    QTest::newRow("T4 deductions and business codes")
        << QByteArray("<T4Slip><A boxNumber=\"14\">50000</A><B boxNumber=\"42\">700</B><C boxNumber=\"39\">500</C>"
                      "<D boxNumber=\"85\">120</D><E boxNumber=\"81\">900</E><F boxNumber=\"99\">5</F></T4Slip>")
        << "42:700 39:500 81:900 85:120";
    QTest::newRow("T4A retiring allowance and COVID benefit")
        << QByteArray("<T4ASlip><A boxNumber=\"16\">1000</A><B boxNumber=\"197\">2000</B>"
                      "<C boxNumber=\"26\">3000</C><D boxNumber=\"133\">40</D></T4ASlip>")
        << "197:2000 26:3000 133:40";
}

// Every downloaded box that is an other-information code of the slip lands in a row the
// calculation reads; a box of no 2020 code is left out.
void TstTddReading::copyEveryOtherCode()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, rows);
    auto s = slipFrom(xml);
    QVERIFY(s);
    std::unique_ptr<CTaxData_Form> form(NewSlipObject(s->slipType));
    QVERIFY(form);
    QCOMPARE(s->copyToSlipForm(form.get()), 0);
    QStringList got;
    for (const QVariant &r : form->fieldValue(QStringLiteral("otherInfo")).toList()) {
        const QVariantMap m = r.toMap();
        got << QStringLiteral("%1:%2").arg(m.value(QStringLiteral("number")).toInt())
                   .arg(m.value(QStringLiteral("amounts")).toList().value(0).toDouble());
    }
    QCOMPARE(got.join(QLatin1Char(' ')), rows);
}

void TstTddReading::commonBoxes()
{
    auto s = slipFrom("<T4Slip><SlipTaxYear>2020</SlipTaxYear><A boxNumber=\"14\">1</A><B boxNumber=\"14\">2</B>"
                      "<TaxYear>2019</TaxYear><Empty boxNumber=\"16\"/></T4Slip>");
    QVERIFY(s);
    QCOMPARE(s->taxYear, QByteArray("2019"));
    QCOMPARE(s->version, QByteArray());
    QCOMPARE(s->boxText("14"), QByteArray("2"));
    QVERIFY(!s->boxes.contains("16"));
    QCOMPARE(s->boxText("99"), QByteArray());
    QCOMPARE(s->boxAmount("99"), 0.0);
    QCOMPARE(s->boxLabels.size(), 24);
}

void TstTddReading::classMembers()
{
    // T4 box 28: the element name decides the member; the box map keeps the last text.
    auto t4 = slipFrom("<T4Slip><ns:CPPQPPExemptCode boxNumber=\"28\">1</ns:CPPQPPExemptCode>"
                       "<x:EmploymentInsurancePremiumExemptCode boxNumber=\"28\">0</x:EmploymentInsurancePremiumExemptCode>"
                       "<Other boxNumber=\"28\">5</Other><EmployerName>Acme</EmployerName>"
                       "<P boxNumber=\"10\">ON</P></T4Slip>");
    auto *a = dynamic_cast<TaxSlipT4 *>(t4.get());
    QVERIFY(a);
    QCOMPARE(a->cppQppExemptCode, QByteArray("1"));
    QCOMPARE(a->eiExemptCode, QByteArray("0"));
    QCOMPARE(a->ppipExemptCode, QByteArray());
    QCOMPARE(a->boxText("28"), QByteArray("5"));
    QCOMPARE(a->employerName, QByteArray("Acme"));
    QCOMPARE(a->province, QByteArray("ON"));

    // A box member answers to its exact box number only.
    auto t4e = slipFrom("<T4ESlip><A boxNumber=\"7\">30</A><B boxNumber=\"07\">40</B></T4ESlip>");
    auto *e = dynamic_cast<TaxSlipT4E *>(t4e.get());
    QVERIFY(e);
    QCOMPARE(e->box7, QByteArray("30"));
    QCOMPARE(e->boxText("07"), QByteArray("40"));

    // A T4A name with a box number is a box; a receipt reads names whatever their attributes.
    auto t4a = slipFrom("<T4ASlip><PayerName boxNumber=\"1\">Boxed</PayerName></T4ASlip>");
    QCOMPARE(dynamic_cast<TaxSlipT4A *>(t4a.get())->payerName, QByteArray());
    auto receipt = slipFrom("<RRSPContributionReceiptSlip><IssuerName boxNumber=\"1\">Bank</IssuerName>"
                            "<RRSPSpouseContributionIndicator>1</RRSPSpouseContributionIndicator>"
                            "</RRSPContributionReceiptSlip>");
    auto *r = dynamic_cast<TaxSlipRRSPReceipt *>(receipt.get());
    QCOMPARE(r->issuerName, QByteArray("Bank"));
    QCOMPARE(r->spouseContributionIndicator, QByteArray("1"));

    // Every member of the sample's slips is filled where the sample has its element.
    auto p = sampleItem(readSample("autofill_reply.xml"), 0);
    QVERIFY(p);
    QCOMPARE(p->slipCount(), 18);
    auto *prpp = dynamic_cast<TaxSlipPRPP *>(p->slip(15));
    QVERIFY(prpp);
    QCOMPARE(prpp->employeeCurrentYearAmount, QByteArray("1800.00"));
    QCOMPARE(prpp->employeePriorYearAmount, QByteArray("300.00"));
    QCOMPARE(prpp->versionDescription, QByteArray("Original"));
    auto *t5008 = dynamic_cast<TaxSlipT5008 *>(p->slip(12));
    QVERIFY(t5008);
    QCOMPARE(t5008->box17, QByteArray("ROYAL BANK OF CANADA COM"));
    QCOMPARE(t5008->issuerName, QByteArray("Questrade Inc."));
}

void TstTddReading::t2202Periods_data()
{
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("five: four kept") << 5 << 4;
}

void TstTddReading::t2202Periods()
{
    QFETCH(int, periods);
    QFETCH(int, expected);
    QByteArray xml = "<T2202Slip><A boxNumber=\"10\">School</A><TuitionSessionPeriods>";
    for (int i = 0; i < periods; ++i)
        xml += "<TuitionSessionPeriod><FromPeriod>2020-0" + QByteArray::number(i + 1)
               + "</FromPeriod>" + (i == 1 ? QByteArray() : QByteArray("<ToPeriod>2020-12</ToPeriod>"))
               + "<TuitionSessionEligibleFeesAmount>" + QByteArray::number(100 * (i + 1))
               + "</TuitionSessionEligibleFeesAmount></TuitionSessionPeriod>";
    xml += "</TuitionSessionPeriods></T2202Slip>";
    auto s = slipFrom(xml);
    auto *t = dynamic_cast<TaxSlipT2202 *>(s.get());
    QVERIFY(t);
    QCOMPARE(t->periodCount, expected);
    if (expected >= 2) {
        QCOMPARE(t->fromPeriod[1], QByteArray("2020-02"));
        QCOMPARE(t->toPeriod[1], QByteArray());
        QCOMPARE(t->eligibleFees[1], QByteArray("200"));
    }
}

void TstTddReading::recordBlocks()
{
    auto p = sampleItem(readSample("autofill_reply.xml"), 0);
    QVERIFY(p);
    QCOMPARE(p->identifier, sinDigest("046454286"));
    QCOMPARE(p->summary.instalmentAmount, QByteArray("1200.00"));
    QCOMPARE(int(p->summary.unfiledYears.size()), 2);
    QCOMPARE(int(p->summary.rrspContributions.size()), 2);
    QCOMPARE(p->summary.hbpUpdateDate, QByteArray("2020-05-14"));
    QCOMPARE(p->summary.rrspDeductionLimit, QByteArray("14250.00"));
    QVERIFY(p->summary.onlineMailManaged && p->summary.foreignPropertyDeclared && !p->summary.returnedMail);
    QVERIFY(p->client.returnMayBeReviewed && p->client.reassessmentInProgress);
    QCOMPARE(int(p->client.setoffs.size()), 2);
    QCOMPARE(p->client.setoffs[0].programText, QByteArray("Toll-Free 1-800-267-4330 Ext"));
    QCOMPARE(int(p->client.reassessments.size()), 1);
    QCOMPARE(int(p->carryOver.federalTuition.size()), 1);
    QCOMPARE(p->slipCount(), 18);

    auto q = sampleItem(readSample("autofill_reply.xml"), 1);
    QVERIFY(q);
    QCOMPARE(q->identifier.toLower(), sinDigest("130692544"));
    QCOMPARE(q->slipCount(), 2);

    // Only the identifier: empty blocks, no slips.
    int r = -9;
    auto bare = itemFrom("<ns2:Item><ns2:IndividualTaxpayerIdentifier>abc</ns2:IndividualTaxpayerIdentifier></ns2:Item>", &r);
    QCOMPARE(r, 0);
    QCOMPARE(bare->identifier, QByteArray("abc"));
    QCOMPARE(bare->slipCount(), 0);
    QVERIFY(bare->summary.instalmentAmount.isEmpty() && bare->client.setoffs.empty());

    // HBP repayment present but empty: no update date.
    auto hbp = itemFrom("<I><IndividualTaxpayerIdentifier>x</IndividualTaxpayerIdentifier><Summary><HomeBuyerPlan>"
                        "<HomeBuyerPlanRequiredRepaymentAmount updatedDate=\"2020-01-01\"/></HomeBuyerPlan></Summary></I>");
    QCOMPARE(hbp->summary.hbpUpdateDate, QByteArray());
}

void TstTddReading::recordCapacities()
{
    QByteArray xml = "<I><IndividualTaxpayerIdentifier>x</IndividualTaxpayerIdentifier><Summary><UnfiledReturn>"
                     "<TaxYear>2015</TaxYear><TaxYear>2016</TaxYear><TaxYear>2017</TaxYear></UnfiledReturn>"
                     "<UnfiledReturn><TaxYear>2010</TaxYear></UnfiledReturn></Summary><Client><RefundSetOffs>";
    for (int i = 0; i < 45; ++i)
        xml += "<RefundSetoff><RefundSetoffProgramCode>AE</RefundSetoffProgramCode></RefundSetoff>";
    xml += "</RefundSetOffs><Reassessments><A><TaxYear>2018</TaxYear></A><B/><C/></Reassessments></Client><CarryOver>"
           "<FederalTuitionEducationTextBookAmounts>";
    for (int i = 0; i < 25; ++i)
        xml += "<T><TaxYear>" + QByteArray::number(2000 + i) + "</TaxYear></T>";
    xml += "</FederalTuitionEducationTextBookAmounts></CarryOver></I>";
    auto p = itemFrom(xml);
    QCOMPARE(int(p->summary.unfiledYears.size()), 3);
    QCOMPARE(int(p->client.setoffs.size()), 40);
    QCOMPARE(p->client.setoffs[39].programText, QByteArray("Toll-Free 1-800-206-7218 Ext"));
    QCOMPARE(int(p->client.reassessments.size()), 3);
    QCOMPARE(int(p->carryOver.federalTuition.size()), 20);
}

void TstTddReading::recordWithoutIdentifier()
{
    int r = 0;
    auto p = itemFrom("<I><Summary><InstalmentAmount>5</InstalmentAmount></Summary></I>", &r);
    QCOMPARE(r, -1);
    QVERIFY(p->summary.instalmentAmount.isEmpty());
}

void TstTddReading::tuitionLookup()
{
    TDDCarryOverInfo c;
    c.federalTuition = {{"2018", "10"}, {"2019", "250.50"}, {"2019", "999"}};
    QCOMPARE(c.federalTuitionAmount("2019"), 250.5);
    QCOMPARE(c.federalTuitionAmount("2017"), 0.0);
    QCOMPARE(c.provincialTuitionAmount("2019"), 0.0);
}

void TstTddReading::rrspAllZero_data()
{
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<bool>("allZero");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("zero") << QByteArray("0.00") << true;
    QTest::newRow("not a number") << QByteArray("n/a") << true;
    QTest::newRow("a cent") << QByteArray("0.01") << false;
    QTest::newRow("negative") << QByteArray("-3") << false;
}

void TstTddReading::rrspAllZero()
{
    QFETCH(QByteArray, amount);
    QFETCH(bool, allZero);
    TDDRRSPContribution r;
    r.taxYear = "2019";
    r.deductedAmount = amount;
    QCOMPARE(r.IsAllZero(), allZero);
}

void TstTddReading::summaryGolden_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("sin");
    QTest::addColumn<QString>("golden");
    QTest::newRow("full item") << 0 << "046454286" << "summary_046454286.html";
    QTest::newRow("small item") << 1 << "130692544" << "summary_130692544.html";
}

void TstTddReading::summaryGolden()
{
    QFETCH(int, item);
    QFETCH(QString, sin);
    QFETCH(QString, golden);
    auto p = sampleItem(readSample("autofill_reply.xml"), item);
    QVERIFY(p);
    QString html;
    QCOMPARE(p->makeTaxDataSummaryHtml(html, sin, QStringLiteral("2021-02-20T10:15:00")), 0);
    const QByteArray expected = readSample(golden.toLatin1().constData());
    if (html.toUtf8() != expected) {
        QFile out(QDir::temp().filePath(golden));
        if (out.open(QIODevice::WriteOnly))
            out.write(html.toUtf8());
        QFAIL(qPrintable(QStringLiteral("summary differs from the golden file; written to %1").arg(out.fileName())));
    }
}

void TstTddReading::lineRule_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("byDefault");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    QTest::newRow("default 0 hides 0") << QByteArray("0") << QByteArray("0") << QString();
    QTest::newRow("default 0 shows 0.00") << QByteArray("0.00") << QByteArray("0") << "L: 0.00<br>\n";
    QTest::newRow("default 0 shows 00") << QByteArray("00") << QByteArray("0") << "L: 00<br>\n";
    QTest::newRow("no default shows 0") << QByteArray("0") << QByteArray() << "L: 0<br>\n";
    QTest::newRow("default ignores case") << QByteArray("NO") << QByteArray("no") << QString();
    QTest::newRow("escaped") << QByteArray("A & B <i>") << QByteArray() << "L: A &amp; B &lt;i&gt;<br>\n";
    QTest::newRow("UTF-8") << QByteArray("Québec") << QByteArray() << QString::fromUtf8("L: Québec<br>\n");
}

void TstTddReading::lineRule()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, byDefault);
    QFETCH(QString, line);
    QString out;
    appendLabelValue(&out, value, "L", byDefault.constData());
    QCOMPARE(out, line);
}

void TstTddReading::summaryEscapesValues()
{
    auto p = itemFrom("<I><IndividualTaxpayerIdentifier>x</IndividualTaxpayerIdentifier><Client>"
                      "<RefundSetOffs><RefundSetoff><RefundSetoffProgramCode>&lt;script&gt;</RefundSetoffProgramCode>"
                      "<RefundSetoffProgramAmount>1&amp;2</RefundSetoffProgramAmount></RefundSetoff></RefundSetOffs>"
                      "</Client><Slips><T4ASlip><PayerName>Smith &amp; &lt;b&gt;Sons</PayerName>"
                      "<A boxNumber=\"16\">&lt;1&gt;</A></T4ASlip></Slips></I>");
    QString html;
    p->makeTaxDataSummaryHtml(html, QStringLiteral("046454286"), QStringLiteral("now"));
    QVERIFY(html.contains(QStringLiteral("Payer: Smith &amp; &lt;b&gt;Sons<br>")));
    QVERIFY(html.contains(QStringLiteral("Box 16 - Pension Superannuation Payment: &lt;1&gt;<br>")));
    QVERIFY(html.contains(QStringLiteral("Code:(&lt;script&gt;)  Amount:($1&amp;2)<br>")));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(!html.contains(QStringLiteral("<b>Sons")));
}

void TstTddReading::copyEachClass_data()
{
    QTest::addColumn<int>("slip");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    auto row = [](const char *name, int slip, const char *key, const QVariant &v) {
        QTest::newRow(name) << slip << QString::fromLatin1(key) << v;
    };
    row("T4 name", 0, "issuer", QString::fromUtf8("Société Générale Québec Ltée"));
    row("T4 province", 0, "province", 9);
    row("T4 box 14", 0, "box14", 52340.12);
    row("T4 box 24", 0, "box24", 54200.0);
    row("T4 box 24 flag", 0, "box24Flag", 1);
    row("T4 box 28 CPP", 0, "box28cpp", 0);
    row("T4 box 42 row", 0, "otherInfo#42", 1500.0);
    row("T4 box 44", 0, "box44", 612.0);
    row("T4A name", 1, "issuer", QStringLiteral("Smith & Sons Pension Trust"));
    row("T4A box 16", 1, "box016", 12000.0);
    row("T4A box 28 row", 1, "otherInfo#28", 350.0);
    row("T4A box 127 row", 1, "otherInfo#127", 75.0);
    row("T4A box 197 row", 1, "otherInfo#197", 2000.0);
    row("T4A(P) box 14", 2, "box14", 8400.0);
    row("T4A(P) months", 2, "box23", 12);
    row("T4RSP box 22", 3, "box22", 5000.0);
    row("T4RSP box 24", 3, "box24", 1);
    row("T4E box 7", 4, "box7", 30.0);
    row("T4E flag", 4, "box7Flag", 1);
    row("T4E box 14", 4, "box14", 3200.0);
    row("T4A(OAS) box 18", 5, "box18", 7384.56);
    row("T4RIF box 16", 6, "box16", 6400.0);
    row("T5 name", 7, "issuer", QStringLiteral("Banque Nationale du Canada"));
    row("T5 box 25", 7, "box25", 1380.0);
    row("T3 box 21", 8, "box21", 640.0);
    row("T5007 box 10", 9, "box10", 4100.0);
    row("RC62 box 10", 10, "box10", 0.0);
    row("RC210 box 10", 11, "box10", 350.0);
    row("MB shelter", 14, "box10", 1200.0);
    row("PRPP contract", 15, "contractNumber", QStringLiteral("PRPP-20-118"));
    row("PRPP rest of year", 15, "box11", 1800.0);
    row("PRPP first 60 days", 15, "box10", 300.0);
    row("PRPP employer", 15, "box12", 900.0);
    row("T1204 box 82", 16, "box82", 8800.0);
    row("T2202 school", 17, "issuer", QString::fromUtf8("Université de Montréal"));
    row("T2202 program", 17, "box13", QStringLiteral("B.Sc. Informatique"));
    row("T2202 second period fees", 17, "periods#1", 2075.0);
    row("T2202 total fees", 17, "box23", 4150.0);
    row("T2202 full-time months", 17, "box25", 8);
}

void TstTddReading::copyEachClass()
{
    QFETCH(int, slip);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    static const QByteArray reply = readSample("autofill_reply.xml");
    auto p = sampleItem(reply, 0);
    QVERIFY(p);
    const TaxSlip *s = p->slip(slip);
    std::unique_ptr<CTaxData_Form> form(NewSlipObject(s->slipType));
    QVERIFY(form);
    QCOMPARE(s->copyToSlipForm(form.get()), 0);
    QVariant actual;
    if (key.contains(QLatin1Char('#'))) {
        const QStringList parts = key.split(QLatin1Char('#'));
        const QList<QVariant> rows = form->fieldValue(parts.at(0)).toList();
        const int n = parts.at(1).toInt();
        for (const QVariant &r : rows) {
            const QVariantMap m = r.toMap();
            if (parts.at(0) == QLatin1String("periods")) {
                actual = rows.value(n).toMap().value(QStringLiteral("amounts")).toList().value(2);
                break;
            }
            if (m.value(QStringLiteral("number")).toInt() == n)
                actual = m.value(QStringLiteral("amounts")).toList().value(0);
        }
    } else {
        actual = form->fieldValue(key);
    }
    QCOMPARE(actual.toString(), value.toString());
}

void TstTddReading::t4Thresholds_data()
{
    QTest::addColumn<QByteArray>("box24");
    QTest::addColumn<QByteArray>("exempt");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("exemptFlag");
    QTest::newRow("zero") << QByteArray("0") << QByteArray("1") << 0.0 << 0 << 1;
    QTest::newRow("negative") << QByteArray("-5") << QByteArray("0") << 0.0 << 0 << 0;
    QTest::newRow("a cent") << QByteArray("0.01") << QByteArray("0.9") << 0.01 << 1 << 0;
    QTest::newRow("absent") << QByteArray() << QByteArray("0.91") << 0.0 << 0 << 1;
}

void TstTddReading::t4Thresholds()
{
    QFETCH(QByteArray, box24);
    QFETCH(QByteArray, exempt);
    QFETCH(double, amount);
    QFETCH(int, flag);
    QFETCH(int, exemptFlag);
    QByteArray xml = "<T4Slip>";
    if (!box24.isNull())
        xml += "<A boxNumber=\"24\">" + box24 + "</A>";
    xml += "<CPPQPPExemptCode boxNumber=\"28\">" + exempt + "</CPPQPPExemptCode></T4Slip>";
    auto s = slipFrom(xml);
    std::unique_ptr<CTaxData_Form> form(NewSlipObject(1));
    s->copyToSlipForm(form.get());
    QCOMPARE(form->fieldValue(QStringLiteral("box24")).toDouble(), amount);
    QCOMPARE(form->fieldValue(QStringLiteral("box24Flag")).toInt(), flag);
    QCOMPARE(form->fieldValue(QStringLiteral("box26Flag")).toInt(), 0);
    QCOMPARE(form->fieldValue(QStringLiteral("box28cpp")).toInt(), exemptFlag);
}

void TstTddReading::copyRefusesOtherForms()
{
    auto s = slipFrom("<T4ASlip><PayerName>P</PayerName><A boxNumber=\"16\">5</A></T4ASlip>");
    std::unique_ptr<CTaxData_Form> t5(NewSlipObject(8));
    std::unique_ptr<CTaxData_Form> fresh(NewSlipObject(8));
    QCOMPARE(s->copyToSlipForm(t5.get()), -1);
    QVERIFY(!t5->differsFrom(fresh.get()));
    QCOMPARE(s->copyToSlipForm(nullptr), -1);
    // Kinds without a slip form write nothing.
    auto receipt = slipFrom("<RRSPContributionReceiptSlip/>");
    QCOMPARE(receipt->copyToSlipForm(t5.get()), -1);
}

QV_TEST_GUILESS_MAIN(TstTddReading)
#include "tst_tddreading.moc"
