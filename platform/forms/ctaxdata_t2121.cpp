#include "ctaxdata_t2121.h"
#include "mydatastream.h"
#include "rowtotals.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_T2121, QV_FIELDS_CTaxData_T2121)

CTaxData_T2121::CTaxData_T2121() : CTaxData_Form(51) {}

int CTaxData_T2121::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

int CTaxData_T2121::Calculate01()
{
    // The income and expense lines make the gross income and the expenses.
    rowtotals::update(this);
    netIncome = grossIncome - expenses;
    // A partner's or co-owner's share of the fishing business's net income (its allowance
    // included).
    const double beforeHome = (netIncome - cca) * activityShare(partnerPercent);
    // The business-use-of-home expenses come off the person's share, never making a loss.
    homeOfficeClaimed = homeExpensesClaimed(homeOffice, beforeHome);
    homeOfficeCarryForward = std::max(0.0, double(homeOffice)) - homeOfficeClaimed;
    netIncomeAfter = beforeHome - homeOfficeClaimed;
    return 0;
}

int CTaxData_T2121::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    const int rc = CTaxData_Form::WriteFreeData(mode, param);
    return rc != 0 ? rc : writeStatementRows(param, lines);
}

void CTaxData_T2121::collectFilingWarnings(QStringList &warnings)
{
    const QString text = partnerShareWarning(partnership, partnerPercent,
                                             QCoreApplication::translate("Statements", "Statement of fishing activities (T2121)"));
    if (!text.isEmpty())
        warnings << text;
}

int CTaxData_T2121::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    const QStringList found =
        rowtotals::notCountedMessages(this, "lines", QCoreApplication::translate("Statements", "Statement of fishing activities (T2121)"));
    messages << found;
    return found.size();
}
