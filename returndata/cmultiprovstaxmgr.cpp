#include "cmultiprovstaxmgr.h"

#include <QLibrary>

// Placeholder: no module is ever loaded yet; every fan-out answers its neutral value.

CMultiProvsTaxMgr::CMultiProvsTaxMgr(int creationFlag, DependantInfoStruct *dependants)
    : m_creationFlag(creationFlag), m_dependants(dependants)
{
}

CMultiProvsTaxMgr::~CMultiProvsTaxMgr() { unloadAll(); }

void CMultiProvsTaxMgr::unloadAll() {}
CProvincialTaxManager *CMultiProvsTaxMgr::loadProvinceTaxManager(int, bool reloadAll)
{
    if (reloadAll)
        unloadAll();
    return nullptr;
}
CProvincialTaxManager *CMultiProvsTaxMgr::module(int code) const
{
    return (code >= 0 && code < SlotCount) ? m_modules[code] : nullptr;
}
void CMultiProvsTaxMgr::getLoadedProvinces(QList<int> &) const {}
CProvincialTaxManager *CMultiProvsTaxMgr::firstModule() const { return nullptr; }
CTaxData_Form *CMultiProvsTaxMgr::createProvForm(int, bool) { return nullptr; }
bool CMultiProvsTaxMgr::deleteProvForm(CTaxData_Form *, bool) { return false; }
int CMultiProvsTaxMgr::askFormModule(int, int, int) { return 0; }
int CMultiProvsTaxMgr::getProvincialFormType(int) const { return 0; }
CTaxData_Form *CMultiProvsTaxMgr::createProvWizardData() { return nullptr; }
bool CMultiProvsTaxMgr::deleteProvWizardData() { return true; }
int CMultiProvsTaxMgr::askFirstModule(int) { return 0; }
void CMultiProvsTaxMgr::wizardDataToForms() {}
void CMultiProvsTaxMgr::formsToWizardData() {}
void CMultiProvsTaxMgr::setTaxFormInfo(TaxData_T1New *, TaxData_Sch5 *) {}
void CMultiProvsTaxMgr::calcBeforeField406(TaxData_T1New *) {}
void CMultiProvsTaxMgr::finishProvincialTax(TaxData_T1New *, TaxData_T2203 *, TaxData_Sch5 *,
                                            const T2209List &)
{
}
void CMultiProvsTaxMgr::beginCalculation(qint8, int, TaxData_T1New *) {}
int CMultiProvsTaxMgr::calcAfterFedTax(TaxData_T1New *, TaxData_Sch2 *, CTaxData_Schedule_3 *,
                                       TaxData_Sch4 *, TaxData_Sch5 *, TaxData_Sch9 *,
                                       TaxData_Sch11 *, TaxData_T1206New *, const T2209List &,
                                       TaxData_T691New *, CTaxData_T1219 *)
{
    return 0;
}
void CMultiProvsTaxMgr::calcProvincialTax(TaxData_T1New *, TaxData_T2203 *, TaxData_Sch2 *,
                                          CTaxData_Schedule_3 *, TaxData_Sch9 *,
                                          TaxData_T1206New *, const T2209List &,
                                          TaxData_T691New *, CTaxData_T1219 *, TaxData_T2017New *)
{
}
int CMultiProvsTaxMgr::beforeFormCalc(int, CTaxData_Form *) { return 0; }
int CMultiProvsTaxMgr::afterFormCalc(int, CTaxData_Form *) { return 0; }
void CMultiProvsTaxMgr::transferToSummary(bool, TaxData_T1New *, TaxData_T1KSNew *) {}
void CMultiProvsTaxMgr::exchangeWithSpouse2(CMultiProvsTaxMgr *) {}
void CMultiProvsTaxMgr::exchangeWithSpouse4(CMultiProvsTaxMgr *) {}
void CMultiProvsTaxMgr::exchangeWithSpouse5(CMultiProvsTaxMgr *) {}
int CMultiProvsTaxMgr::checkProvNetfileEligibility() { return 0; }
int CMultiProvsTaxMgr::getProvAmount(int, double &) { return 0; }
int CMultiProvsTaxMgr::keyedCallA(int, int) { return 0; }
int CMultiProvsTaxMgr::keyedCallB(int, int) { return 0; }
int CMultiProvsTaxMgr::setProvAmount(int, double) { return 0; }
void CMultiProvsTaxMgr::validateProvReturn(QStringList &, TaxData_T1New *, TaxData_Sch2 *,
                                           TaxData_Sch5 *, TaxData_Sch9 *, TaxData_Sch11 *,
                                           TaxData_T691New *, TaxData_T1206New *)
{
}
void CMultiProvsTaxMgr::validateProvFamily(QStringList &, CMultiProvsTaxMgr *) {}
bool CMultiProvsTaxMgr::confirmProvWarnings(TaxData_T1New *, TaxData_Sch11 *) { return true; }
void CMultiProvsTaxMgr::fillProvSummary(TaxData_T1KSNew *, TaxData_T2203 *, TaxData_Sch5 *,
                                        TaxData_Sch9 *)
{
}
void CMultiProvsTaxMgr::getProvIncomeThresholds(QList<double> &) {}
bool CMultiProvsTaxMgr::isNonRefTaxCreditAllUsed() const { return false; }
void CMultiProvsTaxMgr::initNewReturn(TaxData_T1New *, TaxData_Sch5 *) {}
