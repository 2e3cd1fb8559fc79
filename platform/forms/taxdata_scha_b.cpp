#include "taxhelpers.h"
#include "taxdata_scha_b.h"
#include "tax2020params.h"
#include "taxamount.h"

QV_DEFINE_SCHEMA(TaxData_SchA_B, QV_FIELDS_TaxData_SchA_B)

TaxData_SchA_B::TaxData_SchA_B() : CTaxData_Form(167) {}

void TaxData_SchA_B::CalculateSchA()
{
    // The Canadian part of the world income is the net income of this return.
    worldIncome = netIncomeInput + foreignIncome;
}

void TaxData_SchA_B::CalculateSchB()
{
    // Every credit is allowed when the Canadian share of the world income is large enough (or
    // there is no world income to share); otherwise only the credits that do not depend on
    // residence, with the donation credit.
    const tax2020::FederalParams &fp = tax2020::federal();
    rate90 = (!qvExceeds(double(worldIncome), 0.0)
              || !qvExceeds(double(worldIncome) * fp.nonResidentAllCreditsShare, double(netIncomeInput)))
                 ? 1
                 : 0;
    f350Rate90 = rate90 != 0 ? double(totalCreditsInput)
                             : tax2020::cents(residenceFreeAmounts * fp.creditRate + donationCreditInput);
    allowedCredits = f350Rate90;
}
