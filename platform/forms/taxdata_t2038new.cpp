#include "taxdata_t2038new.h"

QV_DEFINE_SCHEMA(TaxData_T2038New, QV_FIELDS_TaxData_T2038New)

TaxData_T2038New::TaxData_T2038New() : CTaxData_Form(20) {}

void TaxData_T2038New::CalculateToLineC()
{
}

void TaxData_T2038New::CalculateToLineD()
{
}

void TaxData_T2038New::CalculateToEnd(bool)
{
    const double credit = qMin(double(creditBase + explorationInput), qMax(0.0, double(t1Input)));
    plainResult = qMax(0.0, credit);
    amtResult = qMax(0.0, qMin(double(plainResult), double(t1Input - t691Input)));
    carryForward = creditBase + explorationInput - plainResult;
}
