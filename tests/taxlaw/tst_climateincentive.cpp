// The climate action incentive (Schedule 14, line 44900) of a resident of Alberta, Saskatchewan,
// Manitoba or Ontario at the end of 2020: claimed while the answer is left blank, once a family,
// kept off by the answer No, never claimed on a blank answer for a person it is not paid to.
// The families are made from r20tool family documents; the figures are the 2020 amounts:
//
//             first adult  second adult or a single parent's first child  each other child
//     ON          300             150                                          75
//     MB          360             180                                          90
//     SK          500             250                                         125
//     AB          490             245                                         123
//
// and 10% more for a resident of a small and rural community. The incentive is a refundable
// credit: it adds to line 48200 and comes off the balance, and nothing else on the return moves.

#include "documentlines.h"
#include "documentfamily.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_sch14.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

// The answer on Schedule 14 as a family document gives it: no schedule at all, or the claim
// field (-1 left blank, 1 yes, 0 no).
constexpr int NoSchedule = -2;

struct Member
{
    int answer = NoSchedule;
    bool rural = false;
    QString status; // "", "deceased", "emigrant", "immigrant"
};

QJsonObject member(int jurisdiction, double income, const QString &given, const QString &sin,
                   bool couple, const Member &m)
{
    QJsonObject t1{{"firstName", given}, {"lastName", "Lee"}, {"sin", sin}, {"birthDate", "1980-05-01"},
                   {"provinceOfResidence", jurisdiction}};
    if (m.status == QLatin1String("deceased"))
        t1.insert("deathDate", "2020-06-30");
    else if (m.status == QLatin1String("emigrant"))
        t1.insert("departureDate", "2020-06-30");
    else if (m.status == QLatin1String("immigrant"))
        t1.insert("entryDate", "2020-01-15");
    QJsonArray forms{QJsonObject{{"type", 1}, {"fields", t1}}};
    if (m.answer != NoSchedule || m.rural) {
        QJsonObject fields{{"smallCommunity", m.rural ? 1 : 0}};
        if (m.answer != NoSchedule)
            fields.insert("claim", m.answer);
        forms.append(QJsonObject{{"type", 166}, {"fields", fields}});
    }
    const QJsonObject t4{{"province", jurisdiction}, {"box14", income}, {"box22", income * 0.15}};
    return QJsonObject{{"province", jurisdiction},
                       {"maritalStatus", couple ? 0 : 5},
                       {"forms", forms},
                       {"slips", QJsonArray{QJsonObject{{"type", 1}, {"fields", t4}}}}};
}

// An employee of 40,000 (tax deducted 6,000), with a spouse employed for 20,000 when couple, and
// the children under 18.
std::unique_ptr<FamilyTaxData> family(int jurisdiction, bool couple, int children, const Member &taxpayer,
                                      const Member &spouse)
{
    QJsonObject doc{{"taxpayer", member(jurisdiction, 40000, "Ann", "046454286", couple, taxpayer)}};
    if (couple)
        doc.insert("spouse", member(jurisdiction, 20000, "Bob", "046454294", couple, spouse));
    QJsonArray kids;
    for (int i = 0; i < children; ++i)
        kids.append(QJsonObject{{"firstName", i == 0 ? "Max" : "Zoe"}, {"lastName", "Lee"}, {"relationship", 0},
                                {"birthYear", 2010 + i}, {"birthMonth", 4}, {"monthsLivedWith", 12}});
    if (children > 0)
        doc.insert("dependants", kids);
    auto f = familyOf(doc);
    if (f && couple && !f->IsCoupled()) {
        QTest::qFail("not coupled", __FILE__, __LINE__);
        return nullptr;
    }
    return f;
}

} // namespace

class TestClimateIncentive : public QObject
{
    Q_OBJECT

private slots:
    void claimedOnceAFamily_data();
    void claimedOnceAFamily();
    void earlierFileUnticked();
    void answerNoKeptAfterReopening();
};

void TestClimateIncentive::claimedOnceAFamily_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("couple");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("taxpayerAnswer");
    QTest::addColumn<int>("spouseAnswer");
    QTest::addColumn<bool>("rural");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("taxpayer44900");
    QTest::addColumn<double>("spouse44900");
    const int blank = TaxData_Sch14::Unanswered;

    QTest::newRow("ON single, no schedule") << int(ON) << false << 0 << NoSchedule << NoSchedule << false << "" << 300.0 << 0.0;
    QTest::newRow("ON single, left blank") << int(ON) << false << 0 << blank << NoSchedule << false << "" << 300.0 << 0.0;
    QTest::newRow("ON single, yes") << int(ON) << false << 0 << 1 << NoSchedule << false << "" << 300.0 << 0.0;
    QTest::newRow("ON single, no") << int(ON) << false << 0 << 0 << NoSchedule << false << "" << 0.0 << 0.0;
    // 300 + 150 + 75 + 75 = 600, on the taxpayer's return only.
    QTest::newRow("ON family of four, blank") << int(ON) << true << 2 << NoSchedule << NoSchedule << false << "" << 600.0 << 0.0;
    // A No on one return leaves the claim to the other.
    QTest::newRow("ON family of four, taxpayer no") << int(ON) << true << 2 << 0 << NoSchedule << false << "" << 0.0 << 600.0;
    // A Yes claims before a blank answer.
    QTest::newRow("ON family of four, spouse yes") << int(ON) << true << 2 << blank << 1 << false << "" << 0.0 << 600.0;
    QTest::newRow("ON family of four, both yes") << int(ON) << true << 2 << 1 << 1 << false << "" << 600.0 << 0.0;
    QTest::newRow("ON family of four, both no") << int(ON) << true << 2 << 0 << 0 << false << "" << 0.0 << 0.0;
    // 360 + 180 + 90 + 90 = 720; 500 + 250 + 125 + 125 = 1,000; 490 + 245 + 123 + 123 = 981.
    QTest::newRow("MB family of four") << int(MB) << true << 2 << NoSchedule << NoSchedule << false << "" << 720.0 << 0.0;
    QTest::newRow("SK family of four") << int(SK) << true << 2 << NoSchedule << NoSchedule << false << "" << 1000.0 << 0.0;
    QTest::newRow("AB family of four") << int(AB) << true << 2 << NoSchedule << NoSchedule << false << "" << 981.0 << 0.0;
    // 300 + 150 for the first child + 75 for the second = 525.
    QTest::newRow("ON single parent of two") << int(ON) << false << 2 << NoSchedule << NoSchedule << false << "" << 525.0 << 0.0;
    // 500 + 10% = 550; 981 + 10% = 1,079.10.
    QTest::newRow("SK single, rural") << int(SK) << false << 0 << blank << NoSchedule << true << "" << 550.0 << 0.0;
    QTest::newRow("AB family of four, rural") << int(AB) << true << 2 << blank << NoSchedule << true << "" << 1079.10 << 0.0;
    // MB couple: 360 + 180 = 540.
    QTest::newRow("MB couple, blank") << int(MB) << true << 0 << blank << blank << false << "" << 540.0 << 0.0;
    // Not paid: a blank answer claims nothing.
    QTest::newRow("ON single died in 2020, blank") << int(ON) << false << 0 << blank << NoSchedule << false << "deceased" << 0.0 << 0.0;
    QTest::newRow("ON single emigrated in 2020, blank") << int(ON) << false << 0 << blank << NoSchedule << false << "emigrant" << 0.0 << 0.0;
    // A spouse who died in 2020 is no spouse at the end of the year: the survivor claims for the
    // two children as a single parent, 300 + 150 + 75 = 525 (600 would count the dead spouse).
    QTest::newRow("ON family of four, the taxpayer died in 2020") << int(ON) << true << 2 << blank << blank << false << "deceased" << 0.0 << 525.0;
    QTest::newRow("BC single, no schedule") << int(BC) << false << 0 << NoSchedule << NoSchedule << false << "" << 0.0 << 0.0;
}

void TestClimateIncentive::claimedOnceAFamily()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, couple);
    QFETCH(int, children);
    QFETCH(int, taxpayerAnswer);
    QFETCH(int, spouseAnswer);
    QFETCH(bool, rural);
    QFETCH(QString, status);
    QFETCH(double, taxpayer44900);
    QFETCH(double, spouse44900);

    auto f = family(jurisdiction, couple, children, {taxpayerAnswer, rural, status}, {spouseAnswer, rural, QString()});
    QVERIFY(f);
    // The same family with both answers No: the incentive is all that differs.
    auto without = family(jurisdiction, couple, children, {0, rural, status}, {0, rural, QString()});
    QVERIFY(without);

    const double expected[2] = {taxpayer44900, spouse44900};
    for (int i = 0; i < (couple ? 2 : 1); ++i) {
        const bool spouse = i == 1;
        IndividualTaxData *r = spouse ? f->spouse : f->self;
        const TaxData_T1New *t1 = r->GetT1();
        const TaxData_T1New *t1Without = (spouse ? without->spouse : without->self)->GetT1();
        QV_NEAR("line 44900", t1->schedule14Credit, expected[i], 0.005);
        QV_NEAR("line 48200", t1->line48200, t1Without->line48200 + expected[i], 0.005);
        QV_NEAR("balance", balanceOf(t1), balanceOf(t1Without) - expected[i], 0.005);
        // The schedule shows whether this return claims.
        if (auto *sch14 = dynamic_cast<TaxData_Sch14 *>(r->GetFormData(166)))
            QCOMPARE(int(sch14->claimMade), expected[i] > 0.0 ? 1 : 0);
        else
            QCOMPARE(expected[i], 0.0);
        checkDocument(*f, spouse, {{44900, expected[i]}});
    }
    // Once a family: the return that does not claim says the other one does.
    if (couple && (taxpayer44900 > 0.0 || spouse44900 > 0.0)) {
        IndividualTaxData *other = taxpayer44900 > 0.0 ? f->spouse : f->self;
        auto *claimer = dynamic_cast<TaxData_Sch14 *>(other->GetFormData(166));
        // The return of a person who died in the year has no schedule to say it.
        QVERIFY(claimer || !other->GetT1()->isEligibleForSch14());
        if (claimer)
            QCOMPARE(int(claimer->spouseClaims), 1);
    }
}

// A Schedule 14 saved unticked by a version whose answer was a check box (the Ontario employee of
// the earlier files: T4 52,000, tax deducted 9,000, refund 890.62) is a blank answer: reopened and
// worked again, the 300 is claimed, line 48200 is 9,300 and the refund 1,190.62. As read, before the calculation, it holds what that
// version saved.
void TestClimateIncentive::earlierFileUnticked()
{
    const QString path = QStringLiteral(QV_LEGACY_DIR "/sha256/on_employee.r20");
    int error = -1;
    QString text;
    std::unique_ptr<FamilyTaxData> f(LoadFamilyTaxData(path, error, &text));
    QVERIFY2(f && error == 0, qPrintable(text));
    auto *sch14 = dynamic_cast<TaxData_Sch14 *>(f->self->GetFormData(166));
    QVERIFY(sch14);
    QCOMPARE(int(sch14->claim), int(TaxData_Sch14::Unanswered));
    QV_NEAR("refund as saved", f->self->GetT1()->line48400, 890.62, 0.005);
    QVERIFY(!documentlines::of(*f).contains(44900));

    f->Recalculate(-1, nullptr);
    QCOMPARE(double(f->self->GetT1()->schedule14Credit), 300.0);
    QV_NEAR("refund", f->self->GetT1()->line48400, 890.62 + 300.0, 0.005);
    checkDocument(*f, false, {{44900, 300.0}, {48200, 9300.0}});
}

// A No typed on the schedule is saved and read back as No: the incentive stays off.
void TestClimateIncentive::answerNoKeptAfterReopening()
{
    auto f = family(ON, true, 2, {}, {});
    QVERIFY(f);
    QCOMPARE(double(f->self->GetT1()->schedule14Credit), 600.0);
    for (IndividualTaxData *r : {f->self, f->spouse})
        dynamic_cast<TaxData_Sch14 *>(r->GetFormData(166))->claim = 0;
    f->Recalculate(-1, nullptr);
    QTemporaryDir dir;
    auto read = savedAndRead(*f, dir);
    QVERIFY(read);
    read->Recalculate(-1, nullptr);
    for (IndividualTaxData *r : {read->self, read->spouse}) {
        QCOMPARE(int(dynamic_cast<TaxData_Sch14 *>(r->GetFormData(166))->claim), 0);
        QCOMPARE(double(r->GetT1()->schedule14Credit), 0.0);
    }
}

QV_TEST_GUILESS_MAIN(TestClimateIncentive)
#include "tst_climateincentive.moc"
