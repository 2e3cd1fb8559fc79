#include "taxdata_t1159.h"
#include "tax2020federal.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T1159, QV_FIELDS_TaxData_T1159)

TaxData_T1159::TaxData_T1159() : CTaxData_Form(161) {}

bool TaxData_T1159::getFedStringClaimed(int code, CString &text) const
{
    switch (code) {
    case 1: text = CString(sin.value()); return true;
    case 11: text = CString(firstName.value()); return true;
    case 12: text = CString(lastName.value()); return true;
    case 17: {
        QString full = firstName.value().trimmed();
        if (!lastName.value().trimmed().isEmpty())
            full += (full.isEmpty() ? QString() : QStringLiteral(" ")) + lastName.value().trimmed();
        text = CString(full);
        return true;
    }
    default: return false;
    }
}

bool TaxData_T1159::getFedAmountClaimed(int code, double &amount) const
{
    switch (code) {
    case 150: amount = grossRents; return true;
    case 236: amount = netRentalIncome; return true;
    case 260: amount = taxableIncome; return true;
    case 483: amount = balance; return true;
    case 484: amount = balance < 0 ? -double(balance) : 0.0; return true; // refund, as on the T1
    case 485: amount = balance > 0 ? double(balance) : 0.0; return true;  // balance owing
    default: return false;
    }
}

int TaxData_T1159::Calculate01(bool)
{
    taxableIncome = netRentalIncome > 0.0 ? double(netRentalIncome) : 0.0;
    tax = tax2020::federalTaxOnIncome(taxableIncome);
    // A non-resident pays the surtax in place of a provincial or territorial tax.
    surtax = tax2020::cents(tax * tax2020::federal().nonResidentSurtaxRate);
    balance = tax2020::cents(tax + surtax - taxWithheld);
    return 0;
}
