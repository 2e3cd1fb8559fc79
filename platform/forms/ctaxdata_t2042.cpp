#include "ctaxdata_t2042.h"
#include "mydatastream.h"
#include "rowtotals.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_T2042, QV_FIELDS_CTaxData_T2042)

CTaxData_T2042::CTaxData_T2042() : CTaxData_Form(21) {}

int CTaxData_T2042::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

int CTaxData_T2042::Calculate01()
{
    // The income and expense lines make the gross income and the expenses.
    rowtotals::update(this);
    // The personal portion of the expenses entered is not a farm expense: it comes off them
    // (never more than they are).
    const double personal = qBound(0.0, double(personalPortion), qMax(0.0, double(expenses)));
    netIncome = grossIncome - (expenses - personal);
    // A partner's or co-owner's share of the farm's net income (its allowance included).
    const double beforeHome = (netIncome - cca) * activityShare(partnerPercent);
    // The business-use-of-home expenses come off the person's share, never making a loss.
    homeOfficeClaimed = homeExpensesClaimed(homeOffice, beforeHome);
    homeOfficeCarryForward = std::max(0.0, double(homeOffice)) - homeOfficeClaimed;
    netIncomeAfter = beforeHome - homeOfficeClaimed;
    return 0;
}

int CTaxData_T2042::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    const int rc = CTaxData_Form::WriteFreeData(mode, param);
    return rc != 0 ? rc : writeStatementRows(param, lines);
}

void CTaxData_T2042::collectFilingWarnings(QStringList &warnings)
{
    const QString text = partnerShareWarning(partnership, partnerPercent,
                                             QCoreApplication::translate("Statements", "Statement of farming activities (T2042)"));
    if (!text.isEmpty())
        warnings << text;
}

int CTaxData_T2042::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    const QStringList found =
        rowtotals::notCountedMessages(this, "lines", QCoreApplication::translate("Statements", "Statement of farming activities (T2042)"));
    messages << found;
    return found.size();
}
