#include "fieldsources.h"

#include "globalformsinfo.h"

#include <QByteArray>

namespace fieldsources {

namespace {

struct Entry
{
    int formType;
    const char *key;
    Source source;
};

#define QV_SOURCE(text) QT_TRANSLATE_NOOP("fieldsources", text)

// The entries that hold for the 428 of every jurisdiction.
constexpr int kAny428 = -1;

const Entry kEntries[] = {
    // T1: identification and the lines the slips and the statements give.
    {1, "provinceName", {QV_SOURCE("The name of the tax province: use \"Change the tax province...\" to change it."), 0}},
    {1, "line10100", {QV_SOURCE("The total of box 14 of the T4 slips."), 0}},
    {1, "line10105", {QV_SOURCE("From the T4 slips (code 87)."), 0}},
    {1, "line10120", {QV_SOURCE("The total of box 42 of the T4 slips."), 0}},
    {1, "line10400", {QV_SOURCE("From the T4A and T4PS slips and the T1212, with the employment income not reported on a slip entered above."), 0}},
    {1, "line11300", {QV_SOURCE("From the T4A(OAS) slips."), 0}},
    {1, "line11400", {QV_SOURCE("From the T4A(P) slips (and the NR4 slips of a resident)."), 0}},
    {1, "line11410", {QV_SOURCE("Box 16 of the T4A(P) slips."), 0}},
    {1, "line11500", {QV_SOURCE("From the pension slips (T4A, T4RIF, T3 and others) and the foreign pensions entered on the T2209."), 0}},
    {1, "line11900", {QV_SOURCE("From the T4E slips."), 0}},
    {1, "line12000", {QV_SOURCE("From Schedule 4 (the T5, T3 and T4PS slips' dividends)."), 5}},
    {1, "line12010", {QV_SOURCE("From Schedule 4 (the T5, T3 and T4PS slips' dividends)."), 5}},
    {1, "line12100", {QV_SOURCE("From Schedule 4 and the slips, with the interest not reported on Schedule 4 entered above."), 5}},
    {1, "line12200", {QV_SOURCE("From the T5013 slips."), 0}},
    {1, "line12500", {QV_SOURCE("From the T4A slips (box 131)."), 0}},
    {1, "line12599", {QV_SOURCE("From the T776 statements and the T5013 slips."), 12}},
    {1, "line12600", {QV_SOURCE("From the T776 statements and the T5013 slips."), 12}},
    {1, "line12700", {QV_SOURCE("From Schedule 3, with the capital gains not reported on Schedule 3 entered above."), 4}},
    {1, "line12900", {QV_SOURCE("From the T4RSP slips, with the HBP or LLP repayment not designated on Schedule 7."), 0}},
    {1, "line13000", {QV_SOURCE("From the slips, with the other income not reported on a slip entered above."), 0}},
    {1, "line13010", {QV_SOURCE("From the T4A slips (box 105)."), 0}},
    {1, "line13499", {QV_SOURCE("From the T2125 statements and the slips, with the business income not reported on a statement entered above."), 125}},
    {1, "line13500", {QV_SOURCE("From the T2125 statements and the slips, with the business income not reported on a statement entered above."), 125}},
    {1, "line13699", {QV_SOURCE("From the T2125 statements of a profession and the T5013 slips."), 125}},
    {1, "line13700", {QV_SOURCE("From the T2125 statements of a profession and the T5013 slips."), 125}},
    {1, "line13899", {QV_SOURCE("From the T2125 statements of commissions and the slips."), 131}},
    {1, "line13900", {QV_SOURCE("From the T2125 statements of commissions and the slips."), 131}},
    {1, "line14099", {QV_SOURCE("From the T2042 and T1163 statements and the T5013 slips."), 21}},
    {1, "line14100", {QV_SOURCE("From the T2042 and T1163 statements and the T5013 slips."), 21}},
    {1, "line14299", {QV_SOURCE("From the T2121 statements and the slips."), 51}},
    {1, "line14300", {QV_SOURCE("From the T2121 statements and the slips."), 51}},
    {1, "line14400", {QV_SOURCE("From the T5007 slips."), 0}},
    {1, "line14500", {QV_SOURCE("From the T5007 slips."), 0}},
    {1, "line14600", {QV_SOURCE("From the T4A(OAS) slips."), 0}},
    {1, "line20600", {QV_SOURCE("Box 52 of the T4 slips and box 34 of the T4A slips."), 0}},
    {1, "line20700", {QV_SOURCE("Box 20 of the T4 slips and box 32 of the T4A slips, with the RC267, RC268 and RC269."), 0}},
    {1, "line21200", {QV_SOURCE("Box 44 of the T4 slips, with the dues not on a T4 slip entered above."), 0}},
    {1, "line22100", {QV_SOURCE("From Schedule 4 (carrying charges and interest expenses)."), 5}},
    {1, "line24900", {QV_SOURCE("From the T4 slips (codes 39 and 41) and the T1212."), 0}},
    // T1: last year's amounts, each held by the schedule that claims it.
    {1, "cfRrspUnused", {QV_SOURCE("Kept on Schedule 7: enter it there."), 7}},
    {1, "cfRrspLimit", {QV_SOURCE("Kept on Schedule 7: enter it there."), 7}},
    {1, "cfHbpBalance", {QV_SOURCE("Kept on Schedule 7: enter it there."), 7}},
    {1, "cfLlpBalance", {QV_SOURCE("Kept on Schedule 7: enter it there."), 7}},
    {1, "cfCapitalLosses", {QV_SOURCE("Kept on Schedule 3: enter it there."), 4}},
    {1, "cfNonCapitalLosses", {QV_SOURCE("The claim of line 25200: enter it there."), 0}},
    {1, "cfFedTuition", {QV_SOURCE("Kept on Schedule 11: enter it there."), 11}},
    {1, "cfTrainingLimit", {QV_SOURCE("Kept on Schedule 11: enter it there."), 11}},
    {1, "cfProvTuition", {QV_SOURCE("Kept on the provincial or territorial Schedule 11: enter it there."), 0}},
    {1, "cfSecurityOptions", {QV_SOURCE("Kept on the T1212: enter it there."), 18}},
    {1, "cfMovingExpenses", {QV_SOURCE("Kept on the T1-M: enter it there."), 102}},
    {1, "cfDonations", {QV_SOURCE("Kept on Schedule 9: enter it there."), 9}},
    // T1: an answer Schedule 8 holds.
    {1, "cppElection", {QV_SOURCE("Answered on Schedule 8: answer it there."), 150}},
    // The T1A's income and losses of each kind are the return's.
    {39, "amounts", {QV_SOURCE("The return's income and losses of each kind: change them on the return."), 0}},
    // The records of a filing.
    {117, "filingStatus", {QV_SOURCE("Recorded when the T1013 is filed."), 0}},
    {117, "filingTime", {QV_SOURCE("Recorded when the T1013 is filed."), 0}},
    {117, "confirmation", {QV_SOURCE("Recorded when the T1013 is filed."), 0}},
    {117, "errorText", {QV_SOURCE("Recorded when the T1013 is filed."), 0}},
    // Figures a form works from its own lines and the return's.
    {125, "grossIncome", {QV_SOURCE("Gross sales less the GST/HST and returns, with the other income and the recapture (lines 8000 to 8230)."), 0}},
    {131, "grossIncome", {QV_SOURCE("Gross sales less the GST/HST and returns, with the other income and the recapture (lines 8000 to 8230)."), 0}},
    {139, "earnings", {QV_SOURCE("The T1's self-employment income (lines 12200, 13500, 13700, 13900, 14100 and 14300)."), 0}},
    {139, "line53550", {QV_SOURCE("The self-employment earnings the EI special benefits election covers."), 0}},
    {40, "gainsQsbc", {QV_SOURCE("From Schedule 3's qualified small business corporation shares (with line 10700) and box 30 of the T3 slips."), 4}},
    {40, "gainsFarm", {QV_SOURCE("From Schedule 3's qualified farm or fishing property (with line 11000)."), 4}},
    {40, "cnil", {QV_SOURCE("From the T936 (line 68140)."), 32}},
    {17, "line68270", {QV_SOURCE("The accumulated income payments entered above or, without them, those of the T4A slips (box 040)."), 0}},
    {17, "line68280", {QV_SOURCE("The RRSP deduction for the payments entered above, up to the payments, the lifetime limit and the RRSP deduction of line 20800."), 0}},
    {32, "line68080", {QV_SOURCE("The T1's carrying charges and interest expenses (line 22100)."), 0}},
    {31, "carryover", {QV_SOURCE("Last year's carryover not applied this year, with this year's additional tax for minimum tax purposes."), 0}},
    {20, "t691Input", {QV_SOURCE("The T691's minimum amount."), 31}},
    {20, "t1Input", {QV_SOURCE("The T1's federal tax after the non-refundable credits."), 0}},
    {20, "explorationInput", {QV_SOURCE("The T1229's exploration and development expenses deducted."), 107}},
    {20, "carryForward", {QV_SOURCE("The credit of the year and of earlier years not claimed this year."), 0}},
    {118, "pensionerAge", {QV_SOURCE("From the date of birth on the T1 (the spouse's, for the spouse)."), 0}},
    {118, "transfereeAge", {QV_SOURCE("From the date of birth on the T1 (the spouse's, for the spouse)."), 0}},
    {57, "entries", {QV_SOURCE("From the first six T4 slips (boxes 14 or 26, 16 and 22)."), 0}},
    // The 428s: credit amounts worked from the household and the federal claims.
    {kAny428, "caregiverAmount", {QV_SOURCE("Worked from the dependants table (an infirm dependant 18 or older) and the dependant's net income."), 0}},
    {kAny428, "disabilityTransfer", {QV_SOURCE("The disability amount transferred from a dependant as claimed federally (line 31800), at the jurisdiction's amount."), 0}},
    {kAny428, "tuitionFromChild", {QV_SOURCE("The tuition amount transferred from a child as claimed federally (line 32400), at most the transfer limit."), 0}},
    {kAny428, "minimumTaxCarryover", {QV_SOURCE("The jurisdiction's share of the federal minimum tax carryover applied (line 40427)."), 0}},
    {kAny428, "minimumTaxAdditional", {QV_SOURCE("The jurisdiction's share of the federal additional tax for minimum tax purposes (Form T691), with its surtax."), 0}},
    {kAny428, "foreignTaxCredit", {QV_SOURCE("Worked on Form T2036 from the foreign tax the federal credit (line 40500) leaves unclaimed."), 0}},
    {kAny428, "labourSponsoredCredit", {QV_SOURCE("From the labour-sponsored funds tax credit slips, within the jurisdiction's limit."), 0}},
    {24, "liftCredit", {QV_SOURCE("Worked from the employment income and the net income (the family's, of a couple)."), 0}},
    {24, "healthPremium", {QV_SOURCE("Worked from the taxable income (line 26000)."), 0}},
    {81, "childAmount", {QV_SOURCE("For each child under 18 in the dependants table; of a couple, the spouse with the lower net income claims it first and the other claims what is left (Schedule SK(S2))."), 0}},
    {81, "seniorSupplement", {QV_SOURCE("At 65 or older at the end of 2020 (from the date of birth on the T1); of a couple, what the spouse cannot use passes to the other (Schedule SK(S2))."), 0}},
    {84, "familyTaxBenefit", {QV_SOURCE("Worked from the family's net income and the children in the dependants table."), 0}},
    // T90: the slips' exempt income.
    {171, "income", {QV_SOURCE("From the slips (T4 code 71, T5007 and others); exempt working income without a slip goes on field 10000."), 0}},
    {171, "amount2", {QV_SOURCE("From the T5007 slips."), 0}},
};

} // namespace

Source of(int formType, const char *key)
{
    if (!key)
        return {};
    for (const Entry &e : kEntries)
        if (e.formType == formType && qstrcmp(e.key, key) == 0)
            return e.source;
    const GlobalFormInfo *info = GetFormInfo(formType);
    if (info && info->provincial && QByteArray(info->shortName).endsWith("428"))
        return of(kAny428, key);
    return {};
}

} // namespace fieldsources
