#include "taxdata_schc.h"

QV_DEFINE_SCHEMA(TaxData_SchC, QV_FIELDS_TaxData_SchC)

TaxData_SchC::TaxData_SchC() : CTaxData_Form(168) {}

void TaxData_SchC::CalculatePart1()
{
}

void TaxData_SchC::CalculatePart2()
{
    part2Tax = 0.0;
}
