// The checks across the forms, slips and totals of one return, in their fixed order. Each check
// adds one fixed text to the cross-form group when its condition holds.

#include "crossformrules.h"

#include "calcpass_p.h"

#include "validation.h"

#include "appcore.h"
#include "cfield.h"
#include "cslipdata_t4.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t1170.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t2222.h"
#include "ctaxdata_t5004.h"
#include "dependantinfostruct.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "preparersettings.h"
#include "sliptotals.h"
#include "taxamount.h"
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
#include "ctaxdata_t5013.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1172new.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1212new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t657new.h"
#include "taxdata_t691new.h"
#include "taxdata_t778new.h"
#include "taxdata_t90.h"
#include "taxdata_t929new.h"
#include "taxdata_t936new.h"
#include "taxhelpers.h"
#include "tax2020params.h"

#include <QDate>

namespace {

// A partnership as a message names it: by its name, or generically when none was typed.
QString partnershipNamed(const QString &name)
{
    // A name typed as blanks only counts as not typed, because the trimmed text is what is tested
    // and also what is returned.
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("a partnership") : trimmed;
}

// The share of the income tax deducted outside Quebec that may be transferred to Quebec.
constexpr double kQuebecTransferRate = 0.45;

// The one form of a type (null when none or several).
template <class T>
T *formOf(IndividualTaxData &r, int type)
{
    // The cast follows the lookup, so the result is also null when the entry holds no form or a
    // form of another class. Every caller has to test the pointer before reading a line from it.
    const FormEntry *e = r.FindFormEntry(type, false);
    return e ? dynamic_cast<T *>(e->form) : nullptr;
}

// This differs from formOf in that the class of the form does not matter: an entry of the type
// with a form in it is enough. It serves the checks that ask only whether a form was added and
// read nothing from it.
bool exists(IndividualTaxData &r, int type)
{
    const FormEntry *e = r.FindFormEntry(type, false);
    return e && e->form;
}

// A is below B: A < B by at least the tolerance.
bool below(double a, double b)
{
    // The arguments are swapped on purpose: A is below B exactly when B exceeds A, so both
    // directions share the one tolerance of qvExceeds.
    return qvExceeds(b, a);
}

// The test for an amount of at least one cent. The limit lies just under 0.01, so a cent stored
// slightly low in binary still passes, while 0.008 left over from rounding does not. A negative
// amount does not pass either.
bool atLeast(double a)
{
    return a >= 0.009;
}

// Each amount is tested by itself rather than as a sum, so 500 on one line and -500 on another
// still count as present. An empty list gives false.
bool anyPresent(std::initializer_list<double> items)
{
    for (double v : items)
        if (qvPresent(v))
            return true;
    return false;
}

// Tells whether the person was resident for only part of 2020. An entry dated January 1, 2020
// covers the whole year and is let through; any other entry date counts, including an invalid one,
// since it also differs from that day. An emigrant counts whatever the date.
bool immigrantOrEmigrant(const TaxData_T1New &t1)
{
    return (t1.IsImmigrant() && t1.entryDate.date() != QDate(2020, 1, 1)) || t1.IsEmmigrant();
}

// Reads one of the two e-filing settings, which live in different places: the password in the
// configuration of the application object, the number in the preparer settings. Without an
// application object the password comes back empty, and the length check of the caller then
// reports it like one that was not entered.
QString userSetting(bool password)
{
    if (password) {
        const AppCore *app = appInstance();
        return app ? QString(app->config.BusinessEFilePassword) : QString();
    }
    return PreparerSettings::current().businessEFileNum;
}

// Amounts the rules read from the slips beyond the slip totals.
struct SlipFacts
{
    double nonQuebecT4Tax = 0;   // tax deducted on T4 slips employed outside province 11
    bool placementT4 = false;    // a T4 of a placement or employment agency (employment code 11)
    // The three counts only answer whether the return holds a slip of the kind: a T1204 calls for
    // a T2125, a placement agency statement calls for a T4, and a tax beneficiary calls for a T3.
    int t1204Slips = 0;
    int t4Slips = 0;
    int t3Slips = 0;
};

// Goes through the slips once and gathers what several later checks need, so that those checks do
// not each search the slips again. The result is a snapshot: it does not follow slips changed
// afterwards.
SlipFacts slipFacts(IndividualTaxData &r)
{
    SlipFacts f;
    for (const SlipEntry *e : r.slips) {
        // An entry without slip data is passed over before its type is looked at, so it does not
        // raise a count either.
        if (!e->slip)
            continue;
        switch (e->slipType) {
        case 1:
            ++f.t4Slips;
            // The slip is counted before the cast, so the count rests on the entry's type alone,
            // while the tax and the agency mark need the T4 data itself.
            if (auto *t4 = dynamic_cast<const CSlipData_T4 *>(e->slip)) {
                // The tax of each T4 outside province 11 is added up here, because the Quebec
                // transfer limit is a share of the total. Two such slips with 600 and 400 in box
                // 22 give 1,000, and a slip of province 11 with 900 adds nothing.
                if (t4->province != 11)
                    f.nonQuebecT4Tax += t4->box22;
                if (t4->box29 == 11)
                    f.placementT4 = true;
            }
            break;
        case 9:
            ++f.t3Slips;
            break;
        case 23:
            ++f.t1204Slips;
            break;
        default:
            break;
        }
    }
    return f;
}

// Slip amounts that the law reports on a form the return does not hold: the calculation carries
// them to their line meanwhile, and the person is told where they belong.
void slipRouteMessages(const IndividualTaxData &r, const SlipTotals &t, ValidationMsgGroup &g)
{
    // These are the amounts the calculation itself carries to the income lines for the slips.
    // Asking the same function keeps the messages in step with the calculation: a slip is named
    // only while its line really receives a carried amount.
    const SlipBusinessIncome routed = slipBusinessIncome(r, t);
    struct Route
    {
        double amount;
        double routed;
        const char *box;
        const char *line;
        const char *form;
    };
    // The first four rows share the one carried business amount, so they are told apart by their
    // own slip amount. With fees of 300 and taxi income of 0, the business amount is present for
    // both rows but only the T4A row gives a message.
    const Route routes[] = {
        {t.t4aFees, routed.business, "T4A box 048 (fees for services)", "line 13500", "T2125"},
        {t.t4AgencyIncome, routed.business, "T4 code 81 (placement or employment agency workers)",
         "line 13500", "T2125"},
        {t.t4TaxiIncome, routed.business,
         "T4 code 82 (taxi drivers and drivers of other passenger-carrying vehicles)", "line 13500", "T2125"},
        {t.t4BarberIncome, routed.business, "T4 code 83 (barbers or hairdressers)", "line 13500", "T2125"},
        {t.t4aCommissions, routed.commission, "T4A box 020 (self-employed commissions)", "line 13900",
         "T2125"},
        {t.t4FishingIncome, routed.fishing, "T4 codes 78 to 80 (fishers)", "line 14300", "T2121"},
    };
    // Both conditions are needed. The slip amount shows that this box is the source, and the
    // carried amount shows that the line counts it without a form. When nothing is carried to the
    // line, the advice to add a form would not apply.
    for (const Route &x : routes)
        if (qvPresent(x.amount) && qvPresent(x.routed))
            g.Add(QStringLiteral("%1 is self-employment income, counted on %2 without expenses: add "
                                 "form %3 and report it there.")
                      .arg(QLatin1String(x.box), QLatin1String(x.line), QLatin1String(x.form)));
    // Partnership income of T5013 slips reaches its line whatever the return holds; the law
    // reports it with the statement of its activity (or the partnership's T5013 statement).
    const bool t2125 = r.HasForm(125) || r.HasForm(131);
    // These rows work the other way from the table above: the amount is on its line in any case,
    // and the flag says whether the return already holds the statement for that kind of income.
    // For the three T2125 rows a form of type 125 or 131 is enough, whichever kind of income it
    // reports.
    const struct
    {
        double amount;
        bool formHeld;
        const char *box;
        const char *line;
        const char *form;
    } partnership[] = {
        {t.t5013Business, t2125 || r.HasBusinessIncome(), "T5013 box 116 (business income)", "line 13500", "T2125"},
        {t.t5013Professional, t2125 || r.HasProfessionalIncome(), "T5013 box 120 (professional income)", "line 13700", "T2125"},
        {t.t5013Commission, t2125 || r.HasCommissionIncome(), "T5013 box 122 (commission income)", "line 13900", "T2125"},
        {t.t5013Rental, r.HasRentalIncome(), "T5013 box 110 (rental income)", "line 12600", "T776"},
        {t.t5013LimitedRental, r.HasRentalIncome(), "T5013 box 107 (limited partner's rental income)", "line 12600", "T776"},
        {t.t5013Fishing, r.HasFishingIncome(), "T5013 box 126 (fishing income)", "line 14300", "T2121"},
        {t.t5013LimitedFishing, r.HasFishingIncome(), "T5013 box 103 (limited partner's fishing income)", "line 14300", "T2121"},
        {t.t5013Farming, r.HasFarmingIncome(), "T5013 box 124 (farming income)", "line 14100", "T2042"},
    };
    // The text warns against typing the amount again because the slip's amount stays on the line
    // after the form is added; entering it on the form as well would count the income twice.
    for (const auto &x : partnership)
        if (qvPresent(x.amount) && !x.formHeld)
            g.Add(QStringLiteral("%1 is counted on %2 and is reported with form %3, which the return does "
                                 "not hold: add form %3 for the partnership (the slip's amount stays on "
                                 "the line; do not enter it again).")
                      .arg(QLatin1String(x.box), QLatin1String(x.line), QLatin1String(x.form)));
    // The foreign tax on a trust's foreign business income is credited on the T2209.
    if (qvPresent(t.t3ForeignBusinessTax) && !r.HasForm(35))
        g.Add(QStringLiteral("T3 box 33 (foreign business income tax paid on the income of box 24) is "
                             "credited on form T2209, which the return does not hold: add form T2209."));
    // No form is tested here, unlike the checks around it: these codes reach no line at all, so
    // the message stays for as long as the slip holds the amount.
    if (qvPresent(t.t4aUnrouted))
        g.Add(QStringLiteral("T4A code 116 (medical travel assistance) or 196 (tuition assistance for "
                             "adult basic education) is not carried to a line: report it as the slip's "
                             "instructions say."));
    // Line 23210 is typed, the slip's repayment is not carried to it: a claim short of the
    // repayment the slips show is named.
    if (const TaxData_T1New *t1 = r.GetT1(); t1 && qvExceeds(t.t4aCovidRepaid, t1->line23210))
        g.Add(QStringLiteral("T4A code 201 shows %1 of COVID-19 benefits repaid in 2020; line 23210 "
                             "claims %2: enter the repayment on line 23210.")
                  .arg(t.t4aCovidRepaid, 0, 'f', 2)
                  .arg(double(t1->line23210), 0, 'f', 2));
    if (qvPresent(t.t5003Amounts) && !r.HasForm(55))
        g.Add(QStringLiteral("The amounts of a T5003 slip are claimed on form T5004: add form T5004 "
                             "and enter them there."));
    // The message is limited to the provinces that isResidentProvince accepts. For a return of
    // another province the same slip amount gives no text.
    if (qvPresent(t.nr4Unrouted) && tax2020::isResidentProvince(r.province))
        g.Add(QStringLiteral("NR4 box 16 or 26 carries income whose code is not CPP/QPP benefits "
                             "(code 46): report it on the line of its kind."));
}

} // namespace

// Runs the blocks from top to bottom, and the order of the blocks is the order in which the person
// reads the messages. A block looks up the forms it needs and treats an absent one as a case of
// its own, either skipping the check or reporting the absence. Forms found early, such as
// Schedules 3, 5, 11 and 13 and the T90, are used again further down, so moving a block can take
// it above the lookup it relies on.
void RunCrossFormRules(IndividualTaxData &r, quint8 filingMode, bool bankrupt,
                       const SlipTotals &totals, ValidationMsgGroup &g)
{
    TaxData_T1New *t1 = r.GetT1();
    // Nearly every check compares something with the T1, so without one there is nothing to check,
    // and the group gets no message at all, not even those on the routing of slips at the end.
    if (!t1)
        return;
    const SlipFacts facts = slipFacts(r);

    // ---- slips ----
    bool t3Zero = false;
    // The two flags keep the T3 and T5 texts to one each, however many slips have a zero share,
    // since the text names no slip. The T5013 messages below have no such flag and are given for
    // each slip.
    bool t5Zero = false;
    for (const SlipEntry *e : r.slips) {
        if (!e->slip)
            continue;
        // Once the flag is set, a further T3 slip falls through to the tests of the other types,
        // which do not match it, so it is simply passed over.
        if (e->slipType == 9 && !t3Zero) {
            auto *s = dynamic_cast<const TaxData_Slip_T3 *>(e->slip);
            if (s && !qvPresent(s->share)) {
                t3Zero = true;
                g.Add(QStringLiteral("There is a T3 slip which has sharing percentage set to 0. Please correct the sharing percentage or remove the T3 slip."));
            }
        } else if (e->slipType == 8 && !t5Zero) {
            // The share is a percentage. Zero would bring none of the slip's amounts into the
            // return, which is why it is reported rather than taken as a choice.
            auto *s = dynamic_cast<const TaxData_Slip_T5 *>(e->slip);
            if (s && !qvPresent(s->share)) {
                t5Zero = true;
                g.Add(QStringLiteral("There is a T5 slip which has sharing percentage set to 0. Please correct the sharing percentage or remove the T5 slip."));
            }
        } else if (e->slipType == 13) {
            auto *s = dynamic_cast<const TaxData_Slip_T5013 *>(e->slip);
            // One identifier is enough: the message needs both to be too short. A partnership
            // account of 9 characters passes with no shelter number, and so does a shelter number
            // of 6 characters with no account.
            if (s && s->partnershipAccount.value().size() <= 8 && s->taxShelterId.value().size() <= 5)
                g.Add(QStringLiteral("Please complete partnership ID and/or tax shelter ID in T5013 slip."));
            // A slip can give several messages here, one for each stored box the calculation does
            // not count, and they name the partnership because a return may hold more than one
            // T5013.
            if (s)
                for (const auto &box : s->uncountedBoxes())
                    g.Add(QStringLiteral("The T5013 slip of %1 holds box %2 (%3) as other information kept by an "
                                         "earlier version, which is not calculated. Enter the amount in its box "
                                         "or on its form, then remove the row.")
                              .arg(partnershipNamed(s->issuer.value()))
                              .arg(box.first)
                              .arg(QString::number(box.second, 'f', 2)));
        }
    }

    // ---- filing settings ----
    if (filingMode & 1) {
        // Only the lowest bit of the filing mode is looked at, so this whole block is skipped for
        // a mode without it, whatever its other bits are.
        if (!exists(r, 96))
            g.Add(QStringLiteral("Add form T183 - Information Return of Electronic Filing, to the tax return."));
        // Only the length is tested, after blanks at both ends are removed: 5 characters for the
        // number and 7 for the password. The kind of characters is not looked at.
        if (userSetting(false).trimmed().size() != 5)
            g.Add(QStringLiteral("EFILER ID is missing or invalid in preference settings by menu Start | Preference."));
        if (userSetting(true).trimmed().size() != 7)
            g.Add(QStringLiteral("EFILER password is missing or invalid in preference settings by menu Start | Preference."));
    }

    // ---- tax beneficiary ----
    if (t1->taxBeneficiary != 0) {
        // Both conditions must hold together, so the text appears when the person is not deceased
        // as well as when no T3 slip was entered.
        if (!(facts.t3Slips >= 1 && t1->IsDeceased()))
            g.Add(QStringLiteral("Tax beneficiary for deceased person requires a T3 slip in the return."));
        // The limit of 1.5 sits between 1 and 2, so in whole dollars an amount of 1 is reported
        // and 2 passes, which is what "more than $1" asks for.
        if (below(t1->line52080, 1.5))
            g.Add(QStringLiteral("Tax beneficiary amount (Field 52080) must be more than $1."));
    }

    // ---- pension-plan forms ----
    const bool sch8 = exists(r, 150);
    // Kept as plain flags because the checks on the pension plan ask only whether the forms were
    // added. Both are used again for the self-employment lines further down.
    const bool rc381 = exists(r, 148);
    const QString removeSch8 = QStringLiteral("Schedule 8 is not needed, please remove it.");
    const QString removeRc381 = QStringLiteral("Please remove form RC381, it's not needed.");
    // The kind of plan decides which one form belongs in the return: 1 takes Schedule 8, 2 takes
    // RC381 and 0 takes neither. Changing the kind from 1 to 2 with Schedule 8 still in the return
    // gives two messages, one to remove it and one to add RC381. A value outside these three gives
    // none.
    switch (int(t1->pensionPlanKind)) {
    case 2:
        if (sch8)
            g.Add(removeSch8);
        if (!rc381)
            g.Add(QStringLiteral("Please add form RC381 to tax return to calculate CPP/QPP contribution."));
        break;
    case 1:
        if (!sch8)
            g.Add(QStringLiteral("Please add schedule 8 into tax return to calculate CPP contribution."));
        if (rc381)
            g.Add(removeRc381);
        break;
    case 0:
        if (sch8)
            g.Add(removeSch8);
        if (rc381)
            g.Add(removeRc381);
        break;
    default:
        break;
    }

    // ---- dependants and family ----
    auto *sch5 = formOf<TaxData_Sch5>(r, 6);
    // All the conditions must hold: a dependant is counted, the box on top of the schedule is not
    // ticked, there is a spouse and no change of marital status is claimed. Either remedy named in
    // the text clears one of them.
    if (sch5 && sch5->eligibleDependantCount >= 1 && sch5->topCheckbox == 0 && t1->HasSpouse()
        && t1->maritalChange == 0)
        g.Add(QStringLiteral("Tax payer's was married or living with common-law partner, to claim eligible dependant amount on line 30400 on Schedule 5, either (1)Tax payer's marital status changed during the tax year. Claim marital status change on page 1 of T1; or (2) Read the checkbox condition on top of Schedule 5."));
    {
        // Without a dependants table the number of children is 0, so a count typed on the T1 is
        // then reported as too high.
        const int children = r.dependants ? r.dependants->GetDepChildrenNumberBetweenAges(0, 17) : 0;
        const int counted = int(t1->childrenForLine30500);
        // The plain number of children is tested first. If it is already too small, the finer test
        // on infirm children is skipped, so one mistake does not give two messages.
        if (children < counted) {
            g.Add(QStringLiteral("According to dependant information, you entered more children for field 30500."));
        } else if (counted > 0) {
            // Each infirm child under 18 gives the amount once in a couple: the two counts of a
            // coupled file together are held to the children of the table marked infirm.
            const int infirm = r.dependants ? r.dependants->GetDepChildrenNumberBetweenAges_Infirm(0, 17, true) : 0;
            // A negative count from the spouse's side is taken as 0, so it cannot lower the total
            // and hide a claim that is too high.
            const int spouseCounted = std::max(0, int(t1->spouseChildrenForLine30500));
            // With 1 child counted here, 1 on the spouse's return and 1 infirm child in the table,
            // the total of 2 exceeds 1 and the message names both returns. With nothing counted by
            // the spouse, the total can only be too high on this return, so the shorter text is
            // used.
            if (counted + spouseCounted > infirm) {
                // The common part of both texts is built once and inserted as the last piece, so
                // the two messages cannot state the table differently.
                const QString held = QStringLiteral("the dependants table holds %1 infirm children under 18").arg(infirm);
                if (spouseCounted > 0)
                    g.Add(QStringLiteral("Line 30499 counts %1 infirm children under 18 and the spouse's return counts %2, "
                                         "but %3: line 30500 is claimed for each child once, on one of the two returns.")
                              .arg(counted)
                              .arg(spouseCounted)
                              .arg(held));
                else
                    g.Add(QStringLiteral("Line 30499 counts %1 infirm children under 18, but %2: line 30500 is "
                                         "claimed only for a child marked infirm in the table.")
                              .arg(counted)
                              .arg(held));
            }
        }
    }
    // A child claimed as the eligible dependant with the infirm addition is not claimed again on
    // line 30500: the count that includes it gives one child less.
    if (t1->childrenForLine30500 > 0 && calcpass::eligibleDependantCarriesInfirmChild(sch5)) {
        const int counted = int(t1->childrenForLine30500);
        const int claimed = calcpass::childrenForCaregiverAmount(r, *t1, sch5);
        // The name is read from Schedule 5 without a further null test. That relies on the outer
        // condition, which has to be false when there is no Schedule 5.
        if (claimed < counted)
            g.Add(QStringLiteral("Line 30499 counts %1 infirm children under 18, but %2, claimed on line 30400 with "
                                 "the amount for an infirm dependant, is one of them and cannot be claimed again: "
                                 "line 30500 is claimed for %3.")
                      .arg(counted)
                      .arg(sch5->dependantName.value())
                      .arg(claimed));
    }

    // ---- pension amount and Schedule 2 ----
    {
        // The split amount lowers the limit only on a form with role 0, the side that gives
        // pension income away. On the other side it stays 0.
        double p = 0;
        if (auto *t1032 = formOf<TaxData_T1032_New>(r, 118))
            if (t1032->role == 0)
                p = t1032->SplitAmount();
        const double limit = t1->line11500 + t1->line11600 + t1->line12900 - p - t1->nonEligible11500
            - t1->hbpIncluded - t1->llpIncluded;
        if (qvExceeds(t1->line31400, limit))
            g.Add(QStringLiteral("Field 31400 in Schedule 1 is too much according to other entries in tax return."));
    }
    auto *sch2 = formOf<TaxData_Sch2>(r, 3);
    if (sch2) {
        // The tests below still run when the schedule should be removed, so the person may see the
        // removal text together with texts on its amounts.
        if (!t1->canClaimSch2())
            g.Add(QStringLiteral("Please remove Schedule 2 because tax payer is not married or living with common-law partner or widowed in tax year. You may need to claim a marital status change on page 1 of T1."));
        if (qvExceeds(sch2->line36100, 50006.0))
            g.Add(QStringLiteral("Field 36100 of Schedule 2 exceeds maximum amount allowed."));
        // The spouse's amounts typed on the schedule are transferred as typed: one over the most
        // the spouse's own line can claim is named.
        const tax2020::FederalParams &fp = tax2020::federal();
        // Pairs each typed line with the most that may be transferred, taken from the federal
        // parameters, so the messages follow those parameters and hold no figures of their own.
        const struct
        {
            double amount, limit;
            const char *line;
        } spouseLimits[] = {
            {sch2->line35200, fp.ageAmount, "35200"},
            {sch2->line35300, fp.pensionAmountMax, "35300"},
            {sch2->line36000, fp.tuitionTransferMax, "36000"},
        };
        // An amount equal to its limit passes. Each line is tested alone, so one schedule can give
        // up to three messages, and each shows both the limit and the typed amount.
        for (const auto &l : spouseLimits)
            if (qvExceeds(l.amount, l.limit))
                g.Add(QStringLiteral("Schedule 2: line %1 transfers at most %2 of the spouse's amount; %3 is entered.")
                          .arg(QLatin1String(l.line), QString::number(l.limit, 'f', 2), QString::number(l.amount, 'f', 2)));
    }
    auto *s8 = formOf<TaxData_Sch8_14>(r, 150);
    // A retirement benefit may be known from the T1 or from the slip totals, and either one is
    // enough to keep the election fields. An amount in one of the two fields is enough to start
    // the check.
    if (s8 && (atLeast(s8->line50372) || atLeast(s8->line50374))
        && !anyPresent({t1->cppRetirementBenefit, totals.cppNonDisability}))
        g.Add(QStringLiteral("Remove field 50372 or 50374 in schedule 8 since there is no CPP/QPP retirement benefit reported in T4A(P) slip."));

    // ---- Schedule 13 ----
    auto *sch13 = formOf<TaxData_Sch13>(r, 139);
    auto *t90 = formOf<TaxData_T90>(r, 171);
    // Without Schedule 13 the claim is always reported, even with self-employment income in the
    // return. With the schedule, one of three things is enough: field 54493, field 54494 or
    // self-employment income.
    if (atLeast(t1->line31217)
        && (!sch13
            || (!qvPresent(sch13->line54493) && !qvPresent(sch13->line54494)
                && !t1->HasSelfEmploymentIncome())))
        g.Add(QStringLiteral("Field 31217 requires an amount in Field 54493, or 54494 of Schedule 13 or a self-employment income."));
    if (sch13) {
        if (qvExceeds(sch13->line54493, t1->line10100))
            g.Add(QStringLiteral("Field 54493 of Schedule 13 cannot be greater than field 10100 of T1."));
        // Without a T90 there is no exempt income to hold the amount against, so any amount in the
        // field is reported.
        if (qvPresent(sch13->line54494) && (!t90 || qvExceeds(sch13->line54494, t90->line10000)))
            g.Add(QStringLiteral("Field 54494 of Schedule 13 cannot be greater than field 10000 of form T90."));
        // The self-employment earnings of the election need a business of the person's; a T4 is
        // no condition (a self-employed person without employment pays on the earnings alone).
        if (qvPresent(sch13->line53550) && !t1->HasSelfEmploymentIncome2(0))
            g.Add(QStringLiteral("Field 53550 in Schedule 13 requires at least one self-employment form."));
        // The premiums are on the earnings of the businesses that elected to pay them: a return
        // with business statements but no election on any of them (and no other earnings on
        // the schedule) pays none.
        bool statements = false;
        // The two flags are kept apart because only a T2125 asks for an election here, while an
        // election on a T2121 also satisfies the check. A return whose only business form is a
        // T2121 therefore never gives the message.
        bool elected = false;
        for (const FormEntry *e : r.forms) {
            if (e->formType == 125 || e->formType == 131) {
                if (const auto *f = dynamic_cast<const TaxData_T2125_New *>(e->form)) {
                    statements = true;
                    // The flag is kept once set, so one business with the election is enough,
                    // wherever it stands among the forms.
                    elected = elected || f->eiElection != 0;
                }
            } else if (e->formType == 51) {
                if (const auto *f = dynamic_cast<const CTaxData_T2121 *>(e->form))
                    elected = elected || f->eiElection != 0;
            }
        }
        // Amounts in field 54493 or 54494 keep the message away, because the schedule then has
        // earnings to work on without any business election.
        if (statements && !elected && !qvPresent(sch13->line54493) && !qvPresent(sch13->line54494))
            g.Add(QStringLiteral("Schedule 13 is in the return, but no business statement (form T2125) has the election to pay EI premiums on self-employment earnings, so no premiums are calculated: select the EI election on the T2125 of the business registered for EI special benefits, or remove Schedule 13."));
    }
    // The premium on the slip shows wages under the Quebec parental plan, so this is tested
    // outside the block above: a return with no Schedule 13 at all has to be reported too.
    if (qvPresent(totals.t4Ppip) && (!sch13 || !qvPresent(sch13->line54493)))
        g.Add(QStringLiteral("PPIP amount in box 55 of T4 slip requires an amount in field 54493 of Schedule 13."));

    // ---- Quebec tax transfer ----
    // The transfer may reach 45 percent of that tax (the message keeps its own wording).
    if (r.province == 11 && qvExceeds(t1->line43800, kQuebecTransferRate * facts.nonQuebecT4Tax))
        g.Add(QStringLiteral("Line 438 on page 4 of T1 cannot exceed 40 percent of the income tax deducted on Non-Quebec T4 slips."));

    // ---- Schedule 14 ----
    // A Yes the law does not pay; an answer left blank is not claimed there.
    auto *sch14 = formOf<TaxData_Sch14>(r, 166);
    // The three tests inside are independent, so one return can give more than one of the texts.
    if (sch14 && sch14->answeredYes()) {
        if (!t1->isEligibleForSch14())
            g.Add(QStringLiteral("Schedule 14 cannot be claimed for the tax province, or if the tax payer deceased."));
        if (immigrantOrEmigrant(*t1))
            g.Add(QStringLiteral("Schedule 14 cannot be claimed if the tax payer is an immigrant or emmigrant in tax year."));
        if (t1->IsDeceased())
            g.Add(QStringLiteral("Schedule 14 cannot be claimed if the tax payer died in the tax year."));
    }

    // ---- Canada training credit ----
    if (qvPresent(t1->line45350)) {
        // Both ends are included: ages 26 and 65 pass, while 25 and 66 are reported.
        const int age = t1->GetAge();
        if (age < 26 || age > 65)
            g.Add(QStringLiteral("Canada traing credit (Field 45350) cannot be claimed if tax payer's age is not between 26 and 65."));
        if (immigrantOrEmigrant(*t1))
            g.Add(QStringLiteral("Canada traing credit (Field 45350) cannot be claimed by a new immigrant tax payer."));
    }

    // ---- child care ----
    if (auto *t778 = formOf<TaxData_T778New>(r, 13)) {
        // The box is compared with the two net incomes only when there is a spouse and the form is
        // not marked as not applicable; otherwise there is no second income to compare.
        if (t1->HasSpouse() && t778->notApplicable == 0) {
            // The comparison turns with the box. If it says this person has the higher income, a
            // return with 40,000 against the spouse's 55,000 is wrong; without the box, the same
            // figures are right. Equal incomes are accepted either way.
            const bool wrong = t778->higherIncome != 0
                ? qvExceeds(t1->spouseNetIncome, t1->line23600)
                : qvExceeds(t1->line23600, t1->spouseNetIncome);
            if (wrong)
                g.Add(QStringLiteral("The chekbox selection for who has higher net income in form T778 is wrongfully selected."));
        }
    }

    // ---- provincial checks ----
    auto *sch9 = formOf<TaxData_Sch9>(r, 9);
    auto *sch11 = formOf<TaxData_Sch11>(r, 11);
    auto *t691 = formOf<TaxData_T691New>(r, 31);
    auto *t1206 = formOf<TaxData_T1206New>(r, 29);
    // The provincial checks get the message list of this same group, so whatever they add stands
    // between the federal checks above and below. Each of the form pointers may be null here,
    // since none of them was required so far.
    r.provinceManager.validateProvReturn(g.messages, t1, sch2, sch5, sch9, sch11, t691, t1206);

    // ---- Schedule 3 ----
    auto *sch3 = formOf<CTaxData_Schedule_3>(r, 4);
    // Types are looked up by number here, and 113 is the T1170. The Schedule 3 pointer found just
    // above also serves the gifts, T1212, T936, T2091 and T2017 checks.
    if (exists(r, 113) && !sch3)
        g.Add(QStringLiteral("Please add form federal Schedule 3 to your tax return when you have form T1170 in tax return already."));

    // ---- gifts ----
    if (sch9) {
        // An amount in one of the eight gift fields is enough, and it satisfies both lines of
        // Schedule 9. Without a Schedule 3 nothing counts as entered, so a claim on either line is
        // reported.
        const bool gifted = sch3
            && anyPresent({sch3->gifted1, sch3->gifted2, sch3->gifted3, sch3->gifted4, sch3->gifted5,
                           sch3->gifted6, sch3->gifted7, sch3->gifted8});
        if (qvPresent(sch9->line33700) && !gifted)
            g.Add(QStringLiteral("You entered an amount in line 33700 of Schedule 9, please enter the related entry in schedule 3."));
        if (qvPresent(sch9->line33900) && !gifted)
            g.Add(QStringLiteral("You entered an amount in line 33900 of Schedule 9, please enter the related fields in schedule 3."));
    }

    // ---- pension-plan forms for self-employment income ----
    if (!bankrupt) {
        // The six lines are added first and only the total is tested, so one message covers them
        // all however many of them hold an amount.
        const double sum = t1->line12200 + t1->line13500 + t1->line13700 + t1->line13900
            + t1->line14100 + t1->line14300;
        // This repeats the question of the earlier block on the pension-plan forms with a
        // different reason: there the kind of plan alone asks for the form, here the
        // self-employment income does.
        if (qvPresent(sum) && t1->pensionItemCount >= 1) {
            if (t1->pensionPlanKind == 1 && !sch8)
                g.Add(QStringLiteral("Schedule 8 should be included in the tax return if field 122, 135, 137, 139, 141 or 143 of T1 is claimed."));
            if (t1->pensionPlanKind == 2 && !rc381)
                g.Add(QStringLiteral("Form RC381 is needed since field 12200, 13500, 13700, 13900, 14100 or 14300 of T1 is claimed."));
        }
    }

    // ---- T1212 ----
    if (auto *t1212 = formOf<TaxData_T1212New>(r, 18)) {
        if (qvExceeds(0.5 * t1212->line4, t1->line24900))
            g.Add(QStringLiteral("50 percent of Line 4 in form T1212 can be claimed on Line 249 in section Taxable income of form T1."));
        // Either of the two 13200 amounts of Schedule 3 is enough. Without the schedule neither
        // exists, so the entry on the T1212 is reported.
        if (qvPresent(t1212->line4)
            && (!sch3 || (!qvPresent(sch3->line13200) && !qvPresent(sch3->line13200b))))
            g.Add(QStringLiteral("Field 65210 in form T1212 requires an entry at field 13200 of Schedule 3."));
    }

    // ---- T936 ----
    const QString t68080 = QStringLiteral("Field 68080, in form T936 or reported as supporting field, requires an entry at field 14100, 14300 or 23200 of form T1.");
    // The texts are named up front because those for 68100 and 68110 are used in two places, once
    // for the form's own lines and once for the amount taken from the form or the supporting
    // total.
    const QString t68100 = QStringLiteral("Field 68100 in form T936 requires an entry of field 11400, 11500, 13000, 14100, 14300 or 25100 of form T1.");
    const QString t68110 = QStringLiteral("Field 68110 in form T936 can be claimed only when there is an amount at field 13000 of T1.");
    const QString t68150 = QStringLiteral("Field 68150 in Chart A of form T936 can only be claimed if there is an entry at field 176 of Schedule 3.");
    // Each flag is true when all the lines that could justify the field are empty, so a condition
    // below reads as an amount present with nothing behind it.
    const bool no68080Lines = !anyPresent({t1->line14100, t1->line14300, t1->line23200});
    const bool no68100Lines = !anyPresent({t1->line11400, t1->line11500, t1->line13000,
                                           t1->line14100, t1->line14300, t1->line25100});
    const bool no17600 = !sch3 || !qvPresent(sch3->line17600);
    // Lines 68150 and 68140 of the form are the CNIL at the end of 2019 and of 2020: a balance
    // carried from earlier years that needs no capital gain this year, and is no T3 amount. Its
    // line 68080 is the carrying charges of line 22100, worked: the supporting total is what
    // needs the lines below.
    auto *t936 = formOf<TaxData_T936New>(r, 32);
    if (t936) {
        if (qvPresent(t936->line68100) && no68100Lines)
            g.Add(t68100);
        if (qvPresent(t936->line68110) && !qvPresent(t1->line13000))
            g.Add(t68110);
        // The form may hold more than the supporting total, since it can include amounts from
        // elsewhere, but not less. With 800 in support, 800 or 1,000 on the form passes and 700 is
        // reported.
        if (below(t936->line68080, t1->supporting68080))
            g.Add(QStringLiteral("The supporting field 68080 is claimed for field 23200 of T1, or in form T5013, T1163, T2042 and T1229. Line 68080 of form T936 is the carrying charges of line 22100 (Schedule 4): please include the full amount there."));
        if (below(t936->line68100, t1->supporting68100))
            g.Add(QStringLiteral("The supporting field 68100 is claimed for line 13000, 25100 of form T1, or for box 26 of T3 tax slip, or box 24, 28 of T4A tax slip, or in form T5013, T1163, and T2042. Please also enter the full amount of field 68100 in form T936."));
        if (below(t936->line68110, t1->supporting68110))
            g.Add(QStringLiteral("The supporting field 68110 is claimed for line 13000 of form T1, or for box 28 of T4A slip. Please also enter the full amount of field 68110 in form T936."));
    } else if (anyPresent({t1->supporting68100, t1->supporting68110})) {
        // Without the form, support for 68100 or 68110 alone is enough to ask for it. Support for
        // 68080 does not ask for the form; it is tested against the lines of the T1 further down.
        g.Add(QStringLiteral("Please include form T936 in the tax return since supporting field 68100/68110 is claimed for line 13000 of T1."));
    }

    // ---- T657 ----
    if (auto *t657 = formOf<TaxData_T657New>(r, 40))
        if (!(t657->gainsQsbc + t657->gainsFarm >= 0.009))
            g.Add(QStringLiteral("Form T657 gives no capital gains deduction: only gains on qualified small business "
                                 "corporation shares and qualified farm or fishing property (Schedule 3) enter it, "
                                 "and the return reports none."));

    // ---- T2091 and Schedule 3 ----
    const int t2091Count = r.CountFormsOfType(147) + r.CountFormsOfType(160);
    // Forms of types 147 and 160 are counted together, so one of each makes two. The text is
    // shared by the two cases in which no answer of Schedule 3 matches the forms.
    const QString t2091Check = QStringLiteral("Form T2091 is in the return, make sure field 17900 of Schedule 3 is properly answered.");
    if (sch3) {
        // An answer of 0 or 1 expects exactly one form and an answer of 2 expects at least two, so
        // one form with answer 2 is reported, as are two forms with answer 1. Any other value
        // counts as no answer, and then a T2091 in the return is what gives the message.
        const int answer = sch3->line17900;
        if (answer == 0 || answer == 1) {
            if (t2091Count != 1)
                g.Add(QStringLiteral("There should be only one form T2091 in tax return according to Field 17900 of Schedule 3."));
        } else if (answer == 2) {
            if (t2091Count < 2)
                g.Add(QStringLiteral("There should be two or more form T2091 in tax return according to Field 17900 of Schedule 3."));
        } else if (t2091Count >= 1) {
            g.Add(t2091Check);
        }
    } else if (t2091Count >= 1) {
        g.Add(t2091Check);
    }

    // ---- T936 amounts or their supporting totals ----
    {
        // Chooses the amount to test: the form's own when it holds one, otherwise the supporting
        // total. With an empty line on the form and 300 in support, 300 is tested, so an amount
        // not yet entered on the form is still held against the T1.
        auto value = [&](double formValue, double supporting) {
            const double v = t936 ? formValue : 0.0;
            return qvPresent(v) ? v : supporting;
        };
        if (qvPresent(t1->supporting68080) && no68080Lines)
            g.Add(t68080);
        // The null test is repeated in the argument because arguments are worked out before the
        // lambda runs; the test inside it would come too late to protect reading a line of an
        // absent T936.
        if (qvPresent(value(t936 ? double(t936->line68100) : 0.0, t1->supporting68100)) && no68100Lines)
            g.Add(t68100);
        if (qvPresent(value(t936 ? double(t936->line68110) : 0.0, t1->supporting68110))
            && !qvPresent(t1->line13000))
            g.Add(t68110);
        if (qvPresent(t1->supporting68150) && no17600)
            g.Add(t68150);
    }

    // ---- tax-exempt income ----
    if ((t1->exemptIncome != 0 || atLeast(t1->supportingExempt)) && !t90)
        g.AddFormatted("Please add form [%s] into return to %s.", QStringLiteral("T90"),
                       QStringLiteral("report tax-exempted income"));

    // ---- Schedule 6 ----
    if (auto *sch6 = formOf<TaxData_Sch6>(r, 119)) {
        if (t1->GetAge() <= 18 && sch6->claim1 != 0 && sch6->claim2 != 0)
            g.Add(QStringLiteral("Schedule 6 can not be claimed because you were under age 19 in the tax year."));
        // The entry date is tested without the emigrant case, so immigrantOrEmigrant is not used
        // here. Entry on January 1, 2020 is let through as a full year.
        if (t1->IsImmigrant() && t1->entryDate.date() != QDate(2020, 1, 1))
            g.Add(QStringLiteral("Please remove Schedule 6 for CWB because the tax payer is an immigrant in tax year."));
        // Three months of full-time study pass and four are reported. Without a Schedule 11 there
        // are no months to test.
        if (sch11 && sch6->claim1 != 0 && sch11->fullTimeMonths > 3)
            g.Add(QStringLiteral("Remove Schedule 6 because Schedule 11 indicates that tax payer attended school full time for more than 3 months."));
        if (sch6->indicatorS1 != 0 && sch6->spouseDisabilityOnReturn == 0 && sch6->eligibleSpouseTaken != 0)
            g.Add(QStringLiteral("Schedule 6 says the spouse is eligible for the disability supplement, but the spouse's return in this file claims no disability amount (line 31600): the supplement follows the spouse's return."));
        if (sch6->spouseField == 0 && sch6->coupleEndedByDeath != 0)
            g.Add(QStringLiteral("Schedule 6 says there is an eligible spouse, but a return in this file shows a death in 2020: an eligible spouse is one at the end of the year, so the benefit is worked without one."));
        // Exempt income is recognised from the T1 or from the two fields of Schedule 6. It is
        // needed only for the next test, which asks for an answer when there is such income.
        const bool exempt = qvPresent(t1->line10105) || t1->exemptIncome != 0
            || anyPresent({sch6->line38107, sch6->line38109});
        // A value of 2 or more in field 38105 means that the question has not been answered; it
        // matters only when there is exempt income to include or leave out.
        if (exempt && sch6->line38105 >= 2)
            g.Add(QStringLiteral("Please answer, in field 38105 of Schedule 6, whether you want to include tax-exempt income into calculation."));
        // This is the opposite case: the answer 0 is given, but there is no amount it could apply
        // to. Here the two T90 lines also count as amounts, so the T90 must be tested for null
        // before they are read.
        if (sch6->line38105 == 0 && !qvPresent(t1->line10105)
            && (!t90 || !anyPresent({t90->line10000, t90->line10026}))
            && !anyPresent({sch6->line38107, sch6->line38109}))
            g.Add(QStringLiteral("Field 38105 in schedule 6 requires at least an amount in field 10105/10000/10026/38107/38109."));
        if (t1->IsDeceased()) {
            // The limit falls at the middle of the year: a death on June 30, 2020 is reported and
            // one on July 1 is not. A deceased person without a valid date gives no message,
            // because the half of the year cannot be told.
            const QDate death = t1->deathDate.date();
            if (death.isValid()
                && (death.year() < 2020 || (death.year() == 2020 && death.month() <= 6)))
                g.Add(QStringLiteral("Working Income Tax Benefit cannot be claimed because tax payer died before July 1st in the tax year. Remove form Schedule 6."));
        }
    }

    // ---- Schedule 7 ----
    auto *sch7 = formOf<TaxData_Sch7>(r, 7);
    if (sch7) {
        const double line13000 = t1->line13000 < 0 ? 0.0 : double(t1->line13000);
        if (atLeast(sch7->line24640)
            && qvExceeds(sch7->line24640, t1->line11500 + t1->line12900 + line13000))
            g.Add(QStringLiteral("Field 24640 in Schedule 7 cannot be greater than the total of fields 11500, 12900 and 13000 of T1."));
        const QString over71 = QStringLiteral("Tax payer who aged over 71 in the tax year can NOT have a RRSP contribution.");
        // Contributions for the person and for the spouse are kept apart because the age that
        // matters differs: the person's own age for the first, the spouse's age for the second.
        // Someone aged 75 with a spouse aged 68 may still have spousal contributions.
        const bool own = atLeast(sch7->contribFirst60) || atLeast(sch7->contribLast60);
        const bool spousal = atLeast(sch7->spouseContribFirst60) || atLeast(sch7->spouseContribLast60);
        if (t1->GetAge() >= 72 && own)
            g.Add(over71);
        if (!t1->HasSpouse() && spousal)
            g.Add(QStringLiteral("You entered spouse RRSP amount, however, your marital status is not married or common-law."));
        // The age test starts at 72, so a spouse who is 71 in the year passes. It uses the same
        // text as the person's own contributions, and a return with both over the age adds it
        // twice.
        if (t1->GetSpouseAge() >= 72 && spousal)
            g.Add(over71);
    }

    // ---- HBP and LLP repayments ----
    // A repayment is designated out of the contributions: one designated beyond them is a
    // repayment not made, and the shortfall would escape line 12900.
    if (sch7 && (atLeast(sch7->hbpRepayment) || atLeast(sch7->llpRepayment))) {
        // The sum of both designations is compared, not each one alone. Designating 700 for HBP
        // and 500 for LLP against 1,000 of contributions is reported, although either would fit by
        // itself.
        const double designated = sch7->designatedRepayments();
        // A negative total of contributions is taken as 0, for the comparison as well as for the
        // figure shown in the message.
        const double contributions = std::max(0.0, sch7->contributionsEntered());
        if (qvExceeds(designated, contributions))
            g.Add(QStringLiteral("Schedule 7 designates %1 as HBP and LLP repayments (lines 24600 and 24620), more than the "
                                 "RRSP, PRPP and SPP contributions it holds (%2). A repayment is made by contributing: enter "
                                 "the contributions, or designate no more than them.")
                      .arg(QString::number(designated, 'f', 2), QString::number(contributions, 'f', 2)));
    }
    // The required repayment is met by what is designated in Schedule 7 together with what is
    // included in income instead. With 1,000 required, 600 designated and 400 included, it is met;
    // with only 300 included, 100 is left open and the message appears. Without Schedule 7 the
    // designated part is 0.
    if (atLeast(t1->hbpRepayment)
        && qvExceeds(t1->hbpRepayment, t1->hbpIncluded + (sch7 ? double(sch7->hbpRepayment) : 0.0)))
        g.Add(QStringLiteral("RRSP HBP repayment doesn't meet the minimum requirement according to last year assessment."));
    if (atLeast(t1->llpRepayment)
        && qvExceeds(t1->llpRepayment, t1->llpIncluded + (sch7 ? double(sch7->llpRepayment) : 0.0)))
        g.Add(QStringLiteral("RRSP LLP repayment doesn't meet the minimum requirement according to last year assessment."));

    // ---- CPT20 election ----
    auto *cpt20 = formOf<TaxData_CPT20_New>(r, 57);
    if (cpt20 && cpt20->hadElectedF399IncomeToPayCPP()) {
        // Tells whether the election no longer has an effect. With the indicator set, state 0 or 3
        // is enough, and so is state 1 without an amount. In the remaining cases the contribution
        // still owing decides: 120 keeps the form, and anything under a cent asks for its removal.
        auto electionLeft = [](int indicator, int state, double amount, double underDeduction) {
            if (indicator != 0 && (state == 0 || state == 3 || (state == 1 && !qvPresent(amount))))
                return true;
            return underDeduction < 0.009;
        };
        bool remove = false;
        // The kind of plan chooses which form is asked, so only one of the two can set the result.
        // If the form of that kind is absent, the result stays false and the CPT20 is left alone.
        if (t1->pensionPlanKind == 1 && s8)
            remove = electionLeft(s8->election, s8->electionState, s8->electedAmount,
                                  s8->getEmpUnderDeduction());
        if (auto *rc = formOf<TaxData_RC381>(r, 148))
            if (t1->pensionPlanKind == 2)
                remove = electionLeft(rc->election, rc->electionState, rc->electedAmount,
                                      rc->getUnderDeduction());
        if (remove)
            g.AddFormatted("Please remove %s.", QStringLiteral("form CPT20"));
    }

    // ---- RC383 ----
    if (auto *rc383 = formOf<TaxData_RC383>(r, 149)) {
        // The two fields are held against the exempt income as a sum, so two amounts that would
        // each fit can still be too much together. Without a T90 any total of a cent or more is
        // reported.
        const double total = rc383->line58750 + rc383->line58810;
        if (atLeast(total) && (!t90 || qvExceeds(total, t90->line10000)))
            g.Add(QStringLiteral("The total of Field 58750 and 58810 from RC383 cannot be greater than the field 10000 of form T90."));
    }

    // ---- T2017 ----
    if (auto *t2017 = formOf<TaxData_T2017New>(r, 37)) {
        const char *format = "There should be an amount in %s.";
        // A reserve that falls during the year leaves a gain, and that gain has to show on
        // Schedule 3. An absent schedule counts as an empty field.
        if (qvExceeds(t2017->line66844, t2017->line66843) && (!sch3 || !qvPresent(sch3->line11000)))
            g.AddFormatted(format, QStringLiteral("field 11000 of schedule 3 since field 66844 is greater than field 66843"));
        if (qvExceeds(t2017->line66850, t2017->line66883) && (!sch3 || !qvPresent(sch3->line10700)))
            g.AddFormatted(format, QStringLiteral("field 10700 of schedule 3 since field 66850 is greater than field 66883 in form T2017"));
        // This starts from the same comparison as the check before it, but also needs an amount in
        // field 66883, and it asks for an entry on the T2017 itself. Both messages can appear
        // together.
        if (qvExceeds(t2017->line66850, t2017->line66883) && qvPresent(t2017->line66883)
            && !qvPresent(t2017->line66905))
            g.AddFormatted(format, QStringLiteral("field 66905 of form T2017"));
    }

    // ---- bankruptcy ----
    if (t1->IsBankrupt() || t1->IsPostBankrupt()) {
        // Studies can only be claimed for the months that belong to this return, so full-time and
        // part-time months are each held to that number. With 4 such months, 5 part-time months
        // are reported even when there are no full-time ones.
        const int months = t1->GetBankruptMonthsInTaxYear();
        if (sch11 && (sch11->fullTimeMonths > months || sch11->partTimeMonths > months))
            g.Add(QStringLiteral("Number of months in form Schedule 11 can NOT be more than the pre-bankrupt months in the tax year."));
        if (auto *t2222 = formOf<CTaxData_T2222>(r, 49)) {
            const int days = t1->GetBankruptDaysInTaxYear();
            // Each of the four day counts is tested alone and one that is too high is enough.
            // Their sum is not tested, and the single message does not say which one it was.
            if (days < int(t2222->days1) || days < int(t2222->days2) || days < int(t2222->days3)
                || days < int(t2222->days4))
                g.Add(QStringLiteral("Number of days in form T2222 can NOT be greater than the pre-bankrupt days in the tax year."));
        }
        // These checks are for the pre-bankruptcy return only, while the months and days above are
        // tested for the post-bankruptcy return as well.
        if (t1->IsBankrupt()) {
            if (atLeast(t1->hbpIncluded) || atLeast(t1->llpIncluded))
                g.Add(QStringLiteral("Pre-bankrupt tax return cannot claim HBP repayment or LLP repayment amount at field 12900 on page 2 of T1."));
            // The presence of the schedule is enough here, whatever it claims, because the text
            // asks for its removal.
            if (exists(r, 119))
                g.Add(QStringLiteral("Pre-bankrupt tax return cannot claim Working Income Tax Benefit. Please remove tax form Schedule 6."));
            if (sch7 && (atLeast(sch7->hbpRepayment) || atLeast(sch7->llpRepayment)))
                g.Add(QStringLiteral("Pre-bankrupt tax return cannot claim HBP repayment at field 24600 or LLP repayment at field 24620 in Schedule 7."));
        }
    }

    // ---- pension splitting ----
    if (auto *t1032 = formOf<TaxData_T1032_New>(r, 118)) {
        if (!t1->canClaimT1032())
            g.AddFormatted("Please remove %s.", QStringLiteral("T1032 of Split Pension Income, or confirm a separation with spouse for less than 90 days in the tax year on page 1 of T1"));
        const QString sin = t1->spouseSin.value();
        // Three cases share the text: nothing but blanks, nine zeros typed to fill the field, and
        // a number that CheckSIN refuses. The zeros are named separately, so they are reported
        // whatever CheckSIN says of them.
        if (t1->spouseSin.IsEmptyIfRemoveBlank()
            || sin.compare(QLatin1String("000000000"), Qt::CaseInsensitive) == 0
            || !CheckSIN(sin.toUtf8()))
            g.Add(QStringLiteral("Please enter spouse social insurance number on page 1 of T1 as required by form T1032."));
        // Only roles 0 and 1 take part in a split, so the comparison is left out for another
        // value. The message shows a negative maximum as 0.00.
        if ((t1032->role == 0 || t1032->role == 1) && t1032->ElectedOverMaximum())
            g.Add(QStringLiteral("The split-pension amount elected on form T1032 (%1) is more than the most that may "
                                 "be split, half of the pensioner's eligible pension income (%2): the returns split %2. "
                                 "Under 65, only life annuity payments from a pension plan (and payments received "
                                 "because of a spouse's death) are eligible; RRIF and annuity payments from 65.")
                      .arg(QString::number(double(t1032->electedAmount), 'f', 2),
                           QString::number(std::max(0.0, double(t1032->maxSplit)), 'f', 2)));
        // The elected amount splits nothing without the joint election. Of a couple in one file
        // the pensioner's form holds the election for both.
        if ((t1032->role == 0 || (t1032->role == 1 && !r.IsCoupled())) && t1032->election == 0
            && qvPresent(t1032->electedAmount))
            g.Add(QStringLiteral("An elected split-pension amount of %1 is entered on form T1032, but the joint "
                                 "election is not made, so no pension is split. Answer Yes to \"Joint election "
                                 "made\" to split it, or remove the amount.")
                      .arg(QString::number(double(t1032->electedAmount), 'f', 2)));
        // The remaining tests concern the pensioner's side only, since they compare amounts given
        // away with the income and tax of this same return.
        if (t1032->role == 0) {
            if (!qvPresent(t1032->pensionInput2) && qvExceeds(t1032->line68026, t1->line13000))
                g.Add(QStringLiteral("Field 68026 of form T1032 cannot be greater than field 13000 of T1."));
            // The tax moved to the spouse comes out of the tax deducted on this person's slips.
            // With 900 in field 68040 and 100 in field 68050, at least 800 must have been
            // deducted.
            if (qvExceeds(t1032->line68040 - t1032->line68050, t1->slipTaxDeducted))
                g.Add(QStringLiteral("Field 43700 of T1 cannot be less than Field 68040 minus Field 68050 of form T1032."));
        }
    }

    // ---- T1206 ----
    if (t1206) {
        if (qvPresent(t1206->line68330) && qvExceeds(t1206->line68330, t1->line12000))
            g.Add(QStringLiteral("Field 68330 in form T1206 can NOT be greater than field 12000 of T1."));
        if (qvPresent(t1206->line68340) && qvExceeds(t1206->line68340, t1->line12010))
            g.Add(QStringLiteral("Field 68340 in form T1206 can NOT be greater than field 12010 of T1."));
        if (qvExceeds(t1206->line68360, t1->line23200))
            g.Add(QStringLiteral("Field 68360 of form T1206 cannot be greater than field 23200 of T1."));
    }

    // ---- minimum tax ----
    const bool no22100or23200 = !anyPresent({t1->line22100, t1->line23200});
    // The three flags name the lines of the T1 that can justify each minimum tax field. They are
    // worked out before the branch because both sides use them, with the T691 and without it.
    const bool no122_221_232 = !anyPresent({t1->line12200, t1->line22100, t1->line23200});
    const bool no221_224_232 = !anyPresent({t1->line22100, t1->line22400, t1->line23200});
    // Rental income reaches line 12600 from statements, partnership slips and forms, and from a
    // foreign rental reported on the T2209 alone.
    const bool hasRental = r.HasRentalIncome() || qvPresent(t1->line12600) || qvPresent(t1->line12599);
    // With the T691 two things are tested: each of its lines needs a matching line on the T1, and
    // it must not hold less than the supporting total. Without it only the supporting totals can
    // be tested against the T1, and that is the other branch.
    if (t691) {
        if (qvPresent(t691->line67820) && no22100or23200)
            g.Add(QStringLiteral("Field 67820 of form T691 requires an entry at field 22100 or 23200 of T1."));
        if (qvPresent(t691->line67830) && !hasRental)
            g.Add(QStringLiteral("You cannot enter an amount at line 6783 in T691 while there is no amount claimed at line 126 in T1."));
        if (qvPresent(t691->line67840) && no122_221_232)
            g.Add(QStringLiteral("You cannot enter an amount at line 6784 in T691 while there is no amount claimed at line 122, 221 or 232 in T1."));
        if (qvPresent(t691->line67860) && no221_224_232)
            g.Add(QStringLiteral("You cannot enter an amount at line 6786 in T691 while there is no amount claimed at line 221, 224 or 232 in T1."));
        if (below(t691->line67820, t1->supporting67820))
            g.Add(QStringLiteral("Supporting field 67820 for field 22100 or 23200 of T1 is entered, however the full amount of field 6782 is NOT entered in Alternative Minimum Tax form T691."));
        if (below(t691->line67830, t1->supporting67830))
            g.Add(QStringLiteral("Supporting field 67830 for field 12600 of T1 is entered, however the full amount of field 6783 is NOT entered in Alternative Minimum Tax form T691."));
        if (below(t691->line67840, t1->supporting67840))
            g.Add(QStringLiteral("Supporting field 67840 for field 12200, 22100 or 23200 of T1 is entered, however the full amount of field 6784 is NOT entered in Alternative Minimum Tax form T691."));
        if (below(t691->line67860, t1->supporting67860))
            g.Add(QStringLiteral("Supporting field 6786 for field 221, 224 or 232 is entered in T1 return, however the full amount of field 6786 is NOT entered in Alternative Minimum Tax form T691."));
    } else {
        if (qvPresent(t1->supporting67820) && no22100or23200)
            g.Add(QStringLiteral("Claiming supporting field 67820 requires an amount at field 22100 or 23200 of form T1."));
        if (qvPresent(t1->supporting67830) && !hasRental)
            g.Add(QStringLiteral("Claiming supporting field 67830 requires an amount at line 12600 of T1."));
        if (qvPresent(t1->supporting67840) && no122_221_232)
            g.Add(QStringLiteral("Claiming supporting field 67840 requires an amount at line 12200, 22100 or 23200 of T1."));
        if (qvPresent(t1->supporting67860) && no221_224_232)
            g.Add(QStringLiteral("Claiming supporting field 67860 requires an amount at line 22100, 22400 or 23200 of T1."));
    }

    // ---- other forms ----
    if (auto *t1172 = formOf<TaxData_T1172New>(r, 17)) {
        if (qvExceeds(t1172->aipAmount, t1->line13000))
            g.Add(QStringLiteral("The accumulated income payments of form T1172 cannot be greater than field 13000 of T1, "
                                 "which includes them."));
        // The value is worked out and tested in one condition, so the message appears only when
        // some of the deduction is left out, and it shows that same amount.
        if (const double out = t1172->rrspDeductionLeftOut(t1->line20800); qvPresent(out))
            g.Add(QStringLiteral("%1 of the RRSP deduction for the accumulated income payments of form T1172 does not "
                                 "reduce the additional tax: the deduction counts up to the payments, the lifetime "
                                 "limit of %2 and the RRSP deduction claimed on line 20800 of T1.")
                      .arg(out, 0, 'f', 2)
                      .arg(tax2020::federal().aipRrspLifetimeLimit, 0, 'f', 0));
    }
    if (auto *t5004 = formOf<CTaxData_T5004>(r, 55))
        if (below(t5004->line67650, t1->supporting67650))
            g.Add(QStringLiteral("The supporting field 67650 is claimed for box 11 of T5003 slip, or for field 22400, 23200 of form T1, or in form T5013, T776, T1163, T2042, T2124, T2121. Please also enter the full amount of field 6765 in form T5004."));
    {
        QList<FormEntry *> t2121s;
        r.CollectFormEntries(51, t2121s);
        // Box 14 is asked for only when tax was deducted on a T4F slip and there is a T2121 to
        // hold it. The field is added over all the T2121 forms, so an amount on one of them is
        // enough.
        if (!t2121s.isEmpty() && t1->t4fTaxedIncome > 0) {
            double sum = 0;
            for (const FormEntry *e : t2121s)
                if (auto *f = dynamic_cast<const CTaxData_T2121 *>(e->form))
                    sum += f->line5345;
            if (!qvPresent(sum))
                g.Add(QStringLiteral("You reported income tax deducted in T4F tax slip, however, you didn't enter box 14 of the T4F slip as supporting field 5345 income with tax withheld at the bottom on page 1 of form T2121."));
        }
    }
    if (t1->fishingT4 != 0 && t1->fishingBusinessForms == 0)
        g.Add(QStringLiteral("You added fishing related T4 slip in tax return, you also need to add form T2121 to report the details of fishing activity."));
    if (exists(r, 14) && t1->disabilityCredit == 0)
        g.Add(QStringLiteral("Form T929 can be included in the tax return only when disability amount is claimed on field 316 of Schedule 1."));
    if (!qvPresent(t1->line22900)
        && r.CountFormsOfType(59) + r.CountFormsOfType(179) + r.CountFormsOfType(92) >= 1)
        g.Add(QStringLiteral("Please remove form T777/T777S or TL2 from the tax return, because there is no work expense claimed on line 22900 of T1."));
    // Counts the business statements marked as placement agency work. The count is compared after
    // the loop with the T4 slips, since both sides have to be complete before either direction can
    // be judged.
    int placement = 0;
    for (const FormEntry *e : r.forms) {
        if (!e->form)
            continue;
        if (e->formType == 15) {
            auto *f = dynamic_cast<const CTaxData_T1163 *>(e->form);
            // The farmstead is compared with the main tax province of the T1. Each form of this
            // type is tested, so several with another province repeat the text.
            if (f && f->farmsteadProvince != t1->getMainTaxProvince())
                g.Add(QStringLiteral("The province of main farmstead is not same as residence province on Dec. 31."));
        } else if (e->formType == 125 || e->formType == 131) {
            auto *f = dynamic_cast<const TaxData_T2125_New *>(e->form);
            if (f && f->placementAgency != 0)
                ++placement;
        } else if (e->formType == 38) {
            auto *f = dynamic_cast<const CTaxData_T5013 *>(e->form);
            if (f)
                for (const CTaxData_T5013::KeptIncome &k : f->incomesKeptFromEarlierVersion())
                    g.Add(QStringLiteral("The T5013 form of %1 keeps the %2 income typed in an earlier version, "
                                         "%3, although its partnership records of that kind give %4. Correct "
                                         "whichever is wrong: once the income equals the records' amount, or is "
                                         "cleared, the records make it.")
                              .arg(partnershipNamed(f->partnershipName.value()))
                              .arg(QLatin1String(k.kind))
                              .arg(QString::number(k.typed, 'f', 2))
                              .arg(QString::number(k.records, 'f', 2)));
            if (auto *f = dynamic_cast<const CTaxData_T5013 *>(e->form))
                for (int n : f->sharesWithoutKind())
                    g.Add(QStringLiteral("The T5013 form of %1: partnership record %2 holds your share of the net "
                                         "income, %3, but is not in use for any kind of income, so the share "
                                         "counts for nothing. Choose its kind of income (rental, business, "
                                         "professional, commission, farming or fishing).")
                              .arg(partnershipNamed(f->partnershipName.value()))
                              .arg(n)
                              .arg(QString::number(f->recordAmounts(n)[2], 'f', 2)));
        }
    }
    // The two checks look at the same match from both sides: a statement marked as agency work
    // needs a T4 slip, and a T4 with the agency code needs such a statement. For the first, any T4
    // is enough, whatever its code.
    if (placement >= 1 && facts.t4Slips == 0)
        g.AddFormatted("There is no [%s] tax slip in the return.", QStringLiteral("T4"));
    if (placement == 0 && facts.placementT4)
        g.Add(QStringLiteral("You claimed placement agency income in T4 slip; however, you didn't report the income in any self-employment business form."));
    if (r.CountFormsOfType(125) == 0 && facts.t1204Slips >= 1)
        g.AddFormatted("Tax form %s is needed because %s.", QStringLiteral("T2125"),
                       QStringLiteral("tax slip T1204 is entered into tax return"));

    // A joint slip held at part of its amount by one spouse of a coupled file only: the rest of
    // its income is on neither return.
    if (r.IsCoupled())
        for (const SlipEntry *e : r.slips) {
            const CTaxData_Form *s = e->slip;
            const QString joint = QStringLiteral("joint"), share = QStringLiteral("share");
            // The fields are looked up by name, so this works for any kind of slip that has both
            // and passes over the others. A link number above 0 marks a slip that already has its
            // copy on the spouse's return, where the rest of the income is reported.
            if (!s || e->linkId > 0 || !s->hasField(joint) || !s->hasField(share) || s->fieldValue(joint).toInt() == 0)
                continue;
            const double mine = s->fieldValue(share).toDouble();
            // A joint slip given at 100 percent is complete on this return and leaves nothing
            // over. At 60 percent the message shows 60.00% here and 40.00% on neither return.
            if (!below(mine, 100.0))
                continue;
            const QString issuer = s->fieldValue(QStringLiteral("issuer")).toString().trimmed();
            // The four values are filled in by a single call, which replaces them in one pass, so
            // a percent sign in the issuer's name is not taken as a place for a later value.
            g.Add(QStringLiteral("The %1 slip%2 is joint, at %3% on this return, but the spouse's return holds "
                                 "no copy of it: the other %4% of its income is on neither return. Share the slip "
                                 "with the spouse (\"Share slip with spouse\"), or give this return's share as 100%.")
                      .arg(QString::fromUtf8(GetSlipName(e->slipType)),
                           issuer.isEmpty() ? QString() : QStringLiteral(" of ") + issuer,
                           QString::number(mine, 'f', 2), QString::number(100.0 - mine, 'f', 2)));
        }

    // The routing messages come last, after all the checks of the forms. They use the same slip
    // totals that the caller passed in, so those totals must belong to this return.
    slipRouteMessages(r, totals, g);
}
