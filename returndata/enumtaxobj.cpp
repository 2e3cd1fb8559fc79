#include "enumtaxobj.h"

bool CEnumTaxFormObj::EnumItem(FormEntry *, void *)
{
    ++count;
    return true;
}
bool CEnumTaxFormObj::BeginEnum(void *) { return true; }
bool CEnumTaxFormObj::EndEnum(void *) { return true; }

bool CEnumTaxSlipObj::EnumItem(SlipEntry *, void *)
{
    ++count;
    return true;
}
bool CEnumTaxSlipObj::BeginEnum(void *) { return true; }
bool CEnumTaxSlipObj::EndEnum(void *) { return true; }

bool CEnumTaxNoteObj::EnumItem(TaxNoteEntry *, void *)
{
    ++count;
    return true;
}

bool CEnumTaxWizardObj::EnumItem(WizardDataEntry *, void *)
{
    ++count;
    return true;
}
