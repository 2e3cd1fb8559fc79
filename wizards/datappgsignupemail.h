#pragma once
// The answer of the e-mail sign-up page: 0 signs up for the agency's online mail, 1 does not,
// -1 is not answered yet.

#include "cwsbasedata.h"

class DataPpgSignupEmail : public CWSBaseData
{
public:
    DataPpgSignupEmail();
    int AdjustData() override { return 0; }

    CIntField fld_signup{-1};
};
