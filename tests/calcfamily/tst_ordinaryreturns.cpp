// What ordinary returns need of the calculation and the review: forms brought in when the data
// calls for them (and left out when the person removed them), marks derived afresh on every
// calculation, one answer per question, and federal and provincial claims that agree.

#include "familyjson.h"
#include "testmain.h"
#include "validationtexts.h"

#include "appcore.h"
#include "ctaxdata_schedule_3.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_sch13.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch9.h"
#include "taxdata_t1new.h"
#include "taxdata_wizard_general.h"
#include "validation.h"
#include "returnfile.h"
#include "dependantinfostruct.h"
#include "taxdata_provtax.h"
#include "netfilegenobjparamstru.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

using Family = std::unique_ptr<FamilyTaxData>;

// A family from an r20tool document written in single quotes for readability.
Family family(const char *json)
{
    const QByteArray text = QByteArray(json).replace('\'', '"');
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &perr);
    if (perr.error != QJsonParseError::NoError) {
        qWarning("%s", qPrintable(perr.errorString()));
        return nullptr;
    }
    Family f(new FamilyTaxData(0));
    QString error;
    if (!familyjson::build(doc.object(), *f, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    // A complete return's identity: the year-end residence of its tax province and a mailing
    // address, as the new-return wizard and the person give them.
    for (IndividualTaxData *m : {f->self, f->spouse}) {
        TaxData_T1New *t1 = m ? m->GetT1() : nullptr;
        if (!t1)
            continue;
        if (t1->provinceOfResidence == 0)
            t1->provinceOfResidence = m->province;
        t1->mailingAddress = QStringLiteral("1 Main Street");
        t1->city = QStringLiteral("Ottawa");
        t1->mailingProvince = 9;
        t1->postalCode = QStringLiteral("K1A 0B1");
    }
    f->FixUpAfterLoad(gProductType);
    return f;
}

QStringList texts(FamilyTaxData &f, bool spouse = false)
{
    return validationTexts(f, spouse);
}

template <class T>
T *form(IndividualTaxData *r, int type)
{
    return dynamic_cast<T *>(r->GetFormData(type));
}

const char kLowIncome[] = R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
    'forms': [{'type': 1, 'fields': {'firstName': 'Bob', 'lastName': 'Ray', 'sin': '046454286', 'birthDate': '1994-02-11'}}],
    'slips': [{'type': 1, 'fields': {'province': 9, 'box14': 15000, 'box16': 603.75, 'box18': 237}}]}})";

} // namespace

class TestOrdinaryReturns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void removedWorkersBenefitScheduleStaysRemoved();
    void newAnswersAreUnanswered();
    void schedule13TakesThePpipEarnings();
    void rentalMarkFollowsTheRentalLoss();
    void restrictedFarmLossIsOneAnswer();
    void dateOfDeathAloneMakesTheReturnDeceased();
    void slipMarksForTheReview_data();
    void slipMarksForTheReview();
    void spouseClaimsAgree_data();
    void spouseClaimsAgree();
    void donationReceiptsGiveTheirCredit();
    void priorYearImportDropsLastYearSummary();
    void memberBoxOfSingleFamilyStaysOnTaxpayer();
    void automaticFormsFollowTheirConditions();
    void unansweredCodeStaysOutOfTheDocument_data();
    void unansweredCodeStaysOutOfTheDocument();
    void principalResidenceExemption_data();
    void principalResidenceExemption();
    void automaticFormsFollowTheirConditionsAfterReopening_data();
    void automaticFormsFollowTheirConditionsAfterReopening();
    void singleParentClaimsTheEligibleDependant();
};

void TestOrdinaryReturns::initTestCase()
{
    gProductType = 1;
    InstallCalcHooks();
}

void TestOrdinaryReturns::removedWorkersBenefitScheduleStaysRemoved()
{
    Family f = family(kLowIncome);
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    QVERIFY(sch6->line45300 > 0.0);

    // Removed by the person: not brought back while the benefit applies.
    f->RemoveForm(sch6);
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
    QVERIFY(!f->self->HasForm(119));
    QVERIFY(texts(*f).isEmpty());

    // Once the benefit no longer applies, a later one brings the schedule back.
    auto *t4 = dynamic_cast<CTaxData_Form *>(f->self->slips.first()->slip);
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 60000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(!f->self->HasForm(119));
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 15000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(119));
}

void TestOrdinaryReturns::newAnswersAreUnanswered()
{
    TaxData_Sch6 sch6;
    QCOMPARE(int(sch6.line38105), int(TaxData_Sch6::Unanswered));
    QCOMPARE(int(sch6.spouseField), int(TaxData_Sch6::Unanswered));
    CTaxData_Schedule_3 sch3;
    QCOMPARE(int(sch3.line17900), int(CTaxData_Schedule_3::Unanswered));

    // Unanswered reads as no spouse, and the exempt-income rule stays quiet without exempt income.
    Family f = family(kLowIncome);
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    auto *s6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(s6);
    QCOMPARE(int(s6->line38105), int(TaxData_Sch6::Unanswered));
    QCOMPARE(int(f->self->GetT1()->spouseSch6Answer), int(s6->spouseField));
    // With exempt income the question is asked.
    s6->line38107 = 1000.0;
    QVERIFY(texts(*f).contains(QStringLiteral("Please answer, in field 38105 of Schedule 6, whether you want to include tax-exempt income into calculation.")));
    s6->line38105 = 1;
    QVERIFY(texts(*f).isEmpty());
}

void TestOrdinaryReturns::schedule13TakesThePpipEarnings()
{
    Family f = family(R"({'taxpayer': {'province': 11, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Zoe', 'lastName': 'Roy', 'sin': '046454286', 'birthDate': '1985-02-11'}}],
        'slips': [{'type': 1, 'fields': {'province': 11, 'box14': 40000, 'box17': 2080.5, 'box18': 480,
                                          'box55': 197.6, 'box56': 40000}}]}})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    auto *sch13 = form<TaxData_Sch13>(f->self, 139);
    QVERIFY(sch13);
    QCOMPARE(double(sch13->line54493), 40000.0);
    QVERIFY(texts(*f).isEmpty());
}

void TestOrdinaryReturns::rentalMarkFollowsTheRentalLoss()
{
    Family f = family(R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Jay', 'lastName': 'Park', 'sin': '046454286', 'birthDate': '1972-07-07'}},
                  {'type': 12, 'fields': {'grossRents': 6000, 'interest': 5000, 'propertyTaxes': 3000}}],
        'slips': [{'type': 1, 'fields': {'province': 9, 'box14': 70000, 'box16': 2898, 'box18': 856.36}}]}})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1->line12600 < 0.0);
    QVERIFY(qvPresent(t1->supporting67830));

    // The next year's profit: the mark goes with the loss, and nothing asks for a T691.
    auto *t776 = f->self->GetFormData(12);
    QVERIFY(t776->setFieldValue(QStringLiteral("grossRents"), 20000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(t1->line12600 > 0.0);
    QCOMPARE(double(t1->supporting67830), 0.0);
    QVERIFY(texts(*f).isEmpty());
}

void TestOrdinaryReturns::restrictedFarmLossIsOneAnswer()
{
    // A file holding the answer in the former second field keeps it, in the one field that the
    // calculation and the review read.
    Family f = family(R"({'taxpayer': {'province': 12, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Lee', 'lastName': 'Hart', 'sin': '046454286', 'birthDate': '1965-05-05',
                                         'restrictedFarmLossClaim': 1}},
                  {'type': 21, 'fields': {'grossIncome': 20000, 'expenses': 45000}}]}})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(int(t1->restrictedFarmLoss), 1);
    QCOMPARE(int(t1->restrictedFarmLossClaim), 0);
    // 25,000 of loss: 2,500 plus half of the next 22,500.
    QCOMPARE(double(t1->line14100), -13750.0);
}

void TestOrdinaryReturns::dateOfDeathAloneMakesTheReturnDeceased()
{
    Family f = family(R"({'taxpayer': {'province': 6, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Max', 'lastName': 'Bell', 'sin': '046454286', 'birthDate': '1940-10-10',
                                         'deathDate': '2020-09-15', 'taxBeneficiary': 1, 'line52080': 500}}],
        'slips': [{'type': 9, 'fields': {'issuer': 'Fund', 'box26': 2000}}]}})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QVERIFY(!texts(*f).contains(QStringLiteral("Tax beneficiary for deceased person requires a T3 slip in the return.")));
}

void TestOrdinaryReturns::slipMarksForTheReview_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fires");
    const char *fisherT4 = R"({'taxpayer': {'province': 5, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Al', 'lastName': 'Bay', 'sin': '046454286', 'birthDate': '1970-01-01'}} %1],
        'slips': [{'type': 1, 'fields': {'province': 5, 'box14': 30000, 'box29': 17}}]}})";
    QTest::newRow("fisher's T4 without T2121") << QString::fromLatin1(fisherT4).arg(QString()).toLatin1() << true;
    QTest::newRow("fisher's T4 with T2121")
        << QString::fromLatin1(fisherT4).arg(QStringLiteral(", {'type': 51, 'fields': {}}")).toLatin1() << false;
}

void TestOrdinaryReturns::slipMarksForTheReview()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, fires);
    Family f = family(json.constData());
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QCOMPARE(texts(*f).contains(QStringLiteral("You added fishing related T4 slip in tax return, you also need to add form T2121 to report the details of fishing activity.")),
             fires);
    QCOMPARE(int(f->self->GetT1()->fishingT4), 1);
}

void TestOrdinaryReturns::spouseClaimsAgree_data()
{
    QTest::addColumn<int>("province");
    QTest::newRow("BC") << 2;
    QTest::newRow("ON") << 9;
    QTest::newRow("AB") << 1;
}

void TestOrdinaryReturns::spouseClaimsAgree()
{
    QFETCH(int, province);
    // Ann earns 60,000; Ben, 72, has 5,000 of pension and his age amount to spare.
    const QByteArray json = QStringLiteral(R"({'taxpayer': {'province': %1, 'maritalStatus': 1,
        'forms': [{'type': 1, 'fields': {'firstName': 'Ann', 'lastName': 'Lee', 'sin': '046454286', 'birthDate': '1965-05-01'}}],
        'slips': [{'type': 1, 'fields': {'province': %1, 'box14': 60000, 'box16': 2898, 'box18': 856.36}}]},
      'spouse': {'province': %1, 'maritalStatus': 1,
        'forms': [{'type': 1, 'fields': {'firstName': 'Ben', 'lastName': 'Lee', 'sin': '046454294', 'birthDate': '1948-05-01'}}],
        'slips': [{'type': 2, 'fields': {'box016': 5000}}]}})").arg(province).toLatin1();
    Family f = family(json.constData());
    QVERIFY(f);
    QVERIFY(f->IsCoupled());
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *ann = f->self->GetT1();
    // The federal spouse amount: the basic amount less Ben's net income (5,000).
    QVERIFY(f->self->HasForm(6));
    QCOMPARE(double(ann->line30300), 13229.0 - 5000.0);
    // Ben's unused age and pension amounts come over federally as they do provincially.
    QVERIFY(f->self->HasForm(3));
    QVERIFY(ann->line32600 > 9000.0);
    QVERIFY(texts(*f).isEmpty());
    QVERIFY(texts(*f, true).isEmpty());
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
}

void TestOrdinaryReturns::donationReceiptsGiveTheirCredit()
{
    Family f = family(R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Ann', 'lastName': 'Lee', 'sin': '046454286', 'birthDate': '1980-05-01'}},
                  {'type': 9, 'fields': {'receipts': [{'text': 'Food Bank', 'amounts': [150]}, {'text': 'Shelter', 'amounts': [250]}]}}],
        'slips': [{'type': 1, 'fields': {'province': 9, 'box14': 50000, 'box16': 2441.25, 'box18': 790}}]}})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    auto *sch9 = form<TaxData_Sch9>(f->self, 9);
    QVERIFY(sch9);
    QCOMPARE(double(sch9->line34000), 400.0);
    // 15% of the first 200 and 29% of the rest.
    QCOMPARE(double(f->self->GetT1()->line34900), 88.0);
    QCOMPARE(double(sch9->donations1), 400.0);

    // The interview shows the receipts' total and does not replace it.
    auto *g = dynamic_cast<TaxData_Wizard_General *>(f->self->GetWizardData(1, true));
    QVERIFY(g);
    f->Recalculate(2, g);
    QCOMPARE(double(g->donations1), 400.0);
    QCOMPARE(int(g->donationsFromReceipts), 1);
    g->donations1 = 999.0;
    f->Recalculate(2, g);
    QCOMPARE(double(sch9->donations1), 400.0);
    QCOMPARE(double(sch9->line34000), 400.0);
    QCOMPARE(double(g->donations1), 400.0);
}

void TestOrdinaryReturns::priorYearImportDropsLastYearSummary()
{
    Family f = family(R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Ann', 'lastName': 'Lee', 'sin': '046454286', 'birthDate': '1980-05-01'}},
                  {'type': 159}]}})");
    QVERIFY(f);
    QVERIFY(f->self->HasForm(159));
    const quint8 keepAll[6] = {1, 1, 1, 1, 0, 0};
    f->ApplyPriorYearImport(keepAll);
    QVERIFY(!f->self->HasForm(159));
    QVERIFY(f->self->HasForm(165));
}

namespace {

// What the person box does with the entries.
struct ComboRecorder
{
    QStringList items;
    int current = -1;
    void clear() { items.clear(); }
    void addItem(const QString &text, const QVariant &) { items << text; }
    void setCurrentIndex(int index) { current = index; }
};

} // namespace

void TestOrdinaryReturns::memberBoxOfSingleFamilyStaysOnTaxpayer()
{
    Family f = family(kLowIncome);
    QVERIFY(f);
    ComboRecorder box;
    QCOMPARE(f->FillMemberCombo(&box, true), 1);
    QCOMPARE(box.current, 0);
    QCOMPARE(f->GetCurrentMemberIndex(), int(FamilyTaxData::SelfIndex));
    QVERIFY(f->GetCurrentMember() == f->self);
}

void TestOrdinaryReturns::automaticFormsFollowTheirConditions()
{
    Family f = family(kLowIncome);
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(119));
    auto *t4 = f->self->slips.first()->slip;

    // Schedule 6 goes when the benefit ends and comes back with it.
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 60000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(!f->self->HasForm(119));
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 15000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(119));
    QVERIFY(texts(*f).isEmpty());

    // One the person answered stays, and validation says why it gives nothing.
    form<TaxData_Sch6>(f->self, 119)->line38105 = 1;
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 60000.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(119));
    QCOMPARE(texts(*f), QStringList{QStringLiteral(
        "Schedule 6 gives no Canada workers benefit for this return, but it holds your entries, so it was kept. "
        "Remove it if it is not needed.")});

    // Schedule 4 made for a T5 goes with the slip; one the person added stays.
    SlipEntry *t5 = f->self->AddSlipEntry(8, 0, 0);
    QVERIFY(t5->slip->setFieldValue(QStringLiteral("box13"), 800.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(5));
    QCOMPARE(double(f->self->GetT1()->line12100), 800.0);
    f->self->RemoveSlip(t5->slip);
    f->Recalculate(-1, nullptr);
    QVERIFY(!f->self->HasForm(5));
    QCOMPARE(double(f->self->GetT1()->line12100), 0.0);
    f->self->AddFormEntry(5, 0, true, 0, true);
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(5));
}

void TestOrdinaryReturns::unansweredCodeStaysOutOfTheDocument_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("line");   // the 38105 line, empty when none
    QTest::newRow("unanswered") << int(TaxData_Sch6::Unanswered) << QByteArray();
    QTest::newRow("yes") << 0 << QByteArray("<comm:FieldCode>38105</comm:FieldCode>\n<comm:FieldValue>1</comm:FieldValue>");
    QTest::newRow("no") << 1 << QByteArray("<comm:FieldCode>38105</comm:FieldCode>\n<comm:FieldValue>2</comm:FieldValue>");
}

void TestOrdinaryReturns::unansweredCodeStaysOutOfTheDocument()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, line);
    TaxData_Sch6 sch6;
    sch6.line38105 = answer;
    sch6.workingIncome = 9000.0;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    NetfileLineMap lines;
    qint32 count = 0;
    NetfileGenObjParamStru param;
    param.m_mode = 1;
    param.m_file = &out;
    param.m_lines = &lines;
    param.m_lineCount = &count;
    QCOMPARE(sch6.WriteFreeData(1, param), 0);
    if (line.isEmpty())
        QVERIFY2(!out.data().contains("38105"), out.data().constData());
    else
        QVERIFY2(out.data().contains(line), out.data().constData());
}

void TestOrdinaryReturns::principalResidenceExemption_data()
{
    QTest::addColumn<int>("designated");
    QTest::addColumn<double>("exemption");
    // A 300,000 gain on a home owned 10 years: (1 + years designated) / 10 of it is exempt,
    // never more than the gain; nothing without a designated year.
    QTest::newRow("no year designated") << 0 << 0.0;
    QTest::newRow("5 of 10 years") << 5 << 180000.0;
    QTest::newRow("all 10 years") << 10 << 300000.0;
}

void TestOrdinaryReturns::principalResidenceExemption()
{
    QFETCH(int, designated);
    QFETCH(double, exemption);
    Family f = family(QStringLiteral(R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Lee', 'lastName': 'Hart', 'sin': '046454286', 'birthDate': '1965-05-05',
                   'sellPrincipalResidence': 1}},
                  {'type': 147, 'fields': {'propertyDescription': 'Family home', 'yearAcquired': 2010,
                   'proceeds': 500000, 'acb': 200000, 'yearsOwned': 10, 'yearsDesignated': %1}}]}})")
                      .arg(designated).toUtf8().constData());
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    auto *t2091 = f->self->GetFormData(147);
    QVERIFY(t2091);
    QCOMPARE(t2091->fieldValue(QStringLiteral("gain")).toDouble(), 300000.0);
    QCOMPARE(t2091->fieldValue(QStringLiteral("exemption")).toDouble(), exemption);
    QCOMPARE(t2091->fieldValue(QStringLiteral("netGain")).toDouble(), 300000.0 - exemption);
    // Half of what is left is the taxable capital gain.
    QCOMPARE(double(f->self->GetT1()->line12700), (300000.0 - exemption) / 2.0);
}

void TestOrdinaryReturns::automaticFormsFollowTheirConditionsAfterReopening_data()
{
    QTest::addColumn<bool>("olderFile");   // written before the file kept what the calculation made
    QTest::newRow("file of this version") << false;
    QTest::newRow("older file") << true;
}

void TestOrdinaryReturns::automaticFormsFollowTheirConditionsAfterReopening()
{
    QFETCH(bool, olderFile);
    // Schedule 6 made for a low income and Schedule 4 made for a T5, saved and read again: the
    // file keeps that the calculation made them, so they still go when their reasons end. An
    // older file does not say so: its forms stay, as they always did.
    Family f = family(kLowIncome);
    QVERIFY(f);
    SlipEntry *t5 = f->self->AddSlipEntry(8, 0, 0);
    QVERIFY(t5->slip->setFieldValue(QStringLiteral("box13"), 800.0));
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(119));
    QVERIFY(f->self->HasForm(5));
    if (olderFile)
        f->self->madeByCalculation.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bob.r20"));
    QCOMPARE(SaveFamilyTaxData(*f, path, nullptr), 0);

    int error = 0;
    Family g(LoadFamilyTaxData(path, error, nullptr));
    QVERIFY2(g, qPrintable(QString::number(error)));
    g->Recalculate(-1, nullptr);
    QVERIFY(g->self->HasForm(119));
    QVERIFY(g->self->HasForm(5));
    QVERIFY(g->self->slips.first()->slip->setFieldValue(QStringLiteral("box14"), 60000.0));
    g->self->RemoveSlip(g->self->slips.last()->slip);
    g->Recalculate(-1, nullptr);
    QCOMPARE(g->self->HasForm(119), olderFile);
    QCOMPARE(g->self->HasForm(5), olderFile);

    // Saved again and read back, what is left stays as it is.
    QCOMPARE(SaveFamilyTaxData(*g, path, nullptr), 0);
    Family h(LoadFamilyTaxData(path, error, nullptr));
    QVERIFY(h);
    h->Recalculate(-1, nullptr);
    QCOMPARE(h->self->HasForm(119), olderFile);
}

void TestOrdinaryReturns::singleParentClaimsTheEligibleDependant()
{
    // A single parent in Ontario with a child of 8 and no income of the child's: Schedule 5
    // names the child, line 30400 is the federal amount less the child's income (13,229) and
    // the ON428 takes the Ontario amount (9,156).
    Family f = family(R"({'taxpayer': {'province': 9, 'maritalStatus': 5,
        'forms': [{'type': 1, 'fields': {'firstName': 'Ann', 'lastName': 'Lee', 'sin': '046454286', 'birthDate': '1985-05-01'}}],
        'slips': [{'type': 1, 'fields': {'province': 9, 'box14': 42000, 'box22': 5000}}]},
        'dependants': [{'firstName': 'Max', 'lastName': 'Lee', 'relationship': 0, 'infirm': 0, 'netIncome': 0,
                        'birthYear': 2012, 'birthMonth': 4, 'monthsLivedWith': 12},
                       {'firstName': 'Ida', 'lastName': 'Lee', 'relationship': 1, 'infirm': 0, 'netIncome': 9000,
                        'birthYear': 1950, 'birthMonth': 1, 'monthsLivedWith': 12}]})");
    QVERIFY(f);
    f->Recalculate(-1, nullptr);
    auto *sch5 = form<TaxData_Sch5>(f->self, 6);
    QVERIFY(sch5);
    QCOMPARE(sch5->dependantName.value(), QStringLiteral("Max Lee"));
    QCOMPARE(double(f->self->GetT1()->line30400), 13229.0);
    double ontario = 0.0;
    for (const FormEntry *e : f->self->forms)
        if (e->formType == 24)
            ontario = dynamic_cast<TaxData_ProvTax *>(e->form)->dependantAmount;
    QCOMPARE(ontario, 9156.0);

    // Married, with a spouse of 5,000 of income (typed on the spouse's Schedule 5: the spouse's
    // return is not in the file): the spouse amount takes the dependant's place (13,229 - 5,000);
    // single again, the child is claimed again.
    TaxData_T1New *t1 = f->self->GetT1();
    t1->maritalStatus = TaxData_T1New::Married;
    f->Recalculate(-1, nullptr);
    form<TaxData_Sch5>(f->self, 6)->spouseNetIncome = 5000.0;
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(t1->line30400), 0.0);
    QCOMPARE(double(t1->line30300), 8229.0);
    t1->maritalStatus = TaxData_T1New::Single;
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(t1->line30300), 0.0);
    QCOMPARE(double(t1->line30400), 13229.0);
    QCOMPARE(form<TaxData_Sch5>(f->self, 6)->dependantName.value(), QStringLiteral("Max Lee"));

    // Without the child, the mother of 70 with 9,000 of income is the one: 13,229 - 9,000.
    f->dependants.GetAt(0)->clear();
    f->Recalculate(-1, nullptr);
    sch5 = form<TaxData_Sch5>(f->self, 6);
    QVERIFY(sch5);
    QCOMPARE(sch5->dependantName.value(), QStringLiteral("Ida Lee"));
    QCOMPARE(double(f->self->GetT1()->line30400), 4229.0);

    // With no one left, the schedule the calculation made goes; one the person adds stays.
    f->dependants.GetAt(1)->clear();
    f->Recalculate(-1, nullptr);
    QVERIFY(!f->self->HasForm(6));
    QCOMPARE(double(f->self->GetT1()->line30400), 0.0);
    f->self->AddFormEntry(6, 0, true, 0, true);
    f->Recalculate(-1, nullptr);
    QVERIFY(f->self->HasForm(6));
}

QV_TEST_GUILESS_MAIN(TestOrdinaryReturns)
#include "tst_ordinaryreturns.moc"
