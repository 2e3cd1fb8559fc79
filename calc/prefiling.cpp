// The warnings before filing: the family's questions, then the current member's slips, fixed
// warnings, forms, provincial warnings and last confirmations, one box at a time; the first No
// (or a message box not accepted) ends the review.

#include "cyesnocontinuedlg.h"
#include "dependantinfostruct.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "rulestables.h"
#include "sliptotals.h"
#include "taxamount.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_sch11.h"
#include "taxdata_sch14.h"
#include "taxdata_sch7.h"
#include "taxdata_t1new.h"
#include "taxdata_t936new.h"
#include "validation.h"
#include "cslipdata_t4.h"
#include "taxdata_slip_t4a.h"

#include <QStringList>

namespace {

const char kWarningTitle[] = "Quorvane Warning Message";
const char kDirectDepositPage[] = "https://www.tpsgc-pwgsc.gc.ca/recgen/form/inscription-enrolment-eng.html";

bool ask(const QString &text)
{
    return CYesNoContinueDlg::warnYesNoMsg(nullptr, QString::fromLatin1(kWarningTitle), text);
}

bool askAll(const QStringList &texts)
{
    for (const QString &t : texts)
        if (!ask(t))
            return false;
    return true;
}

template <class T>
T *formOf(IndividualTaxData &r, int type)
{
    const FormEntry *e = r.FindFormEntry(type, false);
    return e ? dynamic_cast<T *>(e->form) : nullptr;
}

double otherInfoTotal(const CRowListField &rows, int code)
{
    double sum = 0;
    for (const CFormRow &row : rows.rows())
        if (row.number == code)
            sum += row.at(0);
    return sum;
}

} // namespace

bool FamilyTaxData::ReviewBeforeFiling(quint8 filingMode, bool skipDcnQuestion)
{
    if (!skipDcnQuestion
        && !CYesNoContinueDlg::warnYesNoMsg(nullptr, QStringLiteral("Quorvane 2020"),
                                            QStringLiteral("Each return must be efiled with a unique DCN? Please confirm this return has a unique DCN in form T183 and proceed.")))
        return false;
    if (!self)
        return false;
    const bool coupledFile = spouse && spouse->GetT1();
    if (!coupledFile && self->HasSharedSlip()
        && !ask(QStringLiteral("This single return file has shared tax slips or tax forms. Make sure other returns claim the rest of the shared part.")))
        return false;

    const QString oneClaim = QStringLiteral("As married or common-law, each child eligible for field 30500 can only be claimed by one person.");
    double amount = 0;
    const bool selfClaims = self->GetT1Amount(367, amount);
    if (coupledFile) {
        double spouseAmount = 0;
        if (selfClaims && spouse->GetT1Amount(367, spouseAmount) && !ask(oneClaim))
            return false;
    } else {
        // Only an answered married or common-law status counts as a couple: an unanswered
        // status (-1) is not one.
        const int status = self->GetT1StateValue();
        if (status >= 0 && status < 2) {
            if (selfClaims && !ask(oneClaim))
                return false;
        } else if (!selfClaims && dependants.GetDepChildrenNumberBetweenAges_Infirm(0, 17, true) >= 1
                   && !ask(QStringLiteral("You may be eligible to claim Canada caregiver amount for infirm children under age 18 at field 30500."))) {
            return false;
        }
    }
    if (coupledFile) {
        const QString split = PensionSplitMismatch(*self, *spouse);
        if (!split.isEmpty() && !ask(split))
            return false;
    }
    if (ShouldSuggestSchedule6()
        && !ask(QStringLiteral("You may want to include Schedule 6 to calculate Canada Workers Benefit. Press 'OK' button to skip Schedule 6.")))
        return false;
    IndividualTaxData *current = GetCurrentMember();
    return current ? current->ReviewBeforeFiling(filingMode) : false;
}

bool FamilyTaxData::ShouldSuggestSchedule6() const
{
    IndividualTaxData *current = GetCurrentMember();
    if (!current || current->HasForm(119))
        return false;
    const bool coupledFile = spouse && spouse->GetT1();
    if (!coupledFile)
        return self ? self->ShouldSuggestSchedule6() : false;
    // Jurisdictions without a row of the table (non-residents, section 216) get no suggestion.
    const rules2020::CwbSuggestRow *row = rules2020::cwbSuggestRow(self ? self->province : -1);
    if (!row)
        return false;
    double w = 0;
    double a = 0;
    for (const IndividualTaxData *r : {self, spouse}) {
        const TaxData_T1New *t1 = r ? r->GetT1() : nullptr;
        if (!t1)
            continue;
        w += t1->line10100 + t1->line10400 + r->GetBusinessNetIncome();
        a += t1->line23600 + t1->line21300 + t1->rdspRepayment - t1->line11700 - t1->line12500;
    }
    if (row->familyDisabledMinWorking > w)
        return false;
    return a <= row->familyDisabledMaxNet;
}

bool IndividualTaxData::ReviewBeforeFiling(quint8 filingMode)
{
    SlipTotals totals;
    CalculateTotals(&totals, nullptr);

    for (SlipEntry *e : slips) {
        if (!e->slip)
            continue;
        QStringList texts;
        e->slip->collectFilingWarnings(texts);
        if (!askAll(texts))
            return false;
    }

    TaxData_T1New *t1 = GetT1();
    if (t1) {
        const QString title = QString::fromLatin1(kWarningTitle);
        if (t1->nameChanged != 0) {
            CYesNoContinueDlg box(title);
            box.setMsg(2, QStringLiteral("According to the answer to question 4 on page 1 of T1, tax payer's name, address, phone number or direct deposit information have changed."));
            box.setMsg(3, QStringLiteral("Please make sure that tax payer's new address, and/or direct deposit information are updated in form T183 and T1DD."));
            if (box.exec() != CYesNoContinueDlg::Accepted)
                return false;
        }
        if ((filingMode & 1) && !HasForm(52)) {
            CYesNoContinueDlg box(title);
            box.setMsg(1, title);
            box.setMsg(2, QStringLiteral("Direct Deposit enrolment is available to be transmitted by EFile. Taxpayers will still be able to register through the following methods;"));
            box.setMsg(3, QStringLiteral("My Account online, My CRA mobile application, by phone, select financial institution, or by completing and mailing a direct deposit enrolment form from the following link. If the Direct Deposit form is printed from the link, the form needs to be signed, and a void cheque should be attached."));
            box.setMsg(4, QString::fromLatin1(kDirectDepositPage), true);
            box.resize(700, 400);
            if (box.exec() != CYesNoContinueDlg::Accepted)
                return false;
        }
        // The stand-in T1 keeps the foreign-property answer as 1 for Yes; an unanswered (0)
        // question is not a Yes.
        if (t1->foreignProperty == 1) {
            CYesNoContinueDlg box(title);
            box.setMsg(1, title);
            box.setMsg(2, QStringLiteral("You answered 'Yes' to the question 'Did you own or hold specified foreign property where the total cost amount of all such property, at any time in the year, was more than CAN$100,000?' Therefore, you are required to file form T1135, Foreign Income Verification Statement, if you have not already done so."));
            box.setMsg(3, QStringLiteral("There are substantial penalties for not completing and filing Form T1135 by the due date. If you have provided incomplete information, omitted information, or have not filed form T1135 in prior years, the Canada Revenue Agency (CRA) encourages you to come forward and correct your tax affairs through the Voluntary Disclosures Program (VDP)."));
            box.setMsg(4, QStringLiteral("For more information, see Form T1135."));
            box.resize(700, 500);
            if (box.exec() != CYesNoContinueDlg::Accepted)
                return false;
        }
        if (t1->IsAgeNotUnder65() && !qvPresent(t1->line11300)
            && !ask(QStringLiteral("Please confirm that you did not receive the old age security (OAS) pension.")))
            return false;
        const int young = dependants ? dependants->GetDepNumberBetweenAges(0, 6) : 0;
        if (young >= 1 && !qvPresent(t1->spouseUccb) && !qvPresent(t1->line11700)
            && !qvPresent(t1->line11701)
            && !ask(QStringLiteral("Press 'OK' button to confirm you and your spouse (if applicable), didn't receive Universal Child Care Benefit (UCCB) in the tax year.")))
            return false;
        if (young >= 1 && !qvPresent(t1->spouseUccbRepayment) && !qvPresent(t1->line21300)
            && !ask(QStringLiteral("Press 'OK' button to confirm you and your spouse(if applicable), didn't have any repayment for Universal Child Care Benefit (UCCB) in the tax year.")))
            return false;
        if ((qvExceeds(0.0, t1->line12200) || qvExceeds(0.0, t1->line12600))
            && !qvPresent(t1->supporting5354)
            && !ask(QStringLiteral("You reported an amount at field 12200/12600 in T1. If you have any limited partnership loss carry forward amount as supporting field 5354, please enter it in box 31 of T5013 slip; or supporting fields in form T776 or form T5013.")))
            return false;
        const double farming = t1->farmingTotal;
        if (t1->restrictedFarmLoss == 0) {
            if (qvExceeds(-2500.0, farming)
                && !ask(QStringLiteral("Please confirm you don't want to claim restricted farm loss (section 31) on page 2 of form T1.")))
                return false;
        } else if (!qvPresent(t1->line14100 - farming)
                   && !ask(QStringLiteral("You made a claim of restricted farm loss (section 31) on page 2 of form T1. However it doesn't make difference if you don't claim it."))) {
            return false;
        }
        if (!qvPresent(t1->line15000)
            && !ask(QStringLiteral("Please confirm that you reported no income in tax return.")))
            return false;
        if (t1->CanClaimSpouse()) {
            if (!qvPresent(t1->spouseNetIncome)
                && !ask(QStringLiteral("Please confirm that there is no income reported from your spouse or common-law partner. Spouse net-income should be entered on page 1 of form T1.")))
                return false;
            if (qvPresent(t1->spouseNetIncome) && !qvPresent(t1->spouseTaxableIncome)
                && !ask(QStringLiteral("Please confirm spouse's taxable income is zero. Click spouse's income field on page 1 of T1, there are both spouse's net income and taxable income fields.")))
                return false;
        }
        if (qvPresent(t1->line20700) && !qvPresent(t1->line20600)
            && !ask(QStringLiteral("Please confirm you have claimed RPP deduction at field 20700 of T1, however there is no pension adjustment amount at field 206. It comes from box 52 of T4 slip.")))
            return false;
        if (qvPresent(t1->line21000) && (CountSlipsOfType(3) + CountSlipsOfType(6)) >= 1
            && !ask(QStringLiteral("Please confirm Old Age Security Pension from T4A(OAS) slip and CPP/QPP benefits from T4A(P) slip are not included in field 11500, 12900 of T1 and Field 68020 of T1032.")))
            return false;
        if (auto *t936 = formOf<TaxData_T936New>(*this, 32))
            // Only worth asking beside a gain of the year, which losses of other years can offset.
            if (qvPresent(t936->accumulatedCapitalLoss) && !qvPresent(t1->line25300) && t1->line12700 > 0.0
                && !ask(QStringLiteral("You might be able to claim capital loss at line 25300 on page 3 of T1, since you have accumulated capital loss in form T936, and you have capital gain in this year.")))
                return false;
        if (!HasForm(3) && t1->HasSpouse()
            && !ask(QStringLiteral("You don't have Schedule 2 Amounts Transferred From Your Spouse in tax return. You might want to include it to optimize your tax return result.")))
            return false;
    }

    for (FormEntry *e : forms) {
        if (!e->form)
            continue;
        QStringList texts;
        e->form->collectFilingWarnings(texts);
        if (!askAll(texts))
            return false;
    }
    // The remaining warnings compare the T1 with the rest of the return.
    if (!t1)
        return true;

    if (!HasForm(119) && IsEligibleForCWB()
        && !ask(QStringLiteral("According to your work income, you may qualify CWB (Canada Workers Benefit) by adding schedule 6 into return; otherwise confirm schedule 6 is not needed.")))
        return false;
    if (auto *sch7 = formOf<TaxData_Sch7>(*this, 7))
        if (!qvPresent(sch7->hbpRepayment) && !qvPresent(sch7->llpRepayment)
            && !qvPresent(t1->hbpIncluded) && !qvPresent(t1->llpIncluded)
            && !ask(QStringLiteral("Please confirm that there is no requirement for HBP or LLP repayment. If you withdrew RRSP for HBP or LLP in prior year, you need to check and verify.")))
            return false;
    if (!HasForm(31)
        && (qvPresent(t1->supporting67820) || qvPresent(t1->supporting67830)
            || qvPresent(t1->supporting67840) || qvPresent(t1->supporting67860))
        && !ask(QStringLiteral("Alternative minimum tax may apply since supporting field 6782, 6783, 6784 and 6786 are being claimed in the tax return. Please add form T691 to calculate minimum tax.")))
        return false;
    if (!provinceManager.confirmProvWarnings(t1, formOf<TaxData_Sch11>(*this, 11)))
        return false;
    // The incentive left unanswered is claimed (once for a couple whose returns are in the file):
    // a return that does not get it, by its own claim or the spouse's, is asked about, and a
    // claim for a family whose spouse's return is elsewhere.
    auto *sch14 = formOf<TaxData_Sch14>(*this, 166);
    if (t1->isEligibleForSch14() && !(sch14 && (sch14->claimMade != 0 || sch14->spouseClaims != 0))) {
        QString text;
        if (sch14 && sch14->claim == 0)
            text = t1->HasSpouse()
                ? QStringLiteral("The climate action incentive is not claimed: Schedule 14 is answered No. Leave the answer blank or answer Yes to claim it, unless your spouse claims it for the family.")
                : QStringLiteral("The climate action incentive is not claimed: Schedule 14 is answered No. Leave the answer blank or answer Yes to claim it.");
        else
            text = QStringLiteral("The climate action incentive is not claimed: answer Yes on Schedule 14 if you qualify for it.");
        if (!ask(text))
            return false;
    } else if (sch14 && sch14->claimMade != 0 && t1->HasSpouse() && !IsCoupled()
               && !ask(QStringLiteral("The climate action incentive is claimed for the family on this return: make sure your spouse's return does not claim it too."))) {
        return false;
    }
    if (auto *cpt20 = formOf<TaxData_CPT20_New>(*this, 57))
        if (!cpt20->hadElectedIncomeToPayCPP()
            && !ask(QStringLiteral("Please remove form CPT20 if you don't elect any income to make CPP contribution at line 11 or 12 on page 1 of the form.")))
            return false;

    double box85 = 0;
    double box135 = 0;
    for (const SlipEntry *e : slips) {
        if (auto *t4 = dynamic_cast<const CSlipData_T4 *>(e->slip))
            box85 += otherInfoTotal(t4->otherInfo, 85);
        else if (auto *t4a = dynamic_cast<const TaxData_Slip_T4A *>(e->slip))
            box135 += otherInfoTotal(t4a->otherInfo, 135);
    }
    QStringList last;
    if (qvPresent(box85))
        last << QStringLiteral("Please confirm that medical expense is claimed for box 85 of T4 slip.");
    if (qvPresent(box135))
        last << QStringLiteral("Please confirm that medical expense is claimed for box 135 of T4A slip.");
    if (CountSlipsOfType(23) >= 1)
        last << QStringLiteral("Can you confirm that T2125 is completed properly to report government contract income from T1204 tax slip?");
    return askAll(last);
}
