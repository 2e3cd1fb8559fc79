#include "taxdata_sch14.h"
#include "dependantinfostruct.h"
#include "tax2020benefits.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_Sch14, QV_FIELDS_TaxData_Sch14)

TaxData_Sch14::TaxData_Sch14() : CTaxData_Form(166) {}

int TaxData_Sch14::Calculate01()
{
    // One claim per family: the person who files the schedule claims for the spouse and the
    // children under 18 too.
    tax2020::CaiInput in;
    in.jurisdiction = getMainTaxProvince();
    in.claims = claim != 0 && spouseClaims == 0;
    in.hasSpouse = hasSpouse != 0;
    if (const DependantInfoStruct *d = dependants())
        in.childrenUnder18 = d->GetDepChildrenNumberBetweenAges(0, 17);
    in.eligible = age >= tax2020::federal().adultAge || in.hasSpouse || in.childrenUnder18 > 0;
    in.rural = smallCommunity != 0;
    line44900 = tax2020::computeClimateActionIncentive(in);
    return 0;
}
