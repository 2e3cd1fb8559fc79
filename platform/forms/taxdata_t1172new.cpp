#include "taxdata_t1172new.h"

#include "mydatastream.h"
#include "tax2020params.h"
#include "taxamount.h"

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T1172New, QV_FIELDS_TaxData_T1172New)

TaxData_T1172New::TaxData_T1172New() : CTaxData_Form(17) {}

namespace {

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

} // namespace

double TaxData_T1172New::rrspDeductionLimit(double rrspDeducted) const
{
    return std::min({positive(line68270), tax2020::federal().aipRrspLifetimeLimit, positive(rrspDeducted)});
}

int TaxData_T1172New::Calculate01(double rrspDeducted, double slipPayments)
{
    const tax2020::FederalParams &f = tax2020::federal();
    const double payments = positive(qvPresent(aipAmount) ? double(aipAmount) : slipPayments);
    line68270 = payments;
    const double transferred = tax2020::cents(std::min(positive(rrspDeduction), rrspDeductionLimit(rrspDeducted)));
    line68280 = transferred;
    const double rate = province == tax2020::QC ? f.aipTaxRateQuebec : f.aipTaxRate;
    line41800 = tax2020::cents((payments - transferred) * rate);
    return 0;
}

double TaxData_T1172New::rrspDeductionLeftOut(double rrspDeducted) const
{
    const double limit = rrspDeductionLimit(rrspDeducted);
    return qvExceeds(rrspDeduction, limit) ? rrspDeduction - limit : 0.0;
}

int TaxData_T1172New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0) {
        if (!qvPresent(aipAmount) && qvPresent(line68270))
            aipAmount = double(line68270);
        if (!qvPresent(rrspDeduction) && qvPresent(line68280))
            rrspDeduction = double(line68280);
    }
    return rc;
}
