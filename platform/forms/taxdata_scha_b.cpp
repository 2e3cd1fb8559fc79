#include "taxhelpers.h"
#include "taxdata_scha_b.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_SchA_B, QV_FIELDS_TaxData_SchA_B)

TaxData_SchA_B::TaxData_SchA_B() : CTaxData_Form(167) {}

void TaxData_SchA_B::CalculateSchA()
{
    worldIncome = canadianIncome + foreignIncome;
}

void TaxData_SchA_B::CalculateSchB()
{
    // Every credit is allowed when the Canadian share of the world income is large enough.
    rate90 = div(double(canadianIncome), double(worldIncome), 0.0) >= tax2020::federal().nonResidentAllCreditsShare ? 1 : 0;
}
