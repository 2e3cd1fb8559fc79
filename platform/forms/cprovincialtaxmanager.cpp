#include "cprovincialtaxmanager.h"

CProvincialTaxManager::~CProvincialTaxManager() = default;

void CProvincialTaxManager::initNewReturn(TaxData_T1New *, TaxData_Sch5 *) {}
void CProvincialTaxManager::takeDependants(int, DependantInfoStruct *) {}
CTaxData_Form *CProvincialTaxManager::createProvForm(int, bool) { return nullptr; }
bool CProvincialTaxManager::deleteProvForm(CTaxData_Form *, bool) { return false; }
int CProvincialTaxManager::getProvincialFormType(int) const { return 0; }
CTaxData_Form *CProvincialTaxManager::createProvWizardData() { return nullptr; }
bool CProvincialTaxManager::deleteProvWizardData() { return false; }
void CProvincialTaxManager::wizardDataToForms() {}
void CProvincialTaxManager::formsToWizardData() {}
void CProvincialTaxManager::calcBeforeField406(TaxData_T1New *) {}
void CProvincialTaxManager::finishProvincialTax(TaxData_T1New *, TaxData_T2203 *, TaxData_Sch5 *,
                                                const T2209List &)
{
}
void CProvincialTaxManager::beginCalculation(qint8, int, TaxData_T1New *) {}
int CProvincialTaxManager::calcAfterFedTax(TaxData_T1New *, TaxData_Sch2 *, CTaxData_Schedule_3 *,
                                           TaxData_Sch4 *, TaxData_Sch5 *, TaxData_Sch9 *,
                                           TaxData_Sch11 *, TaxData_T1206New *, const T2209List &,
                                           TaxData_T691New *, CTaxData_T1219 *)
{
    return 0;
}
void CProvincialTaxManager::calcProvincialTax(TaxData_T1New *, TaxData_T2203 *, TaxData_Sch2 *,
                                              CTaxData_Schedule_3 *, TaxData_Sch9 *,
                                              TaxData_T1206New *, const T2209List &,
                                              TaxData_T691New *, CTaxData_T1219 *,
                                              TaxData_T2017New *)
{
}
int CProvincialTaxManager::beforeFormCalc(int, CTaxData_Form *) { return 0; }
int CProvincialTaxManager::afterFormCalc(int, CTaxData_Form *) { return 0; }
void CProvincialTaxManager::transferToSummary(bool, TaxData_T1New *, TaxData_T1KSNew *) {}
void CProvincialTaxManager::exchangeWithSpouse2(CProvincialTaxManager *) {}
void CProvincialTaxManager::exchangeWithSpouse4(CProvincialTaxManager *) {}
void CProvincialTaxManager::exchangeWithSpouse5(CProvincialTaxManager *) {}
int CProvincialTaxManager::checkProvNetfileEligibility() { return 0; }
int CProvincialTaxManager::getProvAmount(int, double &) { return 0; }
int CProvincialTaxManager::setProvAmount(int, double) { return 0; }
void CProvincialTaxManager::validateProvReturn(QStringList &, TaxData_T1New *, TaxData_Sch2 *,
                                               TaxData_Sch5 *, TaxData_Sch9 *, TaxData_Sch11 *,
                                               TaxData_T691New *, TaxData_T1206New *)
{
}
void CProvincialTaxManager::validateProvFamily(QStringList &, CProvincialTaxManager *) {}
void CProvincialTaxManager::collectProvWarnings(TaxData_T1New *, TaxData_Sch11 *, QStringList &) {}
void CProvincialTaxManager::fillProvSummary(TaxData_T1KSNew *, TaxData_T2203 *, TaxData_Sch5 *,
                                            TaxData_Sch9 *)
{
}
void CProvincialTaxManager::getProvIncomeThresholds(QList<double> &) {}
bool CProvincialTaxManager::isNonRefTaxCreditAllUsed() const { return true; }
