#include "taxdata_sch13.h"

#include "tax2020params.h"

#include <QCoreApplication>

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

QString TaxData_Sch13::workedFrom(int index) const
{
    const char *key = schema().at(index).key;
    if (overrideSlips == 0 && (qstrcmp(key, "line54493") == 0 || qstrcmp(key, "line54494") == 0))
        return QCoreApplication::translate("TaxData_Sch13",
                                           "From the T4 slips: tick \"Earnings entered instead of the slips' amount\" "
                                           "to enter another amount.");
    return QString();
}
