#include "taxdata_sch2.h"
#include "formerlayouts.h"
#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "tax2020params.h"
#include "taxamount.h"

#include <QCoreApplication>

namespace {

// Before the spouse's own credits had a field of their own (line 36100 held them), the schedule
// stored its first eleven fields, then line 32600 and the rest.
const FormerLayout formerSch2[] = {
    {12, 16, 11, "line32600 days1 days2 spouseAgeAmount immigrantProration"},
};

} // namespace

QV_DEFINE_SCHEMA(TaxData_Sch2, QV_FIELDS_TaxData_Sch2)
QV_FORMER_LAYOUTS(TaxData_Sch2, formerSch2)

TaxData_Sch2::TaxData_Sch2() : CTaxData_Form(3) {}

int TaxData_Sch2::Calculate01()
{
    // The spouse keeps what brings the spouse's own tax to nil (the credit base of the spouse's
    // taxable income less the spouse's other credits); the rest of the spouse's age, pension,
    // caregiver, disability and tuition amounts is transferred.
    line36100 = tax2020::cents(line35200 + line35300 + line35500 + line35700 + line36000);
    line36300 = qMax(0.0, double(spouseTaxableIncome - spouseCredits));
    line32600 = canClaim != 0 ? tax2020::cents(qMax(0.0, line36100 - line36300)) : 0.0;
    return 0;
}

int TaxData_Sch2::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("spouseCredits")))
        spouseCredits = double(line36100);
    return rc;
}

QString TaxData_Sch2::workedFrom(int index) const
{
    if (!isCoupledReturn())
        return QString();
    const QByteArray key(schema().at(index).key);
    if (key.startsWith("line35") || key == "line36000" || key == "spouseCredits")
        return QCoreApplication::translate("TaxData_Sch2", "From the spouse's return: change it there.");
    return QString();
}

int TaxData_Sch2::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    if (!qvPresent(line36100))
        return 0;
    return writeLinesFromTable(param);
}
