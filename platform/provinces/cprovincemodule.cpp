#include "cprovincemodule.h"

#include "ctaxdata_form.h"
#include "formcast.h"
#include "provincialforms.h"
#include "tax2020forms.h"
#include "tax2020params.h"
#include "taxdata_t1new.h"
#include "taxdata_sch5.h"
#include "dependantinfostruct.h"
#include "globalformsinfo.h"
#include "taxdata_provsch11.h"
#include "taxdata_provsch2.h"
#include "taxdata_provtax.h"
#include "taxdata_provwizard.h"
#include "taxdata_sch11.h"
#include "taxdata_sch9.h"
#include "taxdata_t2203.h"
#include "taxdata_t2209_2036.h"

#include <algorithm>

CProvinceModule::CProvinceModule(int code)
    : CProvincialTaxManager(code), m_formTypes(ProvincialFormTypes(code))
{
}

// The forms and interview data this module made stay with the return that holds them: their
// classes live in the form library, so they outlive the module and its library safely. The
// return destroys them (after asking the modules loaded then) or asks the module to release
// them before the module is dropped.
CProvinceModule::~CProvinceModule() = default;

void CProvinceModule::dropDeadForms()
{
    m_forms.removeAll(QPointer<CTaxData_Form>());
    m_wizardData.removeAll(QPointer<CTaxData_Form>());
}

void CProvinceModule::takeDependants(int formType, DependantInfoStruct *dependants)
{
    if (!m_formTypes.contains(formType))
        return;
    setDepInfo(dependants);
    dropDeadForms();
    for (const QPointer<CTaxData_Form> &form : qAsConst(m_forms))
        if (form && form->formType() == formType)
            form->setDependants(dependants);
}

CTaxData_Form *CProvinceModule::createProvForm(int formType, bool append)
{
    Q_UNUSED(append)
    if (!m_formTypes.contains(formType))
        return nullptr;
    CTaxData_Form *form = NewProvincialFormObject(formType);
    if (!form)
        return nullptr;
    if (formType == getProvincialFormType(11)) {
        if (auto *sch11 = formCast<TaxData_ProvSch11>(form))
            sch11->cfTuition = m_tuitionCarryForward;
    }
    dropDeadForms();
    m_forms.append(form);
    return form;
}

bool CProvinceModule::deleteProvForm(CTaxData_Form *form, bool unlink)
{
    Q_UNUSED(unlink)
    if (!form)
        return false;
    for (int i = 0; i < m_forms.size(); ++i) {
        if (m_forms.at(i).data() == form) {
            m_forms.removeAt(i);
            delete form;
            return true;
        }
    }
    return false;
}

int CProvinceModule::getProvincialFormType(int federalType) const
{
    if (federalType == 3)
        return ProvSchedule2Type(m_code);
    if (federalType == 11)
        return ProvSchedule11Type(m_code);
    return 0;
}

CTaxData_Form *CProvinceModule::createProvWizardData()
{
    CTaxData_Form *data = NewProvincialWizardObject(m_code);
    dropDeadForms();
    m_wizardData.append(data);
    return data;
}

// Releases every interview object this module made. True also when it holds none: there is
// nothing of its own left to release.
bool CProvinceModule::deleteProvWizardData()
{
    const QList<QPointer<CTaxData_Form>> data = m_wizardData;
    m_wizardData.clear();
    for (const QPointer<CTaxData_Form> &d : data)
        delete d.data();
    return true;
}

namespace {

CTaxData_Form *liveFormOf(const QList<QPointer<CTaxData_Form>> &forms, int type)
{
    if (type <= 0)
        return nullptr;
    for (const QPointer<CTaxData_Form> &form : forms)
        if (form && form->formType() == type)
            return form.data();
    return nullptr;
}

} // namespace

CTaxData_Form *CProvinceModule::liveSchedule11() const
{
    return liveFormOf(m_forms, ProvSchedule11Type(m_code));
}

CTaxData_Form *CProvinceModule::liveSchedule2() const
{
    return liveFormOf(m_forms, ProvSchedule2Type(m_code));
}

CTaxData_Form *CProvinceModule::liveResidenceForm() const
{
    for (const QPointer<CTaxData_Form> &form : m_forms) {
        if (!form)
            continue;
        const GlobalFormInfo *info = GetFormInfo(form->formType());
        if (info && info->shortName && TaxData_ProvTax::filesResidenceFacts(info->shortName))
            return form.data();
    }
    return nullptr;
}

void CProvinceModule::wizardDataToForms()
{
    auto *form = formCast<TaxData_ProvTax>(liveResidenceForm());
    if (!form)
        return;
    for (const QPointer<CTaxData_Form> &data : qAsConst(m_wizardData)) {
        const auto *w = formCast<TaxData_ProvWizard>(data.data());
        if (!w)
            continue;
        form->rentPaid = double(w->rentPaid);
        form->propertyTaxPaid = double(w->propertyTaxPaid);
        form->studentResidence = int(w->studentResidence);
        form->longTermCare = int(w->longTermCare);
        return;
    }
}

void CProvinceModule::formsToWizardData()
{
    const auto *form = formCast<TaxData_ProvTax>(liveResidenceForm());
    if (!form)
        return;
    for (const QPointer<CTaxData_Form> &data : qAsConst(m_wizardData)) {
        if (auto *w = formCast<TaxData_ProvWizard>(data.data())) {
            w->rentPaid = double(form->rentPaid);
            w->propertyTaxPaid = double(form->propertyTaxPaid);
            w->studentResidence = int(form->studentResidence);
            w->longTermCare = int(form->longTermCare);
        }
    }
}

int CProvinceModule::getProvAmount(int code, double &value)
{
    if (code == AmountUnusedForSpouse) {
        value = m_unusedForSpouse;
        return 1;
    }
    if (code == AmountUnusedReduction) {
        value = m_unusedReduction;
        return 1;
    }
    if (code == AmountDisabled) {
        value = m_disabled ? 1.0 : 0.0;
        return 1;
    }
    switch (code) {
    case AmountSchoolTaxes:
        value = m_entered.schoolTaxes;
        return 1;
    case AmountRentPaid:
        value = m_entered.rentPaid;
        return 1;
    case AmountPropertyAdvance:
        value = m_entered.educationPropertyAdvance;
        return 1;
    case AmountRecoveryAdvance:
        value = m_entered.seniorsRecoveryAdvance ? 1.0 : 0.0;
        return 1;
    case AmountRecoveryNotReceived:
        value = m_entered.seniorsRecoveryNotReceived ? 1.0 : 0.0;
        return 1;
    default:
        break;
    }
    if (code != AmountTuitionCarryForward)
        return 0;
    // The schedule holds what the user may have changed since; without one, what was set last.
    if (auto *sch11 = formCast<TaxData_ProvSch11>(liveSchedule11()))
        value = sch11->cfTuition;
    else
        value = m_tuitionCarryForward;
    return 1;
}

int CProvinceModule::setProvAmount(int code, double value)
{
    if (code != AmountTuitionCarryForward)
        return 0;
    m_tuitionCarryForward = value;
    if (auto *sch11 = formCast<TaxData_ProvSch11>(liveSchedule11()))
        sch11->cfTuition = value;
    return 1;
}

// The taxable incomes where the jurisdiction's rate changes (its bracket thresholds). Quebec's
// tax is not on the federal return: no thresholds.
void CProvinceModule::getProvIncomeThresholds(QList<double> &thresholds)
{
    const tax2020::ProvincialParams *p = tax2020::provincial(m_code);
    if (!p || !p->taxOnT1)
        return;
    for (int i = 1; i < p->brackets.count && i < 8; ++i)
        thresholds.append(p->brackets.lower[i]);
}

void CProvinceModule::calcProvincialTax(TaxData_T1New *t1, TaxData_T2203 *t2203, TaxData_Sch2 *,
                                        CTaxData_Schedule_3 *, TaxData_Sch9 *sch9, TaxData_T1206New *,
                                        const T2209List &t2209, TaxData_T691New *, CTaxData_T1219 *,
                                        TaxData_T2017New *)
{
    if (!t1)
        return;
    // Only the module of the jurisdiction of residence on December 31 taxes the return.
    const int residence = t1->getMainTaxProvince() > 0 ? t1->getMainTaxProvince() : m_code;
    if (residence != m_code)
        return;
    // A coupled return takes the partner's figures; a single one, or a spouse outside the file,
    // the spouse's net income entered on the T1.
    tax2020::SpouseFigures spouse;
    if (t1->isCoupledReturn() && t1->HasSpouse()) {
        spouse.present = true;
        spouse.netIncome = t1->spouseNetIncome;
        spouse.taxableIncome = t1->spouseTaxableIncome;
        spouse.provincialTransferable = m_fromSpouse;
        spouse.provincialReduction = m_reductionFromSpouse;
        spouse.age = std::max(0, t1->GetSpouseAge());
        spouse.disabled = m_spouseDisabled;
    }
    tax2020::T1Household household;
    if (const TaxData_Sch5 *sch5 = taxFormSch5(); sch5 && sch5->line30400 > 0.0) {
        household.eligibleDependant = true;
        household.dependantNetIncome = sch5->dependantNetIncome;
        household.dependantInfirm = sch5->dependantInfirm != 0;
        if (sch5->dependantBirthDate.IsValid())
            household.dependantAge = TaxData_T1New::TaxYear - sch5->dependantBirthDate.year();
    }
    const DependantInfoStruct *dependants = depInfo() ? depInfo() : t1->dependants();
    if (dependants) {
        household.childrenUnder19 = dependants->GetDepChildrenNumberBetweenAges(0, 18);
        household.childrenUnder18 = dependants->GetDepChildrenNumberBetweenAges(0, 17);
        household.impairedDependants = dependants->GetInfirmDependantsNumberNotUnderAge(-1);
        // The infirm dependants of 18 or more of the federal line 30450 (all but the one claimed
        // as the eligible dependant) give the jurisdiction's caregiver amount too.
        if (t1->line30450 > 0.0) {
            const QString claimed = household.eligibleDependant ? taxFormSch5()->dependantName.value().trimmed() : QString();
            for (int i = 0; i < dependants->GetCount() && household.otherInfirmAdults < tax2020::kMaxDependants - 1; ++i) {
                const DependantRecord *d = dependants->GetAt(i);
                if (!d || !d->isUsed() || d->infirm == 0 || d->relationship == DependantRecord::Other
                    || d->ageInTaxYear() < tax2020::federal().adultAge)
                    continue;
                const QString name = (QString::fromUtf8(d->firstName) + QLatin1Char(' ') + QString::fromUtf8(d->lastName)).trimmed();
                if (!claimed.isEmpty() && name == claimed)
                    continue;
                household.otherInfirmNetIncome[household.otherInfirmAdults++] = d->netIncome;
            }
        }
    }
    // The gifts claimed federally, and each country's foreign non-business income with the tax
    // on it that the federal credit did not use.
    tax2020::T1OtherForms others;
    if (sch9)
        others.donationsClaimed = sch9->line34000 + sch9->line34200;
    for (CTaxData_Form *form : t2209) {
        const auto *f = formCast<TaxData_T2209_2036>(form);
        if (!f)
            continue;
        const double net = f->overrideFlag != 0 ? double(f->overrideAmount) : double(f->netIncome);
        others.addForeignCountry(f->netNonBusinessIncome(), std::max(0.0, f->creditableNonBusinessTax() - f->result1), net);
    }
    // Business income allocated to other jurisdictions (T2203): each one's share of the income.
    if (t2203)
        for (int code = tax2020::AB; code <= tax2020::YT; ++code)
            others.businessShare[code] = t2203->taxByProv.at(code);
    // The jurisdiction's Schedule 11: the fees entered on it, or else the federal ones.
    auto *sch11 = formCast<TaxData_ProvSch11>(liveSchedule11());
    others.tuitionFees = (sch11 && sch11->currentTuition > 0.0) ? double(sch11->currentTuition) : m_federalTuitionFees;
    others.canadaTrainingCredit = m_trainingCredit;
    others.tuitionCarryForward = sch11 ? double(sch11->cfTuition) : m_tuitionCarryForward;
    others.tuitionTransfer = sch11 ? double(sch11->amountTransferred) : 0.0;
    const int provincialMonths = sch11 ? std::max(0, int(sch11->fullTimeMonths)) + std::max(0, int(sch11->partTimeMonths)) : 0;
    others.studyMonths = provincialMonths > 0 ? provincialMonths : m_federalStudyMonths;
    others.fullTimeStudyMonths = provincialMonths > 0 ? std::max(0, int(sch11->fullTimeMonths)) : m_federalFullTimeMonths;
    readFormInputs(others);
    m_entered = others;
    // The couple's school tax credits are claimed once, by the spouse who claims the family
    // measures, on what either spouse entered.
    if (spouse.present) {
        others.schoolTaxes += m_spouseEntered.schoolTaxes;
        others.rentPaid += m_spouseEntered.rentPaid;
        others.educationPropertyAdvance += m_spouseEntered.educationPropertyAdvance;
        others.spouseSeniorsRecoveryAdvance = others.spouseSeniorsRecoveryAdvance || m_spouseEntered.seniorsRecoveryAdvance;
        others.spouseSeniorsRecoveryNotReceived = others.spouseSeniorsRecoveryNotReceived || m_spouseEntered.seniorsRecoveryNotReceived;
    }
    tax2020::ProvincialTax tax;
    t1->line42800 = tax2020::provincialTaxOfT1(*t1, m_code, spouse, tax, &m_unusedForSpouse, &household, &others);
    m_unusedReduction = tax.unusedReduction;
    m_unknownMeasures = tax.unknownMeasures;
    fillTaxForms(*t1, tax, others.donationsClaimed);
    // The jurisdiction's Schedule 2 shows the transfer worked from the partner's return.
    if (auto *sch2 = formCast<TaxData_ProvSch2>(liveSchedule2())) {
        sch2->spouseTaxableIncome = spouse.present ? double(t1->spouseTaxableIncome) : 0.0;
        sch2->amountTransferred = tax.fromSpouse;
    }
    if (sch11) {
        sch11->educationAmount = 0.0;
        sch11->totalAvailable = tax.tuitionAvailable;
        sch11->amountClaimed = tax.tuition;
        sch11->unusedCarryForward = tax.tuitionCarryForward;
    }
    m_disabled = t1->line31600 > 0.0;
    // The jurisdiction's refundable credits (its 479) join the provincial credits of line 47900.
    t1->line47900 = t1->line47900 + tax.line47900;
    if (t2203)
        t2203->line42800 = t1->line42800;
}

void CProvinceModule::fillTaxForms(const TaxData_T1New &t1, const tax2020::ProvincialTax &tax, double donationsClaimed)
{
    for (const QPointer<CTaxData_Form> &form : qAsConst(m_forms)) {
        auto *f = formCast<TaxData_ProvTax>(form.data());
        const GlobalFormInfo *info = f ? GetFormInfo(f->formType()) : nullptr;
        if (!info || !info->shortName)
            continue;
        const QLatin1String name(info->shortName);
        if (name.endsWith(QLatin1String("479"))) {
            f->refundableCredits = tax.line47900;
            f->politicalCredit = tax.politicalRefund;
            f->schoolTaxCredits = tax.educationPropertyCredit + tax.seniorsSchoolRebate + tax.homeownersSchoolCredit;
            f->seniorsRecoveryCredit = tax.seniorsRecoveryCredit;
            f->childCareCredit = tax.childCareCredit;
            f->seniorsTransitCredit = tax.seniorsTransitCredit;
            const GlobalProvInfo *province = GetProvInfo(m_code);
            f->setWorkedLines(tax.refundableLines, province ? province->name : nullptr);
            continue;
        }
        if (!name.endsWith(QLatin1String("428")))
            continue;
        f->taxableIncome = t1.line26000;
        f->taxOnIncome = tax.taxOnTaxableIncome;
        f->basicPersonalAmount = tax.basicAmount;
        f->spouseAmount = tax.spouseAmount;
        f->dependantAmount = tax.eligibleDependantAmount;
        f->ageAmount = tax.ageAmount;
        f->pensionAmount = tax.pensionAmount;
        f->disabilityAmount = tax.disabilityAmount;
        f->adoptionAmount = tax.adoption;
        f->caregiverAmount = tax.caregiverAmount;
        f->childAmount = tax.childAmount;
        f->seniorSupplement = tax.seniorSupplement;
        f->disabilityTransfer = tax.disabilityTransfer;
        f->tuitionFromChild = tax.tuitionFromChild;
        f->familyTaxBenefit = tax.familyTaxBenefit;
        f->tuitionAmount = tax.tuition;
        f->spouseTransfer = tax.fromSpouse;
        f->medicalExpenses = tax.medical;
        f->donations = donationsClaimed;
        f->totalCredits = tax.nonRefundableCredits;
        f->dividendCredit = tax.dividendCredit;
        f->surtax = tax.surtax;
        f->taxReduction = tax.taxReduction + tax.reductionFromSpouse;
        f->minimumTaxAdditional = tax.minimumTaxAdditional;
        f->minimumTaxCarryover = tax.minimumTaxCarryover;
        f->foreignTaxCredit = tax.foreignTaxCredit;
        f->labourSponsoredCredit = tax.labourSponsoredCredit;
        f->liftCredit = tax.liftCredit;
        f->healthPremium = tax.healthPremium;
        f->politicalCredit = tax.politicalCredit;
        f->netProvincialTax = tax.line42800;
        f->refundableCredits = tax.line47900;
        const GlobalProvInfo *province = GetProvInfo(m_code);
        f->setWorkedLines(tax.lines, province ? province->name : nullptr);
    }
}

void CProvinceModule::readFormInputs(tax2020::T1OtherForms &others) const
{
    for (const QPointer<CTaxData_Form> &form : m_forms) {
        const auto *f = formCast<TaxData_ProvTax>(form.data());
        if (!f)
            continue;
        others.politicalContributions += std::max(0.0, double(f->politicalContributions));
        others.schoolTaxes += std::max(0.0, double(f->schoolTaxes));
        others.rentPaid += std::max(0.0, double(f->rentPaid));
        others.educationPropertyAdvance += std::max(0.0, double(f->educationPropertyAdvance));
        others.seniorsTransitCosts += std::max(0.0, double(f->seniorsTransitCosts));
        others.seniorsRecoveryAdvance = others.seniorsRecoveryAdvance || f->seniorsRecoveryAdvance != 0;
        others.spouseSeniorsRecoveryAdvance = others.spouseSeniorsRecoveryAdvance || f->spouseSeniorsRecoveryAdvance != 0;
        others.seniorsRecoveryNotReceived = others.seniorsRecoveryNotReceived || f->seniorsRecoveryNotReceived != 0;
        others.spouseSeniorsRecoveryNotReceived = others.spouseSeniorsRecoveryNotReceived || f->spouseSeniorsRecoveryNotReceived != 0;
    }
}

void CProvinceModule::collectProvWarnings(TaxData_T1New *t1, TaxData_Sch11 *, QStringList &warnings)
{
    if (!t1)
        return;
    const int residence = t1->getMainTaxProvince() > 0 ? t1->getMainTaxProvince() : m_code;
    if (residence != m_code)
        return;
    const GlobalProvInfo *info = GetProvInfo(m_code);
    const QString name = info && info->name ? QString::fromUtf8(info->name) : QString();
    struct Note
    {
        unsigned bit;
        const char *text;
    };
    static const Note notes[] = {
        {tax2020::UnknownMedicalFloor,
         "%1 medical expense credit: the 2020 floor is not known, so the expenses are taken above 3% of net income, the smallest credit the law allows; the credit may be more. Please confirm."},
        {tax2020::UnknownMinimumTax,
         "%1 minimum tax: no 2020 factor is known; the provincial additional tax for minimum tax purposes (or its carryover) is not computed. Please confirm."},
        {tax2020::UnknownFamilyReduction,
         "%1 low-income tax reduction for a family: the 2020 family income threshold is not known; the reduction is not claimed. Please confirm."},
        {tax2020::UnknownTuition,
         "%1 tuition and education amounts: the 2020 rules are not known; the provincial amounts are not claimed. Please confirm."},
        {tax2020::UnknownEducationAmounts,
         "%1 education amounts for months of study: the 2020 amounts are not known; the months give no provincial amount. Please confirm."},
        {tax2020::UnknownLabourSponsored,
         "%1 labour-sponsored funds tax credit: no 2020 limit is known; the provincial credit of the T5006 slips is not claimed. Please confirm."},
        {tax2020::UnusedLabourSponsoredCarried,
         "%1 labour-sponsored venture capital credit: the part this year's tax leaves unused can be carried to other years; this program does not carry it. Please confirm."},
        {tax2020::UnknownAdoption,
         "%1 adoption expenses amount: the expenses claimed are over the amount for one child at the latest known limit; the provincial amount is limited to it. Please confirm."},
        {tax2020::UnknownCaregiver,
         "%1 caregiver amount: its 2020 figures are not all known, so the amount for an infirm dependant is claimed at the smallest the law allows (nothing where the amount itself is unknown); it may be more. Please confirm."},
        {tax2020::UnknownDisabilitySupplement,
         "%1 disability amount supplement for a person under 18: no 2020 figure is known; the provincial supplement is not claimed. Please confirm."},
        {tax2020::SpouseClaimsChildrenFirst,
         "%1 amount for dependent children (line 58210): the spouse, whose return is not in this file, has the lower net income and claims it first; this return claims only the part that the spouse's net income surely leaves unused. Couple the spouse's return with this one to pass the exact unused part. Please confirm."},
    };
    for (const Note &n : notes)
        if (m_unknownMeasures & n.bit)
            warnings.append(QString::fromUtf8(n.text).arg(name));

    // The jurisdiction's credits for children's activities that this program does not work,
    // where the return has a child they would be for.
    const DependantInfoStruct *dependants = depInfo() ? depInfo() : t1->dependants();
    const int children = dependants ? dependants->GetDepChildrenNumberBetweenAges(0, 17) : 0;
    const char *notWorked = nullptr;
    switch (m_code) {
    case tax2020::MB:
        notWorked = "Manitoba fitness amount and children's arts and cultural activities amount: not worked by this program; fees paid for a child's activities give no provincial credit on this return. Please confirm.";
        break;
    case tax2020::NL:
        notWorked = "Newfoundland and Labrador physical activity tax credit: not worked by this program; fees paid for a child's physical activities give no provincial credit on this return. Please confirm.";
        break;
    case tax2020::YT:
        notWorked = "Yukon children's arts amount: not worked by this program; fees paid for a child's arts programs give no territorial credit on this return. Please confirm.";
        break;
    default:
        break;
    }
    if (notWorked && children > 0)
        warnings.append(QString::fromUtf8(notWorked));

    // Manitoba's 2020 seniors economic recovery credit: claimed only for a person marked on the
    // MB479 as not having received the payment; asked for each person of 65 or older.
    if (m_code != tax2020::MB)
        return;
    const int seniorAge = tax2020::federal().seniorAge;
    auto ask = [&warnings](const QString &who, bool received, bool notReceived) {
        if (received)
            return;
        if (notReceived)
            warnings.append(QStringLiteral("Manitoba seniors economic recovery credit: 200 is claimed for %1, marked on the MB479 as not having received the 2020 payment. Please confirm the payment was not received.").arg(who));
        else
            warnings.append(QStringLiteral("Manitoba seniors economic recovery credit: did %1 receive the 2020 payment? The 200 credit is not claimed; mark the MB479 if the payment was not received.").arg(who));
    };
    if (t1->GetAge() >= seniorAge)
        ask(QStringLiteral("you"), m_entered.seniorsRecoveryAdvance, m_entered.seniorsRecoveryNotReceived);
    // A spouse outside this file is answered on this return's MB479; a coupled spouse on their own.
    if (t1->HasSpouse() && !t1->isCoupledReturn() && t1->GetSpouseAge() >= seniorAge)
        ask(QStringLiteral("your spouse or common-law partner"), m_entered.spouseSeniorsRecoveryAdvance,
            m_entered.spouseSeniorsRecoveryNotReceived);
}

int CProvinceModule::calcAfterFedTax(TaxData_T1New *, TaxData_Sch2 *, CTaxData_Schedule_3 *, TaxData_Sch4 *,
                                     TaxData_Sch5 *, TaxData_Sch9 *, TaxData_Sch11 *sch11, TaxData_T1206New *,
                                     const T2209List &, TaxData_T691New *, CTaxData_T1219 *)
{
    m_federalTuitionFees = sch11 ? std::max(0.0, double(sch11->line32000)) : 0.0;
    m_trainingCredit = sch11 ? std::max(0.0, double(sch11->line45350)) : 0.0;
    m_federalStudyMonths = sch11 ? std::max(0, int(sch11->fullTimeMonths)) + std::max(0, int(sch11->partTimeMonths)) : 0;
    m_federalFullTimeMonths = sch11 ? std::max(0, int(sch11->fullTimeMonths)) : 0;
    return 0;
}

void CProvinceModule::exchangeWithSpouse5(CProvincialTaxManager *spouse)
{
    double unused = 0.0;
    if (spouse && spouse->getProvAmount(AmountUnusedForSpouse, unused))
        m_fromSpouse = unused;
    else
        m_fromSpouse = 0.0;
    double reduction = 0.0;
    m_reductionFromSpouse = (spouse && spouse->getProvAmount(AmountUnusedReduction, reduction)) ? reduction : 0.0;
    double disabled = 0.0;
    m_spouseDisabled = spouse && spouse->getProvAmount(AmountDisabled, disabled) && disabled > 0.0;
    auto partner = [spouse](int code) {
        double v = 0.0;
        return (spouse && spouse->getProvAmount(code, v)) ? std::max(0.0, v) : 0.0;
    };
    m_spouseEntered = tax2020::T1OtherForms();
    m_spouseEntered.schoolTaxes = partner(AmountSchoolTaxes);
    m_spouseEntered.rentPaid = partner(AmountRentPaid);
    m_spouseEntered.educationPropertyAdvance = partner(AmountPropertyAdvance);
    m_spouseEntered.seniorsRecoveryAdvance = partner(AmountRecoveryAdvance) > 0.0;
    m_spouseEntered.seniorsRecoveryNotReceived = partner(AmountRecoveryNotReceived) > 0.0;
}

void CProvinceModule::calcBeforeField406(TaxData_T1New *t1)
{
    if (!t1 || m_code != tax2020::QC)
        return;
    const int residence = t1->getMainTaxProvince() > 0 ? t1->getMainTaxProvince() : m_code;
    if (residence == m_code)
        t1->CalculateLine440ByWorkSheet();
}
