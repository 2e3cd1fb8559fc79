// Validation of one return: blank returns of every jurisdiction pass, and every cross-form rule
// fires on a small return with its exact text and stays quiet on the nearest return that passes.

#include "validationfixture.h"

#include "cslipdata_t4.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t2222.h"
#include "ctaxdata_t5004.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_rc381.h"
#include "taxdata_rc383.h"
#include "taxdata_sch11.h"
#include "taxdata_sch13.h"
#include "taxdata_sch14.h"
#include "taxdata_sch2.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch7.h"
#include "taxdata_sch8_14.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t3.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1172new.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1212new.h"
#include "taxdata_t183new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t691new.h"
#include "taxdata_t778new.h"
#include "taxdata_t90.h"
#include "taxdata_t936new.h"
#include "cprovincialtaxmanager.h"
#include "globalformsinfo.h"
#include "testmain.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace vtest;

namespace {

using Seed = std::function<void(IndividualTaxData *r, TaxData_T1New *t1, bool fire)>;

struct RuleCase
{
    const char *name;
    QStringList texts;  // what the faulty return gets, in order
    Seed seed;
    int province = 9;
    int marital = 5;
    QDate birth = QDate(1980, 1, 1);
};

double v(bool fire, double faulty, double fine)
{
    return fire ? faulty : fine;
}

const QString kT68080 = QStringLiteral("Field 68080, in form T936 or reported as supporting field, requires an entry at field 14100, 14300 or 23200 of form T1.");
const QString kT68100 = QStringLiteral("Field 68100 in form T936 requires an entry of field 11400, 11500, 13000, 14100, 14300 or 25100 of form T1.");
const QString kT68110 = QStringLiteral("Field 68110 in form T936 can be claimed only when there is an amount at field 13000 of T1.");
const QString kOver71 = QStringLiteral("Tax payer who aged over 71 in the tax year can NOT have a RRSP contribution.");

// A provincial module whose check names the forms it was given, once there is a T691 to check.
class CheckingModule : public CProvincialTaxManager
{
public:
    explicit CheckingModule(int code) : CProvincialTaxManager(code) {}
    void validateProvReturn(QStringList &messages, TaxData_T1New *t1, TaxData_Sch2 *sch2,
                            TaxData_Sch5 *sch5, TaxData_Sch9 *sch9, TaxData_Sch11 *sch11,
                            TaxData_T691New *t691, TaxData_T1206New *t1206) override
    {
        if (!t691)
            return;
        QStringList given;
        const std::pair<const void *, const char *> args[] = {
            {t1, "T1"}, {sch2, "Schedule 2"}, {sch5, "Schedule 5"}, {sch9, "Schedule 9"},
            {sch11, "Schedule 11"}, {t691, "T691"}, {t1206, "T1206"}};
        for (const auto &a : args)
            if (a.first)
                given << QLatin1String(a.second);
        messages << QStringLiteral("Module %1 checked: %2").arg(provinceCode()).arg(given.join(QLatin1Char(' ')));
    }
};

// Loads a checking module into a free jurisdiction slot of the return.
void adoptChecking(IndividualTaxData *r, int code)
{
    std::unique_ptr<CheckingModule> m(new CheckingModule(code));
    QVERIFY(r->provinceManager.adoptModule(code, m.get()));
    m.release();
}

QVector<RuleCase> ruleCases()
{
    QVector<RuleCase> c;
    auto add = [&](const char *name, QStringList texts, Seed seed) {
        RuleCase rc;
        rc.name = name;
        rc.texts = texts;
        rc.seed = seed;
        c.append(rc);
        return &c.last();
    };

    add("1 T3 share 0", {QStringLiteral("There is a T3 slip which has sharing percentage set to 0. Please correct the sharing percentage or remove the T3 slip.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            addSlip<TaxData_Slip_T3>(r, 9)->share = v(fire, 0, 100);
            addSlip<TaxData_Slip_T3>(r, 9)->share = 0.0 + (fire ? 0 : 100);
        });
    add("2 T5 share 0", {QStringLiteral("There is a T5 slip which has sharing percentage set to 0. Please correct the sharing percentage or remove the T5 slip.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) { addSlip<TaxData_Slip_T5>(r, 8)->share = v(fire, 0.005, 100); });
    add("3 T5013 ids, twice", {QStringLiteral("Please complete partnership ID and/or tax shelter ID in T5013 slip."),
                               QStringLiteral("Please complete partnership ID and/or tax shelter ID in T5013 slip.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            for (int i = 0; i < 2; ++i) {
                auto *s = addSlip<TaxData_Slip_T5013>(r, 13);
                s->share = 100;
                s->partnershipAccount = fire ? QStringLiteral("12345678") : QStringLiteral("123456789");
            }
        });
    add("7 beneficiary without T3", {QStringLiteral("Tax beneficiary for deceased person requires a T3 slip in the return.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->taxBeneficiary = 1;
            t1->line52080 = 100;
            t1->deceased = 1;
            if (!fire)
                addSlip<TaxData_Slip_T3>(r, 9)->share = 100;
        });
    add("8 beneficiary amount", {QStringLiteral("Tax beneficiary amount (Field 52080) must be more than $1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->taxBeneficiary = 1;
            t1->deceased = 1;
            addSlip<TaxData_Slip_T3>(r, 9)->share = 100;
            t1->line52080 = v(fire, 1.49, 1.495);
        });
    add("9 RC381 missing", {QStringLiteral("Please add form RC381 to tax return to calculate CPP/QPP contribution.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 2;
            if (!fire)
                form<TaxData_RC381>(r, 148);
        });
    add("9 Schedule 8 not needed", {QStringLiteral("Schedule 8 is not needed, please remove it.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 2;
            form<TaxData_RC381>(r, 148);
            if (fire)
                form<TaxData_Sch8_14>(r, 150);
        });
    add("10 Schedule 8 missing", {QStringLiteral("Please add schedule 8 into tax return to calculate CPP contribution.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 1;
            if (!fire)
                form<TaxData_Sch8_14>(r, 150);
        });
    add("10 RC381 not needed", {QStringLiteral("Please remove form RC381, it's not needed.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 1;
            form<TaxData_Sch8_14>(r, 150);
            if (fire)
                form<TaxData_RC381>(r, 148);
        });
    add("11 no plan, Schedule 8", {QStringLiteral("Schedule 8 is not needed, please remove it.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 0;
            if (fire)
                form<TaxData_Sch8_14>(r, 150);
        });
    add("12 eligible dependant with spouse", {QStringLiteral("Tax payer's was married or living with common-law partner, to claim eligible dependant amount on line 30400 on Schedule 5, either (1)Tax payer's marital status changed during the tax year. Claim marital status change on page 1 of T1; or (2) Read the checkbox condition on top of Schedule 5.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            auto *s5 = form<TaxData_Sch5>(r, 6);
            s5->eligibleDependantCount = 1;
            t1->maritalChange = fire ? 0 : 1;
        });
    add("13 more children than dependants", {QStringLiteral("According to dependant information, you entered more children for field 30500.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) { t1->childrenForLine30500 = fire ? 1 : 0; });
    add("14 pension amount", {QStringLiteral("Field 31400 in Schedule 1 is too much according to other entries in tax return.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->line11500 = 100;
            t1->line31400 = v(fire, 100.01, 100);
        });
    add("15 Schedule 2 when single", {QStringLiteral("Please remove Schedule 2 because tax payer is not married or living with common-law partner or widowed in tax year. You may need to claim a marital status change on page 1 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch2>(r, 3);
            t1->maritalStatus = fire ? 5 : 0;
        });
    add("16 Schedule 2 maximum", {QStringLiteral("Field 36100 of Schedule 2 exceeds maximum amount allowed.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            form<TaxData_Sch2>(r, 3)->line36100 = v(fire, 50006.01, 50006.00);
        });
    // The spouse's age, pension and tuition amounts typed on Schedule 2: 7,637, 2,000 and 5,000
    // at most (tax2020.md A3).
    add("16 Schedule 2 spouse's amounts over their limits",
        {QStringLiteral("Schedule 2: line 35200 transfers at most 7637.00 of the spouse's amount; 7637.01 is entered."),
         QStringLiteral("Schedule 2: line 35300 transfers at most 2000.00 of the spouse's amount; 2500.00 is entered."),
         QStringLiteral("Schedule 2: line 36000 transfers at most 5000.00 of the spouse's amount; 7000.00 is entered.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            auto *s2 = form<TaxData_Sch2>(r, 3);
            s2->line35200 = v(fire, 7637.01, 7637);
            s2->line35300 = v(fire, 2500, 2000);
            s2->line36000 = v(fire, 7000, 5000);
        });
    add("17 Schedule 8 retirement fields", {QStringLiteral("Remove field 50372 or 50374 in schedule 8 since there is no CPP/QPP retirement benefit reported in T4A(P) slip.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 1;
            form<TaxData_Sch8_14>(r, 150)->line50374 = 10;
            t1->cppRetirementBenefit = v(fire, 0, 100);
        });
    add("18 line 31217 alone", {QStringLiteral("Field 31217 requires an amount in Field 54493, or 54494 of Schedule 13 or a self-employment income.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->line31217 = 10;
            t1->line10100 = 100;
            if (!fire)
                form<TaxData_Sch13>(r, 139)->line54493 = 10;
        });
    add("19 Schedule 13 over line 10100", {QStringLiteral("Field 54493 of Schedule 13 cannot be greater than field 10100 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->line10100 = 50;
            form<TaxData_Sch13>(r, 139)->line54493 = v(fire, 50.01, 50);
        });
    add("20 Schedule 13 over T90", {QStringLiteral("Field 54494 of Schedule 13 cannot be greater than field 10000 of form T90.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_Sch13>(r, 139)->line54494 = 10;
            if (!fire)
                form<TaxData_T90>(r, 171)->line10000 = 10;
        });
    add("21 Schedule 13 field 53550", {QStringLiteral("Field 53550 in Schedule 13 requires at least one self-employment form.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) { form<TaxData_Sch13>(r, 139)->line53550 = v(fire, 10, 0.005); });
    // A self-employed person who elected, with no employment and no T4 at all.
    add("21 Schedule 13 earnings without a business", {QStringLiteral("Field 53550 in Schedule 13 requires at least one self-employment form.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch13>(r, 139)->line53550 = 45000;
            if (!fire)
                t1->line13500 = 45000;
        });
    add("22 PPIP without Schedule 13", {QStringLiteral("PPIP amount in box 55 of T4 slip requires an amount in field 54493 of Schedule 13.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            addSlip<CSlipData_T4>(r, 1)->box55 = 10;
            t1->line10100 = 100;
            if (!fire)
                form<TaxData_Sch13>(r, 139)->line54493 = 10;
        });
    RuleCase *qc = add("23 Quebec tax transfer", {QStringLiteral("Line 438 on page 4 of T1 cannot exceed 40 percent of the income tax deducted on Non-Quebec T4 slips.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            auto *t4 = addSlip<CSlipData_T4>(r, 1);
            t4->province = 9;
            t4->box22 = 100;
            t1->line43800 = v(fire, 45.01, 45.0);
        });
    qc->province = 11;
    add("25 Schedule 14 immigrant", {QStringLiteral("Schedule 14 cannot be claimed if the tax payer is an immigrant or emmigrant in tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->provinceOfResidence = 9;
            form<TaxData_Sch14>(r, 166)->claim = 1;
            t1->entryDate = fire ? QDate(2020, 3, 1) : QDate(2020, 1, 1);
        });
    add("24 Schedule 14 province", {QStringLiteral("Schedule 14 cannot be claimed for the tax province, or if the tax payer deceased.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch14>(r, 166)->claim = 1;
            t1->provinceOfResidence = fire ? 2 : 12;
        });
    add("24 and 26 Schedule 14 death in the year",
        {QStringLiteral("Schedule 14 cannot be claimed for the tax province, or if the tax payer deceased."),
         QStringLiteral("Schedule 14 cannot be claimed if the tax payer died in the tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->provinceOfResidence = 9;
            t1->deathDate = QDate(2020, 6, 1);
            // Only a claimed Schedule 14 is checked.
            form<TaxData_Sch14>(r, 166)->claim = fire ? 1 : 0;
        });
    add("26 Schedule 14 deceased", {QStringLiteral("Schedule 14 cannot be claimed if the tax payer died in the tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->provinceOfResidence = 9;
            form<TaxData_Sch14>(r, 166)->claim = 1;
            t1->deceased = fire ? 1 : 0;
        });
    RuleCase *r27 = add("27 training credit at 25", {QStringLiteral("Canada traing credit (Field 45350) cannot be claimed if tax payer's age is not between 26 and 65.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->line45350 = 10;
            t1->birthDate = fire ? QDate(1995, 6, 1) : QDate(1994, 6, 1);
        });
    Q_UNUSED(r27)
    add("27 training credit at 66", {QStringLiteral("Canada traing credit (Field 45350) cannot be claimed if tax payer's age is not between 26 and 65.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->line45350 = 10;
            t1->birthDate = fire ? QDate(1954, 6, 1) : QDate(1955, 6, 1);
        });
    add("28 training credit immigrant", {QStringLiteral("Canada traing credit (Field 45350) cannot be claimed by a new immigrant tax payer.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->line45350 = 10;
            t1->entryDate = fire ? QDate(2020, 3, 1) : QDate(2020, 1, 1);
        });
    add("29 T778 higher income", {QStringLiteral("The chekbox selection for who has higher net income in form T778 is wrongfully selected.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            t1->line23600 = 100;
            t1->spouseNetIncome = 50;
            form<TaxData_T778New>(r, 13)->higherIncome = fire ? 0 : 1;
        });
    // The return's own jurisdiction module (slot 9) has nothing to say; the others speak in the
    // order of their slots.
    add("30 provincial checks, in module order",
        {QStringLiteral("Module 5 checked: T1 T691"), QStringLiteral("Module 12 checked: T1 T691")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            adoptChecking(r, 12);
            adoptChecking(r, 5);
            if (fire)
                r->GetFormData(31, true);
        });
    RuleCase *provForms = add("30 provincial checks get every form",
        {QStringLiteral("Module 3 checked: T1 Schedule 2 Schedule 5 Schedule 9 Schedule 11 T691 T1206")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            adoptChecking(r, 3);
            t1->spouseNetIncome = 30000.0; // the spouse's income is known
            for (int type : {3, 6, 9, 11, 29})
                r->GetFormData(type, true);
            if (fire)
                r->GetFormData(31, true);
        });
    provForms->marital = 0; // Schedule 2 is for a couple
    add("31 T1170 without Schedule 3", {QStringLiteral("Please add form federal Schedule 3 to your tax return when you have form T1170 in tax return already.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            r->GetFormData(113, true);
            if (!fire)
                form<CTaxData_Schedule_3>(r, 4)->line17900 = 3;
        });
    add("32 gift without Schedule 3", {QStringLiteral("You entered an amount in line 33700 of Schedule 9, please enter the related entry in schedule 3.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_Sch9>(r, 9)->line33700 = 10;
            auto *s3 = form<CTaxData_Schedule_3>(r, 4);
            s3->line17900 = 3;
            s3->gifted8 = v(fire, 0, 10);
        });
    add("33 gift line 33900", {QStringLiteral("You entered an amount in line 33900 of Schedule 9, please enter the related fields in schedule 3.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_Sch9>(r, 9)->line33900 = 10;
            if (!fire) {
                auto *s3 = form<CTaxData_Schedule_3>(r, 4);
                s3->line17900 = 3;
                s3->gifted1 = 10;
            }
        });
    add("34 self-employed without Schedule 8",
        {QStringLiteral("Please add schedule 8 into tax return to calculate CPP contribution."),
         QStringLiteral("Schedule 8 should be included in the tax return if field 122, 135, 137, 139, 141 or 143 of T1 is claimed.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = fire ? 1 : 0;
            t1->line13500 = 100;
            t1->line12200 = -100.0 + (fire ? 0.01 : 0);
            t1->pensionItemCount = 1;
        });
    add("35 self-employed without RC381",
        {QStringLiteral("Please add form RC381 to tax return to calculate CPP/QPP contribution."),
         QStringLiteral("Form RC381 is needed since field 12200, 13500, 13700, 13900, 14100 or 14300 of T1 is claimed.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = fire ? 2 : 0;
            t1->line13500 = 100;
            t1->pensionItemCount = 1;
        });
    add("36 T1212 half of line 4", {QStringLiteral("50 percent of Line 4 in form T1212 can be claimed on Line 249 in section Taxable income of form T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1212New>(r, 18)->line4 = 100;
            auto *s3 = form<CTaxData_Schedule_3>(r, 4);
            s3->line17900 = 3;
            s3->line13200b = 10;
            t1->line24900 = v(fire, 49.99, 50);
        });
    add("37 T1212 without line 13200", {QStringLiteral("Field 65210 in form T1212 requires an entry at field 13200 of Schedule 3.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1212New>(r, 18)->line4 = 100;
            t1->line24900 = 50;
            if (!fire) {
                auto *s3 = form<CTaxData_Schedule_3>(r, 4);
                s3->line17900 = 3;
                s3->line13200 = 10;
            }
        });
    add("51 supporting 68080 beside a T936", {kT68080},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T936New>(r, 32)->line68080 = 10;
            t1->supporting68080 = 10;
            t1->line14300 = v(fire, 0, 10);
        });
    add("39 and 52 T936 field 68100", {kT68100, kT68100},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T936New>(r, 32)->line68100 = 10;
            t1->line25100 = v(fire, 0, 10);
        });
    add("40 and 53 T936 field 68110", {kT68110, kT68110},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T936New>(r, 32)->line68110 = 10;
            t1->line13000 = v(fire, 0, 10);
        });
    add("42 supporting 68080 above T936", {QStringLiteral("The supporting field 68080 is claimed for field 23200 of T1, or in form T5013, T1163, T2042 and T1229. Line 68080 of form T936 is the carrying charges of line 22100 (Schedule 4): please include the full amount there.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting68080 = 10;
            t1->line23200 = 10;
            form<TaxData_T936New>(r, 32)->line68080 = v(fire, 9.99, 10);
        });
    add("43 supporting 68100 above T936", {QStringLiteral("The supporting field 68100 is claimed for line 13000, 25100 of form T1, or for box 26 of T3 tax slip, or box 24, 28 of T4A tax slip, or in form T5013, T1163, and T2042. Please also enter the full amount of field 68100 in form T936.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting68100 = 10;
            t1->line13000 = 10;
            form<TaxData_T936New>(r, 32)->line68100 = v(fire, 0, 10);
        });
    add("44 supporting 68110 above T936", {QStringLiteral("The supporting field 68110 is claimed for line 13000 of form T1, or for box 28 of T4A slip. Please also enter the full amount of field 68110 in form T936.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting68110 = 10;
            t1->line13000 = 10;
            form<TaxData_T936New>(r, 32)->line68110 = v(fire, 5, 10);
        });
    add("47 supporting 68100 without T936", {QStringLiteral("Please include form T936 in the tax return since supporting field 68100/68110 is claimed for line 13000 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting68100 = 10;
            t1->line11500 = 10;
            if (!fire)
                form<TaxData_T936New>(r, 32)->line68100 = 10;
        });
    add("49 one T2091 expected", {QStringLiteral("There should be only one form T2091 in tax return according to Field 17900 of Schedule 3.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<CTaxData_Schedule_3>(r, 4)->line17900 = 1;
            if (!fire)
                addForm<CTaxData_Form>(r, 160);
        });
    add("49 two T2091 expected", {QStringLiteral("There should be two or more form T2091 in tax return according to Field 17900 of Schedule 3.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<CTaxData_Schedule_3>(r, 4)->line17900 = 2;
            addForm<CTaxData_Form>(r, 147);
            if (!fire)
                addForm<CTaxData_Form>(r, 160);
        });
    add("49 other answer with a T2091", {QStringLiteral("Form T2091 is in the return, make sure field 17900 of Schedule 3 is properly answered.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<CTaxData_Schedule_3>(r, 4)->line17900 = 3;
            if (fire)
                addForm<CTaxData_Form>(r, 147);
        });
    add("50 T2091 without Schedule 3", {QStringLiteral("Form T2091 is in the return, make sure field 17900 of Schedule 3 is properly answered.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            addForm<CTaxData_Form>(r, 147);
            if (!fire)
                form<CTaxData_Schedule_3>(r, 4)->line17900 = 1;
        });
    add("51 supporting 68080 alone", {kT68080},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) { t1->supporting68080 = v(fire, 10, 0.005); });
    add("54 supporting 68150", {QStringLiteral("Field 68150 in Chart A of form T936 can only be claimed if there is an entry at field 176 of Schedule 3.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) { t1->supporting68150 = v(fire, 10, 0.005); });
    add("55 exempt income without T90", {QStringLiteral("Please add form [T90] into return to report tax-exempted income.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supportingExempt = 10;
            if (!fire)
                form<TaxData_T90>(r, 171);
        });
    add("56 Schedule 6 under 19", {QStringLiteral("Schedule 6 can not be claimed because you were under age 19 in the tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            auto *s6 = form<TaxData_Sch6>(r, 119);
            s6->line38105 = 1;
            s6->claim1 = 1;
            s6->claim2 = 1;
            t1->birthDate = fire ? QDate(2002, 1, 1) : QDate(2001, 1, 1);
        });
    add("57 Schedule 6 immigrant", {QStringLiteral("Please remove Schedule 6 for CWB because the tax payer is an immigrant in tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch6>(r, 119)->line38105 = 1;
            t1->entryDate = fire ? QDate(2020, 3, 1) : QDate(2020, 1, 1);
        });
    add("58 Schedule 6 full-time student", {QStringLiteral("Remove Schedule 6 because Schedule 11 indicates that tax payer attended school full time for more than 3 months.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            auto *s6 = form<TaxData_Sch6>(r, 119);
            s6->line38105 = 1;
            s6->claim1 = 1;
            form<TaxData_Sch11>(r, 11)->fullTimeMonths = fire ? 4 : 3;
        });
    add("59 Schedule 6 exempt answer", {QStringLiteral("Please answer, in field 38105 of Schedule 6, whether you want to include tax-exempt income into calculation.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            auto *s6 = form<TaxData_Sch6>(r, 119);
            s6->line38109 = 10;
            s6->line38105 = fire ? 2 : 1;
        });
    add("60 Schedule 6 exempt without amount", {QStringLiteral("Field 38105 in schedule 6 requires at least an amount in field 10105/10000/10026/38107/38109.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            auto *s6 = form<TaxData_Sch6>(r, 119);
            s6->line38105 = 0;
            s6->line38107 = v(fire, 0, 10);
        });
    add("61 Schedule 6 death before July", {QStringLiteral("Working Income Tax Benefit cannot be claimed because tax payer died before July 1st in the tax year. Remove form Schedule 6.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch6>(r, 119)->line38105 = 1;
            t1->deathDate = fire ? QDate(2020, 6, 30) : QDate(2020, 7, 1);
        });
    add("62 Schedule 7 line 24640", {QStringLiteral("Field 24640 in Schedule 7 cannot be greater than the total of fields 11500, 12900 and 13000 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch7>(r, 7)->line24640 = v(fire, 0.01, 0.005);
        });
    add("63 RRSP at 72", {kOver71},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch7>(r, 7)->contribLast60 = 100;
            t1->birthDate = fire ? QDate(1948, 1, 1) : QDate(1949, 1, 1);
        });
    add("64 spousal RRSP when single", {QStringLiteral("You entered spouse RRSP amount, however, your marital status is not married or common-law.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_Sch7>(r, 7)->spouseContribFirst60 = 100;
            t1->maritalStatus = fire ? 5 : 1;
        });
    add("65 spousal RRSP, spouse at 72", {kOver71},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 1;
            form<TaxData_Sch7>(r, 7)->spouseContribFirst60 = 100;
            t1->spouseBirthDate = fire ? QDate(1948, 1, 1) : QDate(1950, 1, 1);
        });
    add("66 HBP minimum", {QStringLiteral("RRSP HBP repayment doesn't meet the minimum requirement according to last year assessment.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->hbpRepayment = 100;
            t1->hbpIncluded = v(fire, 99.99, 100);
            t1->line12900 = t1->hbpIncluded;
        });
    add("67 LLP minimum with Schedule 7", {QStringLiteral("RRSP LLP repayment doesn't meet the minimum requirement according to last year assessment.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->llpRepayment = 100;
            t1->llpIncluded = 50;
            t1->line12900 = 50;
            auto *s7 = form<TaxData_Sch7>(r, 7);
            s7->contribLast60 = 100;
            s7->llpRepayment = v(fire, 40, 50);
        });
    // Designated repayments are contributions: 600 + 400.01 designated out of 1,000 contributed.
    add("67 Schedule 7 designations beyond the contributions",
        {QStringLiteral("Schedule 7 designates 1000.01 as HBP and LLP repayments (lines 24600 and 24620), more than the "
                        "RRSP, PRPP and SPP contributions it holds (1000.00). A repayment is made by contributing: enter "
                        "the contributions, or designate no more than them.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            auto *s7 = form<TaxData_Sch7>(r, 7);
            s7->cfUnused = 400;
            s7->contribFirst60 = 600;
            s7->hbpRepayment = 600;
            s7->llpRepayment = v(fire, 400.01, 400);
        });
    add("68 CPT20 with Schedule 8", {QStringLiteral("Please remove form CPT20.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 1;
            form<TaxData_CPT20_New>(r, 57)->electionAmount = 100;
            form<TaxData_Sch8_14>(r, 150)->empUnderDeduction = v(fire, 0, 10);
        });
    add("69 CPT20 with RC381", {QStringLiteral("Please remove form CPT20.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->pensionPlanKind = 2;
            form<TaxData_CPT20_New>(r, 57)->line50399 = 100;
            auto *rc = form<TaxData_RC381>(r, 148);
            rc->underDeduction = 10;
            rc->election = 1;
            rc->electionState = fire ? 3 : 2;
        });
    add("70 RC383 over T90", {QStringLiteral("The total of Field 58750 and 58810 from RC383 cannot be greater than the field 10000 of form T90.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_RC383>(r, 149)->line58750 = 10;
            if (!fire)
                form<TaxData_T90>(r, 171)->line10000 = 10;
        });
    add("71 T2017 line 11000", {QStringLiteral("There should be an amount in field 11000 of schedule 3 since field 66844 is greater than field 66843.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_T2017New>(r, 37)->line66844 = 10;
            if (!fire) {
                auto *s3 = form<CTaxData_Schedule_3>(r, 4);
                s3->line17900 = 3;
                s3->line11000 = 10;
            }
        });
    add("72 T2017 line 10700", {QStringLiteral("There should be an amount in field 10700 of schedule 3 since field 66850 is greater than field 66883 in form T2017.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            form<TaxData_T2017New>(r, 37)->line66850 = 10;
            if (!fire) {
                auto *s3 = form<CTaxData_Schedule_3>(r, 4);
                s3->line17900 = 3;
                s3->line10700 = 10;
            }
        });
    add("73 T2017 field 66905", {QStringLiteral("There should be an amount in field 66905 of form T2017.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            auto *t2017 = form<TaxData_T2017New>(r, 37);
            t2017->line66850 = 20;
            t2017->line66883 = 10;
            t2017->line66905 = v(fire, 0, 5);
            auto *s3 = form<CTaxData_Schedule_3>(r, 4);
            s3->line17900 = 3;
            s3->line10700 = 10;
        });
    add("74 bankrupt, Schedule 11 months", {QStringLiteral("Number of months in form Schedule 11 can NOT be more than the pre-bankrupt months in the tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->bankrupt = 1;
            t1->bankruptDate = QDate(2020, 7, 1);
            auto *s11 = form<TaxData_Sch11>(r, 11);
            s11->partTimeMonths = fire ? t1->GetBankruptMonthsInTaxYear() + 1 : t1->GetBankruptMonthsInTaxYear();
        });
    add("75 bankrupt, T2222 days", {QStringLiteral("Number of days in form T2222 can NOT be greater than the pre-bankrupt days in the tax year.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->bankrupt = 1;
            t1->bankruptDate = QDate(2020, 7, 1);
            form<CTaxData_T2222>(r, 49)->days3 = fire ? t1->GetBankruptDaysInTaxYear() + 1 : t1->GetBankruptDaysInTaxYear();
        });
    add("76 bankrupt, HBP on line 12900", {QStringLiteral("Pre-bankrupt tax return cannot claim HBP repayment or LLP repayment amount at field 12900 on page 2 of T1.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->bankrupt = fire ? 1 : 0;
            t1->bankruptDate = QDate(2020, 7, 1);
            t1->llpIncluded = 10;
            t1->line12900 = 10;
        });
    add("77 bankrupt, Schedule 6", {QStringLiteral("Pre-bankrupt tax return cannot claim Working Income Tax Benefit. Please remove tax form Schedule 6.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->bankrupt = fire ? 1 : 0;
            t1->bankruptDate = QDate(2020, 7, 1);
            form<TaxData_Sch6>(r, 119)->line38105 = 1;
        });
    add("78 bankrupt, Schedule 7 repayment", {QStringLiteral("Pre-bankrupt tax return cannot claim HBP repayment at field 24600 or LLP repayment at field 24620 in Schedule 7.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->bankrupt = 1;
            t1->bankruptDate = QDate(2020, 7, 1);
            auto *s7 = form<TaxData_Sch7>(r, 7);
            s7->contribLast60 = 100;
            s7->hbpRepayment = v(fire, 0.009, 0.0089);
        });
    add("79 T1032 without spouse", {QStringLiteral("Please remove T1032 of Split Pension Income, or confirm a separation with spouse for less than 90 days in the tax year on page 1 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->spouseSin = QStringLiteral("046454286");
            t1->maritalStatus = fire ? 5 : 0;
            form<TaxData_T1032_New>(r, 118)->role = 1;
        });
    // All zeros fail the check digit too: the number is named as well.
    add("80 T1032 spouse SIN zeros", {QStringLiteral("The social insurance number 000 000 000 is not valid."),
                                      QStringLiteral("Please enter spouse social insurance number on page 1 of T1 as required by form T1032.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            t1->spouseSin = fire ? QStringLiteral("000000000") : QStringLiteral("046454286");
            form<TaxData_T1032_New>(r, 118)->role = 1;
        });
    add("81 T1032 field 68026", {QStringLiteral("Field 68026 of form T1032 cannot be greater than field 13000 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            t1->spouseSin = QStringLiteral("046454286");
            auto *t1032 = form<TaxData_T1032_New>(r, 118);
            t1032->role = 0;
            t1032->line68026 = 10;
            t1->line13000 = v(fire, 0, 10);
        });
    add("82 T1032 tax deducted", {QStringLiteral("Field 43700 of T1 cannot be less than Field 68040 minus Field 68050 of form T1032.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->maritalStatus = 0;
            t1->spouseSin = QStringLiteral("046454286");
            auto *t1032 = form<TaxData_T1032_New>(r, 118);
            t1032->line68040 = 30;
            t1032->line68050 = 10;
            t1->slipTaxDeducted = v(fire, 19, 20);
        });
    // An elected amount without the joint election splits nothing: named on the pensioner's
    // form, and on the transferee's when the spouse's return is not in the file.
    const QString splitWithoutElection = QStringLiteral(
        "An elected split-pension amount of 8000.00 is entered on form T1032, but the joint election is not made, so "
        "no pension is split. Answer Yes to \"Joint election made\" to split it, or remove the amount.");
    for (int role : {0, 1})
        add(role == 0 ? "82 T1032 pensioner's amount without the election"
                      : "82 T1032 transferee's amount without the election, spouse's return elsewhere",
            {splitWithoutElection}, [role](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
                t1->maritalStatus = 0;
                t1->spouseSin = QStringLiteral("046454286");
                auto *t1032 = form<TaxData_T1032_New>(r, 118);
                t1032->role = role;
                t1032->electedAmount = v(fire, 8000, 0);
            });
    add("83 T1206 field 68330", {QStringLiteral("Field 68330 in form T1206 can NOT be greater than field 12000 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1206New>(r, 29)->line68330 = 10;
            t1->line12000 = v(fire, 0, 10);
        });
    add("84 T1206 field 68340", {QStringLiteral("Field 68340 in form T1206 can NOT be greater than field 12010 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1206New>(r, 29)->line68340 = 10;
            t1->line12010 = v(fire, 0, 10);
        });
    add("85 T1206 field 68360", {QStringLiteral("Field 68360 of form T1206 cannot be greater than field 23200 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1206New>(r, 29)->line68360 = 10;
            t1->line23200 = v(fire, 0, 10);
        });
    add("86 T691 field 6782", {QStringLiteral("Field 67820 of form T691 requires an entry at field 22100 or 23200 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T691New>(r, 31)->line67820 = 10;
            t1->line22100 = v(fire, 0, 10);
        });
    add("87 T691 field 6783", {QStringLiteral("You cannot enter an amount at line 6783 in T691 while there is no amount claimed at line 126 in T1.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) { form<TaxData_T691New>(r, 31)->line67830 = v(fire, 10, 0.005); });
    add("88 T691 field 6784", {QStringLiteral("You cannot enter an amount at line 6784 in T691 while there is no amount claimed at line 122, 221 or 232 in T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T691New>(r, 31)->line67840 = 10;
            t1->line12200 = v(fire, 0, 10);
        });
    add("89 T691 field 6786", {QStringLiteral("You cannot enter an amount at line 6786 in T691 while there is no amount claimed at line 221, 224 or 232 in T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T691New>(r, 31)->line67860 = 10;
            t1->line22400 = v(fire, 0, 10);
        });
    add("90 T691 below supporting 67820", {QStringLiteral("Supporting field 67820 for field 22100 or 23200 of T1 is entered, however the full amount of field 6782 is NOT entered in Alternative Minimum Tax form T691.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting67820 = 10;
            t1->line22100 = 10;
            form<TaxData_T691New>(r, 31)->line67820 = v(fire, 0, 10);
        });
    add("91 T691 below supporting 67830", {QStringLiteral("Supporting field 67830 for field 12600 of T1 is entered, however the full amount of field 6783 is NOT entered in Alternative Minimum Tax form T691.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T691New>(r, 31);
            t1->supporting67830 = v(fire, 10, 0.005);
        });
    add("92 T691 below supporting 67840", {QStringLiteral("Supporting field 67840 for field 12200, 22100 or 23200 of T1 is entered, however the full amount of field 6784 is NOT entered in Alternative Minimum Tax form T691.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting67840 = 10;
            t1->line23200 = 10;
            form<TaxData_T691New>(r, 31)->line67840 = v(fire, 0, 10);
        });
    add("93 T691 below supporting 67860", {QStringLiteral("Supporting field 6786 for field 221, 224 or 232 is entered in T1 return, however the full amount of field 6786 is NOT entered in Alternative Minimum Tax form T691.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting67860 = 10;
            t1->line22400 = 10;
            form<TaxData_T691New>(r, 31)->line67860 = v(fire, 0, 10);
        });
    add("94 supporting 67820 without lines", {QStringLiteral("Claiming supporting field 67820 requires an amount at field 22100 or 23200 of form T1.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->supporting67820 = 10;
            t1->line23200 = v(fire, 0, 10);
        });
    add("95 supporting 67830 without rent", {QStringLiteral("Claiming supporting field 67830 requires an amount at line 12600 of T1.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) { t1->supporting67830 = v(fire, 10, 0.005); });
    add("96 supporting 67840 without lines", {QStringLiteral("Claiming supporting field 67840 requires an amount at line 12200, 22100 or 23200 of T1.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->supporting67840 = 10;
            t1->line12200 = v(fire, 0, 10);
        });
    add("97 supporting 67860 without lines", {QStringLiteral("Claiming supporting field 67860 requires an amount at line 22100, 22400 or 23200 of T1.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->supporting67860 = 10;
            t1->line22400 = v(fire, 0, 10);
        });
    add("98 T1172 over line 13000", {QStringLiteral("The accumulated income payments of form T1172 cannot be greater than field 13000 of T1, which includes them.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            form<TaxData_T1172New>(r, 17)->aipAmount = 10;
            t1->line13000 = v(fire, 9.99, 10);
        });
    add("98 T1172 RRSP deduction over line 20800", {QStringLiteral("1.00 of the RRSP deduction for the accumulated income payments of form T1172 does not reduce the additional tax: the deduction counts up to the payments, the lifetime limit of 50000 and the RRSP deduction claimed on line 20800 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            auto *f = form<TaxData_T1172New>(r, 17);
            f->aipAmount = 10;
            f->line68270 = 10;
            f->rrspDeduction = 5;
            t1->line13000 = 10;
            t1->line20800 = v(fire, 4, 5);
        });
    add("99 T5004 below supporting 67650", {QStringLiteral("The supporting field 67650 is claimed for box 11 of T5003 slip, or for field 22400, 23200 of form T1, or in form T5013, T776, T1163, T2042, T2124, T2121. Please also enter the full amount of field 6765 in form T5004.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->supporting67650 = 10;
            form<CTaxData_T5004>(r, 55)->line67650 = v(fire, 0, 10);
        });
    add("100 T4F income without field 5345", {QStringLiteral("You reported income tax deducted in T4F tax slip, however, you didn't enter box 14 of the T4F slip as supporting field 5345 income with tax withheld at the bottom on page 1 of form T2121.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            t1->t4fTaxedIncome = 100;
            addForm<CTaxData_T2121>(r, 51);
            addForm<CTaxData_T2121>(r, 51)->line5345 = v(fire, 0, 100);
        });
    add("101 fishing T4 without T2121", {QStringLiteral("You added fishing related T4 slip in tax return, you also need to add form T2121 to report the details of fishing activity.")},
        [](IndividualTaxData *, TaxData_T1New *t1, bool fire) {
            t1->fishingT4 = 1;
            t1->fishingBusinessForms = fire ? 0 : 1;
        });
    add("102 T929 without disability", {QStringLiteral("Form T929 can be included in the tax return only when disability amount is claimed on field 316 of Schedule 1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            r->GetFormData(14, true);
            t1->disabilityCredit = fire ? 0 : 1;
        });
    add("103 T777 without line 22900", {QStringLiteral("Please remove form T777/T777S or TL2 from the tax return, because there is no work expense claimed on line 22900 of T1.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            addForm<CTaxData_Form>(r, 179);
            addForm<CTaxData_Form>(r, 179);
            t1->line22900 = v(fire, 0, 10);
        });
    add("104 farmstead province, twice", {QStringLiteral("The province of main farmstead is not same as residence province on Dec. 31."),
                                          QStringLiteral("The province of main farmstead is not same as residence province on Dec. 31.")},
        [](IndividualTaxData *r, TaxData_T1New *t1, bool fire) {
            for (int i = 0; i < 2; ++i)
                addForm<CTaxData_T1163>(r, 15)->farmsteadProvince = t1->getMainTaxProvince() + (fire ? 1 : 0);
        });
    add("105 placement agency without T4", {QStringLiteral("There is no [T4] tax slip in the return.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            addForm<TaxData_T2125_New>(r, 125)->placementAgency = 1;
            if (!fire)
                addSlip<CSlipData_T4>(r, 1)->box29 = 11;
        });
    add("106 placement T4 without business form", {QStringLiteral("You claimed placement agency income in T4 slip; however, you didn't report the income in any self-employment business form.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            addSlip<CSlipData_T4>(r, 1)->box29 = 11;
            if (!fire)
                addForm<TaxData_T2125_New>(r, 131)->placementAgency = 1;
        });
    add("107 T1204 without T2125", {QStringLiteral("Tax form T2125 is needed because tax slip T1204 is entered into tax return.")},
        [](IndividualTaxData *r, TaxData_T1New *, bool fire) {
            r->AddSlipEntry(23);
            addForm<TaxData_T2125_New>(r, fire ? 131 : 125);
        });
    return c;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void blankReturnsPass_data();
    void blankReturnsPass();
    void rules_data();
    void rules();
    void filingSettings();
    void section216AndMissingT1();
    void ownChecksWithoutText();
    void bankruptSkipsSfdChecks();
    void formNeeded();
    void familyValidation();
    void missingFilingElements_data();
    void missingFilingElements();
    void familyClaimNotes_data();
    void familyClaimNotes();
};

void TestValidation::blankReturnsPass_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("marital");
    // Jurisdiction 0 and an unanswered marital status leave the document incomplete: see
    // missingFilingElements.
    for (int p = 1; p <= 16; ++p)
        for (int m : {5, 2})
            QTest::addRow("jurisdiction %d, marital %d", p, m) << p << m;
}

void TestValidation::blankReturnsPass()
{
    QFETCH(int, province);
    QFETCH(int, marital);
    auto f = blankFamily(province, marital);
    QList<ValidationMsgGroup *> groups;
    const int n = f->self->ValidateForms(2, groups);
    const QStringList all = texts(groups);
    FreeValidationGroups(groups);
    QCOMPARE(all.join(QLatin1Char('\n')), QString());
    QCOMPARE(n, 0);
}

void TestValidation::rules_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fire");
    const QVector<RuleCase> cases = ruleCases();
    for (int i = 0; i < cases.size(); ++i) {
        QTest::addRow("%s: fires", cases[i].name) << i << true;
        QTest::addRow("%s: quiet", cases[i].name) << i << false;
    }
}

void TestValidation::rules()
{
    QFETCH(int, index);
    QFETCH(bool, fire);
    const RuleCase rc = ruleCases().at(index);
    auto f = blankFamily(rc.province, rc.marital, rc.birth);
    IndividualTaxData *r = f->self;
    rc.seed(r, r->GetT1(), fire);

    QList<ValidationMsgGroup *> groups;
    const int n = r->ValidateForms(2, groups);
    const QStringList all = texts(groups);
    const int kind = groups.isEmpty() ? 0 : groups.last()->kind;
    FreeValidationGroups(groups);
    if (fire) {
        QCOMPARE(all.join(QLatin1Char('\n')), rc.texts.join(QLatin1Char('\n')));
        QCOMPARE(n, 1);
        QCOMPARE(kind, int(ValidationCrossForm));
    } else {
        QCOMPARE(all.join(QLatin1Char('\n')), QString());
        QCOMPARE(n, 0);
    }
}

void TestValidation::filingSettings()
{
    auto f = blankFamily(9);
    IndividualTaxData *r = f->self;
    QList<ValidationMsgGroup *> groups;
    // Without an application object the preparer's settings are empty.
    r->ValidateForms(1, groups);
    QStringList all = texts(groups);
    FreeValidationGroups(groups);
    QVERIFY(all.contains(QStringLiteral("EFILER ID is missing or invalid in preference settings by menu Start | Preference.")));
    QVERIFY(all.contains(QStringLiteral("EFILER password is missing or invalid in preference settings by menu Start | Preference.")));
    const QString t183 = QStringLiteral("Add form T183 - Information Return of Electronic Filing, to the tax return.");
    QCOMPARE(all.contains(t183), !r->HasForm(96));
    r->GetFormData(96, true);
    r->ValidateForms(1, groups);
    all = texts(groups);
    FreeValidationGroups(groups);
    QVERIFY(!all.contains(t183));
    // Bit 0 clear: none of the filing-settings checks.
    r->ValidateForms(2, groups);
    QCOMPARE(groups.size(), 0);
}

void TestValidation::section216AndMissingT1()
{
    auto f = blankFamily(15);
    QList<ValidationMsgGroup *> groups;
    auto *earlier = new ValidationMsgGroup;
    earlier->Add(QStringLiteral("kept"));
    groups.append(earlier);
    QCOMPARE(f->self->ValidateForms(1, groups), 1);
    QCOMPARE(groups.size(), 1);
    QVERIFY(f->self->IsFormNeeded(161));
    QVERIFY(!f->self->IsFormNeeded(159));
    FreeValidationGroups(groups);

    // A return of another jurisdiction whose T1 is gone is checked without crashing.
    auto g = blankFamily(9);
    IndividualTaxData *r = g->self;
    r->RemoveForm(r->GetFormData(1, false), true);
    QVERIFY(!r->GetT1());
    QCOMPARE(r->ValidateForms(1, groups), 0);
    QVERIFY(!r->IsFormNeeded(159));
}

namespace {
// A form whose own check answers that it found something without naming it.
class SilentFaultForm : public CTaxData_Form
{
public:
    SilentFaultForm() : CTaxData_Form(0) {}
    int validateForm(qint8, QStringList &) override { return 1; }
};
class NamedFaultForm : public CTaxData_Form
{
public:
    NamedFaultForm() : CTaxData_Form(0) {}
    int validateForm(qint8, QStringList &messages) override
    {
        messages << QStringLiteral("first") << QStringLiteral("second");
        return 1;
    }
};
} // namespace

void TestValidation::ownChecksWithoutText()
{
    auto f = blankFamily(9);
    IndividualTaxData *r = f->self;
    auto *silent = new FormEntry;
    silent->formType = 170;
    silent->id = r->NewId();
    silent->form = new SilentFaultForm;
    r->forms.append(silent);
    QList<ValidationMsgGroup *> groups;
    QCOMPARE(r->ValidateForms(2, groups), 0);

    auto *named = new FormEntry;
    named->formType = 172;
    named->id = r->NewId();
    named->form = new NamedFaultForm;
    r->forms.append(named);
    QCOMPARE(r->ValidateForms(2, groups), 1);
    QCOMPARE(groups.at(0)->kind, int(ValidationForm));
    QCOMPARE(groups.at(0)->id, 172);
    QCOMPARE(groups.at(0)->messages, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    FreeValidationGroups(groups);
}

void TestValidation::bankruptSkipsSfdChecks()
{
    int sfd = 0;
    for (int type = 2; type < 185 && !sfd; ++type)
        if (IsSFDForm(type) && type != 147 && type != 160)
            sfd = type;
    QVERIFY(sfd != 0);
    QVERIFY(IsSFDForm(147));
    auto f = blankFamily(9);
    IndividualTaxData *r = f->self;
    for (int type : {sfd, 147}) {
        auto *e = new FormEntry;
        e->formType = type;
        e->id = r->NewId();
        e->form = new NamedFaultForm;
        r->forms.append(e);
    }
    auto formGroups = [](const QList<ValidationMsgGroup *> &groups) {
        QList<int> ids;
        for (const ValidationMsgGroup *g : groups)
            if (g->kind == ValidationForm)
                ids << g->id;
        return ids;
    };
    QList<ValidationMsgGroup *> groups;
    r->ValidateForms(2, groups);
    QCOMPARE(formGroups(groups), QList<int>({sfd, 147}));
    FreeValidationGroups(groups);
    r->GetT1()->bankrupt = 1;
    r->GetT1()->bankruptDate = QDate(2020, 7, 1);
    r->ValidateForms(2, groups);
    QCOMPARE(formGroups(groups), QList<int>({147}));
    FreeValidationGroups(groups);
}

void TestValidation::formNeeded()
{
    for (int p = 0; p <= 13; ++p) {
        auto f = blankFamily(p);
        QVERIFY2(f->self->IsFormNeeded(156), qPrintable(QString::number(p)));
    }
    auto f = blankFamily(14);
    QVERIFY(!f->self->IsFormNeeded(156));

    // The totals call for the foreign tax credit form while at most one copy exists.
    auto g = blankFamily(9);
    IndividualTaxData *r = g->self;
    auto *t5 = addSlip<TaxData_Slip_T5>(r, 8);
    t5->share = 100;
    t5->box15 = 100;
    QVERIFY(r->IsFormNeeded(35));
    QVERIFY(r->HasForm(35));
    QVERIFY(r->AddFormCopy(35));
    QCOMPARE(r->CountFormsOfType(35), 2);
    QVERIFY(!r->IsFormNeeded(35));
    QVERIFY(!r->IsFormNeeded(18));

    // A refiled return needs the re-file copy.
    r->GetT1()->refile = 1;
    QVERIFY(r->IsFormNeeded(159));
}

void TestValidation::familyValidation()
{
    auto f = blankFamily(9);
    QList<ValidationMsgGroup *> groups;
    QString name;
    // No spouse's return with a T1: nothing is done.
    QCOMPARE(f->ValidateReturn(2, groups, name, true), 0);
    QVERIFY(name.isEmpty());
    f->self->GetT1()->childrenForLine30500 = 2;
    QCOMPARE(f->ValidateReturn(2, groups, name, false), 1);
    QCOMPARE(name, QStringLiteral("Anne Roy"));
    QCOMPARE(CountGroupsWithText(groups), 1);
    FreeValidationGroups(groups);
    QCOMPARE(f->GetFormCount(1), 1);
}

void TestValidation::missingFilingElements_data()
{
    QTest::addColumn<QString>("blank");     // the T1 fields left empty
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    const QString street = QStringLiteral("The mailing address (street, PO box or rural route) is missing on the T1.");
    const QString city = QStringLiteral("The city of the mailing address is missing on the T1.");
    const QString prov = QStringLiteral("The province or territory of the mailing address is missing on the T1.");
    const QString postal = QStringLiteral("The postal code of the mailing address is missing on the T1.");
    const QString residence = QStringLiteral("The province or territory of residence on December 31, 2020 is missing on the T1.");
    QTest::newRow("complete") << QString() << 2 << QStringList();
    QTest::newRow("year-end province") << "provinceOfResidence" << 2 << QStringList{residence};
    QTest::newRow("address") << "mailingAddress city mailingProvince postalCode" << 2
                             << QStringList{street, city, prov, postal};
    QTest::newRow("postal code only") << "postalCode" << 0 << QStringList{postal};
    QTest::newRow("identity") << "sin firstName lastName birthDate maritalStatus" << 2
                              << QStringList{QStringLiteral("The social insurance number is missing on the T1."),
                                             QStringLiteral("The first name is missing on the T1."),
                                             QStringLiteral("The last name is missing on the T1."),
                                             QStringLiteral("The date of birth is missing on the T1."),
                                             QStringLiteral("The marital status on December 31, 2020 is not answered on the T1.")};
    // The T183's empty control number is named for the EFILE edition as the filing check names
    // it (the EFILE filing stops on it).
    const QString dcn = QStringLiteral("The document control number (DCN) is missing on form T183.");
    QTest::newRow("control number, EFILE") << "dcn" << 1 << QStringList{dcn};
    QTest::newRow("control number, NETFILE") << "dcn" << 2 << QStringList();
}

void TestValidation::missingFilingElements()
{
    QFETCH(QString, blank);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    auto f = blankFamily(9, 5);
    IndividualTaxData *r = f->self;
    TaxData_T1New *t1 = r->GetT1();
    auto *t183 = form<TaxData_T183New>(r, 96);
    t183->dcn = QStringLiteral("AB123");
    for (const QString &key : blank.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == QLatin1String("dcn"))
            t183->dcn = QStringLiteral("  ");
        else if (key == QLatin1String("maritalStatus"))
            t1->maritalStatus = -1;
        else {
            // The field's empty value of its own kind.
            const QVariant now = t1->fieldValue(key);
            const QVariant empty = now.type() == QVariant::String ? QVariant(QString())
                : now.type() == QVariant::Date                    ? QVariant(QDate())
                                                                  : QVariant(0);
            QVERIFY2(t1->setFieldValue(key, empty), qPrintable(key));
        }
    }
    QList<ValidationMsgGroup *> groups;
    r->ValidateForms(quint8(mode), groups);
    QStringList all = texts(groups);
    FreeValidationGroups(groups);
    // Only the filing settings' own messages may come besides (EFILE without preferences).
    all.erase(std::remove_if(all.begin(), all.end(), [](const QString &t) { return t.startsWith(QLatin1String("EFILER")); }),
              all.end());
    QCOMPARE(all, expected);
}

void TestValidation::familyClaimNotes_data()
{
    QTest::addColumn<int>("marital");
    QTest::addColumn<bool>("note");
    QTest::newRow("married, spouse's income unknown") << 0 << true;
    QTest::newRow("common-law, spouse's income unknown") << 1 << true;
    QTest::newRow("single") << 5 << false;
}

void TestValidation::familyClaimNotes()
{
    QFETCH(int, marital);
    QFETCH(bool, note);
    // A married return filed alone counts the whole spouse amount when the spouse's income is
    // not in it: validation says so.
    auto f = blankFamily(9, marital);
    QList<ValidationMsgGroup *> groups;
    f->self->ValidateForms(2, groups);
    const QStringList all = texts(groups);
    FreeValidationGroups(groups);
    bool found = false;
    for (const QString &t : all)
        found = found || t.contains(QLatin1String("the spouse's net income is not in it"));
    QCOMPARE(found, note);
}

QV_TEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
