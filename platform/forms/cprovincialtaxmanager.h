#pragma once
// The interface of a provincial module: one loadable library per jurisdiction, entered through
// its export "GetTaxManager", which answers a new object of this interface. The defaults are
// what an operation does when a module does not override it. The order of the virtual
// operations is fixed: modules are built apart from the program.

#include <QList>
#include <QStringList>

class CTaxData_Form;
class DependantInfoStruct;
class TaxData_T1New;
class TaxData_Sch2;
class CTaxData_Schedule_3;
class TaxData_Sch4;
class TaxData_Sch5;
class TaxData_Sch9;
class TaxData_Sch11;
class TaxData_T1206New;
class TaxData_T691New;
class CTaxData_T1219;
class TaxData_T2017New;
class TaxData_T2203;
class TaxData_T1KSNew;

using T2209List = QList<CTaxData_Form *>;

class CProvincialTaxManager
{
public:
    explicit CProvincialTaxManager(int code = 0) : m_code(code) {}
    virtual ~CProvincialTaxManager();

    // The jurisdiction the module serves.
    virtual int provinceCode() const { return m_code; }
    virtual void initNewReturn(TaxData_T1New *t1, TaxData_Sch5 *sch5);
    virtual void takeDependants(int formType, DependantInfoStruct *dependants);
    virtual void reserved5(int, TaxData_T1New *) {}
    // A new object of one of the jurisdiction's form types; null for any other type.
    virtual CTaxData_Form *createProvForm(int formType, bool append);
    // True when the module made the form and has destroyed it now.
    virtual bool deleteProvForm(CTaxData_Form *form, bool unlink);
    virtual int formRequest(int formType, int, int) { Q_UNUSED(formType) return 0; }
    // The jurisdiction's counterpart of a federal form type (Schedules 2 and 11), 0 when none.
    virtual int getProvincialFormType(int federalType) const;
    virtual CTaxData_Form *createProvWizardData();
    virtual bool deleteProvWizardData();
    virtual int reserved12(int) { return 0; }
    virtual void wizardDataToForms();
    virtual void formsToWizardData();
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void calcBeforeField406(TaxData_T1New *t1);
    virtual void finishProvincialTax(TaxData_T1New *t1, TaxData_T2203 *t2203, TaxData_Sch5 *sch5,
                                     const T2209List &t2209);
    virtual void beginCalculation(qint8 interview, int changedFormType, TaxData_T1New *t1);
    virtual int calcAfterFedTax(TaxData_T1New *t1, TaxData_Sch2 *sch2, CTaxData_Schedule_3 *sch3,
                                TaxData_Sch4 *sch4, TaxData_Sch5 *sch5, TaxData_Sch9 *sch9,
                                TaxData_Sch11 *sch11, TaxData_T1206New *t1206,
                                const T2209List &t2209, TaxData_T691New *t691,
                                CTaxData_T1219 *t1219);
    virtual void calcProvincialTax(TaxData_T1New *t1, TaxData_T2203 *t2203, TaxData_Sch2 *sch2,
                                   CTaxData_Schedule_3 *sch3, TaxData_Sch9 *sch9,
                                   TaxData_T1206New *t1206, const T2209List &t2209,
                                   TaxData_T691New *t691, CTaxData_T1219 *t1219,
                                   TaxData_T2017New *t2017);
    virtual int beforeFormCalc(int formType, CTaxData_Form *form);
    virtual int afterFormCalc(int formType, CTaxData_Form *form);
    virtual void transferToSummary(bool flag, TaxData_T1New *t1, TaxData_T1KSNew *summary);
    virtual void exchangeWithSpouse2(CProvincialTaxManager *spouse);
    virtual void exchangeWithSpouse4(CProvincialTaxManager *spouse);
    virtual void exchangeWithSpouse5(CProvincialTaxManager *spouse);
    // 0 when the jurisdiction has no objection to electronic filing, else a code.
    virtual int checkProvNetfileEligibility();
    // Keyed amounts; non-zero when the code was answered.
    virtual int getProvAmount(int code, double &value);
    virtual int keyedCall31(int, int) { return 0; }
    virtual int keyedCall32(int, int) { return 0; }
    virtual int setProvAmount(int code, double value);
    virtual void validateProvReturn(QStringList &messages, TaxData_T1New *t1, TaxData_Sch2 *sch2,
                                    TaxData_Sch5 *sch5, TaxData_Sch9 *sch9, TaxData_Sch11 *sch11,
                                    TaxData_T691New *t691, TaxData_T1206New *t1206);
    virtual void validateProvFamily(QStringList &messages, CProvincialTaxManager *spouse);
    // Fills the list with the jurisdiction's warning texts.
    virtual void collectProvWarnings(TaxData_T1New *t1, TaxData_Sch11 *sch11, QStringList &warnings);
    virtual void fillProvSummary(TaxData_T1KSNew *summary, TaxData_T2203 *t2203, TaxData_Sch5 *sch5,
                                 TaxData_Sch9 *sch9);
    // Appends the jurisdiction's income thresholds.
    virtual void getProvIncomeThresholds(QList<double> &thresholds);
    virtual bool isNonRefTaxCreditAllUsed() const;

    // Not virtual: kept by the base for every module.
    void setDepInfo(DependantInfoStruct *dependants) { m_dependants = dependants; }
    DependantInfoStruct *depInfo() const { return m_dependants; }
    void setTaxFormInfo(TaxData_T1New *t1, TaxData_Sch5 *sch5)
    {
        m_t1 = t1;
        m_sch5 = sch5;
    }
    TaxData_T1New *taxFormT1() const { return m_t1; }
    TaxData_Sch5 *taxFormSch5() const { return m_sch5; }

protected:
    int m_code;
    DependantInfoStruct *m_dependants = nullptr;
    TaxData_T1New *m_t1 = nullptr;
    TaxData_Sch5 *m_sch5 = nullptr;
};

// The export every module library carries.
typedef CProvincialTaxManager *(*GetTaxManagerFn)();
