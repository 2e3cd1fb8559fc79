#include "taxdata_slip_t2202.h"

#include "mydatastream.h"
#include "rowtotals.h"
#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_Slip_T2202, QV_FIELDS_TaxData_Slip_T2202)

namespace {

// The periods' columns: part-time months, full-time months, eligible fees.
enum { PartTimeColumn = 0, FullTimeColumn = 1 };

} // namespace

TaxData_Slip_T2202::TaxData_Slip_T2202() : CTaxData_Form(25) {}

bool TaxData_Slip_T2202::periodsGiveMonths() const
{
    for (const CFormRow &row : periods.rows())
        if (qvPresent(row.at(PartTimeColumn)) || qvPresent(row.at(FullTimeColumn)))
            return true;
    return false;
}

int TaxData_Slip_T2202::calculateForm()
{
    rowtotals::update(this);
    if (periodsGiveMonths()) {
        box24 = qRound(periods.columnTotal(PartTimeColumn));
        box25 = qRound(periods.columnTotal(FullTimeColumn));
    }
    return 0;
}

QString TaxData_Slip_T2202::workedFrom(int index) const
{
    const char *key = schema().at(index).key;
    if ((qstrcmp(key, "box24") == 0 || qstrcmp(key, "box25") == 0) && periodsGiveMonths())
        return QCoreApplication::translate("TaxData_Slip_T2202",
                                           "The months of the session periods: change the periods to change it.");
    return QString();
}

int TaxData_Slip_T2202::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}
