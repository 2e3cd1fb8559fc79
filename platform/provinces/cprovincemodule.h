#pragma once
// The provincial module of one jurisdiction. The same class serves every jurisdiction: the code
// it is constructed with chooses its form types, counterparts, thresholds and keyed amounts.
//
// The module hands out form and interview objects of classes that live in the form library, and
// remembers (by guarded pointer) only those it made and that are still alive. It claims and
// destroys on request only its own live objects; a form it made but that was destroyed elsewhere,
// or that outlived an earlier module object, is simply not claimed.

#include "cprovincialtaxmanager.h"
#include "tax2020forms.h"
#include "tax2020results.h"

#include <QList>
#include <QPointer>

class CTaxData_Form;

class CProvinceModule : public CProvincialTaxManager
{
public:
    // Amount codes of getProvAmount / setProvAmount.
    enum {
        AmountTuitionCarryForward = 11001,
        // This person's unused provincial age, pension and disability amounts, for the partner.
        AmountUnusedForSpouse = 11002,
        // The part of the couple's low-income reduction this person's tax left unused (NB).
        AmountUnusedReduction = 11003,
        // 1 when this person is eligible for the disability amount, for the partner's family measures.
        AmountDisabled = 11004,
        // What this person entered on the jurisdiction's forms for the couple's school tax credits:
        // school taxes, rent, the advance received, 1 when the seniors recovery payment was received,
        // 1 when it was not received (the credit is claimed).
        AmountSchoolTaxes = 11005,
        AmountRentPaid = 11006,
        AmountPropertyAdvance = 11007,
        AmountRecoveryAdvance = 11008,
        AmountRecoveryNotReceived = 11009
    };

    explicit CProvinceModule(int code);
    ~CProvinceModule() override;

    void takeDependants(int formType, DependantInfoStruct *dependants) override;
    CTaxData_Form *createProvForm(int formType, bool append) override;
    bool deleteProvForm(CTaxData_Form *form, bool unlink) override;
    int getProvincialFormType(int federalType) const override;
    CTaxData_Form *createProvWizardData() override;
    bool deleteProvWizardData() override;
    int getProvAmount(int code, double &value) override;
    int setProvAmount(int code, double value) override;
    void getProvIncomeThresholds(QList<double> &thresholds) override;
    // Quebec's module: the refundable abatement of a Quebec resident.
    void calcBeforeField406(TaxData_T1New *t1) override;
    // The 428 of the jurisdiction of residence: its tax goes on line 42800.
    void calcProvincialTax(TaxData_T1New *t1, TaxData_T2203 *t2203, TaxData_Sch2 *sch2,
                           CTaxData_Schedule_3 *sch3, TaxData_Sch9 *sch9, TaxData_T1206New *t1206,
                           const T2209List &t2209, TaxData_T691New *t691, CTaxData_T1219 *t1219,
                           TaxData_T2017New *t2017) override;
    // After the federal tax: this year's eligible tuition fees and Canada training credit from the
    // federal Schedule 11, for the jurisdiction's own Schedule 11.
    int calcAfterFedTax(TaxData_T1New *t1, TaxData_Sch2 *sch2, CTaxData_Schedule_3 *sch3, TaxData_Sch4 *sch4,
                        TaxData_Sch5 *sch5, TaxData_Sch9 *sch9, TaxData_Sch11 *sch11, TaxData_T1206New *t1206,
                        const T2209List &t2209, TaxData_T691New *t691, CTaxData_T1219 *t1219) override;
    // After the provincial pass: the partner's unused amounts for the provincial Schedule 2.
    void exchangeWithSpouse5(CProvincialTaxManager *spouse) override;
    // The interview's facts of the principal residence (rent, property tax, a designated student
    // residence, a long-term care home) go to the form of the jurisdiction that files them
    // (Ontario's benefit application), and back.
    void wizardDataToForms() override;
    void formsToWizardData() override;
    // The notes of the pre-filing review (none of them stops a filing): each measure of the last
    // provincial pass worked without a 2020 figure or left out for want of one, the measures of
    // the jurisdiction this program does not work where they would apply, and Manitoba's question
    // on the seniors economic recovery payment for each person of 65 or older.
    void collectProvWarnings(TaxData_T1New *t1, TaxData_Sch11 *sch11, QStringList &warnings) override;

private:
    // The live form this module made that files the facts of the principal residence, or null.
    CTaxData_Form *liveResidenceForm() const;
    // The live Schedule 11 counterpart this module made, or null.
    CTaxData_Form *liveSchedule11() const;
    // The jurisdiction's Schedule 2 on the return, or null.
    CTaxData_Form *liveSchedule2() const;
    // Shows the arithmetic on the live 428 and 479 forms this module made.
    void fillTaxForms(const TaxData_T1New &t1, const tax2020::ProvincialTax &tax, double donationsClaimed);
    // What the user entered on the 428 and 479 forms this module made.
    void readFormInputs(tax2020::T1OtherForms &others) const;
    void dropDeadForms();

    QList<int> m_formTypes;
    QList<QPointer<CTaxData_Form>> m_forms;
    QList<QPointer<CTaxData_Form>> m_wizardData;
    double m_tuitionCarryForward = 0.0;
    double m_unusedForSpouse = 0.0;   // this person's, from the last provincial pass
    double m_fromSpouse = 0.0;        // the partner's, from the last exchange
    double m_unusedReduction = 0.0;   // this person's unused low-income reduction
    double m_reductionFromSpouse = 0.0; // the partner's, from the last exchange
    bool m_disabled = false;          // this person, from the last provincial pass
    double m_federalTuitionFees = 0.0; // from the federal Schedule 11 of the last pass
    double m_trainingCredit = 0.0;
    bool m_spouseDisabled = false;    // the partner, from the last exchange
    int m_federalStudyMonths = 0;     // from the federal Schedule 11 of the last pass
    int m_federalFullTimeMonths = 0;
    tax2020::T1OtherForms m_entered;  // this person's entries on the 428 and 479, from the last pass
    tax2020::T1OtherForms m_spouseEntered; // the partner's, from the last exchange
    unsigned m_unknownMeasures = 0;   // tax2020::UnknownMeasure bits of the last provincial pass
};
