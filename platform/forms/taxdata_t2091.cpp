#include "taxdata_t2091.h"

QV_DEFINE_SCHEMA(TaxData_T2091, QV_FIELDS_TaxData_T2091)

TaxData_T2091::TaxData_T2091(int formType) : CTaxData_Form(formType) {}

int TaxData_T2091::Calculate01()
{
    gain = proceeds - acb - outlays;
    // The principal residence exemption: (1 + years designated) / years owned of the gain, never
    // more than the gain; nothing without a designated year or a gain.
    const int owned = yearsOwned;
    const int designated = qBound(0, int(yearsDesignated), qMax(owned, 0));
    if (gain > 0.0 && owned > 0 && designated > 0)
        exemption = qMin(double(gain), gain * double(1 + designated) / double(owned));
    else
        exemption = 0.0;
    netGain = gain - exemption;
    return 0;
}
