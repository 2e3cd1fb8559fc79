#pragma once
// A provincial or territorial form of the 428 family and the other forms a jurisdiction files
// with it (its 479 credits, Ontario's benefit application, the provincial Schedule 12 credits):
// one class for all of them, constructed with its form type. The jurisdiction's module makes
// and deletes these objects; the class lives here, in the always-loaded form library, so that a
// form outlives the module that made it without losing its code.

#include "choicelists.h"
#include "ctaxdata_form.h"
#include "formlines.h"

#include <QVector>

// clang-format off
#define QV_FIELDS_TaxData_ProvTax(F) \
    F(Amount, taxableIncome, 0, "Taxable income (line 26000 of the return)", FF_Calc) \
    F(Amount, taxOnIncome, 0, "Tax on taxable income", FF_Calc) \
    F(Amount, basicPersonalAmount, 0, "Basic personal amount", FF_Calc) \
    F(Amount, spouseAmount, 0, "Spouse or common-law partner amount", FF_Calc) \
    F(Amount, dependantAmount, 0, "Amount for an eligible dependant", FF_Calc) \
    F(Amount, ageAmount, 0, "Age amount", FF_Calc) \
    F(Amount, pensionAmount, 0, "Pension income amount", FF_Calc) \
    F(Amount, disabilityAmount, 0, "Disability amount", FF_Calc) \
    F(Amount, tuitionAmount, 0, "Tuition and education amounts (provincial Schedule 11)", FF_Calc) \
    F(Amount, spouseTransfer, 0, "Amounts transferred from the spouse (provincial Schedule 2)", FF_Calc) \
    F(Amount, medicalExpenses, 0, "Allowable medical expenses (from the federal claim)", FF_Calc) \
    F(Amount, donations, 0, "Donations and gifts", FF_Calc) \
    F(Amount, totalCredits, 0, "Provincial non-refundable tax credits", FF_Calc) \
    F(Amount, dividendCredit, 0, "Provincial dividend tax credit", FF_Calc) \
    F(Amount, surtax, 0, "Provincial surtax", FF_Calc) \
    F(Amount, taxReduction, 0, "Provincial tax reduction", FF_Calc) \
    F(Amount, otherCredits, 0, "Other provincial credits claimed (not used: each credit the return supports has its own field)", FF_Calc | FF_Internal) \
    F(Amount, netProvincialTax, 0, "Net provincial or territorial tax", FF_Calc) \
    F(Amount, refundableCredits, 0, "Provincial or territorial refundable credits", FF_Calc) \
    F(Amount, rentPaid, 0, "Rent paid for the principal residence", 0) \
    F(Amount, propertyTaxPaid, 0, "Property tax paid for the principal residence", 0) \
    F(Int, studentResidence, 0, "Lived in a designated student residence", FF_List(ChoiceList::YesNo)) \
    F(Amount, politicalContributions, 0, "Contributions to the jurisdiction's political parties and candidates", 0) \
    F(Amount, politicalCredit, 0, "Political contribution tax credit", FF_Calc) \
    F(Amount, schoolTaxes, 0, "Net school taxes paid for the principal residence", 0) \
    F(Amount, educationPropertyAdvance, 0, "Education property tax credit advance received", 0) \
    F(Int, seniorsRecoveryAdvance, 0, "Received the 2020 seniors economic recovery payment", FF_List(ChoiceList::YesNo)) \
    F(Int, spouseSeniorsRecoveryAdvance, 0, "Spouse received the 2020 seniors economic recovery payment", FF_List(ChoiceList::YesNo)) \
    F(Amount, schoolTaxCredits, 0, "Education property tax credit, seniors' school tax rebate and school tax credit for homeowners", FF_Calc) \
    F(Amount, seniorsRecoveryCredit, 0, "Seniors economic recovery credit", FF_Calc) \
    F(Amount, adoptionAmount, 0, "Adoption expenses (line 58330)", FF_Calc) \
    F(Rows, workedLines, 0, "The form line by line as calculated (number, words, how the line counts, amount)", FF_Calc | FF_Internal) \
    F(Int, longTermCare, 0, "Lived in a long-term care home", FF_List(ChoiceList::YesNo)) \
    F(Int, seniorsRecoveryNotReceived, 0, "Did not receive the 2020 seniors economic recovery payment (the 200 credit is claimed)", FF_List(ChoiceList::YesNo)) \
    F(Int, spouseSeniorsRecoveryNotReceived, 0, "Spouse did not receive the 2020 seniors economic recovery payment (the 200 credit is claimed)", FF_List(ChoiceList::YesNo)) \
    F(Amount, seniorsTransitCosts, 0, "Eligible public transit costs paid in 2020 (a person 65 or older)", 0) \
    F(Amount, childCareCredit, 0, "Childcare access and relief from expenses (CARE) tax credit (Schedule ON479-A)", FF_Calc) \
    F(Amount, seniorsTransitCredit, 0, "Seniors' public transit tax credit", FF_Calc) \
    F(Amount, caregiverAmount, 0, "Caregiver amount", FF_Calc) \
    F(Amount, childAmount, 0, "Amount for dependent children under 18 (line 58210)", FF_Calc) \
    F(Amount, seniorSupplement, 0, "Senior supplementary amount (line 58220)", FF_Calc) \
    F(Amount, disabilityTransfer, 0, "Disability amount transferred from a dependant", FF_Calc) \
    F(Amount, tuitionFromChild, 0, "Tuition amount transferred from a child", FF_Calc) \
    F(Amount, familyTaxBenefit, 0, "Family tax benefit (line 61470)", FF_Calc) \
    F(Amount, minimumTaxAdditional, 0, "Additional tax for minimum tax purposes", FF_Calc) \
    F(Amount, minimumTaxCarryover, 0, "Minimum tax carryover (line 61540)", FF_Calc) \
    F(Amount, foreignTaxCredit, 0, "Provincial or territorial foreign tax credit (Form T2036)", FF_Calc) \
    F(Amount, labourSponsoredCredit, 0, "Labour-sponsored funds tax credit", FF_Calc) \
    F(Amount, liftCredit, 0, "Low-income individuals and families tax (LIFT) credit (line 62140)", FF_Calc) \
    F(Amount, healthPremium, 0, "Ontario health premium", FF_Calc) \

// clang-format on

class TaxData_ProvTax final : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_ProvTax)

public:
    explicit TaxData_ProvTax(int formType);

    // True for the form (by its short name) that files the facts of the principal residence:
    // Ontario's benefit application.
    static bool filesResidenceFacts(const char *shortName);
    // The fields the page of a provincial form (by its short name) shows, in the order of the
    // form's lines. The forms share one field table (the 428's, the 479's and the benefit
    // application's lines); each shows its own, so a figure is typed on one form only.
    static QVector<int> pageFields(const char *shortName);
    // Ontario's benefit application files the rent (61100), the property tax (61120) and the
    // designated student residence (61140); the other forms file no line of their own.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;

    // Keeps the form's lines as its calculation worked them in workedLines, in the words of the
    // jurisdiction (its name as the province table holds it).
    void setWorkedLines(const tax2020::FormLines &lines, const char *jurisdiction);

    QV_FIELDS_TaxData_ProvTax(QV_DECLARE_FIELD)

private:
    tax2020::FormLineTexts m_lineTexts;
};
