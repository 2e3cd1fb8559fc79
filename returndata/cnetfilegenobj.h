#pragma once
// Has every form of a return write its return lines. The context is the writers'
// NetfileGenObjParamStru. Forms of types 19, 22, 33 and 109 and the selected-financial-data forms
// are left out (their blocks are written separately); each T2209 written raises the record's
// T2209 counter.

#include "enumtaxobj.h"

class CNetfileGenObj : public CEnumTaxFormObj
{
public:
    CNetfileGenObj() = default;
    bool EnumItem(FormEntry *entry, void *context) override;
};
