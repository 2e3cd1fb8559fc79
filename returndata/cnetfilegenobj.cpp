#include "cnetfilegenobj.h"

#include "ctaxdata_form.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "netfilegenobjparamstru.h"

bool CNetfileGenObj::EnumItem(FormEntry *entry, void *context)
{
    ++count;
    if (!entry || !entry->form || !context)
        return true;
    switch (entry->formType) {
    case 15: // the T1163: its lines go into its own record only
    case 19:
    case 22:
    case 33:
    case 109:
        return true;
    default:
        break;
    }
    // The summaries (this return's, the one as first filed, last year's) copy lines of a T1:
    // the T1 files its own, and a summary's copy is never filed as a line of this return.
    if (IsSFDForm(entry->formType) || IsHiddenForm(entry->formType))
        return true;
    auto *param = static_cast<NetfileGenObjParamStru *>(context);
    const int rc = entry->form->WriteFreeData(qint8(param->m_mode), *param);
    if (rc < 0) {
        result = rc;
        return false;
    }
    if (entry->formType == 35)
        ++param->m_t2209Count;
    return true;
}
