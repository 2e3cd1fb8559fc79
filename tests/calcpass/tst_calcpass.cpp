// The calculation of one return, pass by pass: the order of the provincial hooks, the slip totals,
// the automatic forms, repeatable passes and the section 216 return.

#include "appcore.h"
#include "cprovincialtaxmanager.h"
#include "cslipdata_t4.h"
#include "cslipdata_t4ap.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t776.h"
#include "dependantinfostruct.h"
#include "individualtaxdata.h"
#include "provincialforms.h"
#include "sliptotals.h"
#include "taxdata_sch14.h"
#include "taxdata_sch4.h"
#include "taxdata_sch5.h"
#include "taxdata_slip_nr4.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1159.h"
#include "taxdata_t1anew.h"
#include "taxdata_t183new.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "testmain.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1170.h"
#include "ctaxdata_t1223.h"
#include "ctaxdata_t1229.h"
#include "taxdata_rc383.h"
#include "taxdata_sch13.h"
#include "taxdata_sch6.h"
#include "taxdata_slip_prpp.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1212new.h"
#include "taxdata_t691new.h"
#include "taxdata_t936new.h"
#include "ctaxdata_t5013.h"
#include "cslipdata_t5007.h"
#include "mydatastream.h"
#include "rowtotals.h"
#include "tax2020params.h"
#include "taxdata_t90.h"

#include <QBuffer>
#include <QDate>
#include <memory>

namespace {

// A provincial module that records the calculation hooks it receives, in order.
class RecordingModule : public CProvincialTaxManager
{
public:
    // The code handed to the base decides, through m_code, which Schedule 11 counterpart the two
    // overrides below offer. Building the module with 9 therefore makes it answer for
    // ProvSchedule11Type(9) and nothing else.
    explicit RecordingModule(int code) : CProvincialTaxManager(code) {}

    // Federal type 11 alone has a counterpart here; the 0 for any other type means there is none.
    // formChangesAreCounted relies on this: its second form added in pass 0 is this counterpart.
    int getProvincialFormType(int federalType) const override
    {
        return federalType == 11 ? ProvSchedule11Type(m_code) : 0;
    }
    // Builds the one type that getProvincialFormType names and gives nullptr for the rest, so the
    // two overrides have to change together.
    CTaxData_Form *createProvForm(int formType, bool) override
    {
        return formType == ProvSchedule11Type(m_code) ? NewProvincialFormObject(formType) : nullptr;
    }
    // Logs the two plain arguments as numbers and the two identity checks as 1 or 0. The pointers
    // are compared rather than the contents, so a copy of the T1 or Schedule 5 would show up as 0.
    void beginCalculation(qint8 interview, int changed, TaxData_T1New *t1) override
    {
        // setTaxFormInfo must have handed the T1 and Schedule 5 over before this hook.
        calls << QStringLiteral("begin %1 %2 %3 %4")
                     .arg(interview)
                     .arg(changed)
                     .arg(t1 == expectedT1)
                     .arg(taxFormT1() == expectedT1 && taxFormSch5() == expectedSch5);
    }
    void calcBeforeField406(TaxData_T1New *t1) override
    {
        calls << QStringLiteral("before406 %1").arg(t1 == expectedT1);
    }
    // The zero returned reports nothing back to the calculation, so the module takes part in the
    // run without altering its result.
    int calcAfterFedTax(TaxData_T1New *t1, TaxData_Sch2 *, CTaxData_Schedule_3 *, TaxData_Sch4 *,
                        TaxData_Sch5 *sch5, TaxData_Sch9 *, TaxData_Sch11 *, TaxData_T1206New *,
                        const T2209List &, TaxData_T691New *, CTaxData_T1219 *) override
    {
        calls << QStringLiteral("afterFedTax %1 %2").arg(t1 == expectedT1).arg(sch5 == expectedSch5);
        return 0;
    }
    // The T2203 is optional on a return, so only its presence is logged. hooksInPassOrder adds
    // none and expects "provincialTax 1 0".
    void calcProvincialTax(TaxData_T1New *t1, TaxData_T2203 *t2203, TaxData_Sch2 *,
                           CTaxData_Schedule_3 *, TaxData_Sch9 *, TaxData_T1206New *,
                           const T2209List &, TaxData_T691New *, CTaxData_T1219 *,
                           TaxData_T2017New *) override
    {
        calls << QStringLiteral("provincialTax %1 %2").arg(t1 == expectedT1).arg(t2203 != nullptr);
    }
    // The null test comes first, so a hook called without a form logs 0 and fails the comparison
    // in the test instead of crashing it.
    int beforeFormCalc(int formType, CTaxData_Form *form) override
    {
        calls << QStringLiteral("beforeForm %1 %2").arg(formType).arg(form && form->formType() == formType);
        return 0;
    }
    // Logged with the same two figures as beforeFormCalc, so each form has to appear as a pair
    // around its calculation, with no other form in between.
    int afterFormCalc(int formType, CTaxData_Form *form) override
    {
        calls << QStringLiteral("afterForm %1 %2").arg(formType).arg(form && form->formType() == formType);
        return 0;
    }
    void finishProvincialTax(TaxData_T1New *t1, TaxData_T2203 *, TaxData_Sch5 *sch5,
                             const T2209List &) override
    {
        calls << QStringLiteral("finish %1 %2").arg(t1 == expectedT1).arg(sch5 == expectedSch5);
    }

    // The log is public because the test writes its own "pass n" markers into it between the
    // hooks; that is how the list shows in which pass a hook came.
    QStringList calls;
    // Both expected pointers have to be set before pass 0, since the begin hook already compares
    // against them. formChangesAreCounted leaves them null, which does no harm there because it
    // does not read the log.
    TaxData_T1New *expectedT1 = nullptr;
    TaxData_Sch5 *expectedSch5 = nullptr;
};

// A return with a T1 of a single adult resident of the province.
std::unique_ptr<IndividualTaxData> makeReturn(DependantInfoStruct *deps, int province)
{
    // The return is built around the caller's pointer. The tests declare their DependantInfoStruct
    // before the return, so it is destroyed after it.
    auto r = std::make_unique<IndividualTaxData>(0, deps);
    // The province is held in three places: on the return, in the province manager and on the T1.
    // They start out equal here; a test that wants them to differ changes one afterwards, as
    // schedule14InProvince4 does with 4 on the return and 9 on the T1.
    r->province = province;
    r->provinceManager.setCurrentProvince(province);
    // The second argument asks for the form to be created when the return does not hold it yet.
    // Tests that expect the calculation itself to make a form leave the argument out and check the
    // pointer.
    auto *t1 = dynamic_cast<TaxData_T1New *>(r->GetFormData(1, true));
    t1->firstName = QStringLiteral("Ann");
    t1->lastName = QStringLiteral("Lee");
    t1->sin = QStringLiteral("046454286");
    // Born in 1980, the taxpayer is 40 in the 2020 tax year: an adult, and under 65, which the
    // RRIF rows of slipTotalsRules need.
    t1->birthDate = QDate(1980, 5, 17);
    // Single is what lets Schedule 6 be added without anyone being asked; the couple's row of
    // schedule6ForSingleWorkers overwrites it.
    t1->maritalStatus = TaxData_T1New::Single;
    t1->provinceOfResidence = province;
    return r;
}

// Runs passes 0 to 6 in order and adds up the changes they report; a sum of 0 means no pass added
// or removed a form. Many tests run two rounds, because what a later pass works out, such as the
// income from the slips, is seen by pass 0 only in the next round.
int runRound(IndividualTaxData &r)
{
    int changes = 0;
    for (unsigned pass = 0; pass <= 6; ++pass)
        changes += r.CalculatePass(0, 0, pass, 0);
    return changes;
}

template<class T>
T *addSlip(IndividualTaxData &r, int type)
{
    // A null result covers both failures: no entry was made, or the slip made for this type number
    // is not a T. The type number and the template argument therefore have to agree, for example 1
    // with CSlipData_T4 and 8 with TaxData_Slip_T5.
    SlipEntry *e = r.AddSlipEntry(type);
    return e ? dynamic_cast<T *>(e->slip) : nullptr;
}

CFormRow &addOtherInfo(CRowListField &rows, int code, double amount)
{
    // The code is the box number of the other-information area, such as 106 for a death benefit on
    // a T4A, and only the first amount of the row is filled.
    CFormRow &row = rows.append();
    row.number = code;
    row.amount[0] = amount;
    return row;
}

// Every value of a form's fields, as text.
QStringList fieldTexts(const CTaxData_Form *form)
{
    // Going through the field keys covers fields added to a form later without a change here, and
    // the conversion to text lets amounts and whole numbers be searched along with the strings.
    QStringList texts;
    for (const QString &key : form->fieldKeys())
        texts << form->fieldValue(key).toString();
    return texts;
}

} // namespace

// The class has no data members: each test builds its own return or form, and a slot with a _data
// twin runs once per row. Forms and slips are asked for by number in two separate numberings. Form
// 1 is the T1, 4 Schedule 3, 5 Schedule 4, 6 Schedule 5, 12 the T776, 21 the T2042, 119 Schedule 6
// and 125 the T2125, while slip 1 is the T4, 2 the T4A, 8 the T5 and 13 the T5013.
class TestCalcPass : public QObject
{
    Q_OBJECT

private slots:
    void hooksInPassOrder();
    void passAboveSixDoesNothing_data();
    void passAboveSixDoesNothing();
    void slipTotalsRules_data();
    void slipTotalsRules();
    void totalsWithoutSlipsChangeNothing();
    void deathBenefitCountedOnce();
    void totalsCreateFormsOnlyFromAmounts();
    void formChangesAreCounted();
    void schedule14InProvince4();
    void schedule6ForSingleWorkers_data();
    void schedule6ForSingleWorkers();
    void pensionPlanForms();
    void passesAreRepeatable();
    void incomeReachesTaxableIncome();
    void section216TwoRentalStatements();
    void section216FirstStatementWithoutObject();
    void efilePasswordStaysOutOfForms();
    void t1ddTextsFollowTheForm();
    void monthsAndAllocationStayInRange();
    void restrictedFarmLoss_data();
    void restrictedFarmLoss();
    void schedule4PayerLines();
    void schedule11TaxableIncomeInput_data();
    void schedule11TaxableIncomeInput();
    void filingFormsOfPass5();
    void spouseTransferProratedForBankruptcy_data();
    void spouseTransferProratedForBankruptcy();
    void schedule13KeepsEnteredEarnings_data();
    void schedule13KeepsEnteredEarnings();
    void slipItemsReachTheirForms();
    void rc383ExemptIncomeRaised_data();
    void rc383ExemptIncomeRaised();
    void t1170PartsOnSchedule3_data();
    void t1170PartsOnSchedule3();
    void statementAccumulatorsStartFromZero();
    void multipleJurisdictionsAndAbatement_data();
    void multipleJurisdictionsAndAbatement();
    void schedule6SpouseAnswerReachesTheT1();
    void schedule6Inputs_data();
    void schedule6Inputs();
    void copiesOfPass5();
    void partnershipShareAmounts_data();
    void partnershipShareAmounts();
    void agriStabilityCcaAccumulated();
    void agriStabilityAccumulators_data();
    void agriStabilityAccumulators();
    void minimumTaxTakesSecurityOptions();
    void t5013PartnershipRecords_data();
    void t5013PartnershipRecords();
    void t5013PayloadBeforeTheRecords();
    void t5013IncomeTypedInAnEarlierVersion_data();
    void t5013IncomeTypedInAnEarlierVersion();
    void t90HandsScheduleSixItsWorkingIncome_data();
    void t90HandsScheduleSixItsWorkingIncome();
    void schedule6SupplementWorkingIncome_data();
    void schedule6SupplementWorkingIncome();
    void schedule6RdspRepaymentAddBack_data();
    void schedule6RdspRepaymentAddBack();
};

// Puts a recording module in the place of the province's own and compares its whole log with a
// fixed list, so a hook that is missing, doubled, moved to another pass or given the wrong object
// fails the test.
void TestCalcPass::hooksInPassOrder()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    // The test goes on using this raw pointer after handing the module over and does not delete
    // it, so the module has to live as long as the return.
    auto *module = new RecordingModule(9);
    QVERIFY(r->provinceManager.adoptModule(9, module));
    r->GetFormData(6, true);   // Schedule 5
    // Forms 174 and 173 are there to give the before and after hooks something to enclose; without
    // such forms pass 5 would log only the provincial tax and the finish.
    r->GetFormData(174, true); // T225
    r->GetFormData(173, true); // T224
    // Read once Schedule 5 exists and before the first pass, so that every later hook is measured
    // against the objects the return holds.
    module->expectedT1 = r->GetT1();
    module->expectedSch5 = dynamic_cast<TaxData_Sch5 *>(r->GetFormData(6));
    QVERIFY(module->expectedT1 && module->expectedSch5);

    QStringList expected;
    for (unsigned pass = 0; pass <= 6; ++pass) {
        // The marker goes in before the pass runs, so the hooks of that pass follow it in the log.
        module->calls << QStringLiteral("pass %1").arg(pass);
        // The 1 and the 42 are easily told apart, and both have to come out again in "begin 1 42".
        r->CalculatePass(1, 42, pass, 0);
    }
    expected << "pass 0" << "begin 1 42 1 1" << "pass 1" << "pass 2" << "pass 3" << "pass 4"
             << "before406 1" << "afterFedTax 1 1" << "pass 5" << "provincialTax 1 0"
             << "beforeForm 174 1" << "afterForm 174 1" << "beforeForm 173 1" << "afterForm 173 1"
             << "finish 1 1" << "pass 6";
    QCOMPARE(module->calls, expected);
}

void TestCalcPass::passAboveSixDoesNothing_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<unsigned>("pass");
    QTest::newRow("ordinary, pass 7") << 9 << 7u;
    QTest::newRow("ordinary, pass 1000") << 9 << 1000u;
    // Province 15 selects the section 216 calculation, which does not look at the pass number, so
    // its row expects the opposite of the other two: the figures are worked out.
    QTest::newRow("section 216, pass 7") << 15 << 7u;
}

void TestCalcPass::passAboveSixDoesNothing()
{
    QFETCH(int, province);
    QFETCH(unsigned, pass);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, province);
    auto *t5 = addSlip<TaxData_Slip_T5>(*r, 8);
    t5->box13 = 250.0;
    TaxData_T1159 *t1159 = nullptr;
    if (province == 15) {
        t1159 = dynamic_cast<TaxData_T1159 *>(r->GetFormData(161, true));
        auto *t776 = dynamic_cast<CTaxData_T776 *>(r->GetFormData(12, true));
        t776->grossRents = 1200.0;
    }
    const int formsBefore = r->GetFormCount();
    // The snapshot is taken by assignment after all the set-up and before the call, so the
    // comparison below covers the whole return and not just a few lines.
    IndividualTaxData before(0, &deps);
    before = *r;

    // Both kinds of return report 0 and keep their number of forms; only the figures of the
    // section 216 return move.
    QCOMPARE(r->CalculatePass(0, 0, pass, 0), 0);
    QCOMPARE(r->GetFormCount(), formsBefore);
    if (province == 15) {
        // A section 216 return is calculated on every call, whatever the pass.
        QCOMPARE(double(t1159->grossRents), 1200.0);
    } else {
        QVERIFY(*r == before);
        QCOMPARE(double(r->GetT1()->line12100), 0.0);
    }
}

void TestCalcPass::slipTotalsRules_data()
{
    QTest::addColumn<int>("slipType");
    QTest::addColumn<QVariantMap>("first");
    QTest::addColumn<QVariantMap>("second");   // a second slip of the type when not empty
    QTest::addColumn<int>("otherCode");        // an other-information box of the first slip
    QTest::addColumn<double>("otherAmount");
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("expected");

    // An empty map means two things by position: as the first slip it makes a slip with no box
    // filled, as the second it makes no second slip at all.
    const QVariantMap none;
    QTest::newRow("T4A(P) largest value, not the sum")
        << 3 << QVariantMap{{"box18", 5.0}} << QVariantMap{{"box18", 7.0}} << 0 << 0.0
        << "cppDeath" << 7.0;
    QTest::newRow("T4A(P) plain sum") << 3 << QVariantMap{{"box20", 5.0}}
                                      << QVariantMap{{"box20", 7.0}} << 0 << 0.0 << "cppTaxable" << 12.0;
    // The first 500 is exempt and the result stops at 0: 400 gives 0, and 1,200 in the next row
    // gives 700.
    QTest::newRow("scholarship 400") << 2 << none << none << 105 << 400.0 << "taxableScholarships" << 0.0;
    QTest::newRow("scholarship 1200") << 2 << none << none << 105 << 1200.0 << "taxableScholarships" << 700.0;
    // The flag works slip by slip, so the 1,200 does not even reach the total of scholarships.
    QTest::newRow("scholarship of an exempt slip")
        << 2 << QVariantMap{{"scholarshipExempt", 1}} << none << 105 << 1200.0 << "t4aScholarships" << 0.0;
    // The box holds the whole partnership's figure and the share is in percent: 1,000 at 25 makes
    // 250.
    QTest::newRow("T5013 at a 25 percent share")
        << 13 << QVariantMap{{"box116", 1000.0}, {"share", 25.0}} << none << 0 << 0.0 << "t5013Business" << 250.0;
    QTest::newRow("NR4 at an exchange rate")
        << 24 << QVariantMap{{"box16", 100.0}, {"exchangeRate", 1.3}} << none << 0 << 0.0 << "nr4Income" << 130.0;
    // The first 10,000 of a death benefit is exempt. This row sits exactly on the limit and the
    // next one a cent above it, which leaves 0.01.
    QTest::newRow("death benefit of 10000") << 2 << none << none << 106 << 10000.0 << "otherIncome" << 0.0;
    QTest::newRow("death benefit of 10000.01") << 2 << none << none << 106 << 10000.01 << "otherIncome" << 0.01;
    // The same slip is looked at under two items, here and in the next row: at 40 the 1,000 counts
    // as other income and not as pension income.
    QTest::newRow("RRIF payment under 65 is other income")
        << 7 << QVariantMap{{"box16", 1000.0}} << none << 0 << 0.0 << "otherIncome" << 1000.0;
    QTest::newRow("RRIF payment under 65 is no pension income")
        << 7 << QVariantMap{{"box16", 1000.0}} << none << 0 << 0.0 << "pensionIncome" << 0.0;
    // The spouse mark in box 24 makes the same 1,000 pension income in spite of the taxpayer's
    // age.
    QTest::newRow("RRIF payment from a spouse's plan is pension income")
        << 7 << QVariantMap{{"box16", 1000.0}, {"box24spouse", 1}} << none << 0 << 0.0 << "pensionIncome" << 1000.0;
    // Beside a box 7 given (a box 26 beside none is box 7's rate, moved there).
    QTest::newRow("T4E repayment rate: the last present value")
        << 5 << QVariantMap{{"box26", 30.0}, {"box7Flag", 1}} << QVariantMap{{"box26", 0.005}, {"box7Flag", 1}} << 0
        << 0.0 << "t4eRepaymentRate" << 30.0;
    // The floor applies to each slip before the sum: 100 - 300 counts as 0, and 0 + 500 = 500.
    // Netting the sums instead would give 600 - 300 = 300.
    QTest::newRow("T4E net benefits not below 0")
        << 5 << QVariantMap{{"box14", 100.0}, {"box18", 300.0}} << QVariantMap{{"box14", 500.0}} << 0 << 0.0
        << "t4eNetBenefits" << 500.0;
}

void TestCalcPass::slipTotalsRules()
{
    QFETCH(int, slipType);
    QFETCH(QVariantMap, first);
    QFETCH(QVariantMap, second);
    QFETCH(int, otherCode);
    QFETCH(double, otherAmount);
    QFETCH(QString, item);
    QFETCH(double, expected);

    // Pointers to members let a data row name the figure it checks. A new row that looks at
    // another figure needs an entry here.
    static const QHash<QString, double SlipTotals::*> items = {
        {"cppDeath", &SlipTotals::cppDeath},
        {"cppTaxable", &SlipTotals::cppTaxable},
        {"taxableScholarships", &SlipTotals::taxableScholarships},
        {"t4aScholarships", &SlipTotals::t4aScholarships},
        {"t5013Business", &SlipTotals::t5013Business},
        {"nr4Income", &SlipTotals::nr4Income},
        {"otherIncome", &SlipTotals::otherIncome},
        {"pensionIncome", &SlipTotals::pensionIncome},
        {"t4eRepaymentRate", &SlipTotals::t4eRepaymentRate},
        {"t4eNetBenefits", &SlipTotals::t4eNetBenefits},
    };
    // An unknown name would make value() give a null member pointer, which must not be applied to
    // the totals below.
    QVERIFY(items.contains(item));

    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    // Captures by reference, so it reads otherCode as it stands at the moment of the call; the
    // second call relies on that.
    auto fill = [&](const QVariantMap &values) {
        SlipEntry *e = r->AddSlipEntry(slipType);
        QVERIFY(e && e->slip);
        for (auto it = values.begin(); it != values.end(); ++it)
            QVERIFY2(e->slip->setFieldValue(it.key(), it.value()), qPrintable(it.key()));
        // The other-information row is put on a T4A, so a data row with a code must use slip type
        // 2.
        if (otherCode) {
            auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(e->slip);
            QVERIFY(t4a);
            addOtherInfo(t4a->otherInfo, otherCode, otherAmount);
        }
    };
    fill(first);
    if (!second.isEmpty()) {
        // The other-information box belongs to the first slip only; left in place, it would be
        // counted a second time.
        otherCode = 0;
        fill(second);
    }

    SlipTotals totals;
    // Collects the type numbers of the forms that the totals caused to be made.
    std::set<int> created;
    r->CalculateTotals(&totals, &created);
    // Some expected values come from a subtraction, such as 10,000.01 - 10,000, and are not exact
    // in binary, hence the small tolerance.
    QVERIFY(qAbs(totals.*items.value(item) - expected) < 1e-6);
    QCOMPARE(totals.ratio, 1.0);
}

// With no slip on the return CalculateTotals does not even clear the record it is given, so a
// caller that reuses one clears it itself.
void TestCalcPass::totalsWithoutSlipsChangeNothing()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    const int forms = r->GetFormCount();
    SlipTotals totals;
    totals.t4Cpp = 12.0;   // the caller's record stays as it is
    std::set<int> created;
    r->CalculateTotals(&totals, &created);
    QCOMPARE(totals.t4Cpp, 12.0);
    QVERIFY(created.empty());
    QCOMPARE(r->GetFormCount(), forms);
}

// A benefit of 15,000 leaves 5,000 after the exemption, and this has to be the figure on both
// lines. The second round would show 10,000 if a line were added to without being reset first.
void TestCalcPass::deathBenefitCountedOnce()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t4a = addSlip<TaxData_Slip_T4A>(*r, 2);
    addOtherInfo(t4a->otherInfo, 106, 15000.0);
    runRound(*r);
    runRound(*r);
    QCOMPARE(double(r->GetT1()->line13000), 5000.0);
    QCOMPARE(double(r->GetT1()->line15000), 5000.0);
}

void TestCalcPass::totalsCreateFormsOnlyFromAmounts()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    addSlip<TaxData_Slip_T5>(*r, 8); // all amounts 0
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    // An amount this far under a cent counts as none, just like the blank T5, so neither slip asks
    // for a form.
    t4->box14 = 0.004;
    SlipTotals totals;
    std::set<int> created;
    // Counted after the slips are in place, so only forms made by the totals can change it.
    const int forms = r->GetFormCount();
    r->CalculateTotals(&totals, &created);
    QVERIFY(created.empty());
    QCOMPARE(r->GetFormCount(), forms);

    auto *t5 = addSlip<TaxData_Slip_T5>(*r, 8);
    // The interest in box 13 asks for Schedule 4, type 5, and the capital gains dividends in box
    // 18 ask for Schedule 3, type 4.
    t5->box13 = 80.0;
    t5->box18 = 10.0;
    // The record is used a second time and has to start from zero; the set needs no clearing,
    // since the first call left it empty.
    totals.clear();
    r->CalculateTotals(&totals, &created);
    QCOMPARE(created, (std::set<int>{4, 5}));
    QVERIFY(r->HasForm(4));
    QVERIFY(r->HasForm(5));
}

void TestCalcPass::formChangesAreCounted()
{
    DependantInfoStruct deps;
    // Province 14 stands for a non-resident, who needs Schedule A/B, form 167.
    auto r = makeReturn(&deps, 14);
    auto *t5 = addSlip<TaxData_Slip_T5>(*r, 8);
    t5->box13 = 300.0;

    // Schedule A/B (non-resident) and Schedule 4 (the slip totals ask for it) are both counted.
    QCOMPARE(r->CalculatePass(0, 0, 1, 0), 2);
    QVERIFY(r->HasForm(167));
    QVERIFY(r->HasForm(5));
    // Both forms exist now, so the same pass has nothing left to add and reports 0.
    QCOMPARE(r->CalculatePass(0, 0, 1, 0), 0);
    QCOMPARE(r->CalculatePass(0, 0, 2, 0), 0);

    // A resident return loses Schedule A/B, counted too.
    r->province = 9;
    // The residence on the T1 has to follow the province of the return, or the two would disagree
    // about who is a resident.
    r->GetT1()->provinceOfResidence = 9;
    // One change only: Schedule A/B goes, while Schedule 4 stays because the T5 still has its
    // interest.
    QCOMPARE(r->CalculatePass(0, 0, 1, 0), 1);
    QVERIFY(!r->HasForm(167));

    // The provincial counterpart of Schedule 11 and Schedule 14 in pass 0.
    auto *module = new RecordingModule(9);
    // Without a module that names a counterpart for form 11, pass 0 would have only Schedule 14 to
    // add.
    QVERIFY(r->provinceManager.adoptModule(9, module));
    // Schedule 11 is created by the test and so is not part of the 2 expected next; that counts
    // only what the pass itself adds.
    r->GetFormData(11, true);
    QCOMPARE(r->CalculatePass(0, 0, 0, 0), 2);
    QVERIFY(r->HasForm(ProvSchedule11Type(9)));
    QVERIFY(r->HasForm(166));
    // The second run finds both forms in place. A count that never returned to 0 would make the
    // return look unsettled for ever.
    QCOMPARE(r->CalculatePass(0, 0, 0, 0), 0);
}

void TestCalcPass::schedule6ForSingleWorkers_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("employment");
    QTest::addColumn<int>("maritalStatus");
    QTest::addColumn<bool>("added");
    QTest::newRow("single ON worker") << 9 << 15000.0 << int(TaxData_T1New::Single) << true;
    QTest::newRow("single QC worker") << 11 << 20000.0 << int(TaxData_T1New::Single) << true;
    // The benefit, at most 1,381, loses 12% of the income over 13,064: at 40,000 the reduction is
    // about 3,232, which leaves nothing to claim.
    QTest::newRow("income past the benefit") << 9 << 40000.0 << int(TaxData_T1New::Single) << false;
    // The benefit starts with working income over 3,000, so 2,000 gives none.
    QTest::newRow("working income under the base") << 9 << 2000.0 << int(TaxData_T1New::Single) << false;
    QTest::newRow("non-resident") << 14 << 15000.0 << int(TaxData_T1New::Single) << false;
    // A couple chooses who claims the family's benefit.
    QTest::newRow("married") << 9 << 15000.0 << int(TaxData_T1New::Married) << false;
}

// Pass 0 adds Schedule 6 for a person alone whose working income gives a workers benefit, and
// counts it; a later round adds nothing more.
void TestCalcPass::schedule6ForSingleWorkers()
{
    QFETCH(int, province);
    QFETCH(double, employment);
    QFETCH(int, maritalStatus);
    QFETCH(bool, added);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, province);
    r->GetT1()->maritalStatus = maritalStatus;
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = employment;
    // Pass 0 comes before the slips are totalled in pass 1, so the first round cannot know the
    // income yet. It also adds whatever else the return needs, which leaves Schedule 6 as the only
    // change the next pass 0 can report.
    runRound(*r);
    QCOMPARE(r->CalculatePass(0, 0, 0, 0), added ? 1 : 0);
    QCOMPARE(r->HasForm(119), added);
    QCOMPARE(r->CalculatePass(0, 0, 0, 0), 0);
}

// Schedule 14 is added in pass 0 and removed in pass 6 by two separate tests. If they disagreed,
// the form would come and go in every round and the number of changes would not reach 0.
void TestCalcPass::schedule14InProvince4()
{
    DependantInfoStruct deps;
    // The return says province 4 while the T1 says residence in 9, so the two tests look at
    // different provinces.
    auto r = makeReturn(&deps, 4);
    r->GetT1()->provinceOfResidence = 9;   // eligible for Schedule 14 by residence
    QVERIFY(r->GetT1()->isEligibleForSch14());

    // The calculation that would remove it again does not add it.
    for (int round = 0; round < 3; ++round) {
        // Pass 0 is also run alone, because a whole round could hide a form that was added and
        // then taken away again.
        QCOMPARE(r->CalculatePass(0, 0, 0, 0), 0);
        QVERIFY(!r->HasForm(166));
        QCOMPARE(runRound(*r), 0);
    }

    // One held already is removed once, and stays away.
    r->GetFormData(166, true);
    // Only pass 6 removes the form that was put there by hand, and it counts the removal once.
    QCOMPARE(r->CalculatePass(0, 0, 6, 0), 1);
    QVERIFY(!r->HasForm(166));
    QCOMPARE(runRound(*r), 0);

    // Elsewhere it is added once.
    auto other = makeReturn(&deps, 9);
    QCOMPARE(other->CalculatePass(0, 0, 0, 0), 1);
    QVERIFY(other->HasForm(166));
    QCOMPARE(runRound(*other), 0);
}

void TestCalcPass::pensionPlanForms()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 11);
    r->GetFormData(150, true);   // Schedule 8 from an earlier calculation
    // Without a slip neither answer changes a form, so the changes counted further down come from
    // the T4 alone.
    QCOMPARE(r->EnsureCppForm(1), 0);
    QCOMPARE(r->EnsureCppForm(0), 0);
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->province = 11;
    t4->box14 = 40000.0;
    // A contribution in box 17 on a Quebec slip belongs to the Quebec plan, which is what makes
    // the return need other forms than before.
    t4->box17 = 2000.0;
    t4->box26 = 40000.0;

    // Pass 1 creates RC381 and the T2204 the slips call for (both counted); Schedule 8 leaves
    // only in pass 6.
    QCOMPARE(r->CalculatePass(0, 0, 1, 0), 2);
    QVERIFY(r->HasForm(23));
    QCOMPARE(int(r->GetT1()->pensionPlanKind), 2);
    QVERIFY(r->HasForm(148));
    // The old Schedule 8 is still there beside the new forms; it waits for the last pass, so the
    // passes in between report nothing.
    QVERIFY(r->HasForm(150));
    for (unsigned pass = 2; pass <= 5; ++pass)
        QCOMPARE(r->CalculatePass(0, 0, pass, 0), 0);
    // The one change is Schedule 8 leaving. Form 148, made in pass 1, stays.
    QCOMPARE(r->CalculatePass(0, 0, 6, 0), 1);
    QVERIFY(!r->HasForm(150));
    QVERIFY(r->HasForm(148));
}

namespace {

// One return with income of many kinds, shared by several tests. Its figures lead to a rental
// income of 14,000 - 3,000 - 2,500 = 8,500, a business income of 30,000 - 4,000 = 26,000, a death
// benefit of 12,000 - 10,000 = 2,000 and a farm loss of 5,000 - 45,000 = -40,000. Those tests hold
// these results as fixed numbers, so changing an amount here means changing them too.
std::unique_ptr<IndividualTaxData> busyReturn(DependantInfoStruct *deps)
{
    auto r = makeReturn(deps, 9);
    r->GetFormData(6, true);
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = 52000.0;
    t4->box16 = 2600.0;
    t4->box18 = 820.0;
    t4->box22 = 9000.0;
    t4->box26 = 52000.0;
    t4->box44 = 400.0;
    t4->box46 = 150.0;
    auto *t5 = addSlip<TaxData_Slip_T5>(*r, 8);
    t5->issuer = QStringLiteral("Bank");
    t5->box13 = 310.0;
    t5->box24 = 100.0;
    t5->box25 = 138.0;
    t5->box18 = 40.0;
    auto *t4a = addSlip<TaxData_Slip_T4A>(*r, 2);
    addOtherInfo(t4a->otherInfo, 106, 12000.0);
    auto *t776 = dynamic_cast<CTaxData_T776 *>(r->GetFormData(12, true));
    t776->grossRents = 14000.0;
    t776->propertyTaxes = 3000.0;
    t776->interest = 2500.0;
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(r->GetFormData(125, true));
    t2125->grossSales = 30000.0;
    t2125->supplies = 4000.0;
    auto *t2042 = dynamic_cast<CTaxData_T2042 *>(r->GetFormData(21, true));
    t2042->grossIncome = 5000.0;
    t2042->expenses = 45000.0;
    // Without this answer the whole farm loss of 40,000 would come off the income; with it 17,500
    // does.
    r->GetT1()->restrictedFarmLoss = 1;
    return r;
}

} // namespace

void TestCalcPass::passesAreRepeatable()
{
    DependantInfoStruct deps;
    auto r = busyReturn(&deps);
    // The first round creates forms and the second fills in what depends on them; only then are
    // the figures taken as settled.
    runRound(*r);
    runRound(*r);
    IndividualTaxData settled(0, &deps);
    settled = *r;

    // Every pass clears what it accumulates into: further rounds, and a pass run twice in a
    // row, give the same figures.
    QCOMPARE(runRound(*r), 0);
    QVERIFY(*r == settled);
    // Running each pass twice in a row shows up a pass that adds to a total without clearing it,
    // which a plain round would not show if the clearing were done by an earlier pass.
    for (unsigned pass = 0; pass <= 6; ++pass) {
        r->CalculatePass(0, 0, pass, 0);
        r->CalculatePass(0, 0, pass, 0);
    }
    // An ordinary round follows before the comparison, so the return is judged at the same point
    // of the calculation as the snapshot.
    runRound(*r);
    QVERIFY(*r == settled);
    const TaxData_T1New *t1 = r->GetT1();
    QCOMPARE(double(t1->line12600), 8500.0);
    QCOMPARE(double(t1->line13000), 2000.0);
    QCOMPARE(double(t1->line13500), 26000.0);
    // A farming loss of 40000 under the restricted farm loss rule.
    QCOMPARE(double(t1->line14100), -17500.0);
}

void TestCalcPass::incomeReachesTaxableIncome()
{
    DependantInfoStruct deps;
    auto r = busyReturn(&deps);
    runRound(*r);
    runRound(*r);
    const TaxData_T1New *t1 = r->GetT1();
    QCOMPARE(double(t1->line10100), 52000.0);
    QCOMPARE(double(t1->line12100), 310.0);
    QCOMPARE(double(t1->line12000), 138.0);
    const double total = 52000.0 + 310.0 + 138.0 + 8500.0 + 2000.0 + 26000.0 - 17500.0
                         + double(t1->line12700);
    QVERIFY(qAbs(double(t1->line15000) - total) < 0.005);
    QVERIFY(qAbs(double(t1->line23600) - (t1->line15000 - t1->line23300)) < 0.005);
    QVERIFY(qAbs(double(t1->line26000) - (t1->line23600 - t1->line25700)) < 0.005);
    QVERIFY(t1->line40400 > 0.0);
    QCOMPARE(double(t1->line43700), 9000.0);
    QVERIFY(qAbs(double(t1->balance) - (t1->line43500 - t1->line48200)) < 0.005);
}

void TestCalcPass::section216TwoRentalStatements()
{
    DependantInfoStruct deps;
    IndividualTaxData r(0, &deps);
    // The return is not made by makeReturn and gets no T1: for province 15 the T1159 takes its
    // place and carries the name and number.
    r.province = 15;
    auto *t1159 = dynamic_cast<TaxData_T1159 *>(r.GetFormData(161, true));
    t1159->firstName = QStringLiteral("Jan");
    t1159->lastName = QStringLiteral("Berg");
    t1159->sin = QStringLiteral("0901234");
    // AddFormEntry adds one more statement with every call, which is needed to have two of the
    // same type.
    auto *first = dynamic_cast<CTaxData_T776 *>(r.AddFormEntry(12, 0, true, 0, false)->form);
    auto *second = dynamic_cast<CTaxData_T776 *>(r.AddFormEntry(12, 0, true, 0, false)->form);
    first->grossRents = 10000.0;
    first->propertyTaxes = 2000.0;
    second->grossRents = 6000.0;
    second->utilities = 1000.0;

    // One call is enough for all the figures, whichever pass it names, and no form is added.
    QCOMPARE(r.CalculatePass(0, 0, 0, 0), 0);
    QCOMPARE(double(t1159->grossRents), 16000.0);
    // 10,000 - 2,000 = 8,000 from the first statement and 6,000 - 1,000 = 5,000 from the second.
    QCOMPARE(double(t1159->netRentalIncome), 13000.0);
    // The second statement sees the first one's change of net rental income.
    QCOMPARE(double(second->runningRentalIncome), 8000.0);
    // The taxpayer's number is copied from the T1159 to the statements.
    QCOMPARE(QString(second->sin), QStringLiteral("0901234"));

    // Run again: the totals are reset, not doubled.
    for (unsigned pass = 1; pass <= 6; ++pass)
        r.CalculatePass(0, 0, pass, 0);
    // By now the calculation has run seven times; without the reset the gross rents would stand at
    // a multiple of 16,000.
    QCOMPARE(double(t1159->grossRents), 16000.0);
    QCOMPARE(double(t1159->netRentalIncome), 13000.0);
}

// The reset of the totals must not depend on the first statement of the list having an object: the
// old 99,999 and 88,888 have to go even though that entry has nothing to calculate.
void TestCalcPass::section216FirstStatementWithoutObject()
{
    DependantInfoStruct deps;
    IndividualTaxData r(0, &deps);
    r.province = 15;
    auto *t1159 = dynamic_cast<TaxData_T1159 *>(r.GetFormData(161, true));
    t1159->grossRents = 99999.0;      // figures of an earlier calculation
    t1159->netRentalIncome = 88888.0;
    auto *lost = new FormEntry;       // a statement whose object could not be made
    lost->formType = 12;
    lost->id = r.NewId();
    // Appended before the good statement, so the loop meets the entry without a form first.
    r.forms.append(lost);
    auto *t776 = dynamic_cast<CTaxData_T776 *>(r.AddFormEntry(12, 0, true, 0, false)->form);
    t776->grossRents = 5000.0;

    r.CalculatePass(0, 0, 0, 0);
    QCOMPARE(double(t1159->grossRents), 5000.0);
    QCOMPARE(double(t1159->netRentalIncome), 5000.0);
    r.CalculatePass(0, 0, 1, 0);
    QCOMPARE(double(t1159->grossRents), 5000.0);
}

void TestCalcPass::efilePasswordStaysOutOfForms()
{
    // The calculation takes the preparer's settings from the AppCore, although the test does not
    // pass it to the return, so it has to exist for the whole of the test.
    AppCore app;
    app.config.BusinessName = "Tax Shop";
    // Left empty on purpose: the last two checks show that the two forms treat an empty number
    // differently.
    app.config.BusinessEFileNum = "";
    app.config.BusinessEFilePassword = "Pw-7731-secret";
    app.config.EfileSoftwareCode = "QV20";

    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t183 = dynamic_cast<TaxData_T183New *>(r->GetFormData(96, true));
    auto *t185 = dynamic_cast<TaxData_T185 *>(r->GetFormData(181, true));
    t183->efileNumber = QStringLiteral("K1234");
    t185->efileNumber = QStringLiteral("K1234");
    runRound(*r);

    // Every field of both forms is searched, not only those meant for the preparer. The search
    // uses just the start of the password, so a copy cut short by a field would be found too.
    for (const CTaxData_Form *form : {static_cast<const CTaxData_Form *>(t183),
                                      static_cast<const CTaxData_Form *>(t185)})
        for (const QString &text : fieldTexts(form))
            QVERIFY2(!text.contains(QStringLiteral("Pw-7731")), qPrintable(text));
    QCOMPARE(QString(t183->preparerName), QStringLiteral("Tax Shop"));
    QCOMPARE(QString(t183->softwareCode), QStringLiteral("QV20"));
    // An empty EFILE number keeps the T183's and empties the T185's.
    QCOMPARE(QString(t183->efileNumber), QStringLiteral("K1234"));
    QCOMPARE(QString(t185->efileNumber), QString());
}

// Pass 0 copies the bank details from the T1DD to the T1 in both directions of change: they appear
// with the form and are emptied when it is removed, so no old account stays behind on the return.
void TestCalcPass::t1ddTextsFollowTheForm()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    TaxData_T1New *t1 = r->GetT1();
    CTaxData_Form *dd = r->GetFormData(52, true);
    // The numbers are kept as text because of their leading zeros.
    QVERIFY(dd->setFieldValue("branch", "00011"));
    QVERIFY(dd->setFieldValue("institution", "003"));
    QVERIFY(dd->setFieldValue("account", "1234567"));
    r->CalculatePass(0, 0, 0, 0);
    QCOMPARE(QString(t1->ddAccount), QStringLiteral("1234567"));
    QCOMPARE(QString(t1->ddInstitution), QStringLiteral("003"));
    r->RemoveForm(dd, true);
    r->CalculatePass(0, 0, 0, 0);
    QCOMPARE(QString(t1->ddBranch), QString());
    QCOMPARE(QString(t1->ddAccount), QString());
}

void TestCalcPass::monthsAndAllocationStayInRange()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    // More months excluded than the year has: no negative count of months.
    QCOMPARE(r->GetQppContributionMonths(15), 0);
    // 12 - 15 would be -3; the count stops at 0.
    QCOMPARE(r->GetCppContributionMonths(15), 0);
    QCOMPARE(r->GetCppContributionMonths(0), 12);

    // Business income of a statement with an unknown postal code stays in the allocation, in
    // the return's own province.
    auto *t2203 = dynamic_cast<TaxData_T2203 *>(r->GetFormData(156, true));
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(r->GetFormData(125, true));
    t2125->businessPostcode = QStringLiteral("ZZ9 9ZZ");
    t2125->grossSales = 20000.0;
    runRound(*r);
    // The 20,000 is given to province 9, so no income drops out of the allocation because of a
    // code that cannot be placed.
    QVERIFY(t2203->isProvActiveByBusiInc(9));
}

void TestCalcPass::restrictedFarmLoss_data()
{
    QTest::addColumn<double>("loss");
    QTest::addColumn<double>("netFarming");
    QTest::addColumn<int>("flagAfter");
    // The limit is the first 2,500 plus half of the rest, and that half is at most 15,000: half of
    // 37,500 is 18,750, cut to 15,000, which makes 17,500.
    QTest::newRow("40000") << 40000.0 << -17500.0 << 1;
    // Half of 30,000 is exactly 15,000, so this is the smallest loss that reaches the limit.
    QTest::newRow("32500") << 32500.0 << -17500.0 << 1;
    // Below the limit the half is used as it is: 2,500 + 10,000 / 2 = 7,500.
    QTest::newRow("12500") << 12500.0 << -7500.0 << 1;
    // A loss within the first part is not limited, and the answer is kept for a later year's
    // figures (or a later edit) where it matters.
    QTest::newRow("2500") << 2500.0 << -2500.0 << 1;
    QTest::newRow("no loss") << 0.0 << 0.0 << 1;
}

void TestCalcPass::restrictedFarmLoss()
{
    QFETCH(double, loss);
    QFETCH(double, netFarming);
    QFETCH(int, flagAfter);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t2042 = dynamic_cast<CTaxData_T2042 *>(r->GetFormData(21, true));
    // Expenses without any gross income make the whole amount a loss.
    t2042->expenses = loss;
    r->GetT1()->restrictedFarmLoss = 1;
    r->CalculatePass(0, 0, 1, 0);
    QCOMPARE(double(r->GetT1()->line14100), netFarming);
    // The answer belongs to the user, so the calculation leaves it set in every row, even where it
    // has no effect.
    QCOMPARE(int(r->GetT1()->restrictedFarmLoss), flagAfter);
}

void TestCalcPass::schedule4PayerLines()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    // Eleven payers are one more than the schedule has lines for, each with another amount so that
    // a mix-up shows.
    for (int i = 1; i <= 11; ++i) {
        auto *t5 = addSlip<TaxData_Slip_T5>(*r, 8);
        t5->issuer = QStringLiteral("Payer %1").arg(i);
        t5->box13 = 10.0 * i;
    }
    addSlip<TaxData_Slip_T5>(*r, 8)->box13 = 0.005; // under the presence test: no line
    r->CalculatePass(0, 0, 1, 0);   // Schedule 4 is created by the slip totals
    // The first pass only brings the schedule into being; the second one fills its lines.
    r->CalculatePass(0, 0, 1, 0);
    auto *sch4 = dynamic_cast<TaxData_Sch4 *>(r->GetFormData(5));
    QVERIFY(sch4);
    QCOMPARE(sch4->interest.count(), 10);
    QCOMPARE(sch4->interest.row(0).text, QStringLiteral("Payer 1"));
    QCOMPARE(sch4->interest.row(9).at(0), 100.0);
    // The eleventh payer has no line of its own and goes into the other interest.
    QCOMPARE(double(sch4->otherInterest), 110.0);
    // 10 + 20 and so on up to 110 makes 660: the ten lines give 550 and the other interest 110.
    // The slip with half a cent adds nothing here either.
    QCOMPARE(double(r->GetT1()->line12100), 660.0);
}

void TestCalcPass::schedule11TaxableIncomeInput_data()
{
    QTest::addColumn<double>("held");
    QTest::addColumn<bool>("fromTax");
    // Held income above the first bracket is replaced by the one worked back from the tax: 9,000 /
    // 0.15 = 60,000.
    QTest::newRow("above the first bracket") << 50000.0 << true;
    // The bracket ends at 48,535, and half a cent more does not count as above it, so the taxable
    // income of the T1 is taken instead.
    QTest::newRow("not above by a cent") << 48535.005 << false;
}

void TestCalcPass::schedule11TaxableIncomeInput()
{
    QFETCH(double, held);
    QFETCH(bool, fromTax);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *sch11 = r->GetFormData(11, true);
    TaxData_T1New *t1 = r->GetT1();
    // The tax and the taxable income do not fit together on purpose: 60,000 or 41,000 then tells
    // which of the two the input came from.
    t1->line40400 = 9000.0;
    t1->line26000 = 41000.0;
    QVERIFY(sch11->setFieldValue("taxableIncomeInput", held));
    // Only pass 3 runs, so no earlier pass replaces the two lines typed above.
    r->CalculatePass(0, 0, 3, 0);
    const double input = sch11->fieldValue("taxableIncomeInput").toDouble();
    QCOMPARE(input, fromTax ? 60000.0 : 41000.0);
}

void TestCalcPass::filingFormsOfPass5()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    TaxData_T1New *t1 = r->GetT1();
    // The mere presence of this form sets the direct-deposit mark checked on the T183 below.
    r->GetFormData(52, true);                                   // T1DD
    auto *t183 = dynamic_cast<TaxData_T183New *>(r->GetFormData(96, true));
    auto *t185 = dynamic_cast<TaxData_T185 *>(r->GetFormData(181, true));
    CTaxData_Form *t1134 = r->GetFormData(177, true);
    QVERIFY(t1134->setFieldValue("filerKind", 1));
    QVERIFY(t1134->setFieldValue("name1", "North Ltd"));
    QList<CTaxData_Form *> supplements;
    for (int i = 0; i < 3; ++i)
        supplements << r->AddFormEntry(178, 0, true, 0, false)->form;
    CTaxData_Form *t1a = r->GetFormData(39, true);
    // A negative line, so that the T1A has a loss to pick up.
    t1->line12600 = -1000.0;
    t1->line42000 = 700.0;    // net federal tax, nothing paid: a balance owing
    r->CalculatePass(0, 0, 5, 0);

    QCOMPARE(double(t1->line48500), 700.0);
    // The amount owing is copied to the T185, since the user has not entered one there.
    QCOMPARE(double(t185->amount), 700.0);
    QCOMPARE(int(t183->directDeposit), 1);
    QCOMPARE(double(t183->balanceOwing), 700.0);
    for (int i = 0; i < 3; ++i) {
        // The supplements are numbered from 1 in the order they were added, and each one also
        // carries the total of 3 and the name from the T1134.
        QCOMPARE(supplements[i]->fieldValue("number").toDouble(), double(i + 1));
        QCOMPARE(supplements[i]->fieldValue("total").toInt(), 3);
        // The 1 given as the filer's kind on the T1134 appears as 0 on its supplements.
        QCOMPARE(supplements[i]->fieldValue("kind").toInt(), 0);
        QCOMPARE(supplements[i]->fieldValue("name1").toString(), QStringLiteral("North Ltd"));
    }
    QCOMPARE(t1134->fieldValue("supplementCount").toInt(), 3);
    auto *rows = dynamic_cast<TaxData_T1ANew *>(t1a);
    QVERIFY(rows);
    const CFormRow &rental = rows->amounts.row(TaxData_T1ANew::Rental);
    // The loss goes in the second amount as a positive 1,000, and the first stays empty.
    QCOMPARE(rental.at(0), 0.0);
    QCOMPARE(rental.at(1), 1000.0);

    // An amount the user entered stays.
    t185->amountEntered = 1;
    t185->amount = 250.0;
    r->CalculatePass(0, 0, 5, 0);
    QCOMPARE(double(t185->amount), 250.0);
}

void TestCalcPass::spouseTransferProratedForBankruptcy_data()
{
    QTest::addColumn<QDate>("bankruptcy");
    QTest::addColumn<double>("expected");
    QTest::newRow("no bankruptcy: the whole transfer") << QDate() << 1000.0;
    // 2020 has 366 days, and 182 of them lie before July 1, so about 497.27 of the 1,000 remains.
    QTest::newRow("bankrupt on July 1") << QDate(2020, 7, 1) << 1000.0 * 182 / 366;
}

void TestCalcPass::spouseTransferProratedForBankruptcy()
{
    QFETCH(QDate, bankruptcy);
    QFETCH(double, expected);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    TaxData_T1New *t1 = r->GetT1();
    t1->maritalStatus = TaxData_T1New::Married;
    // An empty date is not valid, so the first row leaves the T1 without a bankruptcy.
    if (bankruptcy.isValid()) {
        t1->bankrupt = 1;
        t1->bankruptDate = bankruptcy;
    }
    CTaxData_Form *sch2 = r->GetFormData(3, true);
    QVERIFY(sch2->setFieldValue("line35200", 1000.0));
    r->CalculatePass(0, 0, 3, 0);
    r->CalculatePass(0, 0, 4, 0);
    QVERIFY(qAbs(double(t1->line32600) - expected) < 1e-6);
}

// Further test functions are defined below this point. That works because the class is complete
// above: a new test needs its slot declared there, and its definition may stand anywhere in the
// file.
QV_TEST_GUILESS_MAIN(TestCalcPass)
#include "tst_calcpass.moc"

void TestCalcPass::schedule13KeepsEnteredEarnings_data()
{
    QTest::addColumn<int>("overrideSlips");
    QTest::addColumn<double>("expected");
    // Only the override decides: the 1,234 is typed in both rows, and in this one it is replaced
    // by the figure from the slips.
    QTest::newRow("from the slips") << 0 << 40000.0;
    QTest::newRow("entered") << 1 << 1234.0;
}

void TestCalcPass::schedule13KeepsEnteredEarnings()
{
    QFETCH(int, overrideSlips);
    QFETCH(double, expected);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = 40000.0;
    // The mark in box 29 is the only thing that sets this slip apart from the next one, and it is
    // what brings its 40,000 to Schedule 13. Taking both would give 65,000.
    t4->box29 = 12;
    addSlip<CSlipData_T4>(*r, 1)->box14 = 25000.0; // insurable employment: not on Schedule 13
    auto *sch13 = dynamic_cast<TaxData_Sch13 *>(r->GetFormData(139, true));
    sch13->overrideSlips = overrideSlips;
    sch13->line54494 = 1234.0;
    r->CalculatePass(0, 0, 1, 0);
    r->CalculatePass(0, 0, 1, 0);
    QCOMPARE(double(sch13->line54494), expected);
}

void TestCalcPass::slipItemsReachTheirForms()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = 30000.0;
    // Box 30 of the other information has to arrive on the T1223 as housing.
    addOtherInfo(t4->otherInfo, 30, 1800.0);
    auto *t5013 = addSlip<TaxData_Slip_T5013>(*r, 13);
    QVERIFY(t5013);
    t5013->share = 100.0;
    // One amount feeds two forms, the T691 and the T936, and at a share of 100 it arrives there
    // unreduced.
    t5013->box010 = 700.0;
    auto *t691 = dynamic_cast<TaxData_T691New *>(r->GetFormData(31, true));
    auto *t936 = dynamic_cast<TaxData_T936New *>(r->GetFormData(32, true));
    auto *t1223 = dynamic_cast<CTaxData_T1223 *>(r->GetFormData(103, true));
    r->CalculatePass(0, 0, 1, 0);
    QCOMPARE(double(t1223->slipHousing), 1800.0);
    QCOMPARE(double(t691->slipPartnershipLoss), 700.0);
    QCOMPARE(double(t936->slipPartnershipLoss), 700.0);
    // The summary amounts of the T1.
    const TaxData_T1New *t1 = r->GetT1();
    QCOMPARE(double(t1->summaryEmployment), 30000.0);
    // Compared with the line itself, so the summary has to follow it whatever the slips hold.
    QCOMPARE(double(t1->summaryTaxDeducted), double(t1->line43700));
}

void TestCalcPass::rc383ExemptIncomeRaised_data()
{
    QTest::addColumn<double>("exemptIncome");
    QTest::addColumn<double>("exemptEarnings");
    QTest::addColumn<double>("expected");
    QTest::newRow("exempt income") << 50.0 << 0.0 << 50.0;
    QTest::newRow("raised to the exempt income") << 5000.0 << 0.0 << 5000.0;
    // The larger of the two figures counts: with 5,000 of exempt income and 6,000 of pensionable
    // earnings the line takes 6,000.
    QTest::newRow("raised to the pensionable earnings") << 5000.0 << 6000.0 << 6000.0;
}

void TestCalcPass::rc383ExemptIncomeRaised()
{
    QFETCH(double, exemptIncome);
    QFETCH(double, exemptEarnings);
    QFETCH(double, expected);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *prpp = addSlip<TaxData_Slip_PRPP>(*r, 22);
    QVERIFY(prpp);
    // This slip is what calls for the RC383; its contribution has to be there for the form to be
    // made.
    prpp->box12 = 100.0;
    prpp->exemptCurrentYear = 100.0;
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box26 = exemptEarnings;
    addOtherInfo(t4->otherInfo, 71, exemptIncome);
    r->CalculatePass(0, 0, 1, 0);
    r->CalculatePass(0, 0, 1, 0);
    // Fetched without asking for creation, so the pointer also proves that the calculation made
    // the form.
    auto *rc383 = dynamic_cast<TaxData_RC383 *>(r->GetFormData(149));
    QVERIFY(rc383);
    QCOMPARE(double(rc383->line58750), expected);
}

void TestCalcPass::t1170PartsOnSchedule3_data()
{
    QTest::addColumn<bool>("withT1170");
    QTest::addColumn<double>("eligible1");
    QTest::addColumn<double>("proceeds1");
    QTest::addColumn<double>("gain1");
    QTest::newRow("eligible amount") << true << 800.0 << 1000.0 << 600.0;
    // Half a cent does not count as an eligible amount, so the proceeds are left out, while the
    // gain of 600 is carried over all the same.
    QTest::newRow("no eligible amount") << true << 0.005 << 0.0 << 600.0;
    QTest::newRow("no T1170") << false << 0.0 << 0.0 << 0.0;
}

void TestCalcPass::t1170PartsOnSchedule3()
{
    QFETCH(bool, withT1170);
    QFETCH(double, eligible1);
    QFETCH(double, proceeds1);
    QFETCH(double, gain1);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *sch3 = dynamic_cast<CTaxData_Schedule_3 *>(r->GetFormData(4, true));
    // No T1170 in any row fills the second part, so this figure must be gone after the pass, also
    // when there is no T1170 at all.
    sch3->t1170Proceeds2 = 77.0; // from an earlier calculation
    if (withT1170) {
        auto *t1170 = dynamic_cast<CTaxData_T1170 *>(r->GetFormData(113, true));
        t1170->proceeds1 = 1000.0;
        t1170->gain1 = 600.0;
        t1170->eligible1 = eligible1;
    }
    r->CalculatePass(0, 0, 1, 0);
    QCOMPARE(double(sch3->t1170Proceeds1), proceeds1);
    QCOMPARE(double(sch3->t1170Gain1), gain1);
    QCOMPARE(double(sch3->t1170Eligible1), eligible1);
    QCOMPARE(double(sch3->t1170Proceeds2), 0.0);
}

void TestCalcPass::statementAccumulatorsStartFromZero()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t776 = dynamic_cast<CTaxData_T776 *>(r->GetFormData(12, true));
    // A rental loss of 500 created by the carrying charges; the allowance typed cannot add to it
    // and is not claimed.
    t776->grossRents = 2000.0;
    // 2,000 - 2,500 is a loss of 500, and the interest goes in full to the T1's total of 2,500.
    t776->interest = 2500.0;
    t776->cca = 1000.0;
    auto *t2125 = dynamic_cast<TaxData_T2125_New *>(r->GetFormData(125, true));
    t2125->grossSales = 20000.0;
    t2125->cca = 400.0;
    auto *t1229 = dynamic_cast<CTaxData_T1229 *>(r->GetFormData(107, true));
    t1229->resourceExpenses = 3000.0;
    t1229->carryingCharges = 200.0;
    // With two rounds, a total that is not cleared at the start of pass 1 would come out doubled.
    for (int round = 0; round < 2; ++round) {
        for (unsigned pass = 1; pass <= 2; ++pass)
            r->CalculatePass(0, 0, pass, 0);
        const TaxData_T1New *t1 = r->GetT1();
        // Only the 400 of the business statement is counted, since the 1,000 on the rental
        // statement is not claimed.
        QCOMPARE(double(t1->statementCca), 400.0);
        QCOMPARE(double(t1->statementInterest), 2500.0);
        // The rental loss caused by carrying charges is gathered here; the resource expenses of
        // 3,000 and the charges of 200 from the T1229 go to lines of their own.
        QCOMPARE(double(t1->supporting67830), 500.0);
        QCOMPARE(double(t1->supporting67840), 0.0);
        QCOMPARE(double(t1->supporting67820), 3000.0);
        QCOMPARE(double(t1->supporting68080), 200.0);
        QCOMPARE(double(t1->accumulated12600), double(t1->line12600));
    }
}

void TestCalcPass::multipleJurisdictionsAndAbatement_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("withT2203");
    QTest::newRow("Quebec, one jurisdiction") << 11 << false;
    QTest::newRow("Quebec, several jurisdictions") << 11 << true;
    QTest::newRow("Ontario, several jurisdictions") << 9 << true;
}

void TestCalcPass::multipleJurisdictionsAndAbatement()
{
    QFETCH(int, province);
    QFETCH(bool, withT2203);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, province);
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = 70000.0;
    // The T2203 is what turns the return into one with several jurisdictions; without it the
    // pointer stays null and the other branch below is checked.
    auto *t2203 = withT2203 ? dynamic_cast<TaxData_T2203 *>(r->GetFormData(156, true)) : nullptr;
    auto *t1212 = dynamic_cast<TaxData_T1212New *>(r->GetFormData(18, true));
    t1212->amount1 = 3000.0;
    runRound(*r);
    runRound(*r);
    const TaxData_T1New *t1 = r->GetT1();
    QVERIFY(t1->line42900 > 0.0);
    QCOMPARE(double(t1->taxBeforeAbatement), double(t1->line42900));
    // Half of the 3,000 on the T1212 is what counts here.
    QCOMPARE(double(t1->amtSecurityOptions), 1500.0);
    QCOMPARE(int(t1->splitIncomeMarker), 0);
    QCOMPARE(double(t1->taxNetIncome), double(t1->line23600));
    QCOMPARE(double(t1->taxTaxableIncome), double(t1->line26000));
    if (t2203) {
        QCOMPARE(double(t2203->page2Result), double(t1->line42900));
        QCOMPARE(double(t1->multiJurisdictionTax), double(t2203->page2Result));
        QCOMPARE(double(t1->line44000), double(t2203->abatement));
        // Without business income elsewhere all of a Quebec resident's income is Quebec's.
        const double expected = province == 11 ? t1->line42900 * 0.165 : 0.0;
        // In Ontario the expected abatement is 0; in Quebec it is 16.5% of the tax.
        QVERIFY(qAbs(double(t1->line44000) - expected) < 0.005);
    } else {
        // Only the Quebec row without a T2203 gets here: the abatement is still given, but not by
        // way of the form.
        QCOMPARE(double(t1->multiJurisdictionTax), 0.0);
        QVERIFY(t1->line44000 > 0.0);
    }
}

void TestCalcPass::schedule6SpouseAnswerReachesTheT1()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(r->GetFormData(119, true));
    // The spouse answer has a field of its own: the exempt-income answer (38105) never
    // stands for it.
    sch6->spouseField = 1;
    sch6->line38105 = 0;
    runRound(*r);
    QCOMPARE(int(r->GetT1()->spouseSch6Answer), 1);
    QCOMPARE(int(sch6->line38105), 0);
    // The answer 1 means there is no spouse to count, and so the schedule's own mark is 0.
    QCOMPARE(int(sch6->hasSpouse), 0);
    // Both fields change places for the second half, so reading the one for the other would fail
    // in either half.
    sch6->spouseField = 0;
    sch6->line38105 = 1;
    runRound(*r);
    QCOMPARE(int(r->GetT1()->spouseSch6Answer), 0);
    QCOMPARE(int(sch6->line38105), 1);
}

void TestCalcPass::schedule6Inputs_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("exempt");
    QTest::newRow("employment income") << 20000.0 << 0.0;
    QTest::newRow("no income, exempt income kept") << 0.0 << 1200.0;
}

// The inputs are compared with the T1's lines and not with fixed numbers, so the test is about
// where the schedule gets them and not about how the T1 works them out.
void TestCalcPass::schedule6Inputs()
{
    QFETCH(double, employment);
    QFETCH(double, exempt);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t1 = r->GetT1();
    t1->line10100 = employment;
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(r->GetFormData(119, true));
    sch6->line38109 = exempt;
    // Repeated rounds give the same inputs; the user's exempt income is kept.
    for (int round = 0; round < 2; ++round) {
        runRound(*r);
        QCOMPARE(int(sch6->province), int(r->province));
        QCOMPARE(double(sch6->adjustedNetIncome), double(t1->line23600));
        QCOMPARE(double(sch6->spouseAmount1), double(t1->spouseNetIncome));
        QCOMPARE(double(sch6->spouseAmount2), double(t1->spouseAdjustedNetIncome));
        QCOMPARE(double(sch6->line38109), exempt);
    }
}

void TestCalcPass::copiesOfPass5()
{
    DependantInfoStruct deps;
    auto r = busyReturn(&deps);
    runRound(*r);
    runRound(*r);
    TaxData_T1New *t1 = r->GetT1();
    // The provincial tax as the provincial modules left it (none is loaded here).
    t1->line42800 = 1234.0;
    // Only pass 5 runs after the amount is set by hand, so what it copies is this very figure.
    r->CalculatePass(0, 0, 5, 0);
    QCOMPARE(double(t1->provincialTaxCopy), 1234.0);
    QCOMPARE(double(t1->provincialTaxCopy), double(t1->line42800));
    QCOMPARE(double(t1->balanceCredits), double(t1->line47900));
}

void TestCalcPass::partnershipShareAmounts_data()
{
    // Types 125 and 131, business and commission, share the class TaxData_T2125_New, so one test
    // body serves both.
    QTest::addColumn<int>("formType");
    QTest::addColumn<int>("partnership");
    QTest::addColumn<double>("rebate");
    QTest::addColumn<double>("deductions");
    // A statement that is not a partnership share keeps its amounts out of the T1.
    QTest::newRow("business, partnership share") << 125 << 1 << 300.0 << 1200.0;
    QTest::newRow("business, own business") << 125 << 0 << 300.0 << 1200.0;
    QTest::newRow("commission, partnership share") << 131 << 1 << 45.5 << 0.0;
    QTest::newRow("commission, own business") << 131 << 0 << 45.5 << 80.0;
}

void TestCalcPass::partnershipShareAmounts()
{
    QFETCH(int, formType);
    QFETCH(int, partnership);
    QFETCH(double, rebate);
    QFETCH(double, deductions);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    // Two statements, so that adding up can be told from copying the last one.
    for (int i = 0; i < 2; ++i) {
        auto *f = dynamic_cast<TaxData_T2125_New *>(r->AddFormEntry(formType, 0, true, 0, false)->form);
        QVERIFY(f);
        f->grossSales = 10000.0;
        f->partnership = partnership;
        f->partnerPercent = 50.0;
        f->partnerGstRebate = rebate;
        f->partnerOtherDeductions = deductions;
    }
    // The business-use-of-home expenses are the partner's own: they come off after the share,
    // with the partner's rebate and other deductions. A share typed on a statement that is not a
    // partnership's is a co-owner's, applied alike.
    auto *last = dynamic_cast<TaxData_T2125_New *>(r->forms.last()->form);
    QVERIFY(last && last->formType() == formType);
    last->homeOffice = 500.0;
    // The T1 takes the amounts of both statements when they are partnership shares, hence twice
    // the figure, and none of them otherwise.
    const double factor = partnership ? 2.0 : 0.0;
    for (int round = 0; round < 2; ++round) {
        r->CalculatePass(0, 0, 1, 0);
        // For the business rows this is 5,000 + 300 - 1,200 - 500 = 3,600, with or without the
        // partnership mark.
        QCOMPARE(double(last->netIncome), 10000.0 * 0.5 + rebate - deductions - 500.0);
        const TaxData_T1New *t1 = r->GetT1();
        QCOMPARE(double(t1->partnerGstRebate), factor * rebate);
        QCOMPARE(double(t1->partnerOtherDeductions), factor * deductions);
    }
}

void TestCalcPass::agriStabilityCcaAccumulated()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t1163 = dynamic_cast<CTaxData_T1163 *>(r->GetFormData(15, true));
    QVERIFY(t1163);
    t1163->grossIncome = 30000.0;
    t1163->expenses = 10000.0;
    // The allowances of the two kinds of farm statement, 750 here and 250 on the T2042, go into
    // one total, as do the gross incomes of 30,000 and 5,000.
    t1163->cca = 750.0;
    auto *t2042 = dynamic_cast<CTaxData_T2042 *>(r->GetFormData(21, true));
    t2042->grossIncome = 5000.0;
    t2042->cca = 250.0;
    for (int round = 0; round < 2; ++round) {
        r->CalculatePass(0, 0, 1, 0);
        const TaxData_T1New *t1 = r->GetT1();
        QCOMPARE(double(t1->statementCca), 1000.0);
        QCOMPARE(int(t1->farmingCount), 2);
        QCOMPARE(double(t1->line14099), 35000.0);
    }
}

void TestCalcPass::agriStabilityAccumulators_data()
{
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("optional");
    QTest::addColumn<double>("mandatory");
    QTest::addColumn<double>("home");
    QTest::newRow("all present") << 400.0 << 1500.0 << 2500.0 << 300.0;
    QTest::newRow("none") << 0.0 << 0.0 << 0.0 << 0.0;
    // A negative adjustment has to pass through with its sign and is not cut off at 0: 30,000 -
    // 800 - 120 = 29,080.
    QTest::newRow("negative inventory adjustment") << 0.0 << -800.0 << 0.0 << 120.0;
}

void TestCalcPass::agriStabilityAccumulators()
{
    QFETCH(double, interest);
    QFETCH(double, optional);
    QFETCH(double, mandatory);
    QFETCH(double, home);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t1163 = dynamic_cast<CTaxData_T1163 *>(r->GetFormData(15, true));
    QVERIFY(t1163);
    t1163->grossIncome = 30000.0;
    t1163->interest = interest;
    t1163->optionalInventory = optional;
    t1163->mandatoryInventory = mandatory;
    t1163->homeExpenses = home;
    auto *t2042 = dynamic_cast<CTaxData_T2042 *>(r->GetFormData(21, true));
    t2042->grossIncome = 5000.0;
    // Repeated passes give the same totals.
    for (int round = 0; round < 2; ++round) {
        r->CalculatePass(0, 0, 1, 0);
        const TaxData_T1New *t1 = r->GetT1();
        // The interest is only gathered for the T1 here; the statement's net income checked below
        // does not come down by it.
        QCOMPARE(double(t1->statementInterest), interest);
        QCOMPARE(double(t1->statementOptionalInventory), optional);
        QCOMPARE(double(t1->statementMandatoryInventory), mandatory);
        QCOMPARE(double(t1->statementHomeExpenses), home);
        // The T1163 is worked before the T2042, so it finds nothing from farming yet.
        QCOMPARE(double(t1163->farmingTotalBefore), 0.0);
        // The statement's net income takes the adjustments and the home expenses; the T2042
        // adds its own net income on top.
        QCOMPARE(double(t1163->netIncomeAfter), 30000.0 + optional + mandatory - home);
        // In the first row the T1163 ends with 30,000 + 1,500 + 2,500 - 300 = 33,700, and the
        // T2042 brings the total to 38,700.
        QCOMPARE(double(t1->farmingTotal), 35000.0 + optional + mandatory - home);
    }
}

void TestCalcPass::minimumTaxTakesSecurityOptions()
{
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    auto *t691 = dynamic_cast<TaxData_T691New *>(r->GetFormData(31, true));
    auto *t1212 = dynamic_cast<TaxData_T1212New *>(r->GetFormData(18, true));
    QVERIFY(t691 && t1212);
    t1212->amount1 = 8000.0;
    runRound(*r);
    runRound(*r);
    // Half of the 8,000 is the deduction, and the T691 has to hold the same figure as the T1.
    QCOMPARE(double(r->GetT1()->amtSecurityOptions), 4000.0);
    QCOMPARE(double(t691->securityOptionsDeduction), 4000.0);
    // Without the T1212 the minimum tax no longer takes the old deduction.
    r->RemoveForm(t1212, true);
    // Form 31 stays on the return, so it has to be emptied by the calculation; the removed form
    // can no longer do it.
    runRound(*r);
    QCOMPARE(double(t691->securityOptionsDeduction), 0.0);
}

namespace {

using SixAmounts = QList<double>;

// Record n of a T5013 form: the kind and six amounts that tell the records apart
// (n * 1000 + 1 to n * 1000 + 6).
void fillRecord(CTaxData_T5013 &f, int n, int kind)
{
    // Since the thousands name the record and the last digit the amount, a sum shows what went
    // into it: 9,003 is 2,001 + 3,001 + 4,001, the first amounts of records 2 to 4.
    const double a = n * 1000.0;
    const QString p = QStringLiteral("record%1").arg(n);
    QVERIFY(f.setFieldValue(p + QStringLiteral("Kind"), kind));
    QVERIFY(f.setFieldValue(p + QStringLiteral("Name"), QStringLiteral("Partnership %1").arg(n)));
    QVERIFY(f.setFieldValue(p + QStringLiteral("GrossIncome"), a + 1));
    QVERIFY(f.setFieldValue(p + QStringLiteral("NetIncome"), a + 2));
    QVERIFY(f.setFieldValue(p + QStringLiteral("ShareOfNetIncome"), a + 3));
    QVERIFY(f.setFieldValue(p + QStringLiteral("Cca"), a + 4));
    QVERIFY(f.setFieldValue(p + QStringLiteral("HomeExpenses"), a + 5));
    QVERIFY(f.setFieldValue(p + QStringLiteral("OtherExpenses"), a + 6));
}

// The order follows the last digits written by fillRecord, so the two lists can be compared amount
// by amount; otherRecordsOf keeps the same order.
SixAmounts firstRecordOf(const TaxData_T1New &t1)
{
    return {t1.partnership1GrossIncome, t1.partnership1NetIncome, t1.partnership1ShareOfNetIncome,
            t1.partnership1Cca, t1.partnership1HomeExpenses, t1.partnership1OtherExpenses};
}

// Sums over records 2 to 4 of every T5013 on the return, while the first records have their own
// six fields.
SixAmounts otherRecordsOf(const TaxData_T1New &t1)
{
    return {t1.partnershipsGrossIncome, t1.partnershipsNetIncome, t1.partnershipsShareOfNetIncome,
            t1.partnershipsCca, t1.partnershipsHomeExpenses, t1.partnershipsOtherExpenses};
}

} // namespace

// The kinds stand in the order of the records, and -1 marks one that is not in use. In the row
// where only the first record is unused, the rental income comes from record 2: 2,003 - 2,004 -
// 2,006 = -2,007.
void TestCalcPass::t5013PartnershipRecords_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("forms");
    QTest::addColumn<SixAmounts>("first");
    QTest::addColumn<SixAmounts>("others");
    QTest::addColumn<int>("sfdRecords");
    QTest::addColumn<double>("line13500");
    QTest::addColumn<double>("line12600");
    const SixAmounts none{0, 0, 0, 0, 0, 0};
    // The records' shares (n * 1000 + 3) less the partner's own CCA (n * 1000 + 4) and other
    // expenses (n * 1000 + 6) make the income of their kinds; the home expenses (n * 1000 + 5)
    // cannot add to the loss: business 1,003 - 1,004 - 1,006 = -1,007 (the typed 500 gives way),
    // rental -3,007.
    QTest::newRow("records 1 and 3 in use, 2 and 4 not")
        << QList<int>{2, -1, 0, -1} << 1 << SixAmounts{1001, 1002, 1003, 1004, 1005, 1006}
        << SixAmounts{3001, 3002, 3003, 3004, 3005, 3006} << 2 << -1007.0 << -3007.0;
    // Kind 0 (rental) is a record in use; kind 5 (other) too, without a financial-data part; no
    // business record: the typed business income stays.
    QTest::newRow("record 1 unused, the others in use")
        << QList<int>{-1, 0, 5, 6} << 1 << none << SixAmounts{9003, 9006, 9009, 9012, 9015, 9018} << 2
        << 500.0 << -2007.0;
    // All amounts are filled in as in the other rows, so this shows that the kind alone keeps a
    // record out.
    QTest::newRow("no record in use") << QList<int>{-1, -1, -1, -1} << 1 << none << none << 0 << 500.0 << 0.0;
    // Each form's first record adds into the first-record amounts.
    QTest::newRow("two forms, records 1 and 3")
        << QList<int>{4, -1, 1, -1} << 2 << SixAmounts{2002, 2004, 2006, 2008, 2010, 2012}
        << SixAmounts{6002, 6004, 6006, 6008, 6010, 6012} << 2 << 1000.0 << 0.0;
}

void TestCalcPass::t5013PartnershipRecords()
{
    QFETCH(QList<int>, kinds);
    QFETCH(int, forms);
    QFETCH(SixAmounts, first);
    QFETCH(SixAmounts, others);
    QFETCH(int, sfdRecords);
    QFETCH(double, line13500);
    QFETCH(double, line12600);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    for (int i = 0; i < forms; ++i) {
        auto *f = dynamic_cast<CTaxData_T5013 *>(r->AddFormEntry(38, 0, true, 0, false)->form);
        QVERIFY(f);
        // A new form's records are not in use.
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(f->recordKind(n), -1);
        for (int n = 1; n <= 4; ++n)
            fillRecord(*f, n, kinds.at(n - 1));
        // Typed income gives way only where a record of the business kind is in use; in the row
        // with two forms there is none, and 2 x 500 = 1,000 reaches the T1.
        f->businessIncome = 500.0;
        // A different number from the count of records in every row, so the two counts cannot be
        // taken for each other.
        f->sfdParts = 3;
        QCOMPARE(f->GetCountOfSfdRecords(), sfdRecords);
        // The parts that filing counts today are the user's figure, untouched by the records.
        QCOMPARE(f->GetCountOfSFDForms(), 3);
    }
    // Calculated again, the T1 figures stay the same.
    for (int round = 0; round < 2; ++round) {
        runRound(*r);
        const TaxData_T1New *t1 = r->GetT1();
        QCOMPARE(firstRecordOf(*t1), first);
        QCOMPARE(otherRecordsOf(*t1), others);
        // The income of a kind with records is theirs; the typed income of the others.
        QCOMPARE(double(t1->line13500), line13500);
        QCOMPARE(double(t1->line12600), line12600);
    }
}

void TestCalcPass::t5013PayloadBeforeTheRecords()
{
    // A T5013 written before the partnership records existed: the fields in front of them only.
    CTaxData_T5013 recent;
    const FormSchema &schema = recent.schema();
    // The position of the first field of the newer part is also the number of fields before it.
    // The check for more than 0 also catches a name the schema does not know.
    const int older = schema.indexOf(QStringLiteral("recordLayout"));
    QVERIFY(older > 0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        MyDataStream ar(&buffer, true);
        // The number of fields goes out ahead of them, so a reader can tell that the payload ends
        // early and has to give the rest their starting values.
        ar << quint8(0) << quint16(older);
        for (int i = 0; i < older; ++i) {
            // Each kind has its own width in the stream, so the values must go out in the order of
            // the schema and with the type of their kind, or everything after the first slip is
            // read wrongly.
            switch (schema.at(i).kind) {
            case FieldKind::Amount: ar << 250.0; break;
            case FieldKind::Int: ar << qint32(1); break;
            case FieldKind::Text: ar.writeString(QStringLiteral("Old partnership")); break;
            case FieldKind::Rows: ar << qint32(0); break;
            default: QFAIL("a kind the T5013 did not have");
            }
        }
    }
    buffer.close();
    // Opening the buffer again puts the position back to the start of the bytes just written.
    buffer.open(QIODevice::ReadOnly);
    MyDataStream in(&buffer);
    // Read into a form that held records in use before.
    CTaxData_T5013 form;
    // Old records of a rental and a business kind have to be cleared by the reading, not merely
    // left alone because the payload does not mention them.
    fillRecord(form, 1, 0);
    fillRecord(form, 2, 2);
    QCOMPARE(form.Serialize(0, CString(), in), 0);
    QCOMPARE(double(form.businessIncome), 250.0);
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(form.recordKind(n), -1);
        QCOMPARE(form.recordAmounts(n)[0], 0.0);
    }
    QCOMPARE(form.GetCountOfSfdRecords(), 0);

    // Written now, a rental record (kind 0) stays in use after reading back.
    fillRecord(form, 3, 0);
    // Here the other direction is tested, with a payload that does contain the records.
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    {
        MyDataStream ar(&again, true);
        QCOMPARE(form.Serialize(0, CString(), ar), 0);
    }
    again.close();
    again.open(QIODevice::ReadOnly);
    MyDataStream back(&again);
    CTaxData_T5013 read;
    QCOMPARE(read.Serialize(0, CString(), back), 0);
    QCOMPARE(read.recordKind(1), -1);
    // Kind 0 must not be mistaken for an empty field: unused is -1, and 0 is a rental record.
    QCOMPARE(read.recordKind(3), 0);
    // Index 5 is the sixth amount, 3 x 1,000 + 6.
    QCOMPARE(read.recordAmounts(3)[5], 3006.0);
    QVERIFY(!read.differsFrom(&form));
}

// A T5013 as written before the partnership records made the income: its fields up to the
// records' last, with the form's values.
QByteArray payloadBeforeRecordsMadeIncome(const CTaxData_T5013 &form)
{
    const FormSchema &schema = form.schema();
    // The position of the first marker field serves as the count, so the payload ends just before
    // the fields that say where an income came from.
    const int count = schema.indexOf(QStringLiteral("rentalFromRecords"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MyDataStream ar(&buffer, true);
    ar << quint8(0) << quint16(count);
    for (int i = 0; i < count; ++i) {
        // The schema's kind decides which field class the untyped pointer is cast to, so the two
        // have to match for every field.
        const void *field = form.fieldPtr(i);
        switch (schema.at(i).kind) {
        case FieldKind::Amount: ar << static_cast<const CFloatField *>(field)->value(); break;
        case FieldKind::Int: ar << qint32(static_cast<const CIntField *>(field)->value()); break;
        case FieldKind::Text: ar.writeString(static_cast<const CStringField *>(field)->value()); break;
        // Dates and rows are written with fixed values and not with the form's own, which is
        // enough for the amounts and records the test compares.
        case FieldKind::Date: ar << qint32(0) << qint32(-1); break;
        case FieldKind::Rows: ar << qint32(0); break;
        // The function returns bytes, so the test macros that leave with a plain return cannot be
        // used here.
        default: qFatal("a kind the T5013 did not have");
        }
    }
    return buffer.data();
}

void TestCalcPass::t5013IncomeTypedInAnEarlierVersion_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("professional");
    // The marker tells where the income comes from: 0 with no record of the kind, 1 when the
    // records make it, 2 when a typed amount that differs from them is kept.
    QTest::addColumn<int>("marker");
    // Typed 3,000 beside a professional record whose share is 4,000: the earlier version counted
    // the 3,000, and so does this one until the preparer settles which is right.
    QTest::newRow("read as it was") << QString() << 0.0 << 3000.0 << 2;
    QTest::newRow("another typed amount") << "professionalIncome" << 3500.0 << 3500.0 << 2;
    QTest::newRow("typed as the records give it") << "professionalIncome" << 4000.0 << 4000.0 << 1;
    // Emptying the field gives up the typed amount, and the records take over with their 4,000.
    QTest::newRow("income cleared") << "professionalIncome" << 0.0 << 4000.0 << 1;
    QTest::newRow("the record's share made the typed amount") << "record1ShareOfNetIncome" << 3000.0 << 3000.0 << 1;
    // The double is converted to the field's whole number; without the record the typed 3,000
    // stands alone and there is nothing left to contradict it.
    QTest::newRow("the record taken out of use") << "record1Kind" << -1.0 << 3000.0 << 0;
}

void TestCalcPass::t5013IncomeTypedInAnEarlierVersion()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(double, professional);
    QFETCH(int, marker);
    // The three kinds cover three cases: professional typed 3,000 against a record of 4,000,
    // rental typed the same as its record, and business with a record of 700 and nothing typed.
    CTaxData_T5013 older;
    older.partnershipName = QStringLiteral("Oak LP");
    older.professionalIncome = 3000.0;
    older.rentalIncome = 1500.0;
    QVERIFY(older.setFieldValue(QStringLiteral("record1Kind"), 1));
    QVERIFY(older.setFieldValue(QStringLiteral("record1ShareOfNetIncome"), 4000.0));
    QVERIFY(older.setFieldValue(QStringLiteral("record2Kind"), 0)); // rental, typed as its share
    QVERIFY(older.setFieldValue(QStringLiteral("record2ShareOfNetIncome"), 1500.0));
    QVERIFY(older.setFieldValue(QStringLiteral("record3Kind"), 2)); // business, never typed
    QVERIFY(older.setFieldValue(QStringLiteral("record3ShareOfNetIncome"), 700.0));
    // Writing the form without its markers and reading it back is what makes the reader decide for
    // itself where each income came from.
    QByteArray bytes = payloadBeforeRecordsMadeIncome(older);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MyDataStream in(&buffer);
    CTaxData_T5013 form;
    QCOMPARE(form.Serialize(0, CString(), in), 0);
    if (!field.isEmpty()) {
        // A calculation comes before the edit, as it would for a user who opens the return and
        // then types. The row with an empty field name makes no edit.
        form.Calculate01();
        QVERIFY(form.setFieldValue(field, value));
    }
    // Calculated again, the figures stay.
    for (int round = 0; round < 2; ++round) {
        form.Calculate01();
        QCOMPARE(double(form.professionalIncome), professional);
        QCOMPARE(int(form.professionalFromRecords), marker);
        // The records make the other kinds: the same rental money, the business income left empty.
        QCOMPARE(double(form.rentalIncome), 1500.0);
        QCOMPARE(double(form.businessIncome), 700.0);
    }
    // A typed income is open on the page; the records' sum is not.
    const int index = form.schema().indexOf(QStringLiteral("professionalIncome"));
    // The field is locked only when the records make the amount; with markers 0 and 2 the user can
    // still change it.
    QCOMPARE(rowtotals::isWorkedFromRows(&form, index), marker == 1);
    // Validation names a kept income that the records contradict.
    const auto kept = form.incomesKeptFromEarlierVersion();
    QCOMPARE(kept.size(), marker == 2 ? 1 : 0);
    if (marker == 2) {
        QCOMPARE(QString::fromLatin1(kept.at(0).kind), QStringLiteral("professional"));
        // Both sides of the contradiction are reported: the amount that is kept and the 4,000 the
        // records would give.
        QCOMPARE(kept.at(0).typed, professional);
        QCOMPARE(kept.at(0).records, 4000.0);
    }
}

void TestCalcPass::t90HandsScheduleSixItsWorkingIncome_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("exemptEmployment");
    QTest::addColumn<double>("exemptAssistance");
    QTest::addColumn<double>("working");
    QTest::addColumn<double>("benefit");
    // Ontario, single, claiming the disability amount: the basic benefit is 26% of the working
    // income over 3000, the supplement 26% of it over 1150 (at most 713).
    QTest::newRow("exempt employment and exempt assistance") << 0.0 << 3000.0 << 20000.0 << 3000.0 << 481.0;
    // Exempt assistance is income on the T90 but not working income, so it alone gives no benefit.
    QTest::newRow("exempt assistance only") << 0.0 << 0.0 << 20000.0 << 0.0 << 0.0;
    // The working income is 1,000 + 3,000 = 4,000. The basic part is 26% of 1,000, or 260; the
    // supplement would be 26% of 2,850, or 741, and is cut to 713.
    QTest::newRow("taxable and exempt employment") << 1000.0 << 3000.0 << 5000.0 << 4000.0 << 260.0 + 713.0;
}

void TestCalcPass::t90HandsScheduleSixItsWorkingIncome()
{
    QFETCH(double, employment);
    QFETCH(double, exemptEmployment);
    QFETCH(double, exemptAssistance);
    QFETCH(double, working);
    QFETCH(double, benefit);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    TaxData_T1New *t1 = r->GetT1();
    t1->disabilityCredit = 1;
    auto *t4 = addSlip<CSlipData_T4>(*r, 1);
    t4->box14 = employment;
    addOtherInfo(t4->otherInfo, 71, exemptEmployment);
    auto *t5007 = addSlip<CSlipData_T5007>(*r, 11);
    QVERIFY(t5007);
    t5007->box10 = exemptAssistance;
    // This mark sends the assistance to the T90.
    t5007->exempt = 1;
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(r->GetFormData(119, true));
    for (int round = 0; round < 2; ++round) {
        runRound(*r);
        // Fetched only if it exists, so the calculation has to have made it from the exempt
        // amounts of the slips. In the rows it holds all the exempt income, but hands on only the
        // part earned by working.
        auto *t90 = dynamic_cast<TaxData_T90 *>(r->GetFormData(171));
        QVERIFY(t90);
        QCOMPARE(double(t90->income), exemptEmployment + exemptAssistance);
        QCOMPARE(double(t90->exemptWorkingIncome), exemptEmployment);
        QCOMPARE(double(sch6->workingIncome), working);
        QCOMPARE(double(sch6->supplementWorkingIncome), working);
        QCOMPARE(double(sch6->line45300), benefit);
        // The schedule's result has to arrive on the T1 in the same round.
        QCOMPARE(double(t1->line45300), benefit);
    }
}

void TestCalcPass::schedule6SupplementWorkingIncome_data()
{
    QTest::addColumn<double>("working");
    QTest::addColumn<double>("supplementWorking");
    QTest::addColumn<double>("basic");
    QTest::addColumn<double>("supplement");
    QTest::newRow("same figures") << 3000.0 << 3000.0 << 0.0 << 481.0;
    // Each part has its own working income: the basic one still sees 3,000 and gives 0, while the
    // supplement sees 5,000, and 26% of 3,850 is cut to 713.
    QTest::newRow("supplement figure higher") << 3000.0 << 5000.0 << 0.0 << 713.0;
    // The other way round: 26% of 2,000 makes 520, and 1,000 stays under the 1,150 from which the
    // supplement starts.
    QTest::newRow("supplement figure lower") << 5000.0 << 1000.0 << 520.0 << 0.0;
}

void TestCalcPass::schedule6SupplementWorkingIncome()
{
    QFETCH(double, working);
    QFETCH(double, supplementWorking);
    QFETCH(double, basic);
    QFETCH(double, supplement);
    // The schedule is calculated alone, without a return, so all of its inputs have to be set
    // here.
    TaxData_Sch6 sch6;
    sch6.province = 9;
    sch6.age = 30;
    sch6.spouseField = 1;
    sch6.hasDisabilityAmount = 1;
    sch6.workingIncome = working;
    sch6.supplementWorkingIncome = supplementWorking;
    sch6.Calculate01();
    QCOMPARE(double(sch6.disabilitySupplement), supplement);
    QCOMPARE(double(sch6.line45300), tax2020::cents(basic + supplement));
    // Without the disability amount there is no supplement.
    sch6.hasDisabilityAmount = 0;
    sch6.Calculate01();
    QCOMPARE(double(sch6.disabilitySupplement), 0.0);
    QCOMPARE(double(sch6.line45300), basic);
}

void TestCalcPass::schedule6RdspRepaymentAddBack_data()
{
    QTest::addColumn<double>("line23200");
    QTest::addColumn<double>("rdspRepayment");
    QTest::addColumn<double>("addBack");
    QTest::newRow("repayment within line 23200") << 1000.0 << 300.0 << 300.0;
    QTest::newRow("repayment above line 23200") << 1000.0 << 1500.0 << 1000.0;
    QTest::newRow("other deductions only") << 800.0 << 0.0 << 0.0;
}

void TestCalcPass::schedule6RdspRepaymentAddBack()
{
    QFETCH(double, line23200);
    QFETCH(double, rdspRepayment);
    QFETCH(double, addBack);
    DependantInfoStruct deps;
    auto r = makeReturn(&deps, 9);
    TaxData_T1New *t1 = r->GetT1();
    // Far enough past the phase-in for the full 1,381: 26% of 17,000 would be 4,420.
    addSlip<CSlipData_T4>(*r, 1)->box14 = 20000.0;
    t1->line23200 = line23200;
    t1->rdspRepayment = rdspRepayment;
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(r->GetFormData(119, true));
    for (int round = 0; round < 2; ++round) {
        runRound(*r);
        QCOMPARE(double(sch6->rdspRepaymentAddBack), addBack);
        // The repayment lowers the net income of the T1, and the schedule puts it back before it
        // measures the income.
        QCOMPARE(double(sch6->adjustedNetIncome), t1->line23600 + addBack);
        // The benefit is worked from the adjusted net income: a single worker past the phase-in
        // gets 1,381 less 12% of what the adjusted net income passes 13,064 by.
        const double benefit = std::round((1381.0 - 0.12 * (t1->line23600 + addBack - 13064.0)) * 100.0) / 100.0;
        QCOMPARE(double(sch6->line45300), benefit);
        // The user's figures stay as entered.
        QCOMPARE(double(t1->rdspRepayment), rdspRepayment);
        QCOMPARE(double(t1->line23200), line23200);
    }
}
