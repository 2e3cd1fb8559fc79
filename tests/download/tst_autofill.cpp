// Applying a downloaded record to a return: option sets, applying again, typed data kept,
// shared slips, returns without a T1 or last-year amounts, the spouse, and a save in between.

#include "testmain.h"

#include "appclock.h"
#include "appcore.h"
#include "ctaxdata_schedule_3.h"
#include "dataafr.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "mydatastream.h"
#include "returnfile.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_sch11.h"
#include "taxdata_sch7.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "tddtesthelpers.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace tddtest;

namespace {

// Ann (taxpayer, 046454286) and her spouse Paul, both of Ontario; Ann has a T4 she typed, a
// business of her own (form 125) and a share sale on Schedule 3.
const char kFamily[] = R"({
  "taxpayer": { "province": 9, "forms": [
      { "type": 1, "fields": { "firstName": "Ann", "lastName": "Lee", "sin": "046454286",
                                "birthDate": "1980-05-01", "maritalStatus": 1 } },
      { "type": 125, "fields": { "businessName": "Lee Consulting", "grossSales": 15000 } },
      { "type": 4, "fields": { "equity": [ { "text": "100 ACME", "text2": "2015", "number": 0,
                                             "amounts": [5000, 4000, 0, 1000] } ] } } ],
    "slips": [ { "type": 1, "fields": { "issuer": "Typed Employer", "province": 9, "box14": 1000 } } ] },
  "spouse": { "province": 9, "forms": [
      { "type": 1, "fields": { "firstName": "Paul", "lastName": "Lee", "sin": "130692544",
                                "birthDate": "1979-01-02", "maritalStatus": 1 } } ] }
})";

std::unique_ptr<FamilyTaxData> makeFamily(bool coupled = true)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    QJsonObject doc = QJsonDocument::fromJson(kFamily).object();
    if (!coupled)
        doc.remove(QStringLiteral("spouse"));
    QString error;
    if (!familyjson::build(doc, *f, &error))
        qWarning() << error;
    f->FixUpAfterLoad(gProductType);
    f->Recalculate(-1, nullptr);
    return f;
}

DataAFR options(const QStringList &only)
{
    DataAFR o;
    o.fld_iFillOption = only.isEmpty() ? DataAFR::FillAll : DataAFR::FillSelected;
    for (const QString &k : only)
        if (k != QLatin1String("none"))
            *o.flag(k) = true;
    return o;
}

int autoFilledSlips(const IndividualTaxData *r)
{
    int n = 0;
    for (const SlipEntry *e : r->slips)
        n += e->slip->isDownloaded() ? 1 : 0;
    return n;
}

int formsOf(const IndividualTaxData *r, int type)
{
    return r->CountFormsOfType(type);
}

int equityRows(IndividualTaxData *r)
{
    auto *s = dynamic_cast<CTaxData_Schedule_3 *>(r->GetFormData(4, false));
    return s ? s->equity.count() : -1;
}

QString resultsLine(FamilyTaxData &f)
{
    return f.GetMemberResultsLine();
}

} // namespace

class TstAutoFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void optionSets_data();
    void optionSets();
    void predicates();
    void twiceEqualsOnce_data();
    void twiceEqualsOnce();
    void sharedSlip();
    void withoutT1();
    void withoutLastYearRecord();
    void spouseAsCurrentMember();
    void saveReopenApplyAgain();
    void refusedAmounts_data();
    void refusedAmounts();
    void negativeAmountsTheSlipShows();
    void unstorableValuesAreNeverWritten();

private:
    std::unique_ptr<TDDTaxDataOnePerson> m_ann;
};

void TstAutoFill::initTestCase()
{
    AppClock::setFixed(QDateTime(QDate(2021, 3, 1), QTime(10, 0)));
    m_ann = sampleItem(readSample("autofill_reply.xml"), 0);
    QVERIFY(m_ann);
}

void TstAutoFill::cleanupTestCase()
{
    AppClock::clearFixed();
}

void TstAutoFill::optionSets_data()
{
    QTest::addColumn<QStringList>("only");
    QTest::addColumn<int>("slips");      // auto-filled slip entries
    QTest::addColumn<int>("forms125");
    QTest::addColumn<int>("equity");
    QTest::addColumn<double>("instalments");
    QTest::addColumn<double>("rrspLimit");
    QTest::addColumn<double>("hbp");
    QTest::newRow("all") << QStringList() << 16 << 2 << 2 << 1200.0 << 14250.0 << 1000.0;
    QTest::newRow("none ticked") << QStringList{"none"} << 0 << 1 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("T4 only") << QStringList{"fld_bT4"} << 1 << 1 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("T1204") << QStringList{"fld_bT1204"} << 1 << 2 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("T5008") << QStringList{"fld_bT5008"} << 0 << 1 << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("amounts") << QStringList{"fld_bInstalment", "fld_bRRSPLimit", "fld_bHBPLLP"} << 0 << 1 << 1
                             << 1200.0 << 14250.0 << 1000.0;
}

void TstAutoFill::optionSets()
{
    QFETCH(QStringList, only);
    QFETCH(int, slips);
    QFETCH(int, forms125);
    QFETCH(int, equity);
    QFETCH(double, instalments);
    QFETCH(double, rrspLimit);
    QFETCH(double, hbp);
    auto f = makeFamily();
    QCOMPARE(f->ApplyAutoFillData(*m_ann, options(only)), 0);
    IndividualTaxData *ann = f->self;
    QCOMPARE(autoFilledSlips(ann), slips);
    QCOMPARE(ann->CountSlipsOfType(1), only.isEmpty() || only.contains("fld_bT4") ? 2 : 1);
    QCOMPARE(formsOf(ann, 125), forms125);
    QCOMPARE(equityRows(ann), equity);
    TaxData_T1New *t1 = ann->GetT1();
    QCOMPARE(double(t1->line47600), instalments);
    QCOMPARE(int(t1->autoFill), 1);
    QCOMPARE(t1->autoFillDate.date(), QDate(2021, 3, 1));
    auto *sch7 = dynamic_cast<TaxData_Sch7 *>(ann->GetFormData(7, false));
    QCOMPARE(sch7 ? double(sch7->cfLimit) : 0.0, rrspLimit);
    auto *ly = dynamic_cast<TaxData_LastYearAmounts *>(ann->GetWizardData(2, false));
    QVERIFY(ly);
    QCOMPARE(double(ly->hbpRepayment), hbp);
    QCOMPARE(double(t1->hbpRepayment), hbp);
    if (only.isEmpty()) {
        // Receipts summed into Schedule 7, tuition of 2019 carried forward.
        QCOMPARE(double(sch7->contribFirst60), 3000.0);
        QCOMPARE(double(sch7->contribPriorYear), 1500.0);
        auto *sch11 = dynamic_cast<TaxData_Sch11 *>(ann->GetFormData(11, false));
        QVERIFY(sch11);
        QCOMPARE(double(sch11->cfTuition), 6120.0);
        QCOMPARE(double(ly->provTuition), 5875.5);
        // The government contract's form 125 and the share sale's row.
        for (const FormEntry *e : ann->forms)
            if (e->formType == 125 && e->form->isDownloaded()) {
                auto *t2125 = static_cast<TaxData_T2125_New *>(e->form);
                QCOMPARE(QString(t2125->businessName), QStringLiteral("Government Service Contract"));
                QCOMPARE(double(t2125->grossSales), 10000.0);
            }
        auto *sch3 = dynamic_cast<CTaxData_Schedule_3 *>(ann->GetFormData(4, false));
        const CFormRow &row = sch3->equity.row(1);
        QCOMPARE(row.text, QStringLiteral("ROYAL BANK OF CANADA COM"));
        QCOMPARE(row.amount[0], 11250.0);
        QCOMPARE(row.amount[1], 9500.0);
        QCOMPARE(row.amount[4], 100.0);
        QCOMPARE(double(sch3->equityCount), 2.0);
    }
    // The typed data stays.
    QCOMPARE(dynamic_cast<CTaxData_Schedule_3 *>(ann->GetFormData(4, false))->equity.row(0).text, QStringLiteral("100 ACME"));
    QVERIFY(f->spouse->slips.isEmpty());
}

void TstAutoFill::predicates()
{
    DataAFR all = options({});
    DataAFR some = options({"fld_bT5008", "fld_bRRSPContribution"});
    for (int code = 1; code <= 25; ++code)
        QVERIFY(all.IsSlipTypeSelected(code));
    for (int code = 0; code <= 26; ++code)
        QCOMPARE(some.IsSlipTypeSelected(code), code == 19);
    QVERIFY(some.IsRRSPContributionSelected() && !some.IsTuitionSelected() && !some.IsInstalmentSelected());
    QVERIFY(all.IsHBPLLPSelected() && all.IsRRSPLimitSelected());
    // The option and the 22 flags are the record's fields, in order, under their keys.
    QCOMPARE(all.registeredCount(), 23);
    QCOMPARE(all.registeredFields().first().key, QStringLiteral("fld_iFillOption"));
    QCOMPARE(all.registeredFields().last().key, QStringLiteral("fld_bMBSB"));
    QCOMPARE(all.boolField(QStringLiteral("fld_bT5008")), &all.fld_bT5008);
    QCOMPARE(all.intField(QStringLiteral("fld_iFillOption"))->value(), 0);
}

void TstAutoFill::twiceEqualsOnce_data()
{
    QTest::addColumn<QStringList>("only");
    QTest::newRow("all") << QStringList();
    QTest::newRow("T1204 and T5008") << QStringList{"fld_bT1204", "fld_bT5008"};
    QTest::newRow("slips") << QStringList{"fld_bT4", "fld_bT5", "fld_bT3"};
}

void TstAutoFill::twiceEqualsOnce()
{
    QFETCH(QStringList, only);
    auto once = makeFamily();
    auto twice = makeFamily();
    once->ApplyAutoFillData(*m_ann, options(only));
    twice->ApplyAutoFillData(*m_ann, options(only));
    twice->ApplyAutoFillData(*m_ann, options(only));
    QCOMPARE(resultsLine(*twice), resultsLine(*once));
    QCOMPARE(twice->self->slips.size(), once->self->slips.size());
    QCOMPARE(formsOf(twice->self, 125), formsOf(once->self, 125));
    QCOMPARE(equityRows(twice->self), equityRows(once->self));
    double a, b, c, x, y, z;
    once->GetFamilyBalance(a, b, c);
    twice->GetFamilyBalance(x, y, z);
    QCOMPARE(x, a);
    QCOMPARE(z, c);
}

void TstAutoFill::sharedSlip()
{
    auto f = makeFamily();
    f->ApplyAutoFillData(*m_ann, options({"fld_bT5"}));
    QList<SlipEntry *> t5s;
    f->self->CollectSlipEntries(8, t5s);
    QCOMPARE(t5s.size(), 1);
    CTaxData_Form *t5 = t5s.first()->slip;
    t5->setFieldValue(QStringLiteral("joint"), 1);
    // Shared with Paul: his copy is a slip of his own return linked to Ann's.
    SlipEntry *copy = f->spouse->AddSlipEntry(8, 0, t5s.first()->id);
    copy->slip->assignFrom(t5);
    t5s.first()->linkId = copy->id;
    QVERIFY(f->IsSlipShared(t5));

    QCOMPARE(f->ApplyAutoFillData(*m_ann, options({"fld_bT5"})), 0);
    QCOMPARE(f->self->CountSlipsOfType(8), 1);
    QCOMPARE(f->spouse->CountSlipsOfType(8), 1);
    QCOMPARE(f->spouse->slips.first()->linkId, 0);
    QCOMPARE(f->spouse->slips.first()->slip->fieldValue(QStringLiteral("box25")).toDouble(), 1380.0);
    for (const SlipEntry *e : f->self->slips)
        QCOMPARE(e->linkId, 0);
}

void TstAutoFill::withoutT1()
{
    auto f = makeFamily(false);
    IndividualTaxData *ann = f->self;
    ann->RemoveForm(ann->GetT1(), true);
    QVERIFY(!ann->GetT1());
    QCOMPARE(ann->ImportAutoFillData(*m_ann, options({})), 0);
    QCOMPARE(autoFilledSlips(ann), 16);
    QVERIFY(ann->GetFormData(7, false));
    QVERIFY(ann->GetFormData(11, false));
    auto *ly = dynamic_cast<TaxData_LastYearAmounts *>(ann->GetWizardData(2, false));
    QCOMPARE(double(ly->fedTuition), 6120.0);
}

void TstAutoFill::withoutLastYearRecord()
{
    auto f = makeFamily(false);
    IndividualTaxData *ann = f->self;
    for (int i = ann->wizardData.size() - 1; i >= 0; --i)
        if (ann->wizardData.at(i)->wizardType == 2) {
            delete ann->wizardData.at(i)->data;
            delete ann->wizardData.takeAt(i);
        }
    QVERIFY(!ann->GetWizardData(2, false));
    QCOMPARE(ann->ImportAutoFillData(*m_ann, options({"fld_bTuition", "fld_bHBPLLP", "fld_bRRSPLimit"})), 0);
    QVERIFY(!ann->GetWizardData(2, false));
    QCOMPARE(double(ann->GetT1()->cfFedTuition), 0.0);
    QCOMPARE(double(ann->GetT1()->hbpRepayment), 0.0);
    QCOMPARE(double(dynamic_cast<TaxData_Sch11 *>(ann->GetFormData(11, false))->cfTuition), 6120.0);
    QCOMPARE(double(dynamic_cast<TaxData_Sch7 *>(ann->GetFormData(7, false))->cfLimit), 14250.0);
}

void TstAutoFill::spouseAsCurrentMember()
{
    auto paulData = sampleItem(readSample("autofill_reply.xml"), 1);
    auto f = makeFamily();
    QCOMPARE(f->SetCurrentMember(FamilyTaxData::SpouseIndex), FamilyTaxData::SpouseIndex);
    QCOMPARE(f->ApplyAutoFillData(*paulData, options({})), 0);
    QCOMPARE(autoFilledSlips(f->spouse), 2);
    QCOMPARE(autoFilledSlips(f->self), 0);
    QCOMPARE(int(f->spouse->GetT1()->autoFill), 1);

    // A spouse without a return of his own receives nothing.
    auto single = makeFamily(false);
    single->currentMember = FamilyTaxData::SpouseIndex;
    QVERIFY(single->ApplyAutoFillData(*paulData, options({})) != 0);
    QCOMPARE(single->spouse->slips.size(), 0);
}

void TstAutoFill::saveReopenApplyAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ann.r20"));
    auto f = makeFamily();
    f->ApplyAutoFillData(*m_ann, options({}));
    const QString once = resultsLine(*f);
    QCOMPARE(SaveFamilyTaxData(*f, path), 0);
    int error = 0;
    std::unique_ptr<FamilyTaxData> g(LoadFamilyTaxData(path, error));
    QVERIFY(g);
    QCOMPARE(autoFilledSlips(g->self), 16);
    QCOMPARE(g->ApplyAutoFillData(*m_ann, options({})), 0);
    QCOMPARE(autoFilledSlips(g->self), 16);
    QCOMPARE(formsOf(g->self, 125), 2);
    QCOMPARE(equityRows(g->self), 2);
    QCOMPARE(resultsLine(*g), once);
}

void TstAutoFill::refusedAmounts_data()
{
    // A text of Ann's item and what replaces it; the refusal names the slip and box.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("named");
    const QByteArray t4 = "boxNumber=\"14\">52340.12<";
    QTest::newRow("not a number") << t4 << QByteArray("boxNumber=\"14\">NaN<") << "T4 slip, box 14: \"NaN\"";
    QTest::newRow("infinite") << t4 << QByteArray("boxNumber=\"14\">-Infinity<") << "T4 slip, box 14: \"-Infinity\"";
    QTest::newRow("overflows a total") << t4 << QByteArray("boxNumber=\"14\">1e308<") << "T4 slip, box 14: \"1e308\"";
    QTest::newRow("a cent beyond the largest") << t4 << QByteArray("boxNumber=\"14\">100000000000.00<")
                                               << "T4 slip, box 14: \"100000000000.00\"";
    QTest::newRow("hexadecimal") << t4 << QByteArray("boxNumber=\"14\">0x1p64<") << "T4 slip, box 14: \"0x1p64\"";
    // Text that holds more than a number would otherwise be read as 0 or as its first digits.
    QTest::newRow("currency sign") << t4 << QByteArray("boxNumber=\"14\">$52340.12<") << "T4 slip, box 14: \"$52340.12\"";
    QTest::newRow("currency after") << t4 << QByteArray("boxNumber=\"14\">52340.12 CAD<")
                                    << "T4 slip, box 14: \"52340.12 CAD\"";
    QTest::newRow("blank between digits") << t4 << QByteArray("boxNumber=\"14\">52 340.12<")
                                          << "T4 slip, box 14: \"52 340.12\"";
    QTest::newRow("small hexadecimal") << t4 << QByteArray("boxNumber=\"14\">0x10<") << "T4 slip, box 14: \"0x10\"";
    QTest::newRow("T5008 settlement") << QByteArray("boxNumber=\"21\">11250.00<") << QByteArray("boxNumber=\"21\">1e309<")
                                      << "T5008 slip, box 21: \"1e309\"";
    // Below zero where the slip never shows an amount below zero.
    QTest::newRow("negative employment income") << t4 << QByteArray("boxNumber=\"14\">-52000<")
                                                << "T4 slip, box 14: \"-52000\" below zero";
    QTest::newRow("negative tax deducted") << QByteArray("boxNumber=\"22\">8012.55<") << QByteArray("boxNumber=\"22\">-9000<")
                                           << "T4 slip, box 22: \"-9000\" below zero";
    QTest::newRow("negative RRSP withdrawal") << QByteArray("boxNumber=\"22\">5000.00<") << QByteArray("boxNumber=\"22\">-5000.00<")
                                              << "T4RSP slip, box 22: \"-5000.00\" below zero";
    QTest::newRow("negative T5008 settlement") << QByteArray("boxNumber=\"21\">11250.00<")
                                               << QByteArray("boxNumber=\"21\">-11250.00<")
                                               << "T5008 slip, box 21: \"-11250.00\" below zero";
    // An amount of a slip's other information is never below zero: the CERB repaid is not a
    // negative benefit.
    QTest::newRow("negative CERB") << QByteArray("boxNumber=\"197\">2000.00<") << QByteArray("boxNumber=\"197\">-2000.00<")
                                   << "T4A slip, box 197: \"-2000.00\" below zero";
    QTest::newRow("negative research grant") << QByteArray("boxNumber=\"104\">2500.00<")
                                             << QByteArray("boxNumber=\"104\">-2500.00<")
                                             << "T4A slip, box 104: \"-2500.00\" below zero";
    QTest::newRow("T4A other information")
        << QByteArray("</ns2:T4ASlip>")
        << QByteArray("<ns2:LabourAdjustmentBenefitsAmount boxNumber=\"150\">1e999</ns2:LabourAdjustmentBenefitsAmount></ns2:T4ASlip>")
        << "T4A slip, box 150: \"1e999\"";
    QTest::newRow("T1204 fees") << QByteArray("boxNumber=\"82\">8800.00<") << QByteArray("boxNumber=\"82\">nan<")
                                << "T1204 slip, box 82: \"nan\"";
    QTest::newRow("RRSP receipt") << QByteArray("<ns2:PriorYearRRSPContributionAmount>1500.00<")
                                  << QByteArray("<ns2:PriorYearRRSPContributionAmount>inf<")
                                  << "PriorYearRRSPContributionAmount: \"inf\"";
    QTest::newRow("T2202 fees") << QByteArray("<ns2:TuitionSessionEligibleFeesAmount>2075.00<")
                                << QByteArray("<ns2:TuitionSessionEligibleFeesAmount>1e400<")
                                << "T2202 slip, TuitionSessionEligibleFeesAmount: \"1e400\"";
    QTest::newRow("instalments") << QByteArray("<ns2:InstalmentAmount>1200.00<")
                                 << QByteArray("<ns2:InstalmentAmount>NaN<") << "Summary, InstalmentAmount: \"NaN\"";
    QTest::newRow("tuition carried forward") << QByteArray("<ns2:CarryForwardAvailableAmount>5875.50<")
                                             << QByteArray("<ns2:CarryForwardAvailableAmount>Infinity<")
                                             << "tuition of 2019: \"Infinity\"";
}

void TstAutoFill::refusedAmounts()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, named);
    const QByteArray sample = readSample("autofill_reply.xml");
    QVERIFY(itemOf(sample, 0).contains(from));
    const QByteArray reply = QByteArray(sample).replace(from, to);

    // A record read without the check (as a reply hands it on) is refused by the apply step.
    auto data = sampleItem(reply, 0);
    QVERIFY(data);
    QVERIFY2(data->refusedAmount().endsWith(named), qPrintable(data->refusedAmount()));
    // A stored item is refused by its reader.
    TDDTaxDataOnePerson stored(2020);
    QString why;
    QCOMPARE(stored.readStoredItem(itemOf(reply, 0), &why), int(TDDTaxDataOnePerson::StoredItemRefused));
    QVERIFY2(why.contains(named), qPrintable(why));

    // The return is left as it was, and it saves and reads back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ann.r20"));
    auto f = makeFamily();
    const QString line = resultsLine(*f);
    QCOMPARE(f->ApplyAutoFillData(*data, options({})), int(FamilyTaxData::AutoFillAmountRefused));
    QCOMPARE(autoFilledSlips(f->self), 0);
    QCOMPARE(f->self->slips.size(), 1);
    QCOMPARE(int(f->self->GetT1()->autoFill), 0);
    QCOMPARE(resultsLine(*f), line);
    QString text;
    QCOMPARE(SaveFamilyTaxData(*f, path, &text), 0);
    int error = -1;
    std::unique_ptr<FamilyTaxData> g(LoadFamilyTaxData(path, error));
    QVERIFY(g);
    QCOMPARE(error, 0);
    QCOMPARE(resultsLine(*g), line);
}

void TstAutoFill::negativeAmountsTheSlipShows()
{
    // A T4RSP's box 28 (other income or deductions) may be below zero, and is applied as it is;
    // a T4's box 24 below zero is not copied at all, so it refuses nothing.
    const QByteArray sample = readSample("autofill_reply.xml");
    const QByteArray rsp = "<ns2:IncomeTaxDeductedAmount boxNumber=\"30\">1000.00</ns2:IncomeTaxDeductedAmount></ns2:T4RSPSlip>";
    const QByteArray ei = "boxNumber=\"24\">54200.00<";
    QVERIFY(itemOf(sample, 0).contains(rsp) && itemOf(sample, 0).contains(ei));
    const QByteArray reply = QByteArray(sample)
                                 .replace(rsp, "<ns2:OtherIncomeOrDeductionsAmount boxNumber=\"28\">-350.00</ns2:OtherIncomeOrDeductionsAmount>" + rsp)
                                 .replace(ei, "boxNumber=\"24\">-5<");
    auto data = sampleItem(reply, 0);
    QVERIFY(data);
    QCOMPARE(data->refusedAmount(), QString());
    auto f = makeFamily();
    QCOMPARE(f->ApplyAutoFillData(*data, options({})), 0);
    double box28 = 0;
    int t4s = 0;
    for (const SlipEntry *e : f->self->slips) {
        if (e->slipType == 4 && e->slip->isDownloaded())
            box28 = e->slip->fieldValue(QStringLiteral("box28")).toDouble();
        if (e->slipType == 1 && e->slip->isDownloaded()) {
            QVERIFY(e->slip->fieldValue(QStringLiteral("box24")).toDouble() >= 0);
            ++t4s;
        }
    }
    QCOMPARE(box28, -350.0);
    QVERIFY(t4s > 0);
}

void TstAutoFill::unstorableValuesAreNeverWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ann.r20"));
    auto f = makeFamily();
    QFile file(path);
    auto reread = [&path](QString *line) {
        int error = -1;
        std::unique_ptr<FamilyTaxData> g(LoadFamilyTaxData(path, error));
        if (g && line)
            *line = g->GetMemberResultsLine();
        return g && error == 0;
    };

    // An amount typed or described for a field: only amounts that may enter a return are taken.
    CTaxData_Form *t4 = f->self->slips.first()->slip;
    for (double v : {qQNaN(), qInf(), -qInf(), 1e308, 1e12, -100000000000.0})
        QVERIFY(!t4->setFieldValue(QStringLiteral("box14"), v));
    QVERIFY(!t4->setFieldValue(QStringLiteral("otherInfo"), QVariantList{QVariantMap{{QStringLiteral("amounts"), QVariantList{qQNaN()}}}}));
    QCOMPARE(t4->fieldValue(QStringLiteral("box14")).toDouble(), 1000.0);
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 99999999999.99));
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 1000.0));
    QJsonObject described = QJsonDocument::fromJson(QByteArray(kFamily).replace("\"box14\": 1000", "\"box14\": 1e308")).object();
    FamilyTaxData other(1);
    QString error;
    QVERIFY(!familyjson::build(described, other, &error));
    QVERIFY2(error.contains(QStringLiteral("box14")), qPrintable(error));
    QString line;
    QCOMPARE(SaveFamilyTaxData(*f, path), 0);
    QVERIFY(reread(&line));

    // Two T4s at the most a file holds: their total is beyond it. The save names the total and
    // the amount entered it comes from, and leaves the file as it was.
    QCOMPARE(SaveFamilyTaxData(*f, path), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    SlipEntry *second = f->self->AddSlipEntry(1, f->self->NewId(), 0);
    QVERIFY(second);
    const int box14 = t4->schema().indexOf(QStringLiteral("box14"));
    *static_cast<CFloatField *>(t4->fieldPtr(box14)) = 9e14;
    *static_cast<CFloatField *>(second->slip->fieldPtr(box14)) = 9e14;
    f->Recalculate(-1, nullptr);
    QString text;
    QCOMPARE(SaveFamilyTaxData(*f, path, &text), int(ReturnFileUnstorable));
    QVERIFY2(text.contains(QStringLiteral("box 14")) && text.contains(QStringLiteral("T4 slip"))
                 && text.contains(QStringLiteral("Ann's return")),
             qPrintable(text));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // The writer itself refuses it too, should a caller skip the check.
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    MyDataStream ar(&buffer, true);
    f->Serialize(qint8(gProductType), ar);
    QVERIFY(!ar.ok());

    // A value that is not a number, wherever it came from, is refused the same way.
    *static_cast<CFloatField *>(second->slip->fieldPtr(box14)) = qQNaN();
    QCOMPARE(SaveFamilyTaxData(*f, path, &text), int(ReturnFileUnstorable));
    QVERIFY2(text.contains(QStringLiteral("box 14")), qPrintable(text));

    // Corrected, the family saves and reads back.
    f->self->RemoveSlip(second->slip);
    QVERIFY(t4->setFieldValue(QStringLiteral("box14"), 1000.0));
    f->Recalculate(-1, nullptr);
    QCOMPARE(SaveFamilyTaxData(*f, path, &text), 0);
    QString again;
    QVERIFY(reread(&again));
    QCOMPARE(again, line);
}

QV_TEST_GUILESS_MAIN(TstAutoFill)
#include "tst_autofill.moc"
