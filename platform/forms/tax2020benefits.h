#pragma once
// The benefits computed on the 2020 return: the Canada workers benefit (Schedule 6, with the
// Alberta, Nunavut and Quebec variants), the climate action incentive (Schedule 14) and the
// social benefit repayments (EI, Canada recovery benefit and OAS, line 23500/42200).

#include "tax2020results.h"

#include <optional>

namespace tax2020 {

struct CwbInput
{
    int jurisdiction = 0;
    bool eligible = false;             // 19 or older (or with a spouse or child), resident, not excluded
    bool hasSpouse = false;            // an eligible spouse
    bool hasEligibleDependant = false;
    double ownWorkingIncome = 0;
    // The own working income that phases in the disability supplement, when it differs from
    // ownWorkingIncome.
    std::optional<double> ownSupplementWorkingIncome;
    double spouseWorkingIncome = 0;
    double adjustedNetIncome = 0;      // own plus the eligible spouse's
    bool disabled = false;             // eligible for the disability tax credit
    bool spouseDisabled = false;
};

struct CwbResult
{
    double basic = 0;
    double supplement = 0;
    double total = 0;                  // line 45300
};

void computeCwb(const CwbInput &in, CwbResult &out);

struct CaiInput
{
    int jurisdiction = 0;
    bool claims = false;               // Schedule 14 filed by this person
    bool eligible = false;             // 18 or older, or with a spouse or a child
    bool hasSpouse = false;
    int childrenUnder18 = 0;
    bool rural = false;
};

// Line 44900.
double computeClimateActionIncentive(const CaiInput &in);

struct RepaymentInput
{
    double netIncomeBeforeAdjustments = 0; // line 23400
    double oasPension = 0;                 // line 11300
    double eiRegularBenefits = 0;
    bool eiRepaymentExempt = false;
    double crbReceived = 0;                // Canada recovery benefit (T4A code 202), in line 13000
};

struct RepaymentResult
{
    double eiRepayment = 0;
    double crbRepayment = 0;
    double oasRepayment = 0;
    double total = 0;                  // lines 23500 and 42200
};

// The EI benefit repayment and the Canada recovery benefit repayment come first, each on the net
// income before adjustments (the recovery benefit's without the benefit itself); the OAS
// recovery is on the net income less both.
void computeSocialBenefitRepayment(const RepaymentInput &in, RepaymentResult &out);

} // namespace tax2020
