#include "ctaxdata_t1163.h"
#include "mydatastream.h"
#include "rowtotals.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(CTaxData_T1163, QV_FIELDS_CTaxData_T1163)

CTaxData_T1163::CTaxData_T1163() : CTaxData_Form(15) {}

int CTaxData_T1163::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

int CTaxData_T1163::Calculate01()
{
    // The income and expense lines make the gross income and the expenses.
    rowtotals::update(this);
    // Net income before adjustments (9899), then the year's inventory adjustments added and the
    // capital cost allowance and the business-use-of-home expenses taken off (9946). The expense
    // total holds the interest and the other operating expenses, not the allowance.
    netIncome = grossIncome - expenses;
    netIncomeAfter = netIncome + optionalInventory + mandatoryInventory - cca - homeExpenses;
    return 0;
}

int CTaxData_T1163::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    const int rc = CTaxData_Form::WriteFreeData(mode, param);
    return rc != 0 ? rc : writeStatementRows(param, lines);
}

int CTaxData_T1163::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    const QStringList found =
        rowtotals::notCountedMessages(this, "lines", QCoreApplication::translate("Statements", "Statement of farming activities (T1163)"));
    messages << found;
    return found.size();
}
