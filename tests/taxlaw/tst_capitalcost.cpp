// Capital cost allowance by class on the business (T2125) and rental (T776) statements: each class
// is worked as Area A of the 2020 forms works it (half-year rule, accelerated investment
// incentive, the class's rate), the statement's line 9936 is the classes' CCA, and it reaches the
// return and the filed document. The rental statements' CCA never makes or increases a rental
// loss (guide T4036, chapter 4). A file written before the classes were worked keeps its figure.
//
// The 2020 Area A: col 6 = UCC + additions - dispositions; col 7 = dispositions - additions + AII
// additions (0 if negative); col 8 = AII additions - col 7 (0 if negative); col 9 = 1/2 x
// (additions - AII additions - dispositions) (0 if negative); col 10 = col 8 x the relevant
// factor (1/2; 7/3 for classes 43.1 and 54; 1 for 43.2 and 53; 3/2 for 55); col 11 = col 6 +
// col 10 - col 9; CCA at most col 11 x rate; UCC at the end = col 6 - CCA.

#include "cca.h"
#include "ctaxdata_t776.h"
#include "documentlines.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "formfactory.h"
#include "individualtaxdata.h"
#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "rowtotals.h"
#include "taxdata_t1159.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxlawfixture.h"
#include "formpayload.h"
#include "testmain.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

struct ClassInput
{
    const char *cls;
    double ucc, additions, aii, dispositions, rate;
    bool claimMaximum;
    double claimed;
};

CFormRow rowOf(const ClassInput &in)
{
    CFormRow row;
    row.text = QString::fromLatin1(in.cls);
    row.number = in.claimMaximum ? 1 : 0;
    row.amount[cca::UccStart] = in.ucc;
    row.amount[cca::Additions] = in.additions;
    row.amount[cca::AiiAdditions] = in.aii;
    row.amount[cca::Dispositions] = in.dispositions;
    row.amount[cca::Rate] = in.rate;
    row.amount[cca::Claimed] = in.claimed;
    return row;
}

void addClass(CRowListField &rows, const ClassInput &in)
{
    rows.append() = rowOf(in);
}

using formpayload::load;
using formpayload::store;

} // namespace

Q_DECLARE_METATYPE(ClassInput)

class TestCapitalCost : public QObject
{
    Q_OBJECT

private slots:
    void workedClass_data();
    void workedClass();
    void warnings();
    void businessStatement();
    void rentalLossRule_data();
    void rentalLossRule();
    void section216RentalLossRule();
    void olderPayload_data();
    void olderPayload();
};

void TestCapitalCost::workedClass_data()
{
    QTest::addColumn<ClassInput>("in");
    QTest::addColumn<double>("ccaForTheYear");
    QTest::addColumn<double>("uccEnd");
    QTest::addColumn<double>("recapture");

    // Class 8 (20%): col 6 = 10,000 + 4,000 = 14,000; col 9 = 4,000 / 2 = 2,000; col 11 = 12,000;
    // CCA 2,400; UCC at the end 14,000 - 2,400 = 11,600.
    QTest::newRow("class 8, half-year rule")
        << ClassInput{"8", 10000, 4000, 0, 0, 0, true, 0} << 2400.0 << 11600.0 << 0.0;
    // The same 4,000 as AII property: col 7 = 0 - 4,000 + 4,000 = 0; col 8 = 4,000; col 9 = 0;
    // col 10 = 4,000 x 1/2 = 2,000; col 11 = 14,000 + 2,000 = 16,000; CCA 3,200; end 10,800.
    QTest::newRow("class 8, accelerated investment incentive")
        << ClassInput{"Class 8 - equipment", 10000, 4000, 4000, 0, 0, true, 0} << 3200.0 << 10800.0 << 0.0;
    // Class 50 (55%), AII 1,000: col 10 = 500; col 11 = 1,500; CCA 825; end 1,000 - 825 = 175.
    QTest::newRow("class 50, AII")
        << ClassInput{"50", 0, 1000, 1000, 0, 0, true, 0} << 825.0 << 175.0 << 0.0;
    // Class 54 (30%), zero-emission vehicle 30,000: col 10 = 30,000 x 7/3 = 70,000; col 11 =
    // 100,000; CCA 30,000 (full expensing); end 0.
    QTest::newRow("class 54, zero-emission vehicle")
        << ClassInput{"54", 0, 30000, 30000, 0, 0, true, 0} << 30000.0 << 0.0 << 0.0;
    // Class 43.2 (50%), factor 1: col 11 = 10,000 + 10,000 = 20,000; CCA 10,000; end 0.
    QTest::newRow("class 43.2, clean energy")
        << ClassInput{"43.2", 0, 10000, 10000, 0, 0, true, 0} << 10000.0 << 0.0 << 0.0;
    // Class 55 (40%), factor 3/2: col 11 = 10,000 + 15,000 = 25,000; CCA 10,000; end 0.
    QTest::newRow("class 55, factor 3/2")
        << ClassInput{"55", 0, 10000, 10000, 0, 0, true, 0} << 10000.0 << 0.0 << 0.0;
    // Class 10 (30%): dispositions 3,000 over additions 2,000: col 6 = 8,000 + 2,000 - 3,000 =
    // 7,000; col 9 = 1/2 x (2,000 - 3,000) < 0: 0; CCA 2,100; end 4,900.
    QTest::newRow("dispositions over additions")
        << ClassInput{"10", 8000, 2000, 0, 3000, 0, true, 0} << 2100.0 << 4900.0 << 0.0;
    // Class 8: AII additions 4,000, dispositions 1,000: col 6 = 5,000 + 4,000 - 1,000 = 8,000;
    // col 7 = 1,000 - 4,000 + 4,000 = 1,000; col 8 = 3,000; col 9 = 1/2 x (4,000 - 4,000 -
    // 1,000) < 0: 0; col 10 = 1,500; col 11 = 9,500; CCA 1,900; end 6,100.
    QTest::newRow("dispositions reduce the AII additions")
        << ClassInput{"8", 5000, 4000, 4000, 1000, 0, true, 0} << 1900.0 << 6100.0 << 0.0;
    // Class 10: UCC 2,000, dispositions 5,000: col 6 = -3,000, recaptured; no CCA, end 0.
    QTest::newRow("recapture")
        << ClassInput{"10", 2000, 0, 0, 5000, 0, true, 0} << 0.0 << 0.0 << 3000.0;
    // CCA is discretionary: a claim below the maximum of 2,400 is taken; end 14,000 - 1,000.
    QTest::newRow("typed claim below the maximum")
        << ClassInput{"8", 10000, 4000, 0, 0, 0, false, 1000} << 1000.0 << 13000.0 << 0.0;
    // A claim above the maximum is held to it.
    QTest::newRow("typed claim above the maximum")
        << ClassInput{"8", 10000, 4000, 0, 0, 0, false, 5000} << 2400.0 << 11600.0 << 0.0;
    // Nothing claimed and the maximum not asked for: nothing, and the class keeps its UCC.
    QTest::newRow("nothing claimed")
        << ClassInput{"8", 10000, 0, 0, 0, 0, false, 0} << 0.0 << 10000.0 << 0.0;
    // A typed rate wins over the class's: 10,000 x 10% = 1,000.
    QTest::newRow("typed rate")
        << ClassInput{"8", 10000, 0, 0, 0, 10, true, 0} << 1000.0 << 9000.0 << 0.0;
    // A blank rate takes the class's: class 10.1 at 30%, 20,000 x 30% = 6,000.
    QTest::newRow("rate from the class")
        << ClassInput{"Class 10.1 - car", 20000, 0, 0, 0, 0, true, 0} << 6000.0 << 14000.0 << 0.0;
    // Class 1 at 4%: 100,000 x 4% = 4,000.
    QTest::newRow("class 1 building")
        << ClassInput{"1", 100000, 0, 0, 0, 0, true, 0} << 4000.0 << 96000.0 << 0.0;
    // A straight-line class has no rate here: nothing is claimed until the rate is typed.
    QTest::newRow("class without a known rate")
        << ClassInput{"13", 5000, 0, 0, 0, 0, false, 1000} << 0.0 << 5000.0 << 0.0;
    // Class 12 (100%), 1,000 of AII additions: col 11 = 1,000 + 500 = 1,500, but a class never
    // gives more than its balance: CCA 1,000, end 0.
    QTest::newRow("class 12 AII at most its balance")
        << ClassInput{"12", 0, 1000, 1000, 0, 0, true, 0} << 1000.0 << 0.0 << 0.0;
    // A class 10.1 car sold for more than its balance: no recapture (nor CCA), end 0.
    QTest::newRow("class 10.1 recaptures nothing")
        << ClassInput{"10.1", 2000, 0, 0, 5000, 0, true, 0} << 0.0 << 0.0 << 0.0;
    // A claim alone (an older file's class, or a total typed before the classes): as typed.
    QTest::newRow("older row with only the CCA claimed")
        << ClassInput{"1", 0, 0, 0, 0, 0, false, 1500} << 1500.0 << 0.0 << 0.0;
}

void TestCapitalCost::workedClass()
{
    QFETCH(ClassInput, in);
    QFETCH(double, ccaForTheYear);
    QFETCH(double, uccEnd);
    QFETCH(double, recapture);

    const cca::ClassWork w = cca::work(rowOf(in));
    QCOMPARE(w.claimed, ccaForTheYear);
    QCOMPARE(w.uccEnd, uccEnd);
    QCOMPARE(w.recapture, recapture);

    // The table's worked columns and the business statement's line 9936 agree with the class.
    TaxData_T2125_New t2125(125);
    addClass(t2125.assets, in);
    t2125.grossSales = 50000;
    t2125.Calculate01();
    QCOMPARE(t2125.assets.row(0).amount[cca::ForTheYear], ccaForTheYear);
    QCOMPARE(t2125.assets.row(0).amount[cca::UccEnd], uccEnd);
    QCOMPARE(double(t2125.cca), ccaForTheYear);
    // Recaptured allowance is income of the statement.
    QCOMPARE(double(t2125.netIncome), 50000.0 - ccaForTheYear + recapture);
}

void TestCapitalCost::warnings()
{
    // What the preparer is told before filing: the recaptured amount and its line, a claim held
    // to the maximum, a class without a rate; nothing for a class worked as asked.
    TaxData_T2125_New t2125(125);
    addClass(t2125.assets, {"10", 2000, 0, 0, 5000, 0, true, 0});
    addClass(t2125.assets, {"8", 10000, 4000, 0, 0, 0, false, 5000});
    addClass(t2125.assets, {"13", 5000, 0, 0, 0, 0, false, 1000});
    addClass(t2125.assets, {"50", 0, 1000, 1000, 0, 0, true, 0});
    t2125.Calculate01();
    QStringList texts;
    t2125.collectFilingWarnings(texts);
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(0).contains(QLatin1String("class 10")) && texts.at(0).contains(QLatin1String("3,000.00"))
                 && texts.at(0).contains(QLatin1String("line 8230")),
             qPrintable(texts.at(0)));
    QVERIFY2(texts.at(1).contains(QLatin1String("5,000.00")) && texts.at(1).contains(QLatin1String("2,400.00")),
             qPrintable(texts.at(1)));
    QVERIFY2(texts.at(2).contains(QLatin1String("class 13")), qPrintable(texts.at(2)));

    // The rental statement names where its recapture goes.
    CTaxData_T776 t776;
    addClass(t776.assets, {"1", 2000, 0, 0, 5000, 0, true, 0});
    t776.Calculate01();
    texts.clear();
    t776.collectFilingWarnings(texts);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).contains(QLatin1String("3,000.00")) && texts.at(0).contains(QLatin1String("9947")),
             qPrintable(texts.at(0)));
}

void TestCapitalCost::businessStatement()
{
    // The Ontario employee of 60,000 with a business: sales 20,000, class 8 with UCC 10,000 and
    // additions 4,000 (the maximum claimed, 2,400) and class 50 with AII additions 1,000 (825).
    // Line 9936 = 3,225; net business income 20,000 - 3,225 = 16,775 (line 13500); line 15000 =
    // 60,000 + 16,775 = 76,775.
    auto f = employeeFamily(ON, 60000);
    auto *t2125 = form<TaxData_T2125_New>(f->self, 125);
    QVERIFY(t2125);
    t2125->grossSales = 20000;
    addClass(t2125->assets, {"8", 10000, 4000, 0, 0, 0, true, 0});
    addClass(t2125->assets, {"50", 0, 1000, 1000, 0, 0, true, 0});
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t2125->cca), 3225.0);
    QV_NEAR("line 13500", t1->line13500, 16775.0, 0.005);
    QV_NEAR("line 15000", t1->line15000, 76775.0, 0.005);
    const QMap<int, qint64> lines = documentlines::of(*f);
    QCOMPARE(documentlines::faults(lines), QStringList());
    QCOMPARE(lines.value(13500), qint64(16775));
    QCOMPARE(documentValues(*f, 9936), QList<qint64>{3225});

    // A typed claim of 1,000 for class 8 instead: 1,825; net 18,175.
    t2125->assets.rowAt(0)->number = 0;
    t2125->assets.rowAt(0)->amount[cca::Claimed] = 1000;
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(t2125->cca), 1825.0);
    QV_NEAR("line 13500", f->self->GetT1()->line13500, 18175.0, 0.005);
    QCOMPARE(documentValues(*f, 9936), QList<qint64>{1825});
}

void TestCapitalCost::rentalLossRule_data()
{
    QTest::addColumn<QList<double>>("rents");
    QTest::addColumn<QList<double>>("expenses");
    QTest::addColumn<QList<double>>("classUcc"); // class 1 (4%), the maximum claimed
    QTest::addColumn<QList<double>>("cca");
    QTest::addColumn<double>("line12600");

    // Guide T4036: CCA cannot make or increase a rental loss of all the rental properties
    // together.
    // Rents 12,000, expenses 8,000: income 4,000 before CCA; class 1 of 50,000 allows 2,000.
    QTest::newRow("within the income")
        << QList<double>{12000} << QList<double>{8000} << QList<double>{50000} << QList<double>{2000}
        << 2000.0;
    // Class 1 of 150,000 allows 6,000, held to the income of 4,000: net 0.
    QTest::newRow("held to the income")
        << QList<double>{12000} << QList<double>{8000} << QList<double>{150000} << QList<double>{4000}
        << 0.0;
    // A loss before CCA (10,000 - 11,000 = -1,000): no CCA; the loss stays -1,000.
    QTest::newRow("loss before CCA")
        << QList<double>{10000} << QList<double>{11000} << QList<double>{50000} << QList<double>{0}
        << -1000.0;
    // Two properties: the first loses 5,000 before CCA, the second earns 3,000 with 6,000 of CCA
    // allowed by its class: together -2,000 before CCA, so no CCA; line 12600 = -2,000.
    QTest::newRow("a loss elsewhere leaves no room")
        << QList<double>{5000, 9000} << QList<double>{10000, 6000} << QList<double>{0, 150000}
        << QList<double>{0, 0} << -2000.0;
    // The first earns 6,000 before CCA with 2,000 allowed; the second earns 3,000 with 6,000
    // allowed: together 9,000 of income, 8,000 of CCA: all of it; line 12600 = 1,000.
    QTest::newRow("income elsewhere gives room")
        << QList<double>{10000, 9000} << QList<double>{4000, 6000} << QList<double>{50000, 150000}
        << QList<double>{2000, 6000} << 1000.0;
    // The first earns 1,000 with 2,000 allowed, the second 500 with 6,000 allowed: 1,500 of room
    // in all, taken by the statements in their order: the first 1,500 (within its 2,000), the
    // second nothing; line 12600 = 1,500 - 1,500 = 0.
    QTest::newRow("the room taken in order")
        << QList<double>{5000, 6500} << QList<double>{4000, 6000} << QList<double>{50000, 150000}
        << QList<double>{1500, 0} << 0.0;
}

void TestCapitalCost::rentalLossRule()
{
    QFETCH(QList<double>, rents);
    QFETCH(QList<double>, expenses);
    QFETCH(QList<double>, classUcc);
    QFETCH(QList<double>, cca);
    QFETCH(double, line12600);

    auto f = employeeFamily(ON, 60000);
    QList<CTaxData_T776 *> statements;
    for (int i = 0; i < rents.size(); ++i) {
        FormEntry *e = f->self->AddFormEntry(12, 0, true, 0, false);
        auto *t776 = e ? dynamic_cast<CTaxData_T776 *>(e->form) : nullptr;
        QVERIFY(t776);
        t776->propertyAddress = QStringLiteral("%1 Main Street").arg(i + 1);
        t776->grossRents = rents.at(i);
        t776->maintenance = expenses.at(i);
        if (classUcc.at(i) > 0)
            addClass(t776->assets, {"1", classUcc.at(i), 0, 0, 0, 0, true, 0});
        statements << t776;
    }
    f->Recalculate(-1, nullptr);

    double filed = 0;
    for (int i = 0; i < statements.size(); ++i) {
        QCOMPARE(double(statements.at(i)->cca), cca.at(i));
        // The classes show what is claimed and keep the rest.
        if (classUcc.at(i) > 0) {
            QCOMPARE(statements.at(i)->assets.row(0).amount[cca::ForTheYear], cca.at(i));
            QCOMPARE(statements.at(i)->assets.row(0).amount[cca::UccEnd], classUcc.at(i) - cca.at(i));
        }
        // Held below what the class allows (4%): the preparer is told before filing.
        QStringList texts;
        statements.at(i)->collectFilingWarnings(texts);
        const bool held = classUcc.at(i) * 0.04 > cca.at(i);
        QCOMPARE(texts.size(), held ? 1 : 0);
        if (held)
            QVERIFY2(texts.at(0).contains(QLatin1String("cannot make or increase a rental loss")), qPrintable(texts.at(0)));
        filed += cca.at(i);
    }
    QV_NEAR("line 12600", f->self->GetT1()->line12600, line12600, 0.005);
    const QMap<int, qint64> lines = documentlines::of(*f);
    QCOMPARE(documentlines::faults(lines), QStringList());
    // The document writes line 12600 of a return with rentals in whole dollars, never as 0.
    QCOMPARE(lines.value(12600), atLeastOneRounding(line12600));
    qint64 documentCca = 0;
    for (qint64 v : documentValues(*f, 9936))
        documentCca += v;
    QCOMPARE(documentCca, qint64(filed));
}

void TestCapitalCost::section216RentalLossRule()
{
    // A section 216 return: the first property earns 12,000 - 6,500 = 5,500 before CCA, its
    // class 1 of 200,000 allows 8,000 (4%); the second loses 1,000. Together 4,500 of rental
    // income: the first claims 4,500 and the T1159's net rental income is 5,500 - 4,500 - 1,000 = 0.
    const char json[] = R"({ "taxpayer": { "province": 15, "forms": [
        { "type": 161, "fields": { "firstName": "Oli", "lastName": "Dunn", "sin": "046454286",
          "birthDate": "1960-01-01", "country": "France", "taxWithheld": 3000 } },
        { "type": 12, "fields": { "propertyAddress": "8 Rue Lac", "grossRents": 12000, "interest": 3000,
          "propertyTaxes": 2400, "maintenance": 1100,
          "assets": [ { "text": "1", "number": 1, "amounts": [200000] } ] } },
        { "type": 12, "fields": { "propertyAddress": "9 Rue Lac", "grossRents": 2000, "maintenance": 3000 } } ] } })";
    FamilyTaxData f(0);
    QString error;
    QVERIFY2(familyjson::build(QJsonDocument::fromJson(json).object(), f, &error), qPrintable(error));
    f.Recalculate(-1, nullptr);
    QList<CTaxData_T776 *> statements;
    for (FormEntry *e : f.self->forms)
        if (auto *t776 = e->formType == 12 ? dynamic_cast<CTaxData_T776 *>(e->form) : nullptr)
            statements << t776;
    QCOMPARE(statements.size(), 2);
    QCOMPARE(double(statements.at(0)->cca), 4500.0);
    QCOMPARE(statements.at(0)->assets.row(0).amount[cca::UccEnd], 195500.0);
    auto *t1159 = dynamic_cast<TaxData_T1159 *>(f.self->GetFormData(161));
    QVERIFY(t1159);
    QV_NEAR("net rental income", t1159->netRentalIncome, 0.0, 0.005);
}

void TestCapitalCost::olderPayload_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("before");  // the first field the older version lacked
    QTest::addColumn<double>("typed");        // the total as the older version held it
    QTest::addColumn<double>("cca");

    // Written before the total had its marker: the typed CCA alone counted. Class 8 (UCC 10,000,
    // claimed 1,500 of its 2,000) and a total of 2,500: 1,000 becomes a claim of its own.
    QTest::newRow("T2125 before the marker") << 125 << QStringLiteral("ccaFromRows") << 2500.0 << 2500.0;
    QTest::newRow("T776 before the marker") << 12 << QStringLiteral("ccaFromRows") << 2500.0 << 2500.0;
    // Written with the marker, before the classes were worked: the claims were the sum.
    QTest::newRow("T776 before the worked classes") << 12 << QStringLiteral("otherRentalIncome") << 1500.0 << 1500.0;
}

void TestCapitalCost::olderPayload()
{
    QFETCH(int, type);
    QFETCH(QString, before);
    QFETCH(double, typed);
    QFETCH(double, cca);

    std::unique_ptr<CTaxData_Form> written(NewFormObject(type));
    QVERIFY(written->setFieldValue(QStringLiteral("cca"), typed));
    const int assets = written->schema().indexOf(QStringLiteral("assets"));
    auto *rows = static_cast<CRowListField *>(written->fieldPtr(assets));
    CFormRow &row = rows->append();
    row.text = QStringLiteral("8");
    row.amount[cca::UccStart] = 10000;
    row.amount[cca::Rate] = 20;
    row.amount[cca::Claimed] = 1500;
    if (written->schema().indexOf(QStringLiteral("ccaFromRows")) >= 0 && before != QLatin1String("ccaFromRows"))
        QVERIFY(written->setFieldValue(QStringLiteral("ccaFromRows"), 1));
    const QByteArray older = formpayload::storeBefore(written.get(), before);

    std::unique_ptr<CTaxData_Form> read(NewFormObject(type));
    QCOMPARE(load(read.get(), older), 0);
    QCOMPARE(read->fieldValue(QStringLiteral("cca")).toDouble(), cca);
    // The calculation that follows keeps it.
    rowtotals::update(read.get());
    QCOMPARE(read->fieldValue(QStringLiteral("cca")).toDouble(), cca);
    auto *readRows = static_cast<CRowListField *>(read->fieldPtr(assets));
    QCOMPARE(readRows->row(0).amount[cca::ForTheYear], 1500.0);
    QCOMPARE(readRows->row(0).amount[cca::UccEnd], 8500.0);
}

QV_TEST_GUILESS_MAIN(TestCapitalCost)
#include "tst_capitalcost.moc"
