// The totals of a return's slips: the one place where slip amounts are summed.

#include "formcast.h"
#include "individualtaxdata.h"
#include "sliptotals.h"

#include "cslipdata_rc210.h"
#include "cslipdata_t4.h"
#include "cslipdata_t4aoas.h"
#include "cslipdata_t4ap.h"
#include "cslipdata_t4rif.h"
#include "cslipdata_t5003.h"
#include "cslipdata_t5007.h"
#include "taxdata_slip_mbshelterassist.h"
#include "taxdata_slip_nr4.h"
#include "taxdata_slip_prpp.h"
#include "taxdata_slip_rc62.h"
#include "taxdata_slip_t1204.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_slip_t3.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t4arca.h"
#include "taxdata_slip_t4e.h"
#include "taxdata_slip_t4ps.h"
#include "taxdata_slip_t4rsp.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5006.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1new.h"

#include <QtGlobal>

#include <cstring>
#include <type_traits>

namespace {

// Scholarships: the part of a slip's amount above this is taxable (unless the slip is exempt).
constexpr double kScholarshipExemption = 500.0;
// Death benefits: the part above this is income.
constexpr double kDeathBenefitExemption = 10000.0;

// Adds the first column of every row that carries the code, so a code entered twice counts twice:
// rows of 100 and 50 under code 30 give 150. A code that is not there gives zero, which callers
// use as "nothing reported".
double otherInfoAmount(const CRowListField &rows, int code)
{
    double sum = 0.0;
    for (const CFormRow &r : rows.rows())
        if (r.number == code)
            sum += r.at(0);
    return sum;
}

// Sums several codes by walking the rows once per code. A code must appear only once in the list,
// since a repeated one would be added again.
double otherInfoAmount(const CRowListField &rows, std::initializer_list<int> codes)
{
    // Most slips have no other information: nothing to look for, code after code.
    if (rows.rows().isEmpty())
        return 0.0;
    double sum = 0.0;
    for (int code : codes)
        sum += otherInfoAmount(rows, code);
    return sum;
}

// The part of a slip's tax deducted that was withheld from its eligible pension income: the tax
// in the share the pension has of the slip's income (the whole tax of a slip of pension only).
double pensionShareOfTax(double tax, double eligiblePension, double otherIncome)
{
    // Negative amounts are taken as zero, which keeps the pension's share of the income between 0
    // and 1.
    const double pension = eligiblePension > 0.0 ? eligiblePension : 0.0;
    const double other = otherIncome > 0.0 ? otherIncome : 0.0;
    // Leaving early when the pension is zero also prevents a division of zero by zero for a slip
    // without income.
    if (!qvPresent(tax) || !qvPresent(pension))
        return 0.0;
    // With tax of 300, pension of 6,000 and other income of 4,000, the share is 300 * 6,000 /
    // 10,000 = 180.
    return tax * pension / (pension + other);
}

// T4A codes reported on line 13000 without a rule of their own.
const std::initializer_list<int> kT4aLine13000Codes = {30,  102, 108, 109, 110, 111, 117, 122, 123,
                                                       127, 129, 130, 132, 134, 136, 150, 152, 154,
                                                       156, 158, 180, 190};
// The COVID-19 benefits of 2020 (code 201 is a repayment, not a benefit).
const std::initializer_list<int> kT4aCovidCodes = {197, 198, 199, 200, 202, 203, 204};
// The COVID-19 benefits repaid in the year, deducted on line 23210.
constexpr int kT4aCovidRepaymentCode = 201;
// The Canada recovery benefit, the one COVID-19 benefit of 2020 repaid through line 23500.
constexpr int kT4aCrbCode = 202;
// T4A codes of pensions that are line 13000 income below 65 and pension income at 65 or more.
const std::initializer_list<int> kT4aAgePensionCodes = {133, 194};
// T4A codes whose line depends on facts the return does not hold: the person is told.
const std::initializer_list<int> kT4aUnroutedCodes = {116, 196};
// NR4 income code of CPP/QPP benefits.
constexpr int kNr4CppCode = 46;

// Keeps the largest value met so far instead of a sum: 200 followed by 150 stays 200. The T4A(P)
// boxes that must not add up across slips use it.
void raiseTo(double &item, double value)
{
    if (qvExceeds(value, item))
        item = value;
}

// Applied to one slip's figure before it is added, so that a negative result on one slip cannot
// reduce the amounts of the others.
double notBelowZero(double v)
{
    return v > 0.0 ? v : 0.0;
}

} // namespace

// Gives the self-employment income that comes straight from slips, for returns that have no
// statement for it. It only reads the totals, so CalculateTotals must have filled them first.
SlipBusinessIncome slipBusinessIncome(const IndividualTaxData &r, const SlipTotals &t)
{
    SlipBusinessIncome out;
    // Either form, 125 or 131, is enough to hold back both the business and the commission
    // amounts; otherwise they could be counted on the statement and again here. Fishing depends on
    // form 51 alone.
    if (!r.HasForm(125) && !r.HasForm(131)) {
        out.business = t.t4aFees + t.t4AgencyIncome + t.t4TaxiIncome + t.t4BarberIncome;
        out.commission = t.t4aCommissions;
    }
    if (!r.HasForm(51))
        out.fishing = t.t4FishingIncome;
    return out;
}

void SlipTotals::clear()
{
    // Zeroing the raw bytes is valid only for a plain record. The assertion stops the build if
    // someone adds a member such as a QString, whose internals memset would destroy.
    static_assert(std::is_trivially_copyable<SlipTotals>::value, "plain record");
    std::memset(static_cast<void *>(this), 0, sizeof(SlipTotals));
    // The ratio is the one field that does not start at zero, so it has to be set after the
    // memset.
    ratio = 1.0;
}

// Walks the slips once, adding their boxes to the totals by slip type, then gathers the general
// items from those sums and asks for the forms that the amounts call for. Everything is added to
// what the record already holds, so the caller must start from a cleared SlipTotals or amounts
// would count twice. Slips are recalculated in the process, and forms may be added to the return.
void IndividualTaxData::CalculateTotals(SlipTotals *totals, std::set<int> *createdTypes)
{
    // Without a record or without slips nothing is summed, and none of the form requests further
    // down is made.
    if (!totals || slips.isEmpty())
        return;
    SlipTotals &t = *totals;
    const TaxData_T1New *t1 = GetT1();
    // A return without a T1 is treated as under 65. The flag decides whether annuity and RRIF
    // payments count as pension income or as other income.
    const bool age65 = t1 && t1->IsAgeNotUnder65();

    // Every slip is recalculated before any is read, so the walk below sees only up-to-date boxes.
    for (SlipEntry *e : slips)
        if (e->slip)
            e->slip->recalculateForm();

    // Counts the T4 slips actually read; the pension-plan form is considered only when there is at
    // least one.
    int t4Count = 0;
    for (SlipEntry *e : slips) {
        CTaxData_Form *slip = e->slip;
        if (!slip)
            continue;
        // The slip type picks the case, and formCast then checks the class. An entry whose object
        // is not of the expected class adds nothing, instead of being read as something it is not.
        switch (e->slipType) {
        case 17:
            if (auto *s = formCast<TaxData_Slip_RC62>(slip)) {
                t.rc62Benefit += s->box10;
                t.rc62Repayment += s->box11 + s->box12;
            }
            break;
        case 18:
            if (auto *s = formCast<CSlipData_RC210>(slip))
                t.rc210Advance += s->box10;
            break;
        case 9:
            if (auto *s = formCast<TaxData_Slip_T3>(slip)) {
                // A joint slip counts at the person's share.
                const double f = s->share / 100.0;
                // The share is a percentage: at 50, a box 21 of 800 adds 400.
                t.t3CapitalGains += s->box21 * f;
                t.t3CapitalGainsEligible += s->box30 * f;
                t.t3LumpSumPension += s->box22 * f;
                t.t3OtherDividendsActual += s->box23 * f;
                t.t3OtherDividends += s->box32 * f;
                t.t3OtherDtc += s->box39 * f;
                t.t3EligibleActual += s->box49 * f;
                t.t3EligibleDividends += s->box50 * f;
                t.t3EligibleDtc += s->box51 * f;
                t.t3ForeignBusiness += s->box24 * f;
                t.t3ForeignNonBusiness += s->box25 * f;
                // Box 31 is normally part of box 26: the rest of box 26 is other income.
                t.t3OtherIncome += (qvExceeds(s->box26, s->box31) ? s->box26 - s->box31 : 0.0) * f;
                // Box 31 goes to pension income, and only the excess of box 26 over it to other
                // income. With 1,000 in box 26 and 600 in box 31, 400 is other income and 600
                // pension. A box 31 above box 26 leaves no other income, never a negative one.
                t.t3PensionIncome += s->box31 * f;
                t.t3DeathBenefit += s->box35 * f;
                t.t3ForeignBusinessTax += s->box33 * f;
                t.t3ForeignNonBusinessTax += s->box34 * f;
            }
            break;
        case 1:
            if (auto *s = formCast<CSlipData_T4>(slip)) {
                ++t4Count;
                t.t4EmploymentIncome += s->box14;
                t.t4Cpp += s->box16;
                t.t4Qpp += s->box17;
                t.t4Ei += s->box18;
                t.t4Rpp += s->box20;
                t.t4TaxDeducted += s->box22;
                t.t4EiInsurable += s->insurableEarnings();
                // Box 26 enters only one of the two sums, chosen by the slip's province. The
                // choice of the pension-plan form after the walk reads these sums as well as the
                // contributions.
                if (s->province == 11)
                    t.t4QppEarnings += s->box26;
                else
                    t.t4CppEarnings += s->box26;
                t.t4UnionDues += s->box44;
                t.t4Donations += s->box46;
                t.t4PensionAdjustment += s->box52;
                t.t4Ppip += s->box55;
                // A slip with PPIP premiums and a blank box 56: its employment income is insurable.
                if (qvPresent(s->box56))
                    t.t4PpipInsurable += s->box56;
                else if (qvPresent(s->box55))
                    t.t4PpipInsurable += s->box14;
                t.t4ExemptIncome += otherInfoAmount(s->otherInfo, 71);
                t.t4Housing += otherInfoAmount(s->otherInfo, 30);
                // An amount under code 71 marks the whole of box 26 as exempt earnings. The same
                // box has already entered the CPP or QPP earnings above, so the two sums overlap.
                if (qvPresent(otherInfoAmount(s->otherInfo, 71)))
                    t.t4ExemptEarnings += s->box26;
                // Taxi drivers, barbers and hairdressers: other eligible earnings for EI.
                if (s->box29 == 12 || s->box29 == 13)
                    t.t4OtherEligible += s->box14;
                // The flags of this record are only ever raised during the walk, so one slip is
                // enough and later slips cannot take the mark away.
                if (s->box29 == 17)
                    t.t4Fishing = 1;
                t.t4Commissions += otherInfoAmount(s->otherInfo, 42);
                t.t4EmergencyVolunteer += otherInfoAmount(s->otherInfo, 87);
                // These join other income after the walk, together with the retiring allowances of
                // the T4A slips.
                t.t4RetiringAllowances += otherInfoAmount(s->otherInfo, {66, 67});
                t.t4SecurityOptions += otherInfoAmount(s->otherInfo, {39, 41});
                t.t4ForcesDeduction += otherInfoAmount(s->otherInfo, 43);
                t.t4PastService += otherInfoAmount(s->otherInfo, {74, 75});
                t.t4WcbRepaid += otherInfoAmount(s->otherInfo, 77);
                t.t4MedicalPremiums += otherInfoAmount(s->otherInfo, 85);
                // The agency, taxi, fishing and barber amounts are self-employment income. They
                // stay out of the other-income item and are taken up by slipBusinessIncome.
                t.t4AgencyIncome += otherInfoAmount(s->otherInfo, 81);
                t.t4TaxiIncome += otherInfoAmount(s->otherInfo, 82);
                t.t4FishingIncome += otherInfoAmount(s->otherInfo, {78, 79, 80});
                t.t4BarberIncome += otherInfoAmount(s->otherInfo, 83);
                if (s->containIndianItem())
                    t.exemptIncome = 1;
                if (s->box28cpp != 0)
                    t.t4CppExempt = 1;
                if (s->box28ei != 0)
                    t.t4EiExempt = 1;
                // Both contributions must stand on the same slip; one slip with box 16 and another
                // with box 17 do not set this mark.
                if (qvPresent(s->box16) && qvPresent(s->box17))
                    t.t4SecondPlan = 1;
            }
            break;
        case 8:
            if (auto *s = formCast<TaxData_Slip_T5>(slip)) {
                // A joint slip counts at the person's share.
                const double f = s->share / 100.0;
                t.t5OtherDividendsActual += s->box10 * f;
                t.t5OtherDividends += s->box11 * f;
                t.t5OtherDtc += s->box12 * f;
                t.t5Interest += s->box13 * f;
                t.t5OtherIncome += s->box14 * f;
                t.t5ForeignIncome += s->box15 * f;
                t.t5ForeignTax += s->box16 * f;
                t.t5Royalties += s->box17 * f;
                t.t5CapitalGains += s->box18 * f;
                t.t5EligibleActual += s->box24 * f;
                t.t5EligibleDividends += s->box25 * f;
                t.t5EligibleDtc += s->box26 * f;
                t.t5AccruedAnnuities += s->box19 * f;
            }
            break;
        case 5:
            if (auto *s = formCast<TaxData_Slip_T4E>(slip)) {
                t.t4eTotalBenefits += s->box14;
                // Regular benefits are kept twice: in full here, and below as the part open to
                // repayment. A box 15 of 5,000 is left out of the repayable part only when
                // box7Flag is set and box 7 is empty or zero; with the flag clear it adds 5,000
                // there.
                t.t4eRegular += s->box15;
                // Box 7 gives the repayment rate: 0% for a claimant who received no regular
                // benefits in the ten years before; a slip that does not give it is charged.
                if (!(s->box7Flag != 0 && !qvPresent(s->box7)))
                    t.t4eRegularRepayable += s->box15;
                t.t4eSupportMeasures += s->box17;
                t.t4eExempt += s->box18;
                // The floor applies slip by slip: 1,000 in box 14 with 1,200 in box 18 adds 0, not
                // -200.
                t.t4eNetBenefits += notBelowZero(s->box14 - s->box18);
                t.t4eTaxableTuition += s->box20;
                t.t4eNonTaxableTuition += s->box21;
                t.t4eTaxDeducted += s->box22;
                if (qvPresent(s->box23))
                    t.t4eQuebecTax += s->box23;
                if (qvPresent(s->box24))
                    t.t4eNonResidentTax += s->box24;
                // A rate cannot be added up, so the last slip that gives one decides; a slip
                // without box 26 leaves the earlier rate in place.
                if (qvPresent(s->box26))
                    t.t4eRepaymentRate = s->box26;
                t.t4eRepayment += s->box30;
            }
            break;
        case 4:
            if (auto *s = formCast<TaxData_Slip_T4RSP>(slip)) {
                // Annuity payments are pension income at 65 or more.
                if (age65)
                    t.rspAnnuityAge65 += s->box16;
                else
                    t.rspIncome += s->box16;
                // These boxes are income at any age, unlike box 16. Box 20 is also kept by itself
                // in the next sum, which serves to ask for form 7 and must not be added to income
                // again.
                t.rspIncome += s->box18 + s->box20 + s->box22 + s->box26 + s->box28 + s->box34;
                t.rspExcessRefund += s->box20;
                t.rspHbp += s->box27;
                t.rspTaxDeducted += s->box30;
                t.rspMarriageTransfer += s->box35;
                // Only box 16 at 65 or more counts as pension here. With 4,000 in box 16, 6,000 in
                // box 22 and tax of 1,000, the pension's tax is 400; below 65 the eligible part is
                // zero and so is the result.
                t.pensionTaxDeducted += pensionShareOfTax(s->box30, age65 ? double(s->box16) : 0.0,
                                                          (age65 ? 0.0 : double(s->box16)) + s->box18 + s->box20
                                                              + s->box22 + s->box26 + s->box28 + s->box34);
            }
            break;
        case 6:
            if (auto *s = formCast<CSlipData_T4AOAS>(slip)) {
                t.oasTaxable += s->box18;
                t.oasGross += s->box19;
                t.oasRecovered += s->box20;
                t.oasNetSupplements += s->box21;
                t.oasTaxDeducted += s->box22;
                t.oasQuebecTax += s->box23;
            }
            break;
        case 3:
            if (auto *s = formCast<CSlipData_T4AP>(slip)) {
                t.cppRetirement += s->box14;
                // Boxes 15, 17, 18 and 19 keep the largest value among the slips, while boxes 14
                // and 16 add up.
                raiseTo(t.cppSurvivor, s->box15);
                t.cppDisability += s->box16;
                raiseTo(t.cppChild, s->box17);
                raiseTo(t.cppDeath, s->box18);
                raiseTo(t.cppPostRetirement, s->box19);
                t.cppTaxable += s->box20;
                t.cppTaxDeducted += s->box22;
                // The part of the taxable benefit that is not disability: 9,000 in box 20 with
                // 2,500 in box 16 adds 6,500.
                t.cppNonDisability += s->box20 - s->box16;
                if (s->exempt != 0)
                    t.exemptIncome = 1;
                if (qvPresent(s->box16))
                    t.cppBox16Disability = 1;
            }
            break;
        case 2:
            if (auto *s = formCast<TaxData_Slip_T4A>(slip)) {
                // A payer may report the boxes of the slip's top in its other-information area.
                const auto box = [&](double field, int code) { return field + otherInfoAmount(s->otherInfo, code); };
                // box() adds the field and the matching other-information rows, so an amount
                // reported in either place is found, and one entered in both counts in both.
                t.t4aPension += box(s->box016, 16);
                t.t4aLumpSum += box(s->box018, 18);
                t.t4aCommissions += box(s->box020, 20);
                t.t4aTaxDeducted += box(s->box022, 22);
                // The two sums part ways after the walk: the first goes to the age pension item,
                // the second to other income.
                if (age65)
                    t.t4aAnnuities += box(s->box024, 24);
                else
                    t.t4aAnnuitiesUnder65 += box(s->box024, 24);
                t.t4aFees += box(s->box048, 48);
                t.t4aOtherIncome += otherInfoAmount(s->otherInfo, 28);
                t.t4aAip += otherInfoAmount(s->otherInfo, 40);
                t.t4aEducationalAssistance += otherInfoAmount(s->otherInfo, 42);
                t.t4aDonations += otherInfoAmount(s->otherInfo, 46);
                // A scholarship of a full-time student is exempt in full; the others are summed
                // and the exemption comes off their total once, after the walk.
                const double scholarship = otherInfoAmount(s->otherInfo, 105);
                // The exemption needs the slips' total: 400 and 300 make 700, of which 200 is
                // taxable. Taken off slip by slip, it would leave nothing taxable.
                if (s->scholarshipExempt != 0)
                    t.t4aScholarshipsExempt += scholarship;
                else
                    t.t4aScholarships += scholarship;
                // Pooled after the walk with box 35 of the T3 slips, because one exemption covers
                // both: 8,000 here and 5,000 there make 13,000, of which 3,000 becomes other
                // income.
                t.t4aDeathBenefit += otherInfoAmount(s->otherInfo, 106);
                t.t4aWageLoss += otherInfoAmount(s->otherInfo, 107);
                t.t4aRdsp += otherInfoAmount(s->otherInfo, 131);
                t.t4aRetiringAllowances += otherInfoAmount(s->otherInfo, {26, 27});
                t.t4aCovidBenefits += otherInfoAmount(s->otherInfo, kT4aCovidCodes);
                // Code 202 is also in the COVID list just summed. This separate figure is a part
                // of that sum, so adding it to income would count the benefit twice.
                t.t4aCrb += otherInfoAmount(s->otherInfo, kT4aCrbCode);
                t.t4aLineOtherIncome += otherInfoAmount(s->otherInfo, kT4aLine13000Codes);
                if (age65)
                    t.t4aPensionAge65 += otherInfoAmount(s->otherInfo, kT4aAgePensionCodes);
                else
                    t.t4aLineOtherIncome += otherInfoAmount(s->otherInfo, kT4aAgePensionCodes);
                // Code 115 is added at any age, unlike the two codes above.
                t.t4aPensionAge65 += otherInfoAmount(s->otherInfo, 115);
                t.t4aPastService += otherInfoAmount(s->otherInfo, {32, 126, 162});
                t.t4aPensionAdjustment += otherInfoAmount(s->otherInfo, 34);
                t.t4aResearchGrants += otherInfoAmount(s->otherInfo, 104);
                t.t4aEmploymentBenefits += otherInfoAmount(s->otherInfo, {118, 119});
                t.t4aPensionAnyAge += otherInfoAmount(s->otherInfo, {125, 128});
                // Kept apart from the income items gathered after the walk; the amount only shows
                // that something is left for the person to place.
                t.t4aUnrouted += otherInfoAmount(s->otherInfo, kT4aUnroutedCodes);
                // Repaid benefits are held by themselves and are not taken off the benefits
                // received.
                t.t4aCovidRepaid += otherInfoAmount(s->otherInfo, kT4aCovidRepaymentCode);
                t.t4aMedicalPremiums += otherInfoAmount(s->otherInfo, 135);
                // The slip's eligible pension income (as added above) against its other income.
                const double agePensionCodes = otherInfoAmount(s->otherInfo, kT4aAgePensionCodes);
                const double annuities = box(s->box024, 24);
                // The split into eligible and other must follow the routing above: a code moved
                // there has to move here too, or the tax share goes wrong. Take a pension of
                // 12,000, box 24 of 3,000 and tax of 1,500. At 65 all 15,000 is eligible and the
                // share is 1,500; below 65 it is 1,500 * 12,000 / 15,000 = 1,200.
                const double eligible = box(s->box016, 16) + otherInfoAmount(s->otherInfo, {115, 125, 128})
                                        + (age65 ? annuities + agePensionCodes : 0.0);
                // Code 202 comes in through the COVID list and is not named again. The repayment
                // code 201 is left out, being no income.
                const double other = box(s->box018, 18) + box(s->box020, 20) + box(s->box048, 48)
                                     + (age65 ? 0.0 : annuities + agePensionCodes)
                                     + otherInfoAmount(s->otherInfo, {28, 40, 42, 105, 106, 107, 26, 27, 104, 118, 119})
                                     + otherInfoAmount(s->otherInfo, kT4aCovidCodes)
                                     + otherInfoAmount(s->otherInfo, kT4aLine13000Codes)
                                     + otherInfoAmount(s->otherInfo, kT4aUnroutedCodes);
                t.pensionTaxDeducted += pensionShareOfTax(box(s->box022, 22), eligible, other);
            }
            break;
        case 25:
            if (auto *s = formCast<TaxData_Slip_T2202>(slip)) {
                t.tuitionFees += s->box23;
                t.tuitionTransferred += s->transferred;
                if (qvPresent(s->box23))
                    t.tuitionMonthsFullTime += s->box25;
                else
                    t.tuitionMonthsPartTime += s->box24;
            }
            break;
        case 10:
            if (auto *s = formCast<CSlipData_T5003>(slip)) {
                // A joint slip counts at the person's share.
                const double f = s->share / 100.0;
                // Box 128 is subtracted, so the result can be zero or negative even though the
                // slip has amounts.
                t.t5003Income += (s->box121 + s->box124 + s->box126 + s->box127 - s->box128) * f;
                // The absolute values show that a slip was filled in even when its boxes cancel.
                // With 500 in both box 121 and box 128 at a full share, the income is 0 but this
                // sum is 1,000.
                for (double v : {double(s->box121), double(s->box124), double(s->box126),
                                 double(s->box127), double(s->box128)})
                    t.t5003Amounts += qAbs(v) * f;
            }
            break;
        case 11:
            if (auto *s = formCast<CSlipData_T5007>(slip)) {
                // Box 10 goes to one sum or the other by the exempt mark, while box 11 below is
                // added either way.
                if (s->exempt != 0) {
                    t.t5007Exempt += s->box10;
                    t.exemptIncome = 1;
                    t.t5007ExemptMark = 1;
                } else {
                    t.t5007Compensation += s->box10;
                }
                t.t5007SocialAssistance += s->box11;
            }
            break;
        case 13:
            if (auto *s = formCast<TaxData_Slip_T5013>(slip)) {
                const double f = s->share / 100.0;
                // Every box of this slip is taken at the partner's share and keeps its sign, so a
                // loss on one slip offsets income of the same kind on another.
                t.t5013LimitedLoss += s->box010 * f;
                t.t5013LimitedFarming += s->box101 * f;
                t.t5013LimitedBusiness += s->box104 * f;
                t.t5013Rental += s->box110 * f;
                t.t5013Business += s->box116 * f;
                t.t5013GrossBusiness += s->box118 * f;
                t.t5013Professional += s->box120 * f;
                t.t5013Commission += s->box122 * f;
                t.t5013Farming += s->box124 * f;
                t.t5013Fishing += s->box126 * f;
                t.t5013Interest += s->box128 * f;
                t.t5013CapitalGains += s->box151 * f;
                t.t5013LossCarryForward += s->box020 * f;
                t.t5013LimitedFishing += s->box103 * f;
                t.t5013LimitedRental += s->box107 * f;
            }
            break;
        case 7:
            if (auto *s = formCast<CSlipData_T4RIF>(slip)) {
                // Box 24 (the excess amount) is part of box 16, never added to it.
                t.rifTaxable += s->box16;
                // At 65 or more, or with the spouse mark, boxes 16 and 20 go together to pension
                // income. Otherwise they go to two sums that both end in other income. Each
                // payment thus reaches one general item only; rifTaxable repeats box 16 and must
                // stay out of those items.
                if (s->box24spouse != 0 || age65) {
                    t.rifAgeDependent += s->box16 + s->box20;
                } else {
                    t.rifUnder65 += s->box16;
                    t.rifDeregistration += s->box20;
                }
                t.rifDeathAmount += s->box18;
                t.rifOther += s->box22;
                t.rifTaxDeducted += s->box28;
                const bool eligible = s->box24spouse != 0 || age65;
                // Uses the same test as the routing above. With 8,000 in box 16, 2,000 in box 18
                // and tax of 1,000, an eligible slip gives 800 and any other gives 0.
                t.pensionTaxDeducted += pensionShareOfTax(s->box28, eligible ? s->box16 + s->box20 : 0.0,
                                                          (eligible ? 0.0 : s->box16 + s->box20) + s->box18 + s->box22);
                // Takes box 16 alone: box 20 is in rifAgeDependent but not in this item.
                if (qvPresent(s->box16) && (s->box24spouse != 0 || age65))
                    t.lastGeneral += s->box16;
            }
            break;
        case 14:
            if (auto *s = formCast<TaxData_Slip_T4PS>(slip)) {
                t.t4psEligibleActual += s->box24;
                t.t4psEligibleDividends += s->box25;
                t.t4psEligibleDtc += s->box26;
                t.t4psCapitalGains += s->box30 + s->box34;
                t.t4psOtherActual += s->box31;
                t.t4psOtherDividends += s->box32;
                t.t4psOtherDtc += s->box33;
                t.t4psEmployment += s->box35;
                t.t4psForeignIncome += s->box37;
                t.t4psContributions += s->box41;
                t.t4psForfeited += s->box36;
            }
            break;
        case 16:
            if (auto *s = formCast<TaxData_Slip_T5006>(slip)) {
                // A joint slip counts at the person's share.
                const double f = s->share / 100.0;
                // Boxes 10, 11 and 13 are floored at zero for each slip before the share is
                // applied; box 12 is added with its sign.
                t.t5006NetCost += notBelowZero(s->box10) * f;
                t.t5006ProvNetCost += notBelowZero(s->box11) * f;
                t.t5006FederalCredit += s->box12 * f;
                t.t5006ProvincialCredit += notBelowZero(s->box13) * f;
            }
            break;
        case 15:
            if (auto *s = formCast<TaxData_Slip_T4ARCA>(slip)) {
                // The four boxes form one sum that goes whole into other income after the walk.
                t.rcaIncome += s->box14 + s->box16 + s->box18 + s->box20;
                t.rcaTaxDeducted += s->box22;
            }
            break;
        case 21:
            if (auto *s = formCast<TaxData_Slip_MBShelterAssist>(slip))
                t.shelterBenefit += s->box10;
            break;
        case 22:
            if (auto *s = formCast<TaxData_Slip_PRPP>(slip)) {
                t.prppFirst60 += s->box10;
                t.prppRest += s->box11;
                t.prppEmployer += s->box12;
                // The spousal figure repeats contributions already held in the two sums above, so
                // it is a part of them and not a further amount.
                if (s->spousal != 0)
                    t.prppSpousal += s->box10 + s->box11;
                t.prppExemptContributions += s->exemptCurrentYear + s->exemptPriorYear;
            }
            break;
        case 23:
            if (auto *s = formCast<TaxData_Slip_T1204>(slip)) {
                t.t1204Fees += s->box82;
                t.t1204Mixed += s->box84;
            }
            break;
        case 24:
            if (auto *s = formCast<TaxData_Slip_NR4>(slip)) {
                // A slip in Canadian dollars carries no rate.
                const double rate = qvPresent(s->exchangeRate) ? double(s->exchangeRate) : 1.0;
                // Amounts are converted as they are added: 1,000 at a rate of 1.25 gives 1,250.
                // With a blank rate the factor is 1, so the amount is kept and not multiplied by
                // zero.
                t.nr4Income += s->box16 * rate;
                t.nr4Tax += s->box17 * rate;
                t.nr4Income2 += s->box26 * rate;
                t.nr4Tax2 += s->box27 * rate;
                // Only the CPP/QPP code has a destination. Any other code, including a blank or
                // non-numeric one that toInt() reads as 0, adds its absolute amount to the
                // unrouted sum, so that opposite amounts cannot hide each other.
                auto route = [&](const QString &code, double amount) {
                    if (code.trimmed().toInt() == kNr4CppCode)
                        t.nr4Cpp += amount * rate;
                    else
                        t.nr4Unrouted += qAbs(amount * rate);
                };
                route(s->incomeCode1, s->box16);
                route(s->incomeCode2, s->box26);
            }
            break;
        // Other slip types have been recalculated above but add nothing to the totals.
        default:
            break;
        }
    }

    // General items gathered from the groups.
    t.deathBenefit += t.t4aDeathBenefit + t.t3DeathBenefit;
    // Each slip sum may appear in one general item only. Left out on purpose are sums that repeat
    // others, such as t4aCrb and rifTaxable, and the death benefits, whose taxable part is added
    // below.
    t.otherIncome += t.t4aOtherIncome + t.t4aLumpSum + t.t4aWageLoss + t.t3OtherIncome
                     + t.t3LumpSumPension + t.rcaIncome + t.t4aAip + t.t4aEducationalAssistance
                     + t.t4aAnnuitiesUnder65 + t.rifUnder65 + t.rifDeathAmount + t.rifOther
                     + t.rifDeregistration + t.t4RetiringAllowances + t.t4aRetiringAllowances
                     + t.t4aCovidBenefits + t.t4aLineOtherIncome;
    // RRIF payments are pension income at 65 or more (or from a spouse's plan), other income
    // before; the last general item keeps the pension part.
    t.pensionIncome += t.t4aPension + t.t3PensionIncome + t.rifAgeDependent + t.t4aPensionAnyAge;
    // Annuities reach this item only when the person is 65 or more; the under-65 sums are in other
    // income above.
    t.agePension += t.t4aAnnuities + t.t4aPensionAge65 + t.rspAnnuityAge65;

    // Scholarships: the part of the slips' total above the exemption; the scholarships of a
    // full-time student (slips marked exempt) are not income.
    t.taxableScholarships += notBelowZero(t.t4aScholarships - kScholarshipExemption);
    // Death benefits: the part above the exemption is other income (added here only; the
    // calculation takes the other-income item as it stands).
    if (qvExceeds(t.deathBenefit, kDeathBenefitExemption))
        t.otherIncome += t.deathBenefit - kDeathBenefitExemption;

    // The type is recorded whether or not the return already held the form, so the set lists the
    // forms the slips call for, each once. A null set is allowed and just skips the record.
    auto ask = [&](int formType) {
        FindFormEntry(formType, true);
        if (createdTypes)
            createdTypes->insert(formType);
    };
    // One present amount is enough. The values are tested one by one and never summed, so 100 and
    // -100 do not cancel each other out.
    auto any = [](std::initializer_list<double> items) {
        for (double v : items)
            if (qvPresent(v))
                return true;
        return false;
    };

    // From here on the sums are complete, and each test turns a group of them into form requests.
    // The same form may be asked for by several groups.
    if (any({t.t3CapitalGains, t.t3CapitalGainsEligible, t.t3LumpSumPension})) {
        ask(4);
        ask(32);
    }
    // A capital gains deduction is limited by the cumulative net investment loss, which the
    // return's own carrying charges, rental and partnership losses make without any T936 entry.
    if (HasForm(40))
        ask(32);
    if (any({t.t3OtherDividends, t.t3EligibleDividends, t.t3OtherIncome}))
        ask(5);
    if (any({t.t3ForeignBusiness, t.t3ForeignNonBusiness}))
        ask(35);
    // Foreign income asks for form 5 whatever slip it comes from; form 35 is requested in separate
    // tests.
    if (any({t.t5ForeignIncome, t.t3ForeignNonBusiness, t.t4psForeignIncome}))
        ask(5);
    // The pension-plan form of the kind the calculation settles: a Quebec resident's
    // self-employment takes RC381 even with a CPP T4, and asking for Schedule 8 there would add
    // a form that the same calculation removes.
    if (t4Count > 0) {
        // QPP amounts win over CPP amounts when the slips hold both, giving kind 2. Slips with
        // neither give 0.
        const int slipKind = any({t.t4Qpp, t.t4QppEarnings}) ? 2 : any({t.t4Cpp, t.t4CppEarnings}) ? 1 : 0;
        // The slips only propose a kind; the settled one decides between forms 148 and 150, and
        // any other result asks for neither.
        const int kind = SettledPensionPlanKind(slipKind, int(t.t4ExcludedMonths));
        if (kind == 2)
            ask(148);
        else if (kind == 1)
            ask(150);
    }
    if (any({t.t4Cpp, t.t4Qpp, t.t4Ei}))
        ask(23);
    if (any({t.t4Donations}))
        ask(9);
    if (any({t.t5OtherDividendsActual, t.t5OtherDividends, t.t5Interest, t.t5OtherIncome,
             t.t5Royalties, t.t5EligibleActual, t.t5EligibleDividends, t.t5AccruedAnnuities}))
        ask(5);
    if (any({t.t5CapitalGains}))
        ask(4);
    if (any({t.tuitionFees, t.tuitionTransferred}))
        ask(11);
    if (any({t.t5ForeignIncome}))
        ask(35);
    // Either the HBP amount or an excess refund is enough to need form 7.
    if (any({t.rspHbp, t.rspExcessRefund}))
        ask(7);
    if (any({t.t4aAip}))
        ask(17);
    if (any({t.t4aDonations}))
        ask(9);
    if (any({t.t5013CapitalGains}))
        ask(4);
    // Gross business income is tested as well as net, so a partnership whose net result is nil
    // still brings up form 5.
    if (any({t.t5013LimitedLoss, t.t5013LimitedBusiness, t.t5013LimitedFarming, t.t5013Interest,
             t.t5013Business, t.t5013GrossBusiness, t.t5013Professional, t.t5013Commission,
             t.t5013Farming, t.t5013Fishing, t.t5013Rental}))
        ask(5);
    if (any({t.t4psEligibleActual, t.t4psEligibleDividends, t.t4psEligibleDtc, t.t4psOtherActual,
             t.t4psOtherDividends, t.t4psOtherDtc}))
        ask(5);
    if (any({t.t4psCapitalGains}))
        ask(4);
    if (any({t.t4psForeignIncome}))
        ask(35);
    // The mark comes from T4, T4A(P) or T5007 slips, and a single exempt slip is enough to ask for
    // form 171.
    if (t.exemptIncome)
        ask(171);
}
