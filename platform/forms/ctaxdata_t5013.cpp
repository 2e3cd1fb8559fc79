#include "ctaxdata_t5013.h"

QV_DEFINE_SCHEMA(CTaxData_T5013, QV_FIELDS_CTaxData_T5013)

CTaxData_T5013::CTaxData_T5013() : CTaxData_Form(38) {}

double CTaxData_T5013::GetTotalNonLossNetIncome() const
{
    double sum = 0.0;
    for (double v : {rentalIncome.value(), businessIncome.value(), professionalIncome.value(),
                     commissionIncome.value(), farmingIncome.value(), fishingIncome.value()})
        if (v > 0.0)
            sum += v;
    return sum;
}

int CTaxData_T5013::Calculate01()
{
    return 0;
}
