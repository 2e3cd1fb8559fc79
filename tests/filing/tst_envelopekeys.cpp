// The key maps of the EFILE and NETFILE request envelopes and the envelopes they expand into.

#include "appcore.h"
#include "ctaxdata_rc71.h"
#include "dependantinfostruct.h"
#include "filingdocument.h"
#include "filingenvelope.h"
#include "goldenfile.h"
#include "individualtaxdata.h"
#include "taxdata_t183new.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <QXmlStreamReader>
#include <memory>

namespace {

using Keys = std::map<std::string, std::string>;

std::unique_ptr<IndividualTaxData> newReturn(DependantInfoStruct *deps, int jurisdiction = 9,
                                             const QString &given = QStringLiteral("Anne Marie"),
                                             const QString &last = QStringLiteral("Roy"))
{
    std::unique_ptr<IndividualTaxData> r(new IndividualTaxData(1, deps));
    r->InitNewReturn(jurisdiction, given, last, QStringLiteral("046454286"), QDate(1980, 5, 6), 5, QString(),
                     QString(), QString(), QDate());
    return r;
}

TaxData_T183New *t183Of(IndividualTaxData &r)
{
    return dynamic_cast<TaxData_T183New *>(r.GetFormData(96, true));
}

QString key(const Keys &keys, const char *name)
{
    const auto it = keys.find(name);
    return it == keys.end() ? QStringLiteral("<absent>") : QString::fromStdString(it->second);
}


} // namespace

class TestEnvelopeKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void efileKeys_data();
    void efileKeys();
    void netfileKeys_data();
    void netfileKeys();
    void noT1FillsNothing();
    void efileEnvelope();
    void netfileEnvelope();
    void missingControlNumberFails();

private:
    AppCore *m_app = nullptr;
};

void TestEnvelopeKeys::initTestCase()
{
    initFilingResources();
    m_app = new AppCore;
    m_app->config.BusinessEFileNum = CString(QByteArray("K1234"));
    m_app->config.BusinessEFilePassword = CString(QByteArray("p&ss<1"));
}

void TestEnvelopeKeys::efileKeys_data()
{
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<QString>("testId");
    QTest::addColumn<int>("represent");
    QTest::addColumn<QDate>("expiry");
    QTest::addColumn<int>("contact");
    QTest::addColumn<int>("esigned");
    QTest::addColumn<QStringList>("expected"); // key=value, "<absent>" for a key left out

    const QStringList base{QStringLiteral("efilerID=K1234"), QStringLiteral("efpasd=p&ss<1"),
                           QStringLiteral("dcn=AB123"), QStringLiteral("firsttime=1"), QStringLiteral("ENOAFlag=1")};
    QTest::newRow("e-signature off") << false << QStringLiteral("") << 0 << QDate() << 1 << 0
                                     << base + QStringList{"esigned=0", "esigndate=<absent>", "esigntime=<absent>",
                                                           "preparerRepresent=<absent>", "precntctcode=3"};
    QTest::newRow("e-signed") << false << QStringLiteral("") << 0 << QDate() << 1 << 1
                              << QStringList{"esigned=1", "esigndate=2021-03-04", "esigntime=17:05:09"};
    QTest::newRow("authorised, invalid expiry")
        << false << QStringLiteral("") << 1 << QDate() << 0 << 0
        << QStringList{"preparerRepresent=1", "preparerRepresentExpDate=<absent>", "precntctcode=2"};
    QTest::newRow("authorised until a date") << false << QStringLiteral("") << 1 << QDate(2023, 12, 31) << -1 << 0
                                             << QStringList{"preparerRepresent=1",
                                                            "preparerRepresentExpDate=2023-12-31", "precntctcode=1",
                                                            "postcntctcode=1"};
    QTest::newRow("test id 0") << true << QStringLiteral("0") << 0 << QDate() << 0 << 0 << QStringList{"testcaseID=<absent>", "testid=0"};
    QTest::newRow("test id -5") << true << QStringLiteral("-5") << 0 << QDate() << 0 << 0 << QStringList{"testcaseID=<absent>"};
    QTest::newRow("test id abc") << true << QStringLiteral("abc") << 0 << QDate() << 0 << 0 << QStringList{"testcaseID=<absent>"};
    QTest::newRow("test id 0012") << true << QStringLiteral("0012") << 0 << QDate() << 0 << 0
                                  << QStringList{"testcaseID=12", "testid=0012"};
    QTest::newRow("test id outside test mode") << false << QStringLiteral("12") << 0 << QDate() << 0 << 0
                                               << QStringList{"testcaseID=<absent>"};
}

void TestEnvelopeKeys::efileKeys()
{
    QFETCH(bool, testMode);
    QFETCH(QString, testId);
    QFETCH(int, represent);
    QFETCH(QDate, expiry);
    QFETCH(int, contact);
    QFETCH(int, esigned);
    QFETCH(QStringList, expected);

    m_app->config.MODEDEBUG = testMode;
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    TaxData_T183New *t183 = t183Of(*r);
    QVERIFY(t183);
    t183->dcn = " AB123 ";
    t183->preparerRepresent = represent;
    t183->preparerRepresentExpiry = expiry;
    t183->preAssessment = contact;
    t183->postAssessment = contact;
    t183->noaRetrieval = 1;
    t183->esigned = esigned;
    t183->esignedAt.setDateTime(QDateTime(QDate(2021, 3, 4), QTime(17, 5, 9)));

    Keys keys;
    if (!testId.isEmpty())
        keys["testid"] = testId.toStdString();
    QVERIFY(r->FillEfileEnvelopeKeys(keys));
    for (const QString &pair : expected) {
        const int eq = pair.indexOf(QLatin1Char('='));
        QCOMPARE(key(keys, pair.left(eq).toUtf8().constData()), pair.mid(eq + 1));
    }
    m_app->config.MODEDEBUG = false;
}

void TestEnvelopeKeys::netfileKeys_data()
{
    QTest::addColumn<int>("filedBefore");
    QTest::addColumn<QString>("accessCode");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("filed before, access code of blanks")
        << 1 << QStringLiteral("  ") << QStringLiteral("Anne") << QStringLiteral("Roy")
        << QStringList{"firsttime=0", "accesscode=<absent>", "givenname=<absent>", "secondname=<absent>",
                       "familyname=<absent>"};
    QTest::newRow("filed before, access code") << 1 << QStringLiteral(" AB12 ") << QStringLiteral("Anne") << QStringLiteral("Roy")
                                               << QStringList{"firsttime=0", "accesscode= AB12 ",
                                                              "givenname=<absent>"};
    QTest::newRow("one given name") << 0 << QStringLiteral("") << QStringLiteral("Anne") << QStringLiteral("Roy")
                                    << QStringList{"firsttime=1", "givenname=Anne", "secondname=X",
                                                   "familyname=Roy", "accesscode=<absent>"};
    QTest::newRow("two given names") << 0 << QStringLiteral("") << QStringLiteral("Anne Marie") << QStringLiteral("Roy")
                                     << QStringList{"givenname=Anne", "secondname=Marie"};
    QTest::newRow("three given names") << 0 << QStringLiteral("") << QStringLiteral("Anne Marie Lise") << QStringLiteral("Roy")
                                       << QStringList{"givenname=Anne Marie", "secondname=Lise"};
    QTest::newRow("empty family name") << 0 << QStringLiteral("") << QStringLiteral("Anne") << QStringLiteral("")
                                       << QStringList{"familyname=", "givenname=Anne"};
}

void TestEnvelopeKeys::netfileKeys()
{
    QFETCH(int, filedBefore);
    QFETCH(QString, accessCode);
    QFETCH(QString, given);
    QFETCH(QString, family);
    QFETCH(QStringList, expected);

    DependantInfoStruct deps;
    auto r = newReturn(&deps, 9, given, family);
    TaxData_T1New *t1 = r->GetT1();
    QVERIFY(t1);
    t1->previouslyFiled = filedBefore;
    t1->netfileAccessCode = accessCode;
    t1->email = "anne@example.org";

    Keys keys;
    QString email;
    double balance = -1;
    QVERIFY(r->FillNetfileEnvelopeKeys(keys, 1, email, balance, 7));
    QCOMPARE(key(keys, "sin"), QStringLiteral("046454286"));
    QCOMPARE(key(keys, "bod"), QStringLiteral("1980-05-06"));
    QCOMPARE(key(keys, "agreement"), QStringLiteral("1"));
    QCOMPARE(key(keys, "testcaseID"), QStringLiteral("7"));
    QCOMPARE(email, QStringLiteral("anne@example.org"));
    for (const QString &pair : expected) {
        const int eq = pair.indexOf(QLatin1Char('='));
        QCOMPARE(key(keys, pair.left(eq).toUtf8().constData()), pair.mid(eq + 1));
    }
}

void TestEnvelopeKeys::noT1FillsNothing()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps, 15); // a section 216 return: a T1159, no T1
    if (r->GetT1())
        QSKIP("the section 216 return keeps a T1 here");
    Keys keys;
    QVERIFY(!r->FillEfileEnvelopeKeys(keys));
    QString email;
    double balance = 0;
    QVERIFY(!r->FillNetfileEnvelopeKeys(keys, 1, email, balance, 0));
    QVERIFY(keys.empty());
}

void TestEnvelopeKeys::efileEnvelope()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    TaxData_T183New *t183 = t183Of(*r);
    t183->dcn = "AB123";
    auto *rc71 = dynamic_cast<CTaxData_RC71 *>(r->GetFormData(53, true));
    QVERIFY(rc71);
    rc71->discounterCode = "D<&>1";
    Keys keys;
    QVERIFY(r->FillEfileEnvelopeKeys(keys));
    keys["origip"] = "0.0.0.0";
    CString request;
    QString error;
    const CString element(QByteArray("<t1135:ForeignIncomeVerificationStatement/>"));
    QCOMPARE(makeEfileEnvelope(request, keys, element, &error), 0);
    const QByteArray text = request.toUtf8();
    QVERIFY(text.contains("<ef:PasswordID>p&amp;ss&lt;1</ef:PasswordID>\r\n"));
    QVERIFY(text.contains("<ef:DiscounterRegistrationNumber>D&lt;&amp;&gt;1</ef:DiscounterRegistrationNumber>"));
    QVERIFY(text.endsWith("</soapenv:Envelope>"));
    const QStringList names = qvtest::elementNames(text);
    const QStringList expected{"soapenv:Envelope", "soapenv:Body", "t1rq:EfileReturnRequest",
                               "ef:TransmitterEfilerNumber", "ef:PasswordID", "tp:TaxYear", "ef:EfileData",
                               "ef:PasswordID", "ef:DocumentControlNumber", "ef:TaxPreparerEfilerNumber",
                               "ef:TaxPreparerReturnControlNumber", "ef:DiscounterRegistrationNumber",
                               "ef:EfilerNOARetrievalAuthorizationIndicator",
                               "ef:TaxPreparerPreAssessmentReviewContactCode",
                               "ef:TaxPreparerPostAssessmentReviewContactCode", "ef:T183ElectronicSignatureData",
                               "ef:T183ElectronicSignatureIndicator", "comm:FirstTimeFilerIndicator",
                               "comm:OriginatingIP", "t1rq:TaxReturnForm", "t1135:ForeignIncomeVerificationStatement"};
    QCOMPARE(names, expected);
}

void TestEnvelopeKeys::netfileEnvelope()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps, 9, QStringLiteral("Zoë & <Al>"), QStringLiteral("O'Brien"));
    Keys keys;
    QString email;
    double balance = 0;
    QVERIFY(r->FillNetfileEnvelopeKeys(keys, 1, email, balance, 0));
    keys["origip"] = "0.0.0.0";
    CString request;
    QCOMPARE(makeNetfileEnvelope(request, keys, CString(QByteArray("<t1:T1Return/>"))), 0);
    const QByteArray text = request.toUtf8();
    QVERIFY(text.contains("<comm:GivenName>Zoë &amp;</comm:GivenName>\r\n"));
    QVERIFY(text.contains("<t1rq:SecondName>&lt;Al&gt;</t1rq:SecondName>\r\n"));
    const QStringList expected{"soapenv:Envelope", "soapenv:Body", "t1rq:FileReturnRequest",
                               "tp:TaxpayerSocialInsuranceNumber", "tp:TaxpayerBirthDate", "tp:TaxYear",
                               "t1rq:AgreementIndicator", "comm:FirstTimeFilerIndicator", "comm:OriginatingIP",
                               "t1rq:TaxReturnForm", "t1:T1Return", "comm:GivenName", "t1rq:SecondName",
                               "comm:FamilyName"};
    QCOMPARE(qvtest::elementNames(text), expected);
}

void TestEnvelopeKeys::missingControlNumberFails()
{
    DependantInfoStruct deps;
    auto r = newReturn(&deps);
    t183Of(*r)->dcn = "   ";
    Keys keys;
    QVERIFY(r->FillEfileEnvelopeKeys(keys));
    QCOMPARE(key(keys, "dcn"), QStringLiteral("<absent>"));
    keys["origip"] = "0.0.0.0";
    CString request;
    QString error;
    QCOMPARE(makeEfileEnvelope(request, keys, CString(QByteArray("<t1:T1Return/>")), &error), -1);
    QVERIFY(request.toUtf8().isEmpty());
    QVERIFY2(error.contains(QLatin1String("dcn")), qPrintable(error));
}

QV_TEST_GUILESS_MAIN(TestEnvelopeKeys)
#include "tst_envelopekeys.moc"
