#pragma once
// Has every form of a return write its return lines. The context is the writers'
// NetfileGenObjParamStru. Forms of types 19, 22, 33 and 109, the T1163 and the
// selected-financial-data forms are left out (their records are written apart); each T2209
// written raises the record's T2209 counter. The walk stops at the first writer that fails.

#include "enumtaxobj.h"

class CNetfileGenObj : public CEnumTaxFormObj
{
public:
    CNetfileGenObj() = default;
    bool EnumItem(FormEntry *entry, void *context) override;
    // 0, or the first failing writer's code.
    int result = 0;
};
