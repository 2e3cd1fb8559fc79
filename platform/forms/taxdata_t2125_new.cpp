#include "taxdata_t2125_new.h"
#include "cca.h"
#include "mydatastream.h"
#include "rowtotals.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_T2125_New, QV_FIELDS_TaxData_T2125_New)

TaxData_T2125_New::TaxData_T2125_New(int formType) : CTaxData_Form(formType) {}

int TaxData_T2125_New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

void TaxData_T2125_New::workClasses(CTaxData_Form *form)
{
    if (auto *f = dynamic_cast<TaxData_T2125_New *>(form))
        cca::workRows(f->assets);
}

void TaxData_T2125_New::collectFilingWarnings(QStringList &warnings)
{
    warnings << cca::warnings(assets, QCoreApplication::translate("Cca", "Statement of business activities (T2125)"),
                              QCoreApplication::translate("Cca", "include it in other income, line 8230"));
}

int TaxData_T2125_New::Calculate01()
{
    rowtotals::update(this);
    grossIncome = grossSales - gst - returns + otherIncome;
    totalExpenses = costOfGoods + advertising + meals + insurance + interest + officeExpenses + supplies
                    + professionalFees + managementFees + rent + repairs + salaries + propertyTaxes + travel
                    + utilities + fuel + delivery + motorVehicle + cca + otherExpenses + homeOffice;
    netIncome1 = grossIncome - totalExpenses;
    netIncome = netIncome1;
    // A partner takes a share of the partnership's net income; the business-use-of-home expenses
    // are the partner's own and come off after the share.
    netIncome2 = partnership != 0 ? (netIncome1 + homeOffice) * partnerPercent / 100.0 - homeOffice
                                  : double(netIncome1);
    return 0;
}
