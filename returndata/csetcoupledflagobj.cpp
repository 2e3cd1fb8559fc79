#include "csetcoupledflagobj.h"

#include "ctaxdata_form.h"
#include "individualtaxdata.h"

bool CSetCoupledFlagObj::EnumItem(FormEntry *entry, void *context)
{
    ++count;
    if (entry && entry->form && context)
        entry->form->setCoupledReturn(*static_cast<const bool *>(context));
    return true;
}
