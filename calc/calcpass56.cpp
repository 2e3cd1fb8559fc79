// Passes 5 and 6: provincial tax, the balance, the filing forms and the automatic forms.

#include "calcpass_p.h"

#include "appcore.h"
#include "ctaxdata_gst370.h"
#include "ctaxdata_rc71.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1153.h"
#include "ctaxdata_t1219.h"
#include "ctaxdata_t1adj.h"
#include "ctaxdata_t5004.h"
#include "taxdata_t1anew.h"
#include "ctaxdata_t1dd.h"
#include "taxdata_sch14.h"
#include "taxdata_sch2.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch9.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1134.h"
#include "taxdata_t1134supplement.h"
#include "taxdata_t1135new.h"
#include "taxdata_t1206new.h"
#include "taxdata_t183new.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2203.h"
#include "taxdata_scha_b.h"
#include "tax2020forms.h"
#include "taxdata_t224.h"
#include "taxdata_t225.h"
#include "taxdata_t691new.h"
#include "taxdata_taxnote.h"

// Takes a return from provincial tax to its balance, then fills the filing forms from the finished
// T1. pass5 reads c.t1 without a null test, so it must be set; the optional forms are looked up
// with formOf, and a block whose form is absent is skipped or sets its T1 line to zero. The order
// carries the data: T225 and T224 precede finishProvincialTax, the credits of Schedule 14,
// Schedule 6 and GST370 reach the T1 before the balance, and the forms that copy the refund or
// balance owing follow it. pass6 then makes the closing adjustments.
void calcpass::pass5(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;

    // 1. Provincial tax.
    r.LinkForeignTaxCreditsToMinimumTax();
    // formOf gives null when a return holds several forms of one type, so the T2209 forms are
    // gathered in a list. The same list serves calcProvincialTax here and finishProvincialTax in
    // step 3.
    T2209List t2209;
    r.CollectT2209Forms(t2209);
    auto *t2203 = formOf<TaxData_T2203>(r, 156);
    // The form pointers in this call can be null, since each comes from formOf and the return need
    // not hold the form.
    r.provinceManager.calcProvincialTax(t1, t2203, formOf<TaxData_Sch2>(r, 3),
                                        formOf<CTaxData_Schedule_3>(r, 4), formOf<TaxData_Sch9>(r, 9),
                                        formOf<TaxData_T1206New>(r, 29), t2209,
                                        formOf<TaxData_T691New>(r, 31), formOf<CTaxData_T1219>(r, 89),
                                        formOf<TaxData_T2017New>(r, 37));
    if (r.province == 14 || r.province == 16) {
        // A non-resident has no module: the provinces where income was earned tax their shares
        // (T2203), and nothing else goes on line 42800.
        t1->line42800 = 0.0;
        if (t2203) {
            // Both arrays are indexed by jurisdiction code and start uninitialised: the loop fills
            // every element of share, and taxes is filled by the call below.
            double share[tax2020::kJurisdictionCount];
            double taxes[tax2020::kJurisdictionCount];
            for (int code = 0; code < tax2020::kJurisdictionCount; ++code)
                share[code] = t2203->taxByProv.at(code);
            const auto *schAB = formOf<TaxData_SchA_B>(r, 167);
            const auto *sch9 = formOf<TaxData_Sch9>(r, 9);
            t1->line42800 = tax2020::nonResidentProvincialTaxOfT1(
                *t1, share, schAB && !schAB->isF350MaybeRate90(), sch9 ? double(sch9->line34000) : 0.0, taxes);
            // Clearing first drops what an earlier calculation stored, then each jurisdiction code
            // is written again from taxes.
            t2203->provTaxByProv.clear();
            for (int code = 0; code < tax2020::kJurisdictionCount; ++code)
                t2203->provTaxByProv.set(code, taxes[code]);
            t2203->line42800 = t1->line42800;
        }
    }

    // 2. T225, then T224, wrapped by the provincial hooks.
    if (auto *t225 = formOf<TaxData_T225>(r, 174)) {
        // The age goes in before Calculate01 so that the form works with the T1's current age. The
        // two hooks must stay directly around the calculation; the type number tells the province
        // manager which form it is handed.
        t225->age = t1->GetAge();
        r.provinceManager.beforeFormCalc(174, t225);
        t225->Calculate01();
        r.provinceManager.afterFormCalc(174, t225);
    }
    if (auto *t224 = formOf<TaxData_T224>(r, 173)) {
        t224->age = t1->GetAge();
        r.provinceManager.beforeFormCalc(173, t224);
        t224->Calculate01();
        r.provinceManager.afterFormCalc(173, t224);
    }

    // 3.
    r.provinceManager.finishProvincialTax(t1, t2203, formOf<TaxData_Sch5>(r, 6), t2209);

    // 4. Schedule 14.
    if (auto *sch14 = formOf<TaxData_Sch14>(r, 166)) {
        // A person who is not part of a couple cannot keep a spouseDied mark from earlier entries,
        // so it is reset before hasSpouse is worked from it. For a couple the mark counts:
        // HasSpouse() true with spouseDied 1 gives hasSpouse 0.
        if (!r.IsCoupled())
            sch14->spouseDied = 0;
        sch14->hasSpouse = t1->HasSpouse() && sch14->spouseDied == 0 ? 1 : 0;
        sch14->age = t1->GetAge();
        sch14->setDependants(r.dependants); // the children under 18 count for the incentive
        sch14->setCoupled(r.IsCoupled());
        sch14->Calculate01(*t1);
        t1->schedule14Credit = t1->isEligibleForSch14() ? double(sch14->line44900) : 0.0;
    } else {
        // Without this reset, the credit of a schedule since removed from the return would stay in
        // the T1 and enter the balance again.
        t1->schedule14Credit = 0.0;
    }

    // 5.
    t1->provincialTaxCopy = t1->line42800;

    // 6. Schedule 6.
    if (auto *sch6 = formOf<TaxData_Sch6>(r, 119)) {
        // Schedule 6 goes by the T1's main tax province, whereas GST370 below takes the province
        // of the return itself.
        sch6->province = t1->getMainTaxProvince();
        sch6->age = t1->GetAge();
        sch6->setDependants(r.dependants); // the children under 18 make a family
        sch6->hasDisabilityAmount = qvPresent(t1->line31600) ? 1 : 0;
        sch6->Calculate01();
        t1->line45300 = sch6->line45300;
    } else {
        t1->line45300 = 0.0;
    }

    // 7. GST370.
    if (auto *gst370 = formOf<CTaxData_GST370>(r, 28)) {
        gst370->lastName = t1->lastName;
        gst370->firstName = t1->firstName;
        gst370->sin = t1->sin;
        gst370->taxYear = QStringLiteral("2020");
        gst370->province = r.province;
        gst370->Calculate01();
        t1->line45700 = gst370->line45700;
    } else {
        t1->line45700 = 0.0;
    }

    // 8. to 10. The balance.
    t1->CalculateBeforeLine437(c.settingFlag);
    // The T1032 is worked between CalculateBeforeLine437 and CalculateBalance. Its role decides
    // whose tax is filled in: zero for the pensioner, any other value for the transferee. The
    // other person's figure is left as it stands.
    if (auto *t1032 = formOf<TaxData_T1032_New>(r, 118)) {
        const double taxDeducted = t1->slipTaxDeducted;
        if (t1032->role != 0)
            t1032->transfereeTaxDeducted = taxDeducted;
        else
            t1032->pensionerTaxDeducted = taxDeducted;
        t1032->CalculateIncomeTaxAfterAdjustment();
    }
    // 10.
    t1->balanceCredits = t1->line47900;
    t1->CalculateBalance(c.settingFlag);

    // 11. T1A: each income figure split into an income and a loss column.
    if (auto *t1a = formOf<TaxData_T1ANew>(r, 39)) {
        t1a->fullName = t1->ConstructFullName();
        t1a->address = t1->GetFullAddressWithoutPostcode(0);
        t1a->sin = t1->sin;
        t1a->firstName = t1->firstName;
        t1a->lastName = t1->lastName;
        t1a->phone = t1->phone;
        t1a->setIncome(TaxData_T1ANew::Employment, t1->line10100 + t1->line10400 - t1->line20700
                                                     - t1->line21200 - t1->line22900 - t1->line23100);
        t1a->setIncome(TaxData_T1ANew::Investment, t1->line12000 + t1->line12100 - t1->line22100);
        t1a->setIncome(TaxData_T1ANew::Partnership, t1->line12200);
        t1a->setIncome(TaxData_T1ANew::Rental, t1->line12600);
        t1a->setIncome(TaxData_T1ANew::Business, t1->line13500);
        t1a->setIncome(TaxData_T1ANew::Professional, t1->line13700);
        t1a->setIncome(TaxData_T1ANew::Commission, t1->line13900);
        t1a->setIncome(TaxData_T1ANew::Farming, t1->line14100);
        t1a->setIncome(TaxData_T1ANew::Fishing, t1->line14300);
        // The gains and the other income are assigned directly, not through setIncome, so they get
        // no split into income and loss.
        t1a->taxableGains = t1->line12700;
        t1a->otherIncome = t1->line11300 + t1->line11400 + t1->line11500 + t1->line11600
                           + t1->line11700 + t1->line11900 + t1->line12500 + t1->line12800
                           + t1->line12900 + t1->line13000 + t1->line14700;
        if (t1a->marker == 0)
            t1a->deductions = t1->line23300;
        auto *sch3 = formOf<CTaxData_Schedule_3>(r, 4);
        // The loss is held as a positive number: a Schedule 3 result of -1,200 gives 1,200, while
        // a gain of 300 or a missing schedule gives 0.
        t1a->netCapitalLoss = (sch3 && sch3->sch3Result < 0.009) ? -double(sch3->sch3Result) : 0.0;
        t1a->Calculate01();
    }

    // 12. T5004.
    if (auto *t5004 = formOf<CTaxData_T5004>(r, 55)) {
        t5004->ownerSin = t1->sin;
        t5004->fullName = t1->ConstructFullName();
        t5004->Calculate01();
    }

    // 13. T1DD.
    auto *t1dd = formOf<CTaxData_T1DD>(r, 52);
    // The pointer is declared outside this test because step 14 needs it to know whether the
    // return has a T1DD.
    if (t1dd) {
        t1dd->holderName = t1->ConstructFullName();
        t1dd->firstName = t1->firstName;
        t1dd->lastName = t1->lastName;
        t1dd->sin = t1->sin;
        t1dd->phone = t1->phone;
        t1dd->address = t1->mailingAddress;
        t1dd->city = t1->city;
        t1dd->postalCode = t1->postalCode;
        t1dd->Calculate01();
    }

    // 14. T183.
    if (auto *t183 = formOf<TaxData_T183New>(r, 96)) {
        t183->firstName = t1->firstName;
        t183->lastName = t1->lastName;
        t183->sin = t1->sin;
        t183->phone = t1->phone;
        t183->address = t1->mailingAddress;
        t183->city = t1->city;
        t183->postalCode = t1->postalCode;
        t183->province = t1->mailingProvince;
        t183->email = t1->email;
        // An e-mail address on the T1 registers the filer for the agency's e-mail notifications.
        t183->consentEmail = t1->email.value().trimmed().isEmpty() ? 0 : 1;
        t183->totalIncome = t1->line15000;
        t183->taxableIncome = t1->line26000;
        t183->netFederalTax = t1->line42000;
        t183->refund = t1->line48400;
        t183->balanceOwing = t1->line48500;
        t183->Calculate01();
        // The mark depends on the presence of a T1DD, not on its contents. It is written after
        // Calculate01, which therefore does not see this run's value.
        t183->directDeposit = t1dd ? 1 : 0;
    }

    // 15. T185.
    if (auto *t185 = formOf<TaxData_T185>(r, 181)) {
        t185->firstName = t1->firstName;
        t185->lastName = t1->lastName;
        t185->sin = t1->sin;
        t185->phone = t1->phone;
        t185->address = t1->mailingAddress;
        t185->city = t1->city;
        t185->postalCode = t1->postalCode;
        t185->email = t1->email;
        t185->takeBalanceOwing(t1->line48500);
        t185->calculateForm();
    }

    // 16. RC71.
    if (auto *rc71 = formOf<CTaxData_RC71>(r, 53)) {
        // Without an application object, or with a blank setting, the code already on the form
        // stays.
        if (const AppCore *app = appInstance())
            if (!app->config.DiscounterCode.IsEmpty())
                rc71->discounterCode = app->config.DiscounterCode.toQString();
        rc71->firstName = t1->firstName;
        rc71->lastName = t1->lastName;
        rc71->sin = t1->sin;
        rc71->address = t1->GetFullAddressWithoutPostcode(0);
        rc71->fullName = t1->ConstructFullName();
        rc71->phone = t1->phone;
        rc71->amount = t1->line48400;
        rc71->Calculate01();
    }

    // 17. T1ADJ: settings that are empty never overwrite the form.
    if (auto *t1adj = formOf<CTaxData_T1ADJ>(r, 116)) {
        if (const AppCore *app = appInstance()) {
            if (!app->config.T1013RepID.IsEmpty())
                t1adj->repId = app->config.T1013RepID.toQString();
            if (!app->config.BusinessEFileNum.IsEmpty())
                t1adj->efileNumber = app->config.BusinessEFileNum.toQString();
        }
        t1adj->taxYear = QStringLiteral("2020");
        t1adj->name = QString(t1->lastName) + QStringLiteral(", ") + QString(t1->firstName);
        t1adj->sin = t1->sin;
        t1adj->Calculate01();
    }

    // 18. T1134 and its supplements.
    auto *t1134 = formOf<TaxData_T1134>(r, 177);
    // Only filer kind 0 takes the T1 person's identity; for the other kinds the names and number
    // on the form are left alone.
    if (t1134 && t1134->filerKind == 0) {
        t1134->firstName = t1->firstName;
        t1134->lastName = t1->lastName;
        t1134->sin = t1->sin;
    }
    int supplements = 0;
    for (FormEntry *e : r.forms) {
        if (e->formType != 178)
            continue;
        auto *s = formCast<TaxData_T1134Supplement>(e->form);
        if (!s)
            continue;
        // The count rises only after the cast succeeds, so the numbers run from 1 without gaps in
        // the order of r.forms, even if an entry of type 178 holds no usable form.
        ++supplements;
        s->number = supplements;
        if (t1134) {
            s->marker = t1134->controlled != 0 ? 1 : 0;
            // The T1134's filer kind decides the supplement's kind: 0 gives 3, 1 gives 0 and 3
            // gives 2. Names that do not belong to the new kind are blanked, so that a changed
            // filer kind leaves none behind.
            switch (t1134->filerKind) {
            case 0:
                s->kind = 3;
                s->entityName = QString();
                s->name1 = QString();
                s->name2 = QString();
                s->name3 = QString();
                s->name4 = QString();
                break;
            case 1:
                s->kind = 0;
                s->name1 = t1134->name1;
                s->name2 = t1134->name2;
                s->name3 = QString();
                s->name4 = QString();
                break;
            case 3:
                s->kind = 2;
                s->name1 = QString();
                s->name2 = QString();
                s->name3 = t1134->name3;
                s->name4 = t1134->name4;
                break;
            // For another filer kind the supplement keeps its kind and names, but still receives
            // the period below.
            default:
                break;
            }
            s->periodStart = t1134->periodStart;
            s->periodEnd = t1134->periodEnd;
        } else {
            // With no T1134 to follow, only the marker is reset; kind, names and period stay as
            // entered.
            s->marker = 0;
        }
        s->calculateForm();
    }
    // The total is known only once the first loop has ended, hence a second walk. Three
    // supplements are numbered 1, 2 and 3, and each gets a total of 3.
    for (FormEntry *e : r.forms)
        if (e->formType == 178)
            if (auto *s = formCast<TaxData_T1134Supplement>(e->form))
                s->total = supplements;
    if (t1134) {
        // The count must be in place before the T1134 is calculated, which is why this form comes
        // after its supplements.
        t1134->supplementCount = supplements;
        t1134->calculateForm();
    }

    // 19. T1135.
    if (auto *t1135 = formOf<TaxData_T1135New>(r, 101)) {
        t1135->fullName = t1->ConstructFullName();
        t1135->lastName = t1->lastName;
        t1135->sin = t1->sin;
        t1135->calculateForm();
    }

    // 20. T1153.
    if (auto *t1153 = formOf<CTaxData_T1153>(r, 97)) {
        t1153->fullName = t1->ConstructFullName();
        t1153->sin = t1->sin;
        t1153->text1 = t1->mailingAddress;
        t1153->text2 = t1->city;
        t1153->text3 = t1->postalCode;
        t1153->text4 = t1->phone;
        t1153->birthDate = t1->birthDate;
    }

    // 21. and 22.
    r.GetWizardDataFromForms(c.spouseFlag);
    // The notes come last, when the forms above hold their figures for this pass. An entry without
    // a note object is skipped.
    for (TaxNoteEntry *e : r.notes)
        if (e->note)
            e->note->recalculateForm();
}

// AdjustAfterPasses runs first, while the automatic forms are still on the return;
// RemoveAutomaticForms ends the work. Swapping them would make the adjustments work on a return
// without those forms.
void calcpass::pass6(IndividualTaxData &r, CalcPassContext &)
{
    r.AdjustAfterPasses();
    r.RemoveAutomaticForms();
}
