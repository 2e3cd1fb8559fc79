#pragma once
// The answers of the "Change Tax Province" wizard: the new jurisdiction (0 while none is chosen)
// and, for a coupled file, whether both returns change (0) or only the current one (1).

#include "cwsbasedata.h"

class DataDlgChangeProv : public CWSBaseData
{
public:
    DataDlgChangeProv();
    int AdjustData() override { return 0; }

    CIntField fld_NewTaxProv{0};
    CIntField fld_ChgBoth{0};
};
