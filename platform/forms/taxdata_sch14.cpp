#include "taxdata_sch14.h"
#include "dependantinfostruct.h"
#include "mydatastream.h"
#include "tax2020benefits.h"
#include "tax2020params.h"
#include "taxdata_t1new.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_Sch14, QV_FIELDS_TaxData_Sch14)

TaxData_Sch14::TaxData_Sch14() : CTaxData_Form(166)
{
    claim = Unanswered;
    answerLayout = 1;
}

int TaxData_Sch14::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("answerLayout"))) {
        if (claim == 0)
            claim = Unanswered;
        answerLayout = 1;
    }
    return rc;
}

bool TaxData_Sch14::claimsFor(const TaxData_T1New &t1) const
{
    if (!t1.isEligibleForSch14())
        return false;
    return claim == 1 || (claim == Unanswered && !t1.IsImmigrant() && !t1.IsDeceased());
}

QString TaxData_Sch14::workedFrom(int index) const
{
    if (m_coupled && qstrcmp(schema().at(index).key, "spouseClaims") == 0)
        return QCoreApplication::translate("TaxData_Sch14", "The spouse's return in this file and this one settle which of them claims for the family.");
    return QString();
}

int TaxData_Sch14::Calculate01(const TaxData_T1New &t1)
{
    // One claim per family: the person who files the schedule claims for the spouse and the
    // children under 18 too.
    tax2020::CaiInput in;
    in.jurisdiction = getMainTaxProvince();
    in.claims = claimsFor(t1) && spouseClaims == 0;
    in.hasSpouse = hasSpouse != 0;
    if (const DependantInfoStruct *d = dependants())
        in.childrenUnder18 = d->GetDepChildrenNumberBetweenAges(0, 17);
    in.eligible = age >= tax2020::federal().adultAge || in.hasSpouse || in.childrenUnder18 > 0;
    in.rural = smallCommunity != 0;
    claimMade = in.claims ? 1 : 0;
    line44900 = tax2020::computeClimateActionIncentive(in);
    return 0;
}
