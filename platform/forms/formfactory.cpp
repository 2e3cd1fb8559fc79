#include "formfactory.h"

#include "cslipdata_rc210.h"
#include "cslipdata_t4.h"
#include "cslipdata_t4aoas.h"
#include "cslipdata_t4ap.h"
#include "cslipdata_t4rif.h"
#include "cslipdata_t5003.h"
#include "cslipdata_t5007.h"
#include "cwizdata_dependant.h"
#include "cwizdata_medexp.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_rrspcontrib.h"
#include "taxdata_slip_mbshelterassist.h"
#include "taxdata_slip_nr4.h"
#include "taxdata_slip_prpp.h"
#include "taxdata_slip_rc62.h"
#include "taxdata_slip_t1204.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_slip_t3.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t4arca.h"
#include "taxdata_slip_t4e.h"
#include "taxdata_slip_t4ps.h"
#include "taxdata_slip_t4rsp.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5006.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_taxnote.h"
#include "taxdata_wizard_general.h"

// A constructor that fails passes its exception on; new releases the memory itself.

CTaxData_Form *NewFormObject(int formType)
{
    switch (formType) {
    case 1:
        return new TaxData_T1New();
    case 93:
        return new TaxData_T1KSNew();
    case 159:
        return new TaxData_T1KSNew();
    case 165:
        return new TaxData_T1KSNew();
    default:
        return nullptr;
    }
}

CTaxData_Form *NewSlipObject(int slipType)
{
    switch (slipType) {
    case 1:
        return new CSlipData_T4();
    case 2:
        return new TaxData_Slip_T4A();
    case 3:
        return new CSlipData_T4AP();
    case 4:
        return new TaxData_Slip_T4RSP();
    case 5:
        return new TaxData_Slip_T4E();
    case 6:
        return new CSlipData_T4AOAS();
    case 7:
        return new CSlipData_T4RIF();
    case 8:
        return new TaxData_Slip_T5();
    case 9:
        return new TaxData_Slip_T3();
    case 10:
        return new CSlipData_T5003();
    case 11:
        return new CSlipData_T5007();
    case 13:
        return new TaxData_Slip_T5013();
    case 14:
        return new TaxData_Slip_T4PS();
    case 15:
        return new TaxData_Slip_T4ARCA();
    case 16:
        return new TaxData_Slip_T5006();
    case 17:
        return new TaxData_Slip_RC62();
    case 18:
        return new CSlipData_RC210();
    case 21:
        return new TaxData_Slip_MBShelterAssist();
    case 22:
        return new TaxData_Slip_PRPP();
    case 23:
        return new TaxData_Slip_T1204();
    case 24:
        return new TaxData_Slip_NR4();
    case 25:
        return new TaxData_Slip_T2202();
    default:
        return nullptr;
    }
}

CTaxData_Form *NewWizardDataObject(int wizardType)
{
    switch (wizardType) {
    case 1:
        return new TaxData_Wizard_General();
    case 2:
        return new TaxData_LastYearAmounts();
    case 3:
        return new CWizData_Dependant();
    case 4:
        return new CWizData_MedExp();
    case 5:
        return new TaxData_RRSPContrib();
    default:
        return nullptr;
    }
}

TaxData_TaxNote *NewTaxNoteObject()
{
    return new TaxData_TaxNote();
}
