// Every field a preparer can type counts for something, or it is listed below with its reason.
// An amount typed that counts for nothing cannot come back unnoticed.
//
// The verdict is strict. A field is reached only when changing it changes a figure that counts:
// a line of the T1 in the filed document from total income to the balance (10000 to 48500)
// other than the field's own line, or a figure the return's summary carries beyond the T1 (the
// GST/HST credit and child benefit estimates, next year's RRSP limit, the net capital loss, the
// unused RRSP contributions, tuition and moving expenses, the minimum tax carryover, the losses
// carried back), or a provincial Schedule 11's amount carried forward. These do not count:
//   - a change seen only on the field's own filed line (an information line no figure follows);
//   - a change seen only on the field's own form, its own filed supporting lines included;
//   - a change seen only in fields of other forms that no figure reads;
//   - a typed value that the calculation replaces (for a table, a cell its page lets the
//     preparer type): it is the calculation's, and the preparer's entry is lost.
// A change that makes the calculation take the form out counts only through those figures.
//
// Each form or slip is put in the return of an Ontario employee (T4 of 60,000) or of its own
// jurisdiction; its input fields are set in a few ways (all blank; small amounts with the
// answers 0 or 1; large amounts), and each field is changed in turn from each of them (more,
// less, none; other answers; rows under several codes) until a figure that counts changes. The
// T1's answers stay as the return was made and are changed one at a time; last year's amounts
// the T1 keeps are typed there as an earlier version's file holds them. Set
// QV_INPUTS_UNLISTED=1 to have every field that counts for nothing named, listed or not.

#include "documentlines.h"
#include "familytaxdata.h"
#include "formfactory.h"
#include "formschema.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "provincialforms.h"
#include "rowlayouts.h"
#include "tax2020params.h"
#include "taxdata_provtax.h"
#include "taxamount.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace taxlawfixture;

namespace {

// The input fields that reach no figure that counts in this walk, by "Class.key" (a provincial
// form's by its short name; wildcards allowed), each group with its reason: information that the
// 2020 form shows and no figure follows from, what only the validation reads, what is read only
// beside entries this walk does not make (the typed-amount tables work those by hand), and, in
// the last groups, what counts for nothing today, named here until it is worked. A listed field
// that counts fails the test: the list never hides one that has been mended.
const char *const kInformationOnly[] = {
    // Boxes and markers of slips that the slips' table gives as information (included in another
    // box, claimed on another form, or kept for the agency).
    "CSlipData_T4.box24Flag", "CSlipData_T4.box26Flag", "CSlipData_T4.box28ei",
    "CSlipData_T4.box28ppip", "CSlipData_T4.province", "CSlipData_T4AOAS.box19",
    "CSlipData_T4AP.box14", "CSlipData_T4AP.box15", "CSlipData_T4AP.box17", "CSlipData_T4AP.box18",
    "CSlipData_T4AP.box19", "CSlipData_T4AP.box21", "CSlipData_T4AP.box23",
    "CSlipData_T4RIF.box24", "CSlipData_T4RIF.box35", "CSlipData_T5003.box121",
    "CSlipData_T5003.box124", "CSlipData_T5003.box126", "CSlipData_T5003.box127",
    "CSlipData_T5003.box128", "CSlipData_T5003.joint", "CSlipData_T5003.share",
    "TaxData_Slip_MBShelterAssist.box10", "TaxData_Slip_NR4.box16", "TaxData_Slip_NR4.box26",
    "TaxData_Slip_PRPP.spousal", "TaxData_Slip_T1204.box82", "TaxData_Slip_T1204.box84",
    "TaxData_Slip_T2202.box24", "TaxData_Slip_T2202.transferTo",
    "TaxData_Slip_T3.box23", "TaxData_Slip_T3.box30", "TaxData_Slip_T3.box39",
    "TaxData_Slip_T3.box49", "TaxData_Slip_T3.box51", "TaxData_Slip_T3.joint",
    "TaxData_Slip_T4E.box17", "TaxData_Slip_T4E.box20",
    "TaxData_Slip_T4E.box33",
    "TaxData_Slip_T4PS.box41", "TaxData_Slip_T4RSP.box24", "TaxData_Slip_T4RSP.box25",
    "TaxData_Slip_T4RSP.box35", "TaxData_Slip_T5.box12", "TaxData_Slip_T5.box26",
    "TaxData_Slip_T5.joint", "TaxData_Slip_T5006.box11", "TaxData_Slip_T5006.box12",
    "TaxData_Slip_T5006.joint", "TaxData_Slip_T5013.box010", "TaxData_Slip_T5013.joint",
    // Identity, answers and filing choices of a form or statement: the printed copy, the barcode or
    // another document carries them; the proceeds of gifted property beside their gains.
    "CTaxData_RC71.amountPaid", "CTaxData_RC71.refundExpected", "CTaxData_Schedule_3.equityCount",
    "CTaxData_Schedule_3.equityFlag", "CTaxData_Schedule_3.gifted1", "CTaxData_Schedule_3.gifted3",
    "CTaxData_Schedule_3.gifted5", "CTaxData_Schedule_3.gifted7", "CTaxData_T1ADJ.changes",
    "CTaxData_T1DD.changeFlag", "CTaxData_T2042.businessProvince", "CTaxData_T2042.coOwners",
    "CTaxData_T2042.partnership", "CTaxData_T2042.sfdMarker1",
    "CTaxData_T2042.sfdMarker2", "CTaxData_T2121.businessProvince", "CTaxData_T2121.coOwners",
    "CTaxData_T2121.partnership", "CTaxData_T2121.sfdMarker1",
    "CTaxData_T2121.sfdMarker2", "CTaxData_T5013.barcodeSfdParts", "CTaxData_T5013.partnerPercent",
    "CTaxData_T5013.record1Marker1", "CTaxData_T5013.record1Marker2",
    "CTaxData_T5013.record1Percent", "CTaxData_T5013.record2Marker1",
    "CTaxData_T5013.record2Marker2", "CTaxData_T5013.record2Percent",
    "CTaxData_T5013.record3Marker1", "CTaxData_T5013.record3Marker2",
    "CTaxData_T5013.record3Percent", "CTaxData_T5013.record4Marker1",
    "CTaxData_T5013.record4Marker2", "CTaxData_T5013.record4Percent", "CTaxData_T5013.sfdParts",
    "CTaxData_T776.businessProvince", "CTaxData_T776.coOwners", "CTaxData_T776.partnership",
    "CTaxData_T776.sfdMarker1", "CTaxData_T776.sfdMarker2",
    "CTaxData_T776.units", "TaxData_RC59_e.level", "TaxData_T1013New.cancel",
    "TaxData_T1013New.level", "TaxData_T1134.controlled",
    "TaxData_T1135New.filingStatus", "TaxData_T1135New.method", "TaxData_T1135New.properties",
    "TaxData_T1135New.province", "TaxData_T183New.consentNoa", "TaxData_T183New.esigned",
    "TaxData_T183New.noaRetrieval", "TaxData_T183New.postAssessment",
    "TaxData_T183New.preAssessment", "TaxData_T183New.preparerRepresent",
    "TaxData_T2125_New.activityCount", "TaxData_T2125_New.businessProvince", "TaxData_T2125_New.useGrossSet",
    "TaxData_T2125_New.coOwners", "TaxData_T2125_New.productPercent",
    "TaxData_T2125_New.sfdMarker1", "TaxData_T2125_New.sfdMarker2",
    // Read only by the validation.
    "CTaxData_Schedule_3.principalResidence", "CTaxData_T1163.farmsteadProvince",
    "CTaxData_T1219.province", "CTaxData_T2121.line5345", "TaxData_CPT20_New.elected",
    "TaxData_RC383.election", "TaxData_Sch5.spouseFlag", "TaxData_Sch5.topCheckbox",
    "TaxData_Sch6.claim1", "TaxData_Sch6.claim2", "TaxData_Sch8_14.electedAmount",
    "TaxData_Sch8_14.election", "TaxData_Sch8_14.electionState",
    "TaxData_T1New.cppRetirementBenefit", "TaxData_T1New.supporting68150",
    "TaxData_T1New.supportingExempt", "TaxData_T1New.t4fTaxedIncome",
    "TaxData_T2125_New.placementAgency", "TaxData_T778New.notApplicable",
    // Carried forward for next year's return and the interview; the T1219's carryover is the
    // province's share of the federal one, read-only on its page (this walk types it there).
    "CTaxData_T1219.carryover", "TaxData_Sch7.contribPriorYear", "TaxData_Sch7.hbpBalance",
    "TaxData_Sch7.llpBalance", "TaxData_Sch7.spouseContribPriorYear",
    // Read by the calculation only beside entries this walk does not make (a spouse's return, a
    // benefit that applies, a dependant, a coded statement line, a section 216 return, regular EI
    // benefits over the repayment threshold, a move to a home 40 km closer to the new work
    // location, an RRSP deduction for accumulated income payments, a gain on qualified property
    // for the capital gains deduction; the validation names the last two otherwise).
    "TaxData_Slip_T4E.box7", "TaxData_Slip_T4E.box7Flag", "TaxData_Slip_T4E.box15",
    "CTaxData_T5013.sfdLines", "TaxData_Sch14.smallCommunity", "TaxData_Sch5.dependantNetIncome",
    "TaxData_Sch5.dependantRelationship", "TaxData_Sch6.confinedToPrison",
    "TaxData_Sch6.fullTimeStudent", "TaxData_Sch6.inNetfile", "TaxData_Sch6.indicatorS1",
    "TaxData_Sch6.partnerAnswer", "TaxData_Slip_T4A.scholarshipExempt",
    "TaxData_T1032_New.transferringSpouse", "TaxData_T1159.taxWithheld",
    "TaxData_T1172New.rrspDeduction", "TaxData_T657New.priorDeduction", "TaxData_T1212New.deferred",
    "TaxData_T1MNew.income", "TaxData_T1MNew.expenses",
    // The business-use-of-home expenses count only against the statement's income before them,
    // which the walk's statements do not leave (their expenses are as large as their income): it
    // carries them forward, as the statement shows.
    "TaxData_T2125_New.homeOffice", "CTaxData_T2042.homeOffice", "CTaxData_T2121.homeOffice",
    "TaxData_TL2_New.trips",
    "TaxData_Sch2.spouseCredits", "TaxData_Sch5.dependantInfirm", "TaxData_Sch11.noTransfer",
    "TaxData_T778New.otherPersonReason", "TaxData_T778New.otherPersonWeeks",
    // Read only beside a gift of property on Schedule 3 (the T1170's share exempt) or a gain on
    // the residence (the T2091's exemption), which this walk does not make.
    "CTaxData_T1170.eligible1", "CTaxData_T1170.eligible2", "CTaxData_T1170.gain1",
    "CTaxData_T1170.gain2", "CTaxData_T1170.proceeds1", "CTaxData_T1170.proceeds2",
    "TaxData_T2091.yearAcquired", "TaxData_T2091.yearsDesignated", "TaxData_T2091.yearsOwned",
    // Provincial forms (by short name; * any jurisdiction; each page offers only its own fields).
    // Ontario's benefit application files the rent, property tax and student residence for the
    // agency to work the benefit; Ontario's seniors' public transit costs count for a person 65
    // or older, Manitoba's seniors' school tax rebate advances for a senior homeowner.
    "ONBEN.rentPaid", "ONBEN.propertyTaxPaid", "ONBEN.studentResidence", "ON479.seniorsTransitCosts",
    "MB479.seniorsRecoveryAdvance", "MB479.spouseSeniorsRecoveryAdvance",
    // The provincial Schedule 11's transfer and months where the jurisdiction has no 2020
    // education amounts; its fees where it has no 2020 tuition amount.
    "*(S11).amountTransferred", "[!N]*(S11).fullTimeMonths", "N[!U](S11).fullTimeMonths",
    "[!N]*(S11).partTimeMonths", "N[!U](S11).partTimeMonths", "AB(S11).currentTuition", "ON(S11).currentTuition",
    "PE(S11).currentTuition", "SK(S11).currentTuition",
    // The T1's identification and the answers its filed identification, barcode or printed copy
    // carries (no return line follows from them), and those the interview or the filing reads.
    "TaxData_T1New.autoFill", "TaxData_T1New.citizen", "TaxData_T1New.currentProvince",
    "TaxData_T1New.delineLand", "TaxData_T1New.electionsCanada", "TaxData_T1New.exemptIncome",
    "TaxData_T1New.filingStatus", "TaxData_T1New.firstNation", "TaxData_T1New.firstNationCode",
    "TaxData_T1New.fiscalPeriodRevoked", "TaxData_T1New.foreignProperty", "TaxData_T1New.homeIsMailing",
    "TaxData_T1New.identification2", "TaxData_T1New.identification7", "TaxData_T1New.landResidence2",
    "TaxData_T1New.landResidence5", "TaxData_T1New.language", "TaxData_T1New.mailingProvince",
    "TaxData_T1New.maritalChange", "TaxData_T1New.multiYear", "TaxData_T1New.nameChanged",
    "TaxData_T1New.previouslyFiled", "TaxData_T1New.settlementLand", "TaxData_T1New.tlichoLand",
    "TaxData_T1New.taxBeneficiary", "TaxData_T1New.line52080", "TaxData_T1New.bankrupt",
    "TaxData_T1New.deceased", "TaxData_T1New.selfEmployedDeadline", "TaxData_T1New.line49000Choice",
    "TaxData_T1New.medSelfPeriod", "TaxData_T1New.businessProvince",
    // The return's province and the spouse's answers are the return's and the family's: they
    // are changed by changing the tax province or the family, which the calculation follows.
    "TaxData_T1New.provinceOfResidence", "TaxData_T1New.spouseClaim", "TaxData_T1New.spouseSelfEmployed",
    "TaxData_T1New.preparationFee",
    // Information lines of the 2020 T1 (the part of another line, the total beside the taxable
    // amount of support): 10130 in 10100, 11905 in 11900, 11701 designated to a dependant; the
    // support paid or received in total, child support included, beside the taxable or
    // deductible amount (12800, 22000) typed on its own line. Line 21699, the gross business
    // investment loss, is named by the validation while line 21700 is blank.
    "TaxData_T1New.line10130", "TaxData_T1New.line11701", "TaxData_T1New.line11905",
    "TaxData_T1New.line12799", "TaxData_T1New.line21999", "TaxData_T1New.line21699",
    // The T1's supporting lines of the minimum tax and the investment loss filed for the agency
    // when the return has no T691 or T936, and the part of line 23200 that is an RDSP repayment
    // (read for those markers).
    "TaxData_T1New.supporting68100", "TaxData_T1New.supporting68110", "TaxData_T1New.rdspRepayment",
    // Last year's amounts the T1 keeps for their schedules: they count there, beside what they
    // are claimed against (a T1212 deferral, Schedule 11's fees); the HBP and LLP balances are
    // the agency's and carried to next year.
    "TaxData_T1New.cfSecurityOptions", "TaxData_T1New.cfTrainingLimit",
    "TaxData_T1New.cfHbpBalance", "TaxData_T1New.cfLlpBalance", "TaxData_Sch11.trainingLimit", "PE(S11).cfTuition",
    // Supporting and information lines of forms that file them for the agency (minimum tax,
    // investment loss, split income, reserves, pension split, tax shelter, foreign property), and
    // the gross and net income of the partnership on the T5013 form's records, filed as its
    // financial data (the partner's share and own expenses make the income).
    "TaxData_T1206New.line683*", "TaxData_T1206New.splitIncome2", "TaxData_T2017New.line66*",
    "TaxData_T1032_New.line680*", "TaxData_T1134.filerKind", "CTaxData_T5004.loss",
    "CTaxData_T1229.carryingCharges", "CTaxData_Schedule_3.line17900", "TaxData_RC383.line58*",
    "CTaxData_T5013.record?GrossIncome", "CTaxData_T5013.record?NetIncome",
    "TaxData_T1ANew.marker",
    // Boxes and codes of slips given as information (included in another box or read only by
    // the filing's eligibility), elections of the statements that this return does not work, and
    // the kind of activity of a statement of commissions (form 131: commission income whatever
    // the kind).
    "CSlipData_T4.otherInfo", "CSlipData_T4AP.exempt",
    "TaxData_Slip_PRPP.exemptCurrentYear", "TaxData_Slip_PRPP.exemptPriorYear",
    "TaxData_Slip_T4PS.box24", "TaxData_Slip_T4PS.box26", "TaxData_Slip_T4PS.box31", "TaxData_Slip_T4PS.box33",
    "TaxData_Slip_T4RSP.box27", "TaxData_Slip_T5.box10", "TaxData_Slip_T5.box24", "TaxData_Slip_T5006.box13",
    "TaxData_Slip_T5013.box020", "CTaxData_T1163.interest", "CTaxData_T2121.eiElection",
    "TaxData_T2125_New.eiElection", "TaxData_T2125_New.partnership", "TaxData_T2125_New@131.kind", "TaxData_CPT20_New.electionAmount",
    "TaxData_CPT20_New.line50399",
    // Read only beside entries this walk does not make: a spouse (Schedule 2, the tuition
    // transferred to the spouse, the spouse's net income, the T778's higher income: typed for a
    // spouse whose return is not in the file, read-only from it in a coupled one), income low
    // enough for the Canada workers benefit
    // (Schedule 6, the T90's exempt working income), a commission employee (the T777's
    // advertising, named by the validation otherwise), the T778's earned income at a claim over
    // the limit.
    "TaxData_Sch2.line35*", "TaxData_Sch2.line36000", "TaxData_Sch11.line32100", "TaxData_Sch5.spouseNetIncome",
    "TaxData_T778New.higherIncome", "TaxData_T778New.earnedIncomeAdjustment", "TaxData_Sch6.line3810*",
    "TaxData_Sch6.spouseField", "TaxData_T90.line100*", "TaxData_T777New.advertising",
    "TaxData_T1New.restrictedFarmLoss", "TaxData_T1New.spouseInfirm", "TaxData_T1New.partnership",
    // Counts for nothing today, found by the strict walk and not yet worked (named so until
    // then). Answers of the T1 that nothing reads or files: the post-bankruptcy return, the
    // organ-donor consent, the disposition of a principal residence (the T2091 and Schedule 3's
    // designation carry its figures).
    "TaxData_T1New.bankruptPost", "TaxData_T1New.organDonor",
    "TaxData_T1New.sellPrincipalResidence",
    // The receiver's eligible pension income on the T1032: typed on the pensioner's form, worked
    // from the T1 on the receiver's, whose page shows it read-only (this walk types it there).
    "TaxData_T1032_New.transfereePension",
    // A T4E's box 26: the repayment rate is box 7's; the page shows it read-only and a rate an
    // earlier version kept there moves to box 7 (this walk types it there).
    "TaxData_Slip_T4E.box26",
    // A T776's CCA typed as a total: the sum of its classes when it has some, and claimed within
    // the rental income otherwise, which this walk's statement never leaves room for (the
    // statement tests work it).
    "CTaxData_T776.cca",
    // The pre-authorized debit of the balance owing (T185): the agency's payment, no figure of
    // the return; the amount typed is the amount of the debit document (its tests read it there).
    "TaxData_T185.amount", "TaxData_T185.amountEntered",
    // Whether Schedule 7's HBP and LLP designations were typed: a designation typed, or one that
    // differs from the one last worked, answers Yes (the repayment tests work it).
    "TaxData_Sch7.hbpEntered", "TaxData_Sch7.llpEntered",
    // Months of studies: the federal education amounts ended before 2020, as Ontario's did; the
    // months count only on a provincial Schedule 11 that has a 2020 education amount.
    "TaxData_Sch11.fullTimeMonths", "TaxData_Sch11.partTimeMonths", "TaxData_Slip_T2202.box25",
    // Earnings insured under Quebec's parental insurance plan: the slips give them unless the
    // preparer overrides them, and they count for a resident of Quebec only.
    "TaxData_Sch13.line54493",
    // Read only beside entries this walk cannot make: months of an election from 1 to 12 (the
    // walk types amounts beyond), a gain on personal-use or listed personal property (its rows
    // cost more than they bring, and such a loss is not deductible), a capital cost class of a
    // T776 (its rows name none; the capital cost tests work them), a partnership record whose
    // share leaves income after the partner's other expenses for the business-use-of-home
    // expenses (the walk's records never do; the validation names what is carried forward).
    "TaxData_Sch8_14.line50372", "TaxData_Sch8_14.line50374", "CTaxData_Schedule_3.listedPersonal",
    "CTaxData_Schedule_3.personalUse", "CTaxData_T776.assets", "CTaxData_T5013.record?HomeExpenses",
    nullptr,
};

enum class Setting { Blank, SmallNo, SmallYes, Large };

// Last year's amounts the T1 keeps for the schedules that hold them: shown read-only, but an
// earlier version's file may hold them typed there, so they are walked as such.
bool isT1CarryForward(const FieldDesc &d)
{
    return d.kind == FieldKind::Amount && (d.flags & FF_Keep) && qstrncmp(d.key, "cf", 2) == 0;
}

// The fields the form's page offers: a provincial form of the shared table shows only its own.
QSet<int> offeredFields(const CTaxData_Form *form)
{
    QSet<int> out;
    const FormSchema &schema = form->schema();
    if (qstrcmp(schema.className(), "TaxData_ProvTax") == 0) {
        const GlobalFormInfo *info = GetFormInfo(form->formType());
        for (int i : TaxData_ProvTax::pageFields(info ? info->shortName : nullptr))
            out.insert(i);
        return out;
    }
    for (int i = 0; i < schema.count(); ++i)
        out.insert(i);
    return out;
}

bool isInput(const FieldDesc &d, bool t1)
{
    if (t1 && isT1CarryForward(d))
        return true;
    if (d.flags & (FF_Calc | FF_Internal | FF_Spouse))
        return false;
    return d.kind == FieldKind::Amount || d.kind == FieldKind::Int || d.kind == FieldKind::Bool
           || d.kind == FieldKind::Rows || d.kind == FieldKind::ProvAmounts;
}

// True for a T1 field the settings leave as the return was made (its answers).
bool keptAsMade(const FieldDesc &d, bool t1)
{
    return t1 && d.kind != FieldKind::Amount;
}

QVariant rowsOf(double first, int number = 1)
{
    QVariantMap m;
    m.insert(QStringLiteral("text"), QStringLiteral("Row"));
    m.insert(QStringLiteral("text2"), QString());
    m.insert(QStringLiteral("number"), number);
    QVariantList a;
    for (int k = 0; k < 8; ++k)
        a.append(first + 10.0 * k);
    m.insert(QStringLiteral("amounts"), a);
    return QVariantList{m};
}

// The value a field takes in a setting (its index keeps the amounts apart).
QVariant settingValue(const FieldDesc &d, int index, Setting s)
{
    const double amount = s == Setting::Blank ? 0.0 : s == Setting::Large ? 20000.0 + 250.0 * index : 40.0 + index;
    switch (d.kind) {
    case FieldKind::Amount:
        return amount;
    case FieldKind::Int:
        return s == Setting::SmallYes ? 1 : 0;
    case FieldKind::Bool:
        return s == Setting::SmallYes;
    case FieldKind::Rows:
        return s == Setting::Blank ? QVariant(QVariantList()) : rowsOf(amount);
    case FieldKind::ProvAmounts: {
        QVariantList l;
        for (int code = 0; code < 17; ++code)
            l.append(s == Setting::Blank ? 0.0 : amount);
        return l;
    }
    default:
        return QVariant();
    }
}

// Other values than `from`: more and less of an amount (and none), other answers and months,
// rows under several codes.
QVariantList changedValues(const FieldDesc &d, const QVariant &from, Setting s)
{
    QVariantList out;
    switch (d.kind) {
    case FieldKind::Amount:
        out << from.toDouble() + (qvPresent(from.toDouble()) ? 1500.0 : 3000.0);
        if (qvPresent(from.toDouble()))
            out << from.toDouble() * 0.5 << 0.0;
        break;
    case FieldKind::Int:
        // -1 is the unanswered choice; a count is never below 0.
        for (int other : {from.toInt() == 0 ? 1 : 0, 2, 12, -1})
            if (other != from.toInt() && !out.contains(other) && !(other < 0 && (d.flags & FF_Number)))
                out << other;
        break;
    case FieldKind::Bool:
        out << !from.toBool();
        break;
    case FieldKind::Rows: {
        const double first = s == Setting::Large ? 9000.0 : 3000.0;
        // Codes of slips' other information, years, and income and expense lines of the farm,
        // fishing and business statements.
        for (int number : {1, 40, 71, 2019, 2020, 8160, 8230, 9371, 9662})
            out << rowsOf(first, number);
        break;
    }
    case FieldKind::ProvAmounts: {
        QVariantList l;
        for (int code = 0; code < 17; ++code)
            l.append(3000.0 + code);
        out << QVariant(l);
        break;
    }
    default:
        break;
    }
    return out;
}

struct Target
{
    int jurisdiction;
    bool slip;
    int type;
};

// The figures that count: the T1's lines of the filed document from total income to the
// balance, and the summary's figures that go beyond them (benefit estimates, what is carried to
// next year).
const char *const kSummaryFigures[] = {
    "nextRrspLimit", "capitalLoss", "gstCredit", "childBenefit", "sch7Unused", "sch11Unused",
    "t1aCarryback", "t691MinimumTax", "t691Carryover", "movingCarryForward", "t936Cnil",
};

// Further amounts carried to next year's return that the summary does not hold, by "Class.key".
const char *const kNextYearFigures[] = {
    "TaxData_ProvSch11.unusedCarryForward",
};

const QSet<int> &t1LineCodes()
{
    static const QSet<int> codes = [] {
        QSet<int> s;
        for (const FieldDesc &d : TaxData_T1New::staticSchema())
            if (d.line >= 10000 && d.line <= 48500 && d.kind == FieldKind::Amount)
                s.insert(d.line);
        return s;
    }();
    return codes;
}

// What the return holds after a calculation: every field of every form and slip, the
// document's lines and, apart, the figures that count.
struct Snapshot
{
    QMap<QString, QVariant> fields;
    QMap<int, qint64> lines;
    QMap<QString, QVariant> counted;
};

QString keyOf(const char *kind, int type, int n, const char *field)
{
    return QStringLiteral("%1 %2/%3 %4").arg(QLatin1String(kind)).arg(type).arg(n).arg(QLatin1String(field));
}

// The snapshot's key of a field of the form or slip.
QString ownKey(const IndividualTaxData &r, bool slip, int type, const CTaxData_Form *form, const char *field)
{
    int n = 0;
    if (slip) {
        for (const SlipEntry *e : qAsConst(r.slips))
            if (e->slipType == type && e->slip) {
                if (e->slip == form)
                    break;
                ++n;
            }
    } else {
        for (const FormEntry *e : qAsConst(r.forms))
            if (e->formType == type && e->form) {
                if (e->form == form)
                    break;
                ++n;
            }
    }
    return keyOf(slip ? "slip" : "form", type, n, field);
}

Snapshot snapshot(FamilyTaxData &f)
{
    Snapshot s;
    IndividualTaxData *r = f.self;
    QMap<int, int> seen;
    for (const FormEntry *e : qAsConst(r->forms)) {
        if (!e->form)
            continue;
        const int n = seen[e->formType]++;
        const FormSchema &schema = e->form->schema();
        for (const FieldDesc &d : schema)
            s.fields.insert(keyOf("form", e->formType, n, d.key), e->form->fieldValue(QLatin1String(d.key)));
        if (e->formType == 93)
            for (const char *key : kSummaryFigures)
                s.counted.insert(QLatin1String(key), e->form->fieldValue(QLatin1String(key)));
        for (const char *name : kNextYearFigures) {
            const QByteArray n2(name);
            const int dot = n2.indexOf('.');
            if (n2.left(dot) == schema.className())
                s.counted.insert(QString::fromLatin1(name) + QString::number(e->formType),
                                 e->form->fieldValue(QString::fromLatin1(n2.mid(dot + 1))));
        }
    }
    seen.clear();
    for (const SlipEntry *e : qAsConst(r->slips)) {
        if (!e->slip)
            continue;
        const int n = seen[e->slipType]++;
        for (const FieldDesc &d : e->slip->schema())
            s.fields.insert(keyOf("slip", e->slipType, n, d.key), e->slip->fieldValue(QLatin1String(d.key)));
    }
    s.lines = documentlines::of(f);
    for (auto it = s.lines.cbegin(); it != s.lines.cend(); ++it)
        if (t1LineCodes().contains(it.key()))
            s.counted.insert(QStringLiteral("line %1").arg(it.key()), it.value());
    return s;
}

// The family with the target in it, every input field of the target set as the setting says
// (and the one field `changed`, when not null, to `changedTo`); null when the target cannot be
// made.
std::unique_ptr<FamilyTaxData> family(const Target &t, Setting s, const FieldDesc *changed, const QVariant &changedTo,
                                      CTaxData_Form **made)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    const int jurisdiction = t.jurisdiction;
    // Beside a second T4 the employee's own slip stays under the year's pension and EI maxima,
    // so that the earnings boxes of the second slip can change what the two slips required.
    const double income = t.slip && t.type == 1 ? 30000 : 60000;
    fillMember(f->self, employee(jurisdiction, income), 40, false, QStringLiteral("046454286"));
    CTaxData_Form *form = nullptr;
    const bool t1 = t.type == 1 && !t.slip;
    if (t.slip) {
        // A slip of its own beside the employee's T4.
        form = f->self->FindSlip(t.type, 77, true);
    } else {
        form = t1 ? f->self->GetT1() : f->self->GetFormData(t.type, true);
    }
    if (!form)
        return nullptr;
    const FormSchema &schema = form->schema();
    const QSet<int> offered = offeredFields(form);
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (!isInput(d, t1) || !offered.contains(i))
            continue;
        if (&d == changed)
            form->setFieldValue(QLatin1String(d.key), changedTo);
        else if (!keptAsMade(d, t1))
            form->setFieldValue(QLatin1String(d.key), settingValue(d, i, s));
    }
    // Last year's amounts typed on the T1 reach the forms that hold them as an earlier
    // version's file is read.
    if (t1)
        f->self->PlaceCarryForwards(false);
    // A form the calculation removes again (an automatic form the return does not need) is
    // none of the return's: its entry is looked for by its id, never by the address of an
    // object that may have been freed.
    const int id = t.slip ? 77 : f->self->GetFormId(form);
    f->Recalculate(-1, nullptr);
    CTaxData_Form *kept = nullptr;
    if (t.slip) {
        kept = f->self->FindSlip(t.type, 77, false);
    } else if (t1) {
        kept = f->self->GetT1();
    } else {
        for (const FormEntry *e : qAsConst(f->self->forms))
            if (e->formType == t.type && e->id == id)
                kept = e->form;
    }
    if (made)
        *made = kept;
    return f;
}

// True when the calculation replaced a value the page lets the preparer type: for a Rows field,
// a cell of a column its page does not show read-only (`scratch`, a form of the same type, holds
// the rows as typed).
bool typedValueReplaced(const CTaxData_Form *kept, int fieldIndex, const FieldDesc &d, const QVariant &to,
                        CTaxData_Form *scratch)
{
    const QString key = QLatin1String(d.key);
    if (d.kind != FieldKind::Rows || !scratch)
        return kept->fieldValue(key) != to;
    scratch->setFieldValue(key, to);
    const RowLayout layout = rowlayouts::layoutOf(kept, fieldIndex);
    const int rows = rowlayouts::rowCount(scratch, fieldIndex, layout);
    if (rowlayouts::rowCount(kept, fieldIndex, layout) != rows)
        return true;
    for (int row = 0; row < rows; ++row)
        for (const RowColumn &c : layout.columns)
            if (!c.readOnly && rowlayouts::cell(kept, fieldIndex, c, row) != rowlayouts::cell(scratch, fieldIndex, c, row))
                return true;
    return false;
}

// How far a change went, from nowhere to a figure that counts.
enum class Reach { Nothing, UnreadField, OwnForm, OwnLine, Overwritten, Counts };

const char *reachName(Reach r)
{
    switch (r) {
    case Reach::Nothing: return "changes nothing";
    case Reach::UnreadField: return "changes only fields nothing reads";
    case Reach::OwnForm: return "changes only its own form";
    case Reach::OwnLine: return "changes only its own filed line";
    case Reach::Overwritten: return "the calculation overwrites it";
    case Reach::Counts: return "counts";
    }
    return "";
}

// The reach of one change: a figure that counts (other than the field's own line) changed; or,
// when none did, the farthest thing it changed.
Reach reachOf(const Snapshot &a, const Snapshot &b, const QString &own, const QString &ownPrefix, int ownLine,
              bool overwritten)
{
    for (auto it = a.counted.cbegin(); it != a.counted.cend(); ++it)
        if (it.key() != QStringLiteral("line %1").arg(ownLine) && b.counted.value(it.key()) != it.value())
            return Reach::Counts;
    for (auto it = b.counted.cbegin(); it != b.counted.cend(); ++it)
        if (!a.counted.contains(it.key()) && it.key() != QStringLiteral("line %1").arg(ownLine))
            return Reach::Counts;
    if (overwritten)
        return Reach::Overwritten;
    if (a.counted != b.counted)
        return Reach::OwnLine;
    Reach r = Reach::Nothing;
    if (a.lines != b.lines)
        r = Reach::OwnForm;
    QSet<QString> keys;
    for (auto it = a.fields.cbegin(); it != a.fields.cend(); ++it)
        if (it.key() != own && b.fields.value(it.key()) != it.value())
            keys.insert(it.key());
    for (auto it = b.fields.cbegin(); it != b.fields.cend(); ++it)
        if (it.key() != own && !a.fields.contains(it.key()))
            keys.insert(it.key());
    for (const QString &k : qAsConst(keys))
        r = std::max(r, k.startsWith(ownPrefix) ? Reach::OwnForm : Reach::UnreadField);
    return r;
}

} // namespace

class TestInputsReached : public QObject
{
    Q_OBJECT

private slots:
    void everyInputCounts_data();
    void everyInputCounts();
};

void TestInputsReached::everyInputCounts_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("slip");
    QTest::addColumn<int>("type");
    for (int type = 1; type < 400; ++type) {
        // The summaries are the calculation's: no page shows them.
        std::unique_ptr<CTaxData_Form> probe(NewFormObject(type));
        // A form a preparer cannot add is walked only as the return's main form.
        const bool mainForm = type == 1 || type == 161;
        if (probe && !IsHiddenForm(type) && (mainForm || IsOfferedForm(type)))
            QTest::addRow("form %d", type) << int(tax2020::ON) << false << type;
    }
    for (int type = 1; type < 40; ++type) {
        std::unique_ptr<CTaxData_Form> probe(NewSlipObject(type));
        if (probe)
            QTest::addRow("slip %d", type) << int(tax2020::ON) << true << type;
    }
    for (int code = tax2020::AB; code <= tax2020::YT; ++code)
        for (int type : ProvincialFormTypes(code))
            QTest::addRow("%s form %d", kCodes[code], type) << code << false << type;
}

void TestInputsReached::everyInputCounts()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, slip);
    QFETCH(int, type);
    const Target target{jurisdiction, slip, type};
    const bool t1 = type == 1 && !slip;

    CTaxData_Form *form = nullptr;
    auto probe = family(target, Setting::Blank, nullptr, QVariant(), &form);
    if (!probe || !form)
        QSKIP("the return does not take or keep this form");
    const FormSchema &schema = form->schema();
    // The provincial forms share their classes: their fields go by the form's short name.
    QString className = QString::fromLatin1(schema.className());
    if (!slip && ProvincialFormTypes(jurisdiction).contains(type))
        if (const GlobalFormInfo *info = GetFormInfo(type); info && info->shortName)
            className = QString::fromLatin1(info->shortName);
    QList<QRegularExpression> listed;
    for (const char *const *k = kInformationOnly; *k && !qEnvironmentVariableIsSet("QV_INPUTS_UNLISTED"); ++k)
        listed << QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(*k)));
    auto isListed = [&listed](const QString &name) {
        return std::any_of(listed.cbegin(), listed.cend(),
                           [&name](const QRegularExpression &e) { return e.match(name).hasMatch(); });
    };

    std::unique_ptr<CTaxData_Form> scratch(slip ? NewSlipObject(type) : NewFormObject(type));
    QMap<Reach, QStringList> unreached;
    QStringList listedButReached;
    const Setting settings[] = {Setting::Blank, Setting::SmallNo, Setting::SmallYes, Setting::Large};
    QMap<int, Snapshot> base;
    const QSet<int> offered = offeredFields(form);
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &d = schema.at(i);
        if (!isInput(d, t1) || !offered.contains(i))
            continue;
        const QString name = className + QLatin1Char('.') + QLatin1String(d.key);
        // A class that serves several forms names one of them by its type: "Class@type.key".
        const bool listedName = isListed(name)
                                || isListed(QStringLiteral("%1@%2.%3").arg(className).arg(type).arg(QLatin1String(d.key)));
        Reach farthest = Reach::Nothing;
        for (Setting s : settings) {
            if (farthest == Reach::Counts)
                break;
            if (!base.contains(int(s))) {
                auto f = family(target, s, nullptr, QVariant(), nullptr);
                QVERIFY(f);
                base.insert(int(s), snapshot(*f));
            }
            const QVariant from = keptAsMade(d, t1) ? form->fieldValue(QLatin1String(d.key)) : settingValue(d, i, s);
            for (const QVariant &to : changedValues(d, from, s)) {
                CTaxData_Form *changedForm = nullptr;
                auto f = family(target, s, &d, to, &changedForm);
                QVERIFY(f);
                // A value the calculation replaces is the calculation's, not the preparer's
                // (the carry-forwards the T1 shows are its schedules').
                const bool overwritten = changedForm && !isT1CarryForward(d)
                                         && typedValueReplaced(changedForm, i, d, to, scratch.get());
                const QString own = changedForm ? ownKey(*f->self, slip, type, changedForm, d.key) : QString();
                const QString ownPrefix = own.left(own.lastIndexOf(QLatin1Char(' ')) + 1);
                farthest = std::max(farthest, reachOf(base.value(int(s)), snapshot(*f), own, ownPrefix, d.line, overwritten));
                if (farthest == Reach::Counts)
                    break;
            }
        }
        if (farthest != Reach::Counts && !listedName)
            unreached[farthest] << name;
        if (farthest == Reach::Counts && listedName)
            listedButReached << name;
    }
    // One line a field, so that a long list is read whole.
    QStringList faults;
    for (auto it = unreached.cbegin(); it != unreached.cend(); ++it)
        for (const QString &name : it.value())
            faults << QStringLiteral("%1: %2").arg(name, QLatin1String(reachName(it.key())));
    for (const QString &name : qAsConst(listedButReached))
        faults << QStringLiteral("%1: listed as counting for nothing, but counts").arg(name);
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 fields, the first: %2").arg(faults.size()).arg(faults.value(0))));
}

QV_TEST_GUILESS_MAIN(TestInputsReached)
#include "tst_inputsreached.moc"
