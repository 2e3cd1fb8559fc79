#pragma once
// The federal part of the 2020 return: total, net and taxable income (lines 10100 to 26000), the
// non-refundable credits (30000 to 35000, with Schedules 2, 5, 9 and 11), the federal tax with the
// dividend credit, the minimum tax (T691), the Quebec abatement, the non-resident Schedules A, B
// and C with the non-resident surtax, and the section 216 return (T1159).

#include "tax2020input.h"
#include "tax2020results.h"

namespace tax2020 {

// Line 30000 for a net income: the enhanced amount, phased down across the 29% bracket.
double basicPersonalAmount(double netIncome);

// The share of the year a newcomer or an emigrant was resident in Canada (days resident over the
// days of the year; 1 for a person resident all year). The personal amounts (lines 30000 to
// 30500, 31600 and 31800, and the same amounts of the 428) are prorated by it; the CPP, EI and
// Canada employment amounts are not.
double residenceShare(int daysResident, int daysInYear);
double residenceShare(const PersonTaxInput &in);
// Line 30100 (0 under 65).
double ageAmount(int age, double netIncome);
// Lines 30300 and 30400: the claimant's basic amount (plus the infirm addition) less the
// spouse's or dependant's net income.
double spouseOrDependantAmount(double claimantBpa, double otherNetIncome, bool infirm);
// The Canada caregiver amount for an infirm dependant 18 or older (30425 before the 30300/30400
// claim is taken off, and 30450).
double caregiverAmount(double dependantNetIncome);
// Line 31600 for a person eligible for the disability tax credit: with the supplement under 18,
// reduced by the child care and attendant care claimed over the floor.
double disabilityAmount(int age, double careExpenses);
// Line 33099 base: expenses over the lesser of 3% of net income and the floor.
double allowableMedical(double expenses, double netIncome, double floor);
// Line 45200, the refundable medical expense supplement of a resident 18 or older whose earned
// income reaches the minimum: a share of the allowable medical expenses (33200) and the
// disability supports deduction (21500), at most the maximum, less a share of the family's net
// income over the threshold. Each spouse may claim it on the family's income.
double medicalExpenseSupplement(double allowableMedical, double disabilitySupports, double earnedIncome,
                                double familyNetIncome, int age);
// The earned income for line 45200: employment income less lines 20700, 21200, 22900 and 23100,
// plus the profits of self-employment.
double medicalSupplementEarnedIncome(double employment, double rpp, double unionDues, double employmentExpenses,
                                     double clergy, const double (&selfEmployment)[5]);
// Schedule 9: the credit on `claimed` gifts for a taxable income.
double donationCredit(double claimed, double taxableIncome);
// Federal tax on taxable income (Part A).
double federalTaxOnIncome(double taxableIncome);
// The amount of credits that brings the federal tax to nil (Schedules 2 and 11): the taxable
// income in the first bracket, above it the tax over the lowest rate; split-income tax adds to it.
double creditBaseForTax(double taxableIncome, double splitIncomeTax);

// Lines 10100 to 26000, with the social benefit repayment.
void computeIncome(const PersonTaxInput &in, const PayrollResult &payroll, IncomeLines &out);

// Lines 30000 to 35000. `spouse` holds the partner's figures when its return is computed with
// this one (its net income and unused amounts for Schedule 2).
void computeFederalCredits(const PersonTaxInput &in, const IncomeLines &income,
                           const PayrollResult &payroll, const SpouseFigures &spouse,
                           FederalCredits &out);

// The partner's unused amounts that Schedule 2 lets this person's spouse claim (line 32600 of the
// spouse): the transferable amounts less what this person needs to bring the tax to nil.
double federalTransferableToSpouse(const PersonTaxInput &in, const FederalCredits &credits,
                                   const IncomeLines &income);

// The T691 minimum amount: 15% of the adjusted taxable income (taxable income, plus 3/5 of the
// taxable capital gains, less the dividend gross-up) over the 40,000 exemption, less the basic
// minimum tax credit (the non-refundable credits of line 35000 other than the pension amount's).
double minimumTaxAmount(double taxableIncome, double taxableCapitalGains, double dividendGrossUp,
                        double totalCredits, double pensionAmount);

// The same minimum amount line by line, each line in cents as the T691 shows it.
struct MinimumTaxWork
{
    double taxableIncome = 0;
    double gainsAddedBack = 0;   // 3/5 of the taxable capital gains
    double dividendGrossUp = 0;
    double adjustedIncome = 0;   // taxable income + gains added back - gross-up
    double exemption = 0;
    double overExemption = 0;    // adjusted income over the exemption, not below nil
    double beforeCredit = 0;     // that at the minimum tax rate
    double basicCredit = 0;      // the basic minimum tax credit, not below nil
    double minimumAmount = 0;    // beforeCredit - basicCredit, not below nil
};
MinimumTaxWork workMinimumTax(double taxableIncome, double taxableCapitalGains, double dividendGrossUp,
                              double totalCredits, double pensionAmount);

// Federal tax from taxable income to line 42000, the Quebec abatement (44000) and, for a
// non-resident, Schedules A and B and the surtax. Schedule C's reduction is the composed
// calculation's (it needs the tax without the elected income).
void computeFederalTax(const PersonTaxInput &in, const IncomeLines &income,
                       const FederalCredits &credits, FederalTax &out);

// The section 216 return: graduated tax on the net rental income, the non-resident surtax, the
// Part XIII tax withheld as a payment.
void computeSection216(const Section216Input &in, Section216Result &out);

} // namespace tax2020
