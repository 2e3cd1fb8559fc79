#include "tax2020return.h"

#include "tax2020benefits.h"
#include "tax2020federal.h"
#include "tax2020params.h"
#include "tax2020payroll.h"
#include "tax2020provincial.h"

#include <algorithm>

namespace tax2020 {

namespace {

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

double employment(const PersonTaxInput &in)
{
    return positive(in.employmentIncome);
}

void fillPayrollInput(const PersonTaxInput &in, const IncomeLines *income, PayrollInput &p)
{
    p.jurisdiction = in.jurisdiction;
    p.pensionMonths = in.pensionMonths;
    p.employeeContributions = positive(in.cppContributions) + positive(in.qppContributions);
    // A blank box 26, 24 or 56 means the employment income of box 14.
    p.pensionableEarnings = in.pensionableEarnings > 0.0 ? in.pensionableEarnings : employment(in);
    p.eiInsurableEarnings = in.eiInsurableEarnings > 0.0 ? in.eiInsurableEarnings : employment(in);
    p.ppipInsurableEarnings = in.ppipInsurableEarnings > 0.0 ? in.ppipInsurableEarnings : employment(in);
    p.eiPremiums = in.eiPremiums;
    p.ppipPremiums = in.ppipPremiums;
    p.eiSelfEmployedPremiums = in.eiSelfEmployedPremiums;
    p.selfEmploymentEarnings = income ? positive(income->selfEmploymentIncome)
                                      : positive(in.businessIncome + in.professionalIncome + in.commissionIncome
                                                 + in.farmingIncome + in.fishingIncome);
}

void computeSection216Return(const PersonTaxInput &in, PersonTaxResult &out)
{
    Section216Input s;
    s.netRentalIncome = in.netRentalIncome;
    s.partXiiiTaxWithheld = in.taxDeducted;
    s.instalments = in.instalments;
    Section216Result r;
    computeSection216(s, r);
    out.income.line12600Rental = cents(in.netRentalIncome);
    out.income.line15000TotalIncome = out.income.line12600Rental;
    out.income.line23600NetIncome = r.line26000TaxableIncome;
    out.income.line26000TaxableIncome = r.line26000TaxableIncome;
    out.federal.taxOnTaxableIncome = r.federalTax;
    out.federal.line40400FederalTax = r.federalTax;
    out.federal.line42900BasicFederalTax = r.federalTax;
    out.federal.line40600FederalTax = r.federalTax;
    out.federal.line41600 = r.federalTax;
    out.federal.line42000NetFederalTax = r.federalTax;
    out.federal.nonResidentSurtax = r.nonResidentSurtax;
    out.provincial.jurisdiction = Section216;
    out.provincial.line42800 = r.nonResidentSurtax;
    BalanceLines &b = out.balance;
    b.line42000NetFederalTax = r.federalTax;
    b.line42800ProvincialTax = r.nonResidentSurtax;
    b.line43500TotalPayable = r.totalPayable;
    b.line43700TaxDeducted = r.partXiiiTaxWithheld;
    b.line47600Instalments = r.instalments;
    b.line48200TotalCredits = r.totalCredits;
    b.line48400Refund = r.refund;
    b.line48500BalanceOwing = r.balanceOwing;
}

// Schedule C: an elector under section 217 pays no more on the elected income than the Part XIII
// tax already withheld on it. The reduction is the net federal tax (the surtax in it) that the
// elected income adds beyond that Part XIII tax.
double scheduleCReduction(const PersonTaxInput &in, const PersonTaxResult &r)
{
    const double elected = positive(in.electedSection217Income);
    if (in.jurisdiction != NonResidentScheduleC || !(elected > 0.0))
        return 0.0;
    IncomeLines without = r.income;
    without.line26000TaxableIncome = cents(positive(r.income.line26000TaxableIncome - elected));
    FederalTax taxWithout;
    computeFederalTax(in, without, r.credits, taxWithout);
    const double with = r.federal.line42000NetFederalTax;
    const double base = taxWithout.line42000NetFederalTax;
    return cents(positive(with - base - positive(in.partXiiiTaxOnElected)));
}

} // namespace

void computePersonReturn(const PersonTaxInput &in, const SpouseFigures &spouse, PersonTaxResult &out)
{
    out = PersonTaxResult();
    if (in.jurisdiction == Section216) {
        computeSection216Return(in, out);
        return;
    }

    PayrollInput pin;
    fillPayrollInput(in, nullptr, pin);
    computePayroll(pin, out.payroll);
    computeIncome(in, out.payroll, out.income);
    computeFederalCredits(in, out.income, out.payroll, spouse, out.credits);
    computeFederalTax(in, out.income, out.credits, out.federal);

    const double reduction = scheduleCReduction(in, out);
    if (reduction > 0.0) {
        FederalTax &f = out.federal;
        f.scheduleCReduction = reduction;
        f.line42000NetFederalTax = cents(positive(f.line42000NetFederalTax - reduction));
    }

    if (in.jurisdiction == NonResident || in.jurisdiction == NonResidentScheduleC) {
        // T2203: each province where income was earned taxes its share of it.
        PersonTaxInput there = in;
        there.scheduleBLimited = !out.federal.scheduleAAllCredits;
        double shares[kJurisdictionCount];
        double taxes[kJurisdictionCount];
        nonResidentShares(in.earnedInJurisdiction, out.income.line23600NetIncome, shares);
        out.provincial = ProvincialTax();
        out.provincial.jurisdiction = in.jurisdiction;
        out.provincial.line42800 = nonResidentProvincialTax(there, out.income, out.credits, out.federal, spouse,
                                                            shares, taxes);
    } else {
        computeProvincialTax(in, out.income, out.credits, out.federal, spouse, out.provincial);
    }

    // Benefits, for residents of a province or territory.
    const bool resident = isResidentProvince(in.jurisdiction);
    const bool family = in.hasSpouse || in.childrenUnder18 > 0;
    const double spouseNi = in.hasSpouse ? (spouse.present ? spouse.netIncome : positive(in.spouseNetIncome)) : 0.0;
    if (resident && in.claimCwb) {
        CwbInput c;
        c.jurisdiction = in.jurisdiction;
        c.eligible = (in.age >= federal().cwbMinimumAge || family) && !in.confinedToPrison90Days
                     && !(in.fullTimeStudentOver13Weeks && in.childrenUnder18 <= 0);
        c.hasSpouse = in.hasSpouse;
        c.hasEligibleDependant = in.childrenUnder18 > 0;
        c.ownWorkingIncome = out.income.workingIncome;
        c.spouseWorkingIncome = spouse.present ? spouse.workingIncome : 0.0;
        c.adjustedNetIncome = out.income.line23600NetIncome + spouseNi;
        c.disabled = in.disabled;
        c.spouseDisabled = in.hasSpouse && (spouse.present ? spouse.disabled : in.spouseDisabled);
        CwbResult cr;
        computeCwb(c, cr);
        out.benefits.cwbBasic = cr.basic;
        out.benefits.cwbSupplement = cr.supplement;
        out.benefits.line45300Cwb = cr.total;
    }
    if (resident) {
        CaiInput ci;
        ci.jurisdiction = in.jurisdiction;
        ci.claims = in.claimClimateActionIncentive;
        ci.eligible = in.age >= federal().adultAge || family;
        ci.hasSpouse = in.hasSpouse;
        ci.childrenUnder18 = in.childrenUnder18;
        ci.rural = in.ruralResident;
        out.benefits.line44900ClimateActionIncentive = computeClimateActionIncentive(ci);
    }

    BalanceLines &b = out.balance;
    if (resident) {
        const IncomeLines &i = out.income;
        const double selfEmployment[5] = {i.line13500Business, i.line13700Professional, i.line13900Commission,
                                          i.line14100Farming, i.line14300Fishing};
        const double earned = medicalSupplementEarnedIncome(i.line10100Employment + i.line10400OtherEmployment,
                                                            i.line20700Rpp, i.line21200UnionDues,
                                                            i.line22900EmploymentExpenses, i.line23100Clergy,
                                                            selfEmployment);
        b.line45200MedicalSupplement = medicalExpenseSupplement(out.credits.line33200AllowableMedical,
                                                                i.line21500DisabilitySupports, earned,
                                                                i.line23600NetIncome + spouseNi, in.age);
    }
    b.line42000NetFederalTax = out.federal.line42000NetFederalTax;
    b.line42100CppSelfEmployed = out.payroll.line42100CppSelfEmployedPayable;
    b.line42120EiSelfEmployed = out.payroll.line42120EiSelfEmployedPayable;
    b.line42200SocialBenefitsRepayment = out.income.line23500SocialBenefitsRepayment;
    b.line42800ProvincialTax = out.provincial.line42800;
    b.line43500TotalPayable = cents(b.line42000NetFederalTax + b.line42100CppSelfEmployed + b.line42120EiSelfEmployed
                                    + b.line42200SocialBenefitsRepayment + b.line42800ProvincialTax);
    b.line43700TaxDeducted = cents(positive(in.taxDeducted));
    b.line43800QuebecTransfer = cents(positive(in.quebecTaxTransfer));
    b.line44000QuebecAbatement = out.federal.line44000QuebecAbatement;
    b.line44800CppOverpayment = out.payroll.line44800CppOverpayment;
    b.line44900ClimateActionIncentive = out.benefits.line44900ClimateActionIncentive;
    b.line45000EiOverpayment = out.payroll.line45000EiOverpayment;
    b.line45300Cwb = out.benefits.line45300Cwb;
    b.line45350CanadaTraining = cents(positive(in.canadaTrainingCredit));
    b.line45400InvestmentCreditRefund = cents(positive(in.investmentTaxCreditRefund));
    b.line45600PartXii2 = cents(positive(in.partXii2TrustTaxCredit));
    b.line45700GstRebate = cents(positive(in.gstRebate));
    b.line46900Educator = cents(positive(in.eligibleEducatorCredit));
    b.line47555Journalism = cents(positive(in.journalismLabourCredit));
    b.line47600Instalments = cents(positive(in.instalments));
    // The jurisdiction's computed credits, with any the preparer enters from forms of their own.
    b.line47900ProvincialCredits = cents(out.provincial.line47900 + positive(in.provincialRefundableCredits));
    b.line48200TotalCredits = cents(b.line43700TaxDeducted + b.line43800QuebecTransfer + b.line44000QuebecAbatement
                                    + b.line44800CppOverpayment + b.line44900ClimateActionIncentive
                                    + b.line45000EiOverpayment + b.line45200MedicalSupplement + b.line45300Cwb + b.line45350CanadaTraining
                                    + b.line45400InvestmentCreditRefund + b.line45600PartXii2 + b.line45700GstRebate
                                    + b.line46900Educator + b.line47555Journalism + b.line47600Instalments
                                    + b.line47900ProvincialCredits);
    const double balance = cents(b.line43500TotalPayable - b.line48200TotalCredits);
    b.line48400Refund = balance < 0.0 ? -balance : 0.0;
    b.line48500BalanceOwing = balance > 0.0 ? balance : 0.0;

    out.unusedTransferableFederal = federalTransferableToSpouse(in, out.credits, out.income);
    out.unusedTransferableProvincial = provincialTransferableToSpouse(in, out.income, out.provincial);
}

void computeSingleReturn(const PersonTaxInput &in, PersonTaxResult &out)
{
    computePersonReturn(in, SpouseFigures(), out);
}

double maxPensionSplit(const PersonTaxInput &pensioner)
{
    return cents(positive(pensioner.eligiblePensionIncome) * federal().pensionSplitMaxShare);
}

void computeCoupleReturns(const PersonTaxInput &first, const PersonTaxInput &second, const CoupleInput &couple,
                          PersonTaxResult &firstOut, PersonTaxResult &secondOut)
{
    PersonTaxInput in[2] = {first, second};
    in[0].hasSpouse = in[1].hasSpouse = true;
    in[0].spouseDisabled = in[1].disabled;
    in[1].spouseDisabled = in[0].disabled;
    in[0].spouseNetIncome = in[1].spouseNetIncome = 0.0;

    // T1032: the pensioner deducts the split, the transferee reports it, with the same share of the
    // tax withheld on the pension.
    const int p = couple.pensioner == 1 ? 1 : 0;
    const int t = 1 - p;
    const double split = cents(std::min(positive(couple.pensionSplit), maxPensionSplit(in[p])));
    if (split > 0.0) {
        const double eligible = positive(in[p].eligiblePensionIncome);
        const double movedTax = eligible > 0.0 ? cents(positive(in[p].pensionTaxDeducted) * split / eligible) : 0.0;
        in[p].pensionSplitDeduction = split;
        in[p].eligiblePensionIncome = cents(eligible - split);
        in[p].taxDeducted = cents(in[p].taxDeducted - movedTax);
        in[p].pensionTaxDeducted = cents(in[p].pensionTaxDeducted - movedTax);
        in[t].splitPensionReceived = split;
        in[t].splitPensionEligibleForCredit = couple.splitCountsForTransfereeCredit ? split : 0.0;
        in[t].taxDeducted = cents(in[t].taxDeducted + movedTax);
    }
    // One claim per couple for the Canada workers benefit and the climate action incentive.
    const int cwb = couple.cwbClaimant == 1 ? 1 : 0;
    in[1 - cwb].claimCwb = false;
    const int cai = couple.caiClaimant == 1 ? 1 : 0;
    const bool caiClaimed = in[0].claimClimateActionIncentive || in[1].claimClimateActionIncentive;
    in[cai].claimClimateActionIncentive = caiClaimed;
    in[1 - cai].claimClimateActionIncentive = false;

    PersonTaxResult *out[2] = {&firstOut, &secondOut};
    SpouseFigures figures[2];
    // Round one: incomes (which do not depend on the partner) and each one's unused amounts.
    for (int i = 0; i < 2; ++i) {
        PayrollResult payroll;
        PayrollInput pin;
        fillPayrollInput(in[i], nullptr, pin);
        computePayroll(pin, payroll);
        IncomeLines income;
        computeIncome(in[i], payroll, income);
        SpouseFigures &f = figures[1 - i]; // what the partner sees of person i
        f.present = true;
        f.netIncome = income.line23600NetIncome;
        f.taxableIncome = income.line26000TaxableIncome;
        f.workingIncome = income.workingIncome;
        f.disabled = in[i].disabled;
        f.age = in[i].age;
    }
    // Only the spouse with the higher net income claims the spouse amount for the other and the
    // Ontario tax reduction (on equal incomes, the first person).
    const int lower = figures[1].netIncome >= figures[0].netIncome ? 1 : 0; // figures[1] is person 0's
    if (in[0].claimSpouseAmount && in[1].claimSpouseAmount)
        in[lower].claimSpouseAmount = false;
    in[lower].claimOntarioTaxReduction = false;
    in[lower].familyCreditClaimant = false;
    for (int i = 0; i < 2; ++i)
        computePersonReturn(in[i], figures[i], *out[i]);
    // Round two: each Schedule 2 takes the partner's unused amounts (a return whose partner has
    // none to give is already final).
    for (int i = 0; i < 2; ++i) {
        figures[i].federalTransferable = out[1 - i]->unusedTransferableFederal;
        figures[i].provincialTransferable = out[1 - i]->unusedTransferableProvincial;
        figures[i].provincialReduction = out[1 - i]->provincial.unusedReduction;
    }
    for (int i = 0; i < 2; ++i)
        if (figures[i].federalTransferable > 0.0 || figures[i].provincialTransferable > 0.0
            || figures[i].provincialReduction > 0.0)
            computePersonReturn(in[i], figures[i], *out[i]);
}

double totalTaxAndContributions(const PersonTaxResult &r)
{
    const BalanceLines &b = r.balance;
    const double contributions = r.payroll.line30800BaseContributions + r.payroll.line22215EnhancedDeduction
                                 + r.payroll.line31200EiPremiums + r.payroll.line31205PpipPremiums
                                 + b.line42100CppSelfEmployed + b.line42120EiSelfEmployed;
    const double refundable = b.line44000QuebecAbatement + b.line44900ClimateActionIncentive + b.line45200MedicalSupplement
                              + b.line45300Cwb + b.line47900ProvincialCredits;
    return cents(b.line42000NetFederalTax + b.line42800ProvincialTax + b.line42200SocialBenefitsRepayment
                 + contributions - refundable);
}

} // namespace tax2020
