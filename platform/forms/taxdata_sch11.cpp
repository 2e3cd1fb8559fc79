#include "taxdata_sch11.h"
#include "formerlayouts.h"
#include "tax2020params.h"
#include "taxamount.h"

namespace {

// The training credit's eligibility was once stored straight after the first twelve fields.
const FormerLayout formerSch11[] = {
    {13, 13, 12, "trainingEligible"},
};

} // namespace

QV_DEFINE_SCHEMA(TaxData_Sch11, QV_FIELDS_TaxData_Sch11)
QV_FORMER_LAYOUTS(TaxData_Sch11, formerSch11)

TaxData_Sch11::TaxData_Sch11() : CTaxData_Form(11) {}

int TaxData_Sch11::Calculate01()
{
    // The amount claimed is what brings the tax to nil after the other credits (the credit base of
    // the taxable income less those credits), the unused amount of earlier years first; what the
    // person transfers comes out of this year's fees, the rest carries forward.
    const double carry = qMax(0.0, double(cfTuition));
    // The Canada training credit: half the fees, at most the limit of the notice of assessment;
    // the fees it pays for give no tuition amount.
    const double paid = qMax(0.0, double(line32000));
    line45350 = trainingEligible != 0
        ? tax2020::cents(qMin(qMax(0.0, double(trainingLimit)), paid * tax2020::federal().trainingCreditShare))
        : 0.0;
    const double fees = qMax(0.0, paid - line45350);
    const double available = carry + fees;
    const double needed = qMax(0.0, double(taxableIncomeInput - creditsBeforeTuition));
    line32300 = tax2020::cents(qMin(available, needed));
    const double currentUsed = qMax(0.0, line32300 - carry);
    const double most = qMax(0.0, qMin(fees - currentUsed, tax2020::federal().tuitionTransferMax - currentUsed));
    double transferred = 0.0;
    if (noTransfer != 0)
        transferred = 0.0;
    else if (qvPresent(line32100))
        transferred = qMin(qMax(0.0, double(line32100)), most);
    else if (hasSpouse != 0)
        transferred = most;
    transferredAmount = tax2020::cents(transferred);
    unusedCarryForward = tax2020::cents(qMax(0.0, available - line32300 - transferredAmount));
    return 0;
}
