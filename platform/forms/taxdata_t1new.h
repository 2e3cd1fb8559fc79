#pragma once
// The T1 return: identity, answers and the return's lines, with the person predicates the
// calculation and the rules ask. Members are named after their return line (line15000) or
// their role; the spouse counterparts (FF_Spouse) are filled only by the spouse exchange.

#include "choicelists.h"
#include "ctaxdata_form.h"
#include "taxhelpers.h"

namespace tax2020 {
// An incomplete type is enough here because minimumTaxWork is merely declared to return it. Code
// that calls that method needs the full definition from the tax2020 headers, as the .cpp has
// through its own includes.
struct MinimumTaxWork;
}
// Declared by name because the methods below take just a pointer to it. The .cpp includes the full
// class, since minimumTaxAddBacks reads its lines through pointers to members.
class TaxData_T691New;

// clang-format off
#define QV_FIELDS_TaxData_T1New(F) \
    F(Text, firstName, 0, "First name (given names)", FF_Keep) \
    F(Text, lastName, 0, "Last name", FF_Keep) \
    F(Text, sin, 0, "Social insurance number", FF_Keep) \
    F(Date, birthDate, 0, "Date of birth", FF_Keep | FF_PastDate) \
    F(Int, language, 0, "Correspondence language", FF_Keep | FF_List(ChoiceList::Language)) \
    F(Text, careOf, 0, "Care of", FF_Keep) \
    F(Text, mailingAddress, 0, "Mailing address: apartment, street", FF_Keep) \
    F(Text, poBox, 0, "PO Box", FF_Keep) \
    F(Text, ruralRoute, 0, "RR", FF_Keep) \
    F(Text, city, 0, "City", FF_Keep) \
    F(Int, mailingProvince, 0, "Mailing address province or territory", FF_Keep | FF_List(ChoiceList::Province)) \
    F(Text, postalCode, 0, "Postal code", FF_Keep) \
    F(Text, email, 0, "Email address", FF_Keep) \
    F(Text, phone, 0, "Telephone number", FF_Keep) \
    F(Int, homeIsMailing, 0, "Home address is the mailing address", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Text, homeAddress, 0, "Home address", FF_Keep) \
    F(Int, provinceOfResidence, 0, "Province or territory of residence on December 31, 2020", FF_Keep | FF_List(ChoiceList::Province)) \
    F(Text, provinceName, 0, "Province or territory of residence (name)", FF_Keep | FF_Calc) \
    F(Int, currentProvince, 0, "Province or territory of current residence", FF_Keep | FF_List(ChoiceList::Province)) \
    F(Int, businessProvince, 0, "Province or territory of self-employment", FF_Keep | FF_List(ChoiceList::Province)) \
    F(Date, entryDate, 0, "Date of entry into Canada in 2020", FF_Keep) \
    F(Date, departureDate, 0, "Date of departure from Canada in 2020", FF_Keep) \
    F(Date, deathDate, 0, "Date of death", FF_Keep) \
    F(Date, moveDate, 0, "Date of moving into the province", FF_Keep) \
    F(Int, maritalStatus, 0, "Marital status on December 31, 2020", FF_Keep | FF_List(ChoiceList::MaritalStatus)) \
    F(Int, maritalChange, 0, "Marital status changed in 2020", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Date, maritalChangeDate, 0, "Date of the marital status change", FF_Keep) \
    F(Text, spouseFirstName, 0, "Spouse's first name", FF_Keep) \
    F(Text, spouseLastName, 0, "Spouse's last name", FF_Keep) \
    F(Text, spouseSin, 0, "Spouse's social insurance number", FF_Keep) \
    F(Date, spouseBirthDate, 0, "Spouse's date of birth", FF_Keep | FF_PastDate) \
    F(Int, spouseSelfEmployed, 0, "Spouse was self-employed in 2020", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, spouseClaim, 0, "Claiming an amount for the spouse", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Amount, spouseNetIncome, 0, "Spouse's net income (line 23600)", FF_Spouse) \
    F(Amount, spouseTaxableIncome, 0, "Spouse's taxable income", FF_Spouse) \
    F(Amount, spouseNetIncomeForCredits, 0, "Spouse's net income for credits", FF_Spouse) \
    F(Amount, spouseUccb, 0, "Spouse's UCCB (line 11700)", FF_Spouse) \
    F(Amount, spouseUccbRepayment, 0, "Spouse's UCCB repayment (line 21300)", FF_Spouse) \
    F(Amount, spouseRdspIncome, 0, "Spouse's RDSP income", FF_Spouse) \
    F(Amount, spouseRdspRepayment, 0, "Spouse's RDSP repayment", FF_Spouse) \
    F(Amount, spouseAdjustedNetIncome, 0, "Spouse's adjusted net income", FF_Spouse) \
    F(Amount, spouseForeclosure, 0, "Spouse's Schedule 3 foreclosure amount", FF_Spouse) \
    F(Amount, spouseWorkingIncome, 0, "Spouse's working income", FF_Spouse) \
    F(Amount, spouseCwb, 0, "Spouse's Canada workers benefit", FF_Spouse) \
    F(Amount, spouseBalance, 0, "Spouse's balance", FF_Spouse) \
    F(Amount, spousePostBankruptNetIncome, 0, "Spouse's post-bankruptcy net income", FF_Spouse) \
    F(Int, spouseAge, 0, "Spouse's age", FF_Spouse | FF_Number) \
    F(Int, citizen, 0, "Canadian citizen", FF_Keep | FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Int, electionsCanada, 0, "Authorise Elections Canada", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, foreignProperty, 0, "Owned specified foreign property over $100,000", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, firstNation, 0, "Registered under the Indian Act", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, firstNationCode, 0, "First Nation code", FF_Keep | FF_Number) \
    F(Text, settlementNumber, 0, "Band or settlement number", FF_Keep) \
    F(Int, settlementLand, 0, "Resident on settlement land", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, tlichoLand, 0, "Resident on Tlicho lands", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, delineLand, 0, "Resident on Deline lands", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, landResidence2, 0, "Resident on treaty land (BC)", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, landResidence5, 0, "Resident on settlement land (NL)", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, identification2, 0, "Self-identification (BC)", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, identification7, 0, "Self-identification (NT)", FF_Keep | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, sellPrincipalResidence, 0, "Disposed of a principal residence in 2020", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, organDonor, 0, "Consent to the organ-donor registry", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, previouslyFiled, 0, "Filed a return before", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, nameChanged, 0, "Name changed since the last return", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, refile, 0, "Re-filing an amended return (set by the Re-File command)", FF_Keep | FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, multiYear, 0, "Multi-year filing", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, autoFill, 0, "Auto-fill my return used", FF_List(ChoiceList::YesNo)) \
    F(Date, autoFillDate, 0, "Auto-fill request date", 0) \
    F(Int, filingStatus, 0, "Filing status", FF_Keep | FF_List(ChoiceList::FilingStatus)) \
    F(Text, filingTime, 0, "Filing time", FF_Keep) \
    F(Text, confirmation, 0, "Confirmation number", FF_Keep) \
    F(Text, netfileAccessCode, 0, "NETFILE access code", 0) \
    F(Int, preparationFee, 0, "A fee was charged for preparing the return", FF_List(ChoiceList::YesNo)) \
    F(Int, taxBeneficiary, 0, "Election to tax a beneficiary", FF_List(ChoiceList::YesNo)) \
    F(Int, selfEmployedDeadline, 0, "Self-employed filing deadline applies", FF_List(ChoiceList::YesNo)) \
    F(Int, restrictedFarmLoss, 0, "Restricted farm loss applies (section 31)", FF_List(ChoiceList::YesNo)) \
    F(Int, restrictedFarmLossClaim, 0, "Former copy of the restricted farm loss answer (read into restrictedFarmLoss)", FF_Internal) \
    F(Int, exemptIncome, 0, "Income exempt under the Indian Act", FF_List(ChoiceList::YesNo)) \
    F(Int, t90, 0, "Income exempt under the Indian Act reported on T90", FF_Calc | FF_Internal) \
    F(Int, partnership, 0, "Partnership income through a T5013", FF_List(ChoiceList::YesNo)) \
    F(Int, bankrupt, 0, "Bankrupt in 2020", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Date, bankruptDate, 0, "Date of bankruptcy", FF_Keep) \
    F(Int, bankruptPost, 0, "Post-bankruptcy return", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Amount, bankruptNetIncome, 0, "Pre-bankruptcy net income", FF_Calc) \
    F(Amount, postBankruptNetIncome, 0, "Post-bankruptcy net income", FF_Calc) \
    F(Amount, postBankruptAdjNetIncome, 0, "Post-bankruptcy adjusted net income", FF_Calc) \
    F(Int, deceased, 0, "Return of a deceased person", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, disabilityCredit, 0, "Disability tax credit certificate approved", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Int, pensionPlanKind, 0, "Pension-plan form", FF_Calc | FF_List(ChoiceList::PensionPlanForm)) \
    F(Int, cppMonths, 0, "Months of CPP contributions", FF_Calc | FF_Number) \
    F(Int, cppElection, 0, "Elected to stop or revoke CPP contributions", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, line49000Choice, 0, "Fee for preparing the return (line 49000)", FF_List(ChoiceList::PreparationFee)) \
    F(Text, efileNumber, 49000, "EFILE number", FF_Keep) \
    F(Int, depInfirm18, 0, "Infirm dependants aged 18 or over", FF_Calc | FF_Internal) \
    F(Int, depChildren, 0, "Children aged 0 to 18", FF_Calc | FF_Internal) \
    F(Int, depInfirmAll, 0, "Infirm dependants", FF_Calc | FF_Internal) \
    F(Int, childrenForLine30500, 30499, "Number of children claimed for line 30500", FF_Number) \
    F(Int, fishingT4, 0, "A T4 slip carries fishing income", FF_Calc | FF_Internal) \
    F(Int, fishingBusinessForms, 0, "Business forms with fishing income", FF_Calc | FF_Internal) \
    F(Int, pensionItemCount, 0, "Pension-plan income items", FF_Calc | FF_Internal) \
    F(Text, ddBranch, 0, "Direct deposit branch number", FF_Keep) \
    F(Text, ddInstitution, 0, "Direct deposit institution number", FF_Keep) \
    F(Text, ddAccount, 0, "Direct deposit account number", FF_Keep) \
    F(Text, preparerName, 0, "Preparer's name", FF_Keep) \
    F(Text, preparerAddress, 0, "Preparer's address", FF_Keep) \
    F(Text, preparerCity, 0, "Preparer's city, province, postal code", FF_Keep) \
    F(Text, preparerPhone, 0, "Preparer's telephone", FF_Keep) \
    F(Text, preparerEfileNumber, 0, "Preparer's EFILE number", FF_Keep) \
    F(Text, text15, 0, "Further identification text", FF_Keep) \
    F(Text, text16, 0, "Further identification text", FF_Keep) \
    F(Amount, line10100, 10100, "Employment income (box 14 of all T4 slips)", FF_Calc) \
    F(Amount, line10105, 10105, "Tax-exempt income for emergency services volunteers", FF_Calc) \
    F(Amount, line10120, 10120, "Commissions included on line 10100", FF_Calc) \
    F(Amount, line10130, 10130, "Wage loss replacement contributions", 0) \
    F(Amount, line10400, 10400, "Other employment income", FF_Calc) \
    F(Amount, line11300, 11300, "Old age security pension", FF_Calc) \
    F(Amount, line11400, 11400, "CPP or QPP benefits", FF_Calc) \
    F(Amount, line11410, 11410, "Disability benefits included on line 11400", FF_Calc) \
    F(Amount, line11500, 11500, "Other pensions and superannuation", FF_Calc) \
    F(Amount, line11600, 11600, "Elected split-pension amount", FF_Calc) \
    F(Amount, line11700, 11700, "Universal child care benefit (UCCB)", FF_Calc) \
    F(Amount, line11701, 11701, "UCCB amount designated to a dependant", 0) \
    F(Amount, line11900, 11900, "Employment insurance and other benefits", FF_Calc) \
    F(Amount, line11905, 11905, "Employment insurance maternity and parental benefits", 0) \
    F(Amount, line12000, 12000, "Taxable amount of dividends from taxable Canadian corporations", FF_Calc) \
    F(Amount, line12010, 12010, "Taxable amount of dividends other than eligible dividends", FF_Calc) \
    F(Amount, line12100, 12100, "Interest and other investment income", FF_Calc) \
    F(Amount, line12200, 12200, "Net partnership income: limited or non-active partners only", FF_Calc | FF_Signed) \
    F(Amount, line12500, 12500, "Registered disability savings plan income", FF_Calc) \
    F(Amount, line12599, 12599, "Gross rental income", FF_Calc) \
    F(Amount, line12600, 12600, "Net rental income", FF_Calc | FF_Signed) \
    F(Amount, line12700, 12700, "Taxable capital gains", FF_Calc | FF_Signed) \
    F(Amount, line12799, 12799, "Support payments received (total)", 0) \
    F(Amount, line12800, 12800, "Taxable amount of support payments received", 0) \
    F(Amount, line12900, 12900, "RRSP income", FF_Calc) \
    F(Amount, line13000, 13000, "Other income", FF_Calc) \
    F(Amount, line13010, 13010, "Taxable scholarships, fellowships, bursaries and artists' project grants", FF_Calc) \
    F(Amount, line13499, 13499, "Business income (gross)", FF_Calc) \
    F(Amount, line13500, 13500, "Business income (net)", FF_Calc | FF_Signed) \
    F(Amount, line13699, 13699, "Professional income (gross)", FF_Calc) \
    F(Amount, line13700, 13700, "Professional income (net)", FF_Calc | FF_Signed) \
    F(Amount, line13899, 13899, "Commission income (gross)", FF_Calc) \
    F(Amount, line13900, 13900, "Commission income (net)", FF_Calc | FF_Signed) \
    F(Amount, line14099, 14099, "Farming income (gross)", FF_Calc) \
    F(Amount, line14100, 14100, "Farming income (net)", FF_Calc | FF_Signed) \
    F(Amount, line14299, 14299, "Fishing income (gross)", FF_Calc) \
    F(Amount, line14300, 14300, "Fishing income (net)", FF_Calc | FF_Signed) \
    F(Amount, line14400, 14400, "Workers' compensation benefits", FF_Calc) \
    F(Amount, line14500, 14500, "Social assistance payments", FF_Calc) \
    F(Amount, line14600, 14600, "Net federal supplements", FF_Calc) \
    F(Amount, line14700, 14700, "Add lines 14400, 14500 and 14600", FF_Calc) \
    F(Amount, line15000, 15000, "Total income", FF_Calc) \
    F(Amount, line20600, 20600, "Pension adjustment", FF_Calc) \
    F(Amount, line20700, 20700, "Registered pension plan deduction", FF_Calc) \
    F(Amount, line20800, 20800, "RRSP deduction", FF_Calc) \
    F(Amount, line20810, 20810, "PRPP employer contributions (information, not deducted)", FF_Calc) \
    F(Amount, line21000, 21000, "Deduction for elected split-pension amount", FF_Calc) \
    F(Amount, line21200, 21200, "Annual union, professional, or like dues", FF_Calc) \
    F(Amount, line21300, 21300, "UCCB repayment", FF_Calc) \
    F(Amount, line21400, 21400, "Child care expenses", FF_Calc) \
    F(Amount, line21500, 21500, "Disability supports deduction", FF_Calc) \
    F(Amount, line21699, 21699, "Business investment loss (gross)", 0) \
    F(Amount, line21700, 21700, "Allowable deduction for business investment loss", 0) \
    F(Amount, line21900, 21900, "Moving expenses", FF_Calc) \
    F(Amount, line21999, 21999, "Support payments made (total)", 0) \
    F(Amount, line22000, 22000, "Allowable deduction for support payments made", 0) \
    F(Amount, line22100, 22100, "Carrying charges and interest expenses", FF_Calc) \
    F(Amount, line22200, 22200, "Deduction for CPP or QPP contributions on self-employment income", FF_Calc) \
    F(Amount, line22215, 22215, "Deduction for CPP or QPP enhanced contributions on employment income", FF_Calc) \
    F(Amount, line22400, 22400, "Exploration and development expenses", FF_Calc) \
    F(Amount, line22900, 22900, "Other employment expenses", FF_Calc) \
    F(Amount, line23100, 23100, "Clergy residence deduction", FF_Calc) \
    F(Amount, line23200, 23200, "Other deductions", 0) \
    F(Amount, line23210, 23210, "Total federal COVID-19 benefits repayment", 0) \
    F(Amount, line23300, 23300, "Total deductions", FF_Calc) \
    F(Amount, line23400, 23400, "Net income before adjustments", FF_Calc) \
    F(Amount, line23500, 23500, "Social benefits repayment", FF_Calc) \
    F(Amount, line23600, 23600, "Net income", FF_Calc) \
    F(Amount, line24400, 24400, "Canadian Armed Forces personnel and police deduction", FF_Calc) \
    F(Amount, line24900, 24900, "Security options deductions", FF_Calc) \
    F(Amount, line25000, 25000, "Other payments deduction", FF_Calc) \
    F(Amount, line25100, 25100, "Limited partnership losses of other years", 0) \
    F(Amount, line25200, 25200, "Non-capital losses of other years", 0) \
    F(Amount, line25300, 25300, "Net capital losses of other years", 0) \
    F(Amount, line25400, 25400, "Capital gains deduction", FF_Calc) \
    F(Amount, line25500, 25500, "Northern residents deductions", FF_Calc) \
    F(Amount, line25600, 25600, "Additional deductions", 0) \
    F(Amount, line25700, 25700, "Total of lines 24400 to 25600", FF_Calc) \
    F(Amount, line26000, 26000, "Taxable income", FF_Calc) \
    F(Amount, line30000, 30000, "Basic personal amount", FF_Calc) \
    F(Amount, line30100, 30100, "Age amount", FF_Calc) \
    F(Amount, line30300, 30300, "Spouse or common-law partner amount", FF_Calc) \
    F(Amount, line30400, 30400, "Amount for an eligible dependant", FF_Calc) \
    F(Amount, line30425, 30425, "Canada caregiver amount for spouse or common-law partner, or eligible dependant age 18 or older", FF_Calc) \
    F(Amount, line30450, 30450, "Canada caregiver amount for other infirm dependants age 18 or older", FF_Calc) \
    F(Amount, line30500, 30500, "Canada caregiver amount for infirm children under 18 years of age (2,273 for each child counted on line 30499)", FF_Calc) \
    F(Amount, line30800, 30800, "Base CPP or QPP contributions through employment income", FF_Calc) \
    F(Amount, line31000, 31000, "Base CPP or QPP contributions on self-employment income", FF_Calc) \
    F(Amount, line31200, 31200, "Employment insurance premiums through employment", FF_Calc) \
    F(Amount, line31217, 31217, "Employment insurance premiums on self-employment and other eligible earnings", FF_Calc) \
    F(Amount, line31220, 31220, "Volunteer firefighters' amount", 0) \
    F(Amount, line31240, 31240, "Search and rescue volunteers' amount", 0) \
    F(Amount, line31260, 31260, "Canada employment amount", FF_Calc) \
    F(Amount, line31270, 31270, "Home buyers' amount", FF_Calc) \
    F(Amount, line31285, 31285, "Home accessibility expenses", FF_Calc) \
    F(Amount, line31300, 31300, "Adoption expenses", FF_Calc) \
    F(Amount, line31350, 31350, "Digital news subscription expenses", 0) \
    F(Amount, line31400, 31400, "Pension income amount", FF_Calc) \
    F(Amount, line31600, 31600, "Disability amount for self", FF_Calc) \
    F(Amount, line31800, 31800, "Disability amount transferred from a dependant", 0) \
    F(Amount, line31900, 31900, "Interest paid on your student loans", 0) \
    F(Amount, line32300, 32300, "Your tuition, education, and textbook amounts", FF_Calc) \
    F(Amount, line32400, 32400, "Tuition amount transferred from a child", 0) \
    F(Amount, line32600, 32600, "Amounts transferred from your spouse or common-law partner", FF_Calc) \
    F(Amount, line33099, 33099, "Medical expenses for self, spouse or common-law partner, and your dependent children under 18 years of age", 0) \
    F(Amount, line33199, 33199, "Allowable amount of medical expenses for other dependants", 0) \
    F(Amount, line33200, 33200, "Allowable medical expenses", FF_Calc) \
    F(Amount, line33500, 33500, "Total federal non-refundable tax credit amounts", FF_Calc) \
    F(Amount, line33800, 33800, "Line 33500 multiplied by 15%", FF_Calc) \
    F(Amount, line34900, 34900, "Donations and gifts", FF_Calc) \
    F(Amount, line35000, 35000, "Total federal non-refundable tax credits", FF_Calc) \
    F(Amount, line40424, 40424, "Federal tax on split income", FF_Calc) \
    F(Amount, line40400, 40400, "Federal tax on taxable income (line 40400 adds the tax on split income)", FF_Calc) \
    F(Amount, line40425, 40425, "Federal dividend tax credit", FF_Calc) \
    F(Amount, line40427, 40427, "Minimum tax carryover", FF_Calc) \
    F(Amount, line40600, 40600, "Federal tax", FF_Calc) \
    F(Amount, line40500, 40500, "Federal foreign tax credit", FF_Calc) \
    F(Amount, line40900, 40900, "Federal political contributions", 0) \
    F(Amount, line41000, 41000, "Federal political contribution tax credit", FF_Calc) \
    F(Amount, line41200, 41200, "Investment tax credit", FF_Calc) \
    F(Amount, line41300, 41300, "Labour-sponsored funds net cost", FF_Calc) \
    F(Amount, line41400, 41400, "Labour-sponsored funds tax credit", FF_Calc) \
    F(Amount, line41600, 41600, "Total of the political contribution, investment and labour-sponsored funds tax credits", FF_Calc) \
    F(Amount, line41700, 41700, "Line 40600 minus line 41600 (the federal tax under the minimum tax when it is more)", FF_Calc) \
    F(Amount, line41800, 41800, "Special taxes", 0) \
    F(Amount, line42000, 42000, "Net federal tax", FF_Calc) \
    F(Amount, line42100, 42100, "CPP contributions payable on self-employment and other earnings", FF_Calc) \
    F(Amount, line42120, 42120, "Employment insurance premiums payable on self-employment and other eligible earnings", FF_Calc) \
    F(Amount, line42200, 42200, "Social benefits repayment", FF_Calc) \
    F(Amount, line42800, 42800, "Provincial or territorial tax", FF_Calc) \
    F(Amount, line43500, 43500, "Total payable", FF_Calc) \
    F(Amount, line43700, 43700, "Total income tax deducted", FF_Calc) \
    F(Amount, line43800, 43800, "Tax transfer for residents of Quebec", 0) \
    F(Amount, line44000, 44000, "Refundable Quebec abatement", FF_Calc) \
    F(Amount, line44800, 44800, "CPP or QPP overpayment", FF_Calc) \
    F(Amount, line45000, 45000, "Employment insurance overpayment", FF_Calc) \
    F(Amount, line45200, 45200, "Refundable medical expense supplement", FF_Calc) \
    F(Amount, line45300, 45300, "Canada workers benefit", FF_Calc) \
    F(Amount, line45350, 45350, "Canada training credit", FF_Calc) \
    F(Amount, line45400, 45400, "Refund of investment tax credit", FF_Calc) \
    F(Amount, line45600, 45600, "Part XII.2 trust tax credit", 0) \
    F(Amount, line45700, 45700, "Employee and partner GST/HST rebate", FF_Calc) \
    F(Amount, line46900, 46900, "Eligible educator school supply tax credit", 0) \
    F(Amount, line47600, 47600, "Tax paid by instalments", 0) \
    F(Amount, line47900, 47900, "Provincial or territorial credits", FF_Calc) \
    F(Amount, line48200, 48200, "Total credits", FF_Calc) \
    F(Amount, line48400, 48400, "Refund", FF_Calc) \
    F(Amount, line48500, 48500, "Balance owing", FF_Calc) \
    F(Amount, balance, 0, "Balance (positive owing, negative refund)", FF_Calc) \
    F(Amount, line48300, 0, "Refund or balance owing before rounding", FF_Calc|FF_Internal) \
    F(Amount, taxDeductedTransfer, 0, "Tax deducted transferred under the pension split", FF_Calc) \
    F(Amount, pensionSplitFigure, 0, "Pension-split figure", FF_Calc | FF_Internal) \
    F(Amount, eligiblePension, 0, "Eligible pension income", FF_Calc) \
    F(Amount, nonEligible11500, 0, "Line 11500 income that is not eligible pension income", FF_Calc) \
    F(Amount, otherPensions, 0, "Other pensions", FF_Calc) \
    F(Amount, qppEarnings, 0, "QPP pensionable earnings", FF_Calc) \
    F(Amount, cppEarnings, 0, "CPP pensionable earnings", FF_Calc) \
    F(Amount, workingIncome, 0, "Working income", FF_Calc) \
    F(Amount, adjustedNetIncome, 0, "Adjusted net income", FF_Calc) \
    F(Amount, netIncomeForCredits, 0, "Net income for credits", FF_Calc) \
    F(Amount, splitIncome, 0, "Split income (T1206)", FF_Calc) \
    F(Amount, splitIncome2, 0, "Second split-income figure", FF_Calc | FF_Internal) \
    F(Amount, foreignTaxTotal, 0, "Foreign tax paid (all T2209)", FF_Calc) \
    F(Amount, foreignCredit1, 0, "Foreign tax credit on non-business income", FF_Calc) \
    F(Amount, foreignCredit2, 0, "Foreign tax credit on business income", FF_Calc) \
    F(Amount, foreignCredit3, 0, "Foreign tax credit total (rounded)", FF_Calc) \
    F(Amount, foreignCredit4, 0, "Foreign non-business tax paid", FF_Calc) \
    F(Amount, foreignCredit5, 0, "Foreign business tax paid (rounded)", FF_Calc) \
    F(Amount, rc267Amount, 0, "RC267 deduction", FF_Calc) \
    F(Amount, rc268Amount, 0, "RC268 deduction", FF_Calc) \
    F(Amount, rc269Amount, 0, "RC269 deduction", FF_Calc) \
    F(Amount, eiSelfEmployment, 0, "EI self-employment earnings", FF_Calc) \
    F(Amount, gstCreditEstimate, 0, "GST/HST credit estimate", FF_Calc) \
    F(Amount, cwbEstimate, 0, "Canada workers benefit estimate", FF_Calc) \
    F(Amount, schedule14Credit, 0, "Climate action incentive", FF_Calc) \
    F(Amount, supporting5354, 0, "Supporting total of field 5354", FF_Calc | FF_Internal) \
    F(Amount, supporting67650, 67650, "Supporting total of line 67650", FF_Calc) \
    F(Amount, supporting67820, 67820, "Supporting total of line 67820", FF_Calc) \
    F(Amount, supporting67830, 67830, "Supporting total of line 67830", FF_Calc) \
    F(Amount, supporting67840, 67840, "Supporting total of line 67840", FF_Calc) \
    F(Amount, supporting67860, 67860, "Supporting total of line 67860", FF_Calc) \
    F(Amount, supporting68080, 68080, "Supporting total of line 68080", FF_Calc) \
    F(Amount, provTaxBankrupt, 0, "Provincial tax of the bankruptcy period", FF_Calc) \
    F(Amount, hbpRepayment, 0, "Home buyers' plan repayment required for 2020 (notice of assessment)", 0) \
    F(Amount, llpRepayment, 0, "Lifelong learning plan repayment required for 2020 (notice of assessment)", 0) \
    F(Amount, hbpIncluded, 0, "HBP repayment not designated on Schedule 7, included on line 12900", FF_Calc) \
    F(Amount, llpIncluded, 0, "LLP repayment not designated on Schedule 7, included on line 12900", FF_Calc) \
    F(Amount, cfRrspUnused, 0, "Unused RRSP contributions from prior years", FF_Keep | FF_Calc) \
    F(Amount, cfRrspLimit, 0, "RRSP deduction limit for 2020", FF_Keep | FF_Calc | FF_Signed) \
    F(Amount, cfHbpBalance, 0, "HBP balance", FF_Keep | FF_Calc) \
    F(Amount, cfLlpBalance, 0, "LLP balance", FF_Keep | FF_Calc) \
    F(Amount, cfCapitalLosses, 0, "Net capital losses of prior years", FF_Keep | FF_Calc) \
    F(Amount, cfNonCapitalLosses, 0, "Non-capital losses of prior years", FF_Keep | FF_Calc) \
    F(Amount, cfFedTuition, 0, "Federal tuition carried forward", FF_Keep | FF_Calc) \
    F(Amount, cfProvTuition, 0, "Provincial tuition carried forward", FF_Keep | FF_Calc) \
    F(Amount, cfSecurityOptions, 0, "Deferred security option benefits", FF_Keep | FF_Calc) \
    F(Amount, cfMovingExpenses, 0, "Moving expenses carried forward", FF_Keep | FF_Calc) \
    F(Amount, cfMinimumTax, 0, "Minimum tax carryover", FF_Keep) \
    F(Amount, cfDonations, 0, "Donations carried forward", FF_Keep | FF_Calc) \
    F(Amount, cfTrainingLimit, 0, "Canada training credit limit", FF_Keep | FF_Calc) \
    F(Int, wizInt1, 0, "Interview answer 1", FF_Internal) \
    F(Int, wizInt2, 0, "Interview answer 2", FF_Internal) \
    F(Int, wizInt3, 0, "Interview answer 3", FF_Internal) \
    F(Int, wizInt4, 0, "Interview answer 4", FF_Internal) \
    F(Int, wizInt5, 0, "Interview answer 5", FF_Internal) \
    F(Int, wizInt6, 0, "Interview answer 6", FF_Internal) \
    F(Int, wizInt7, 0, "Interview answer 7", FF_Internal) \
    F(Amount, wizAmount1, 0, "Interview amount 1", FF_Internal) \
    F(Amount, wizAmount2, 0, "Interview amount 2", FF_Internal) \
    F(Amount, wizAmount3, 0, "Interview amount 3", FF_Internal) \
    F(Amount, medSelf1, 0, "Medical expenses: self, amount 1", 0) \
    F(Amount, medSelf2, 0, "Medical expenses: self, amount 2", 0) \
    F(Amount, medSelf3, 0, "Medical expenses: self, amount 3", 0) \
    F(Amount, medSelf4, 0, "Medical expenses: self, amount 4", 0) \
    F(Amount, medSelf5, 0, "Medical expenses: self, amount 5", 0) \
    F(Int, medSelfPeriod, 0, "Medical expenses: twelve-month period ending in 2020, its last month", FF_List(ChoiceList::Month)) \
    F(Amount, medSpouse1, 0, "Medical expenses: spouse, amount 1", 0) \
    F(Amount, medSpouse2, 0, "Medical expenses: spouse, amount 2", 0) \
    F(Amount, medSpouse3, 0, "Medical expenses: spouse, amount 3", 0) \
    F(Amount, medSpouse4, 0, "Medical expenses: spouse, amount 4", 0) \
    F(Amount, medSpouse5, 0, "Medical expenses: spouse, amount 5", 0) \
    F(Rows, medDependants, 0, "Medical expenses of dependants (five amounts per dependant)", 0) \
    F(Amount, line52080, 52080, "Amount designated to a tax beneficiary", 0) \
    F(Amount, spousalPlanAdjustment, 0, "Spousal plan income adjustment (T2205)", FF_Calc) \
    F(Amount, spousalPlanPension, 0, "Spousal plan pension-eligible amount on line 11500", FF_Calc) \
    F(Amount, spousalPlanOther, 0, "Spousal plan pension-eligible amount on line 13000", FF_Calc) \
    F(Int, calculationStarted, 0, "The calculation has run", FF_Calc | FF_Internal) \
    F(Text, partnershipText, 0, "Partnership income description", FF_Calc | FF_Internal) \
    F(Amount, partnershipTotal, 0, "Partnership income from T5013 slips", FF_Calc) \
    F(Text, discounterText, 0, "Discounter", FF_Calc | FF_Internal) \
    F(Amount, businessBase, 0, "Business income not reported on a statement", 0) \
    F(Amount, farmingTotal, 0, "Farming income total before the restricted farm loss", FF_Calc) \
    F(Amount, eiSelfEmployment2, 0, "EI self-employment earnings (fishing)", FF_Calc) \
    F(Amount, t1170Amount, 0, "T1170 amount", FF_Calc) \
    F(Amount, otherCapitalGains, 0, "Capital gains not reported on Schedule 3", FF_Signed) \
    F(Amount, foreclosure1, 0, "Foreclosures and conditional sales (Schedule 3)", FF_Calc) \
    F(Amount, foreclosure2, 0, "Foreclosures and conditional sales, second amount (Schedule 3)", FF_Calc) \
    F(Amount, interestExtra, 0, "Interest not reported on Schedule 4", 0) \
    F(Amount, movingBase, 0, "Moving expenses not reported on a T1M", 0) \
    F(Amount, overpaymentRest, 0, "Remaining pension-plan overpayment (T2204)", FF_Calc) \
    F(Amount, spouseSplitIncome, 0, "Spouse's split income", FF_Spouse) \
    F(Int, daysInYear, 0, "Days in the year", FF_Calc | FF_Internal) \
    F(Int, bankruptDays, 0, "Days of the year covered by the return", FF_Calc | FF_Internal) \
    F(Int, daysInCanada, 0, "Days resident in Canada", FF_Calc | FF_Internal) \
    F(Int, daysInCanada2, 0, "Days resident in Canada (second figure)", FF_Calc | FF_Internal) \
    F(Int, daysCovered, 0, "Days covered and resident", FF_Calc | FF_Internal) \
    F(Amount, businessNetIncome, 0, "Business net income of the statements", FF_Calc) \
    F(Int, rentalCount, 0, "Rental statements", FF_Calc | FF_Internal) \
    F(Int, businessCount, 0, "Business statements", FF_Calc | FF_Internal) \
    F(Int, professionalCount, 0, "Professional statements", FF_Calc | FF_Internal) \
    F(Int, farmingCount, 0, "Farming statements", FF_Calc | FF_Internal) \
    F(Int, commissionCount, 0, "Commission statements", FF_Calc | FF_Internal) \
    F(Int, fishingCount, 0, "Fishing statements", FF_Calc | FF_Internal) \
    F(Int, cpt20Elected, 0, "Elected to pay CPP on income (CPT20)", FF_Calc | FF_Internal) \
    F(Amount, deductionAccumulator, 0, "Further deductions of the calculation (T746, RC267, RC268, RC269)", FF_Calc | FF_Internal) \
    F(Amount, rc359Tax, 0, "Tax on excess employees profit sharing plan amounts (RC359)", FF_Calc) \
    F(Amount, t1172Tax, 0, "Additional tax on accumulated income payments (T1172)", FF_Calc) \
    F(Amount, t691Amount, 0, "Minimum tax amount (T691)", FF_Calc) \
    F(Amount, schCTax, 0, "Schedule C tax", FF_Calc) \
    F(Int, cppOnly, 0, "Canada Pension Plan only (no QPP earnings, not Quebec)", FF_Calc | FF_Internal) \
    F(Date, spouseEntryDate, 0, "Spouse's date of entry into Canada", FF_Spouse) \
    F(Amount, rdspRepayment, 0, "RDSP repayment (part of line 23200)", 0) \
    F(Amount, spouseSplitIncome2, 0, "Spouse's second split-income figure", FF_Spouse | FF_Internal) \
    F(Int, spouseSch6Answer, 0, "Spouse answer handed to Schedule 6 (0 eligible)", FF_Internal) \
    F(Amount, sharedInterest, 0, "Shared interest moved between spouses (signed)", FF_Signed) \
    F(Amount, sharedCapitalGain, 0, "Shared capital gains moved between spouses (signed)", FF_Signed) \
    F(Amount, planIncome, 0, "Tax planning: further income item", FF_Internal) \
    F(Amount, planDeduction, 0, "Tax planning: further deduction item", FF_Internal) \
    F(Amount, supporting68100, 0, "Supporting field 68100 total", 0) \
    F(Amount, supporting68110, 0, "Supporting field 68110 total", 0) \
    F(Amount, supporting68150, 0, "Supporting field 68150 total", 0) \
    F(Amount, supportingExempt, 0, "Supporting total of tax-exempt income", 0) \
    F(Amount, cppRetirementBenefit, 0, "CPP/QPP retirement benefit", 0) \
    F(Amount, t4fTaxedIncome, 0, "Income with tax withheld on T4F slips", 0) \
    F(Amount, eiRegularBenefits, 0, "Regular EI benefits of the T4E slips (subject to the repayment)", FF_Calc) \
    F(Amount, summaryEmployment, 0, "Employment income (summary)", FF_Calc) \
    F(Amount, summaryPension, 0, "Pension income (summary)", FF_Calc) \
    F(Amount, summaryInvestment, 0, "Investment income of the slips (summary)", FF_Calc) \
    F(Amount, summaryTaxDeducted, 0, "Income tax deducted (summary)", FF_Calc) \
    F(Amount, statementCca, 0, "Capital cost allowance of the statements", FF_Calc) \
    F(Amount, statementInterest, 0, "Interest and bank charges of the statements", FF_Calc) \
    F(Amount, accumulated12200, 0, "Net partnership income (accumulated)", FF_Calc) \
    F(Amount, accumulated12600, 0, "Net rental income (accumulated)", FF_Calc) \
    F(Amount, accumulated12700, 0, "Taxable capital gains (accumulated)", FF_Calc) \
    F(Int, deceasedMarker, 0, "Return of a deceased person", FF_Calc | FF_Internal) \
    F(Int, under18Marker, 0, "Under 18 at the end of the year", FF_Calc | FF_Internal) \
    F(Int, canClaimSpouseMarker, 0, "Can claim the spouse amount", FF_Calc | FF_Internal) \
    F(Amount, taxDividends, 0, "Taxable dividends (tax steps)", FF_Calc) \
    F(Amount, taxDividendsOther, 0, "Other than eligible dividends (tax steps)", FF_Calc) \
    F(Amount, taxNetIncome, 0, "Net income (tax steps)", FF_Calc) \
    F(Amount, taxTaxableIncome, 0, "Taxable income (tax steps)", FF_Calc) \
    F(Amount, amtSecurityOptions, 0, "Security options deduction for minimum tax (line 24900)", FF_Calc) \
    F(Amount, multiJurisdictionTax, 0, "Federal tax allocated among jurisdictions (T2203)", FF_Calc) \
    F(Amount, taxBeforeAbatement, 0, "Federal tax figure before the Quebec abatement", FF_Calc) \
    F(Int, splitIncomeMarker, 0, "Tax on split income calculated (T1206)", FF_Calc | FF_Internal) \
    F(Amount, balanceCredits, 0, "Credits before the balance", FF_Calc) \
    F(Amount, provincialTaxCopy, 0, "Provincial or territorial tax (after the provincial modules)", FF_Calc) \
    F(Amount, partnerGstRebate, 0, "GST/HST rebates for partners of the statements", FF_Calc) \
    F(Amount, partnerOtherDeductions, 0, "Amounts deductible from the partnership shares of the statements", FF_Calc) \
    F(Amount, statementOptionalInventory, 0, "Optional inventory adjustments of the farming statements", FF_Calc) \
    F(Amount, statementMandatoryInventory, 0, "Mandatory inventory adjustments of the farming statements", FF_Calc) \
    F(Amount, statementHomeExpenses, 0, "Business-use-of-home expenses of the farming statements", FF_Calc) \
    F(Amount, partnership1GrossIncome, 0, "T5013 partnership 1: gross income", FF_Calc) \
    F(Amount, partnership1NetIncome, 0, "T5013 partnership 1: net income of the partnership", FF_Calc) \
    F(Amount, partnership1ShareOfNetIncome, 0, "T5013 partnership 1: your share of the net income", FF_Calc) \
    F(Amount, partnership1Cca, 0, "T5013 partnership 1: capital cost allowance", FF_Calc) \
    F(Amount, partnership1HomeExpenses, 0, "T5013 partnership 1: business-use-of-home expenses", FF_Calc) \
    F(Amount, partnership1OtherExpenses, 0, "T5013 partnership 1: other expenses", FF_Calc) \
    F(Amount, partnershipsGrossIncome, 0, "T5013 partnerships 2 to 4: gross income", FF_Calc) \
    F(Amount, partnershipsNetIncome, 0, "T5013 partnerships 2 to 4: net income of the partnerships", FF_Calc) \
    F(Amount, partnershipsShareOfNetIncome, 0, "T5013 partnerships 2 to 4: your shares of the net income", FF_Calc) \
    F(Amount, partnershipsCca, 0, "T5013 partnerships 2 to 4: capital cost allowance", FF_Calc) \
    F(Amount, partnershipsHomeExpenses, 0, "T5013 partnerships 2 to 4: business-use-of-home expenses", FF_Calc) \
    F(Amount, partnershipsOtherExpenses, 0, "T5013 partnerships 2 to 4: other expenses", FF_Calc) \
    F(Amount, line31205, 31205, "PPIP premiums through employment", FF_Calc) \
    F(Amount, line31210, 31210, "PPIP premiums on self-employment income", FF_Calc) \
    F(Amount, line22300, 22300, "Deduction for PPIP premiums on self-employment income", FF_Calc) \
    F(Int, secondOfCouple, 0, "The spouse's return of a coupled file (equal net incomes: the first one claims)", FF_Internal) \
    F(Int, cwbScheduleRemoved, 0, "Schedule 6 removed by the user while the benefit applied (1 yes)", FF_Internal) \
    F(Amount, minimumTaxAmount, 0, "Minimum amount (T691)", FF_Calc) \
    F(Amount, minimumTaxAdditional, 0, "Additional tax for minimum tax purposes (over the regular tax)", FF_Calc) \
    F(Int, fiscalPeriodRevoked, 0, "Revokes the election to keep a fiscal period not ending on December 31", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Amount, line41500, 41500, "Canada workers benefit advance payments", FF_Calc) \
    F(Amount, slipMedicalPremiums, 0, "Private health services plan premiums of the slips (part of line 33099)", FF_Calc) \
    F(Amount, slipOtherDeductions, 0, "Other deductions of the slips (part of line 23200)", FF_Calc) \
    F(Amount, slipAdditionalDeductions, 0, "Additional deductions of the slips (part of line 25600)", FF_Calc) \
    F(Amount, lsvccProvincialCredit, 0, "Provincial labour-sponsored funds credit of the slips", FF_Calc) \
    F(Amount, homeBuyersAmount, 0, "Home buyers' amount you claim (line 31270 takes it within the couple's limit)", 0) \
    F(Amount, spouseHomeBuyers, 0, "Spouse's home buyers' amount claimed", FF_Spouse) \
    F(Amount, spouseHomeAccessibility, 0, "Spouse's home accessibility expenses claimed (Schedule 12)", FF_Spouse) \
    F(Int, medicalFromRows, 0, "Medical expense lines worked from the expenses entered", FF_Calc | FF_Internal) \
    F(Amount, nonResidentSurtax, 0, "Federal surtax on income earned outside Canada (T2203), in line 40600", FF_Calc) \
    F(Amount, slipTaxDeducted, 0, "Income tax deducted on the slips (line 43700 before a pension split)", FF_Calc | FF_Internal) \
    F(Amount, crbReceived, 0, "Canada recovery benefit received (T4A code 202, in line 13000)", FF_Calc) \
    F(Amount, crbRepayment, 0, "Canada recovery benefit repayment (in line 23500)", FF_Calc) \
    F(Int, spouseInfirm, 0, "Infirm spouse: depends on you because of an impairment in physical or mental functions", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Amount, line42900, 42900, "Basic federal tax", FF_Calc) \
    F(Amount, adoptionExpenses, 0, "Adoption expenses paid (line 31300 claims them, at most the amount for one child)", 0) \
    F(Amount, otherEmploymentIncome, 0, "Employment income not reported on a slip (tips, gratuities, foreign employment income; part of line 10400)", 0) \
    F(Amount, otherIncomeEntered, 0, "Other income not reported on a slip (part of line 13000)", 0) \
    F(Amount, duesNotOnSlips, 0, "Union or professional dues paid, not on a T4 slip (receipts; part of line 21200)", 0) \
    F(Int, line30500FromCount, 0, "Line 30500 is worked from the count of line 30499 (1)", FF_Keep | FF_Internal) \
    F(Int, spouseChildrenForLine30500, 0, "Infirm children under 18 counted on the spouse's line 30499", FF_Spouse | FF_Number) \
    F(Int, childrenForLine30500Worked, 0, "The count of line 30499 as last worked from the dependants table (a count that differs was typed)", FF_Keep | FF_Internal) \

// clang-format on

class TaxData_T1New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1New)

public:
    TaxData_T1New();
    // Marital statuses with a spouse or common-law partner.
    enum { Married = 0, CommonLaw = 1, Widowed = 2, Divorced = 3, Separated = 4, Single = 5 };
    // The year that ages, entry, departure, death, widowhood and bankruptcy are tested against.
    // Changing it alone does not move the return to another year: the bracket figures of
    // m_taxStairs, the tax2020 parameters and the captions in the field list that say 2020 are all
    // separate.
    enum { TaxYear = 2020 };

    // A return written before the home buyers' amount had a field of its own kept the claim on
    // line 31270; one written before the adoption expenses had theirs kept them on line 31300.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    // Age at the end of the tax year; -1 without a birth date.
    int GetAge() const;
    // The spouse's birth date comes first; without a valid one the spouseAge field is used when it
    // is above 0, and otherwise the result is -1. A birth year of 1955 gives 65 whatever the
    // month, because the years are simply subtracted. A spouseAge of 0 counts as unknown, not as a
    // newborn.
    int GetSpouseAge() const;
    // An unknown age is -1 and so answers false. By year of birth, 1955 gives 65 and true, 1956
    // gives 64 and false, even for a birthday on December 31 or January 1.
    bool IsAgeNotUnder65() const { return GetAge() >= 65; }
    // The test for a >= 0 keeps a person without a birth date, whose age is -1, from being treated
    // as a child. A birth year of 2003 gives 17 and true; 2002 gives 18 and false.
    bool IsAgeUnder18() const { const int a = GetAge(); return a >= 0 && a < 18; }
    // Works from the birth date or, failing that, the spouseAge field, and answers false when
    // neither is known. It does not look at the marital status, so a caller that needs an actual
    // spouse must ask HasSpouse as well.
    bool IsSpouseAgeNotUnder65() const { return GetSpouseAge() >= 65; }
    // False covers two cases, a spouse under 18 and a spouse whose age is unknown (-1). Do not
    // negate it to find a minor spouse; test GetSpouseAge for 0 to 17 instead.
    bool IsSpouseAgeNotUnder18() const { return GetSpouseAge() >= 18; }
    // Looks at the status on December 31, so a separated or widowed person has no spouse here even
    // if there was one earlier in the year. Married is 0, which means that a status left at zero
    // counts as having a spouse. ClaimsSpouseAmount and the family income of the medical expense
    // supplement both branch on this answer.
    bool HasSpouse() const { return maritalStatus == Married || maritalStatus == CommonLaw; }
    // Nonzero means yes here, unlike the residence and identification answers, where 0 is the yes.
    // The date of the change is not checked; IsWidowedInTaxYear asks for a valid one too.
    bool HasMaritalChange() const { return maritalChange != 0; }
    // Needs all of it together: the status Widowed, the change answered yes, and a valid change
    // date in 2020. A person widowed in 2019 who still carries that date gets false, and so does
    // one whose date is blank, since the year cannot then be told.
    bool IsWidowedInTaxYear() const;
    // A spouse amount can be claimed: a spouse at the end of the year, or widowed in the year.
    bool CanClaimSpouse() const { return HasSpouse(); }
    // Of a couple, only the partner with the higher net income claims the spouse amount (and
    // the Ontario tax reduction); on equal net incomes, the first person of a coupled file.
    // A person without a spouse claims what applies.
    bool ClaimsSpouseAmount() const;
    // Follows the status at the end of the year alone. A person widowed during 2020 gets false
    // here but true from canClaimT1032, so the two are not interchangeable.
    bool canClaimSch2() const { return HasSpouse(); }
    // Accepts a spouse at the end of the year or one who died during it. Someone with the status
    // Widowed and a change date in May 2020 gets true; with a date in May 2019, false. A blank
    // change date also gives false, through IsWidowedInTaxYear.
    bool canClaimT1032() const;
    // Rests on the answer alone and needs no date. That is enough for CalculateMinimumTax to set
    // the minimum amount to 0, whereas the day and month counts below also need a valid date in
    // 2020.
    bool IsBankrupt() const { return bankrupt != 0; }
    // Both answers must be yes. bankruptPost is kept as a field of its own, so testing bankrupt as
    // well stops a leftover answer from counting once the bankruptcy itself is answered no.
    bool IsPostBankrupt() const { return bankrupt != 0 && bankruptPost != 0; }
    // Counts from January 1 up to the date of bankruptcy, that day left out. March 1, 2020 gives
    // 31 + 29 = 60, as 2020 is a leap year. The result is 0 for January 1, and also with no
    // bankruptcy, no valid date or another year, so a caller that must tell these apart has to ask
    // IsBankrupt too.
    int GetBankruptDaysInTaxYear() const;
    // Counts the calendar months before the month of the bankruptcy, whatever the day: March 1 and
    // March 31 both give 2. January gives 0, the same result as no bankruptcy, a missing date or a
    // date in another year.
    int GetBankruptMonthsInTaxYear() const;
    // Tells whether there is a date to work with. A return marked deceased without a date is
    // deceased for IsDeceased but false here, so ask this before reading the date's year or month.
    bool KnowDeceasedDate() const { return deathDate.IsValid(); }
    // Either sign is enough: the deceased answer or a valid date of death in whatever year. That
    // is wider than IsDeceasedForEfileReporting, which needs a date in 2020: a date in early 2021
    // gives true here and false there. CalculateMinimumTax uses this wider test to leave out the
    // minimum tax.
    bool IsDeceased() const;
    // Deceased in the tax year (the filing documents report only those).
    bool IsDeceasedForEfileReporting() const;
    // The year matters because the entry date is an ordinary stored answer: a person who arrived
    // in 2015 and has that date on file is not a newcomer of this return. A blank date gives
    // false.
    bool IsImmigrant() const { return entryDate.IsValid() && entryDate.year() == TaxYear; }
    // True for a departure dated in 2020, which also rules out the climate action incentive in
    // isEligibleForSch14. It can be true together with IsImmigrant for someone who came and left
    // in the same year. residenceShare does not ask either of them; it works from the day counts
    // in daysInCanada and daysInYear, which must be set beforehand.
    bool IsEmmigrant() const { return departureDate.IsValid() && departureDate.year() == TaxYear; }
    bool IsSpouseImmigrant() const { return false; }
    // Credits are prorated for a part-year resident: an immigrant or emigrant of the year.
    bool shouldProrateAsImmigrant() const { return IsImmigrant() || IsEmmigrant(); }
    // The share of 2020 the person was resident in Canada (the days of pass 3; 1 all year).
    double residenceShare() const;
    // Tests provinceOfResidence against the codes 1, 3, 9 and 12; the mailing and business
    // provinces play no part. A dated death in 2020 or a departure in 2020 rules the person out. A
    // deceased answer without a date does not, and neither does an entry into Canada during the
    // year.
    bool isEligibleForSch14() const;
    // Asks HasSelfEmploymentIncome2 with kind 0, whose default branch tries kinds 1 to 5 and stops
    // at the first that has an amount. The gross line counts as well as the net one, so an
    // activity whose expenses equal its income, with a net of 0, is still found. A kind outside 1
    // to 5 takes the same branch as 0.
    bool HasSelfEmploymentIncome() const;
    // kind: 0 any, 1 business, 2 professional, 3 commission, 4 farming, 5 fishing.
    bool HasSelfEmploymentIncome2(int kind) const;
    // Net self-employment income, each line counted only when it is not a loss.
    double getSelfEmploymentIncomeWithoutLoss() const;
    // The working income that phases in the Canada workers benefit: employment, other
    // employment income, taxable scholarships and the self-employment incomes that are not losses.
    double cwbWorkingIncome() const
    {
        // Losses are dropped line by line before the sum, so they cannot lower the working income.
        // With 10,000 of employment income, a business profit of 5,000 and a farming loss of 3,000
        // the result is 15,000, not 12,000.
        return line10100 + line10400 + line13010 + getSelfEmploymentIncomeWithoutLoss();
    }
    double getSelfEmploymentIncomeForCPP() const;
    // Reads spouseNetIncomeForCredits, which is a separate field from the spouseNetIncome that
    // ClaimsSpouseAmount and the medical expense supplement use. Both carry the FF_Spouse flag, so
    // clearSpouseInfo resets them together.
    double getSpouseNetIncForSpouseCredit() const { return spouseNetIncomeForCredits; }
    bool IsNonRefTaxCreditAllUsed() const;
    bool isField372Allowed() const { return true; }
    bool isField374Allowed() const { return true; }
    // The upper bound is exclusive: ages 65 to 69, that is birth years 1955 back to 1951. An
    // unknown age of -1 gives false.
    bool isCPT30AnswerNeeded() const { const int a = GetAge(); return a >= 65 && a < 70; }
    // "First Last".
    QString ConstructFullName() const;
    // Address, city and province on one line; with 1 the postal code is added; with StreetOnly
    // the street text alone (GetStreetText).
    enum { StreetOnly = 10 };
    // StreetOnly is tested first, because as a nonzero value it would otherwise mean "with postal
    // code". In the long form, blank parts are skipped, the others are trimmed and joined by a
    // comma and a blank, and the box gets a "PO Box" label that the street text does not give it.
    // An address line A with box 40 and rural route 2 reads "A, PO Box 40, RR 2" in the long form
    // and "A 40 RR 2" as street text.
    QString GetFullAddressWithoutPostcode(int withPostcode) const;
    // The street text of the mailing address: the address line, the second address text and
    // "RR " with the rural route, one blank apart.
    QString GetStreetText() const;
    // Works in two parts. The spouse's names, number, birth date, self-employment and claim
    // answers are kept fields without the FF_Spouse flag, so they are cleared one by one; the
    // flagged figures then go in a single reset. A new field about the spouse needs the flag or
    // its own clear here, or it would outlive the spouse. The marital status is left alone, so
    // HasSpouse answers as before.
    void clearSpouseInfo();
    // Copies from the given return into this one, never the other way. The seven mailing fields
    // are replaced, not merged: a part that is blank on the spouse's return becomes blank here
    // too. The home address and the province of residence stay as they are. A null pointer or this
    // same return changes nothing.
    void SyncWithSpouseMailingAddr(const TaxData_T1New *spouseT1);

    // The federal rate stairs of the tax year.
    static STRUCT_TAX_STAIRS_JURISDICTION m_taxStairs;

    // ---- calculation steps, in the order the passes call them ----
    // Line 15000: the sum of the income lines.
    void CalculateTotalIncome(bool flag);
    void CalculateLine213ByWorkSheet();
    // Lines 23300, 23400 and 23600 before and after the child care deduction.
    void CalculateNetIncomeBeforeCCT();
    void CalculateNetIncomeAfterCCT(bool flag);
    // Line 26000: net income less the deductions of lines 24400 to 25600, not below 0.
    void CalculateTaxableIncome(bool flag);
    void CalculateLine314ByWorkSheet();
    // The non-refundable credits (lines 30000 to 35000).
    void CalculateField350AndField410_414();
    void CalculateFedTax1stStep();
    void CalculateField404();
    // The basic federal tax (line 42900), and a non-resident's federal surtax on income earned
    // outside Canada: 48% of the basic federal tax with the additional tax for minimum tax, in the
    // share of the income not earned in a province (the T2203's, all of it without one).
    void CalculateField429AndNonResiSurTax(double outsideProvinceShare = 1.0);
    // Gives an amount when the main tax province is code 11 and assigns 0 otherwise, so an old
    // abatement does not stay behind when the province changes. It works from taxBeforeAbatement,
    // which must be filled beforehand. At the 16.5% abatement, 10,000 of tax gives 1,650, which
    // CalculateBalance then counts among the credits.
    void CalculateLine440ByWorkSheet();
    // Line 40600 (the basic federal tax with the surtax, less the foreign tax credit) and line
    // 41600 (the political contribution, investment and labour-sponsored funds credits).
    void CalculateField406();
    // Line 40400 as the return files and prints it: the tax on the taxable income and the tax on
    // split income.
    double filedLine40400() const;
    // The federal tax left after the credits of lines 40500 to 41400, before the minimum tax and
    // the surtax: what the investment tax credit and Schedule C work from.
    double federalTaxAfterCredits() const;
    // The minimum tax against the regular basic federal tax: the minimum amount, the additional
    // tax when it exceeds the regular tax (else 0), and the carryover of earlier years applied
    // down to the minimum amount (line 40427). No minimum tax in the year of death or of a
    // bankruptcy. `t691`: the return's T691, or null.
    void CalculateMinimumTax(const TaxData_T691New *t691);
    // The minimum tax's add-backs (losses made by capital cost allowance and carrying charges on
    // rental, leasing and film property, resource deductions, limited-partnership and
    // tax-shelter losses): each line of the T691 as entered, at least what the return's
    // statements and forms give for it on the supporting line (the validation names a T691 line
    // below it).
    double minimumTaxAddBacks(const TaxData_T691New *t691) const;
    // The T691's minimum amount line by line, from this return's lines.
    tax2020::MinimumTaxWork minimumTaxWork(const TaxData_T691New *t691) const;
    // The lines that the slips add to what the person entered: line 23200, 25600 and 33099.
    double otherDeductionsTotal() const { return line23200 + slipOtherDeductions; }
    // The deductions the calculation brings from other forms, on the lines the return files them
    // on: the contributions to foreign and US pension plans (RC267, RC268, RC269) with line
    // 20700, the rest (the T746's excess RRSP deduction, a planned deduction) with line 23200.
    double foreignPlanDeductions() const { return rc267Amount + rc268Amount + rc269Amount; }
    double filedLine20700() const { return line20700 + foreignPlanDeductions(); }
    // The special taxes the return files on line 41800: those entered, with the tax on excess
    // profit-sharing amounts (RC359) and on accumulated income payments (T1172).
    double filedLine41800() const { return line41800 + rc359Tax + t1172Tax; }
    double filedLine23200() const { return otherDeductionsTotal() + deductionAccumulator - foreignPlanDeductions(); }
    double additionalDeductionsTotal() const { return line25600 + slipAdditionalDeductions; }
    double medicalExpensesTotal() const { return line33099 + slipMedicalPremiums; }
    // The amount the filed return carries on a line whose field holds only part of it (the
    // slips' and the other forms' amounts join the person's own there, or the tax on split
    // income joins line 40400); false for every other line, whose field is what is filed.
    bool filedAmountOf(int code, double &amount) const;
    // The regular basic federal tax: federal tax less the non-refundable credits and the
    // dividend tax credit, not below 0.
    double RegularBasicFederalTax() const;
    void CalculateField417(bool amt);
    void CalculateFedTax();
    void CalculateBeforeLine437(bool flag);
    void CalculateBalance(bool flag);
    // Line 45200, the refundable medical expense supplement.
    void CalculateMedicalExpenseSupplement();
    // The age amount of a person aged 65 or more with the net income; 0 otherwise.
    double CalculateAgeAmount(bool age65, double netIncome) const;
    // The non-refundable credit amounts before the tuition amount.
    double CreditsBeforeTuition() const;
    // Appends to the caller's list without clearing it, so pass an empty list to get these
    // thresholds alone. It starts at the second bracket, as the lower bound of the first is not a
    // point where the rate changes. The values come from the tax2020 brackets, not from
    // m_taxStairs, so the two tables must be kept in agreement.
    void GetIncomeThresholds(QList<double> &thresholds) const;

    // The T1's return lines: its field table's, except the codes the return's own pass
    // computes (activity pairs, flags, supporting lines, line 49000), which carry its rules.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    // Notes before filing: adoption expenses over what line 31300 claims for one child.
    void collectFilingWarnings(QStringList &warnings) override;
    // A gross business investment loss (line 21699) without its allowable deduction (line
    // 21700), which is what the return deducts.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    // Expands the field list into public members. The .cpp hands the same list to
    // QV_DEFINE_SCHEMA, so a field added to the list reaches both places. Order matters: the
    // former layouts in the .cpp describe older orders after the first 333 fields, so an entry
    // inserted or moved among those would upset the reading of older files. Serialize looks up
    // homeBuyersAmount, adoptionExpenses and line30500FromCount by name in quoted text, which a
    // rename of the member would not change.
    QV_FIELDS_TaxData_T1New(QV_DECLARE_FIELD)
};
