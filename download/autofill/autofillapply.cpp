// Applying a downloaded Auto-Fill record to a return: the chosen slips become slip forms marked
// as auto-filled (replacing those of an earlier auto-fill), and the downloaded amounts go into the
// return's forms and its last-year amounts.

#include "appclock.h"
#include "ctaxdata_schedule_3.h"
#include "dataafr.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_sch11.h"
#include "taxdata_sch7.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "tddtaxdataoneperson.h"
#include "frameworkutils.h"

namespace {

constexpr int kT1204 = 23;
constexpr int kT5008 = 19;
constexpr int kRrspReceipt = 20;
constexpr int kForm125 = 125;
constexpr int kSchedule3 = 4;
// The mark of a Schedule 3 share row made by auto-fill (its number).
constexpr int kAutoFilledRow = 1;
const QByteArray kTuitionYear("2019");

bool atLeastCent(double v)
{
    return v >= 0.009;
}

double num(const QByteArray &text)
{
    return myStringToDouble(text);
}

// The forms 125 and the Schedule 3 share rows an earlier auto-fill made, of the selected kinds.
void removeEarlierAutoFill(IndividualTaxData &r, const DataAFR &options)
{
    for (;;) {
        CTaxData_Form *victim = nullptr;
        for (SlipEntry *e : r.slips)
            if (e->slip && e->slip->isDownloaded() && options.IsSlipTypeSelected(e->slipType)) {
                victim = e->slip;
                break;
            }
        if (!victim)
            break;
        r.RemoveSlip(victim);
    }
    if (options.IsSlipTypeSelected(kT1204)) {
        for (;;) {
            CTaxData_Form *victim = nullptr;
            for (FormEntry *e : r.forms)
                if (e->formType == kForm125 && e->form && e->form->isDownloaded()) {
                    victim = e->form;
                    break;
                }
            if (!victim)
                break;
            r.RemoveForm(victim, true);
        }
    }
    if (options.IsSlipTypeSelected(kT5008)) {
        QList<FormEntry *> list;
        r.CollectFormEntries(kSchedule3, list);
        for (FormEntry *e : list)
            if (auto *sch3 = dynamic_cast<CTaxData_Schedule_3 *>(e->form)) {
                QVector<CFormRow> &rows = sch3->equity.rows();
                for (int i = rows.size() - 1; i >= 0; --i)
                    if (rows.at(i).number == kAutoFilledRow)
                        rows.remove(i);
                sch3->equityCount = double(rows.size());
            }
    }
}

} // namespace

int IndividualTaxData::ImportAutoFillData(const TDDTaxDataOnePerson &data, const DataAFR &options)
{
    // Every amount is checked before anything changes: the return takes all of it or nothing.
    if (!data.refusedAmount().isEmpty())
        return FamilyTaxData::AutoFillAmountRefused;
    removeEarlierAutoFill(*this, options);

    // Slips; receipts summed, T5008 counted.
    double ownPrior = 0.0, ownCurrent = 0.0, spousePrior = 0.0, spouseCurrent = 0.0;
    int t5008Count = 0;
    for (int i = 0; i < data.slipCount(); ++i) {
        const TaxSlip *s = data.slip(i);
        if (s->slipType == kRrspReceipt) {
            if (auto *receipt = dynamic_cast<const TaxSlipRRSPReceipt *>(s)) {
                if (num(receipt->spouseContributionIndicator) < 0.1) {
                    ownPrior += num(receipt->priorYearContributionAmount);
                    ownCurrent += num(receipt->currentYearContributionAmount);
                } else {
                    spousePrior += num(receipt->priorYearContributionAmount);
                    spouseCurrent += num(receipt->currentYearContributionAmount);
                }
            }
            continue;
        }
        if (s->slipType == kT5008) {
            ++t5008Count;
            continue;
        }
        if (!options.IsSlipTypeSelected(s->slipType))
            continue;
        if (SlipEntry *e = AddSlipEntry(s->slipType, NewId(), 0)) {
            s->copyToSlipForm(e->slip);
            e->slip->setDownloaded(true);
        }
        if (s->slipType == kT1204) {
            FormEntry *f = AddFormEntry(kForm125, NewId(), true, 0, true);
            auto *t2125 = f ? dynamic_cast<TaxData_T2125_New *>(f->form) : nullptr;
            auto *t1204 = dynamic_cast<const TaxSlipT1204 *>(s);
            if (t2125 && t1204) {
                t2125->setDownloaded(true);
                t2125->businessName = QStringLiteral("Government Service Contract");
                t2125->kind = 0;
                t2125->grossSales = num(t1204->box82) + num(t1204->box84);
            }
        }
    }

    // T5008 dispositions into Schedule 3.
    if (t5008Count > 0 && options.IsSlipTypeSelected(kT5008)) {
        FormEntry *f = FindFormEntry(kSchedule3, true);
        if (auto *sch3 = f ? dynamic_cast<CTaxData_Schedule_3 *>(f->form) : nullptr) {
            const int existing = sch3->equity.count();
            sch3->equityFlag = 0;
            sch3->AllocateMoreEquityEntries(existing + t5008Count);
            sch3->equityCount = double(existing + t5008Count);
            int k = 0;
            for (int i = 0; i < data.slipCount(); ++i) {
                const TaxSlip *s = data.slip(i);
                if (s->slipType != kT5008)
                    continue;
                CFormRow *row = sch3->equity.rowAt(existing + k++);
                auto *t5008 = dynamic_cast<const TaxSlipT5008 *>(s);
                if (!row || !t5008)
                    continue;
                row->number = kAutoFilledRow;
                row->text = QString::fromUtf8(t5008->box17);
                row->amount[0] = num(t5008->box21);
                row->amount[1] = num(t5008->box20);
                row->amount[4] = num(t5008->box16);
            }
        }
    }

    TaxData_T1New *t1 = GetT1();
    auto *lastYear = dynamic_cast<TaxData_LastYearAmounts *>(GetWizardData(2, false));

    if (options.IsInstalmentSelected() && t1)
        t1->line47600 = num(data.summary.instalmentAmount);

    if (options.IsTuitionSelected()) {
        AddSchedule11();
        const double federal = data.carryOver.federalTuitionAmount(kTuitionYear);
        const double provincial = data.carryOver.provincialTuitionAmount(kTuitionYear);
        if (lastYear) {
            lastYear->fedTuition = federal;
            lastYear->provTuition = provincial;
            if (t1) {
                t1->cfFedTuition = federal;
                t1->cfProvTuition = provincial;
            }
        }
        provinceManager.setProvAmount(11001, provincial);
        if (FormEntry *f = FindFormEntry(11, false))
            if (auto *sch11 = dynamic_cast<TaxData_Sch11 *>(f->form))
                sch11->cfTuition = federal;
    }

    if (options.IsRRSPContributionSelected()
        && (atLeastCent(ownPrior) || atLeastCent(ownCurrent) || atLeastCent(spousePrior) || atLeastCent(spouseCurrent))) {
        FormEntry *f = FindFormEntry(7, true);
        if (auto *sch7 = f ? dynamic_cast<TaxData_Sch7 *>(f->form) : nullptr) {
            sch7->contribPriorYear = ownPrior;
            sch7->contribFirst60 = ownCurrent;
            sch7->spouseContribPriorYear = spousePrior;
            sch7->spouseContribFirst60 = spouseCurrent;
        }
    }

    if (options.IsRRSPLimitSelected()) {
        const double limit = num(data.summary.rrspDeductionLimit);
        const double unused = num(data.summary.rrspUnusedContributions);
        if (atLeastCent(limit) || atLeastCent(unused)) {
            FormEntry *f = FindFormEntry(7, true);
            if (auto *sch7 = f ? dynamic_cast<TaxData_Sch7 *>(f->form) : nullptr) {
                sch7->cfUnused = unused;
                sch7->cfLimit = limit;
            }
            if (lastYear) {
                lastYear->rrspUnused = unused;
                lastYear->rrspLimit = limit;
            }
        }
    }

    if (options.IsHBPLLPSelected()) {
        const double hbp = num(data.summary.hbpRequiredRepayment);
        const double llp = num(data.summary.llpRequiredRepayment);
        if ((atLeastCent(hbp) || atLeastCent(llp)) && lastYear) {
            lastYear->hbpRepayment = hbp;
            lastYear->llpRepayment = llp;
            if (t1) {
                t1->hbpRepayment = hbp;
                t1->llpRepayment = llp;
            }
        }
    }

    if (t1) {
        t1->autoFill = 1;
        t1->autoFillDate = AppClock::today();
    }
    return 0;
}

int FamilyTaxData::ApplyAutoFillData(const TDDTaxDataOnePerson &data, const DataAFR &options)
{
    IndividualTaxData *member = GetCurrentMember();
    // A spouse without a T1 has no return of his own to fill.
    if (!member || (currentMember == SpouseIndex && !member->GetT1()))
        return -1;
    if (!data.refusedAmount().isEmpty())
        return AutoFillAmountRefused;
    // What an earlier auto-fill shared with the spouse is un-shared first, so that removing it
    // leaves no link behind; the spouse's copy keeps its values.
    QList<CTaxData_Form *> shared;
    for (SlipEntry *e : member->slips)
        if (e->slip && e->linkId != 0 && e->slip->isDownloaded() && options.IsSlipTypeSelected(e->slipType))
            shared.append(e->slip);
    for (CTaxData_Form *slip : shared)
        UnshareSlip(slip);
    if (options.IsSlipTypeSelected(kT1204)) {
        QList<CTaxData_Form *> forms;
        for (FormEntry *e : member->forms)
            if (e->formType == kForm125 && e->form && e->linkId != 0 && e->form->isDownloaded())
                forms.append(e->form);
        for (CTaxData_Form *form : forms)
            UnshareForm(form);
    }
    const int result = member->ImportAutoFillData(data, options);
    Recalculate(-1, nullptr);
    return result;
}
