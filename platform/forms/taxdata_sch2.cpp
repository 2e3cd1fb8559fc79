#include "taxdata_sch2.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_Sch2, QV_FIELDS_TaxData_Sch2)

TaxData_Sch2::TaxData_Sch2() : CTaxData_Form(3) {}

int TaxData_Sch2::Calculate01()
{
    // The spouse keeps what brings the spouse's own tax to nil (the credit base of the spouse's
    // taxable income less the spouse's other credits); the rest of the spouse's age, pension,
    // caregiver, disability and tuition amounts is transferred.
    const double transferable = line35200 + line35300 + line35500 + line35700 + line36000;
    line36300 = qMax(0.0, double(spouseTaxableIncome - line36100));
    line32600 = canClaim != 0 ? tax2020::cents(qMax(0.0, transferable - line36300)) : 0.0;
    return 0;
}
