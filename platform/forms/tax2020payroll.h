#pragma once
// Schedule 8 (CPP or QPP contributions, the enhanced-contribution deduction and the
// self-employed part), the EI premiums and Schedule 10 (PPIP premiums) for 2020.

#include "tax2020params.h"
#include "tax2020results.h"

namespace tax2020 {

struct PayrollInput
{
    int jurisdiction = 0;              // 11 selects the QPP, Quebec EI and PPIP rules
    int pensionMonths = 12;            // months contributions were required (0..12)
    double employeeContributions = 0;  // CPP or QPP deducted (T4 boxes 16 and 17)
    double pensionableEarnings = 0;    // T4 box 26
    double selfEmploymentEarnings = 0; // net self-employment income for the pension plan
    double eiPremiums = 0;             // T4 box 18
    double eiInsurableEarnings = 0;    // T4 box 24
    double ppipPremiums = 0;           // T4 box 55
    double ppipInsurableEarnings = 0;  // T4 box 56
    double eiSelfEmployedPremiums = 0; // Schedule 13 premium
};

// Employee pension-plan contribution required on `earnings` for `months` of the year.
double requiredEmployeeContribution(const CppPlan &plan, double earnings, int months);

void computePayroll(const PayrollInput &in, PayrollResult &out);

} // namespace tax2020
