#include "taxdata_t777covid19.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T777Covid19, QV_FIELDS_TaxData_T777Covid19)

TaxData_T777Covid19::TaxData_T777Covid19() : CTaxData_Form(179) {}

int TaxData_T777Covid19::Calculate01()
{
    const double detailed = (electricity + maintenance + rent) * workspacePercent / 100.0 + supplies;
    result = detailed > 0.0 ? detailed : 0.0;
    return 0;
}
