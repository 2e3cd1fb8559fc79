#include "taxdata_sch13.h"

#include "tax2020params.h"

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_Sch13, QV_FIELDS_TaxData_Sch13)

TaxData_Sch13::TaxData_Sch13() : CTaxData_Form(139) {}

int TaxData_Sch13::calculateForm()
{
    const tax2020::FederalParams &f = tax2020::federal();
    const tax2020::EiPlan &plan = province == tax2020::QC ? f.eiQuebec : f.ei;
    const double insurable = std::clamp(double(line53550) + double(line54494), 0.0, plan.maxInsurable);
    line31217 = tax2020::cents(std::min(insurable * plan.employeeRate, plan.maxEmployee));
    line42120 = double(line31217);
    return 0;
}
