#pragma once
// Pushes the coupled state into every form of a return. The context points to a bool.

#include "enumtaxobj.h"

class CSetCoupledFlagObj : public CEnumTaxFormObj
{
public:
    CSetCoupledFlagObj() = default;
    bool EnumItem(FormEntry *entry, void *context) override;
};
