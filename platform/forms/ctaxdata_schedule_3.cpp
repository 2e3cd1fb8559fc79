#include "ctaxdata_schedule_3.h"

QV_DEFINE_SCHEMA(CTaxData_Schedule_3, QV_FIELDS_CTaxData_Schedule_3)

CTaxData_Schedule_3::CTaxData_Schedule_3() : CTaxData_Form(4) {}

void CTaxData_Schedule_3::AllocateMoreEquityEntries(int n)
{
    for (int i = 0; i < n; ++i)
        equity.append();
}
