#include "taxdata_sch6.h"
#include "tax2020benefits.h"

QV_DEFINE_SCHEMA(TaxData_Sch6, QV_FIELDS_TaxData_Sch6)

TaxData_Sch6::TaxData_Sch6() : CTaxData_Form(119) {}

int TaxData_Sch6::Calculate01()
{
    // The schedule is filed by the one who claims: the family's adjusted net income takes the
    // eligible spouse's net income.
    tax2020::CwbInput in;
    in.jurisdiction = province;
    in.eligible = true;
    in.hasSpouse = spouseField == 0; // 0: an eligible spouse (as line 38105)
    in.ownWorkingIncome = workingIncome;
    in.ownSupplementWorkingIncome = double(supplementWorkingIncome);
    in.spouseWorkingIncome = in.hasSpouse ? double(spouseWorkingIncome) : 0.0;
    in.adjustedNetIncome = netIncomeInput + (in.hasSpouse ? double(spouseNetIncomeInput) : 0.0);
    in.disabled = hasDisabilityAmount != 0;
    in.spouseDisabled = in.hasSpouse && indicatorS1 != 0;
    tax2020::CwbResult out;
    tax2020::computeCwb(in, out);
    line45300 = out.total;
    disabilitySupplement = out.supplement;
    return 0;
}
