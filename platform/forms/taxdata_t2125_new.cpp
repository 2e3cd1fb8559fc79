#include "taxdata_t2125_new.h"
#include "cca.h"
#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "rowtotals.h"

#include <QCoreApplication>

#include <algorithm>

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
        cca::workRows(f->assets, -1.0, f->noPropertyLeft);
}

void TaxData_T2125_New::collectFilingWarnings(QStringList &warnings)
{
    const QString form = QCoreApplication::translate("Cca", "Statement of business activities (T2125)");
    const QString share = partnerShareWarning(partnership, partnerPercent, form);
    if (!share.isEmpty())
        warnings << share;
    warnings << cca::warnings(assets, form,
                              QCoreApplication::translate("Cca", "to other income (line 8230) or other expenses "
                                                                 "(line 9270)"),
                              noPropertyLeft);
}

int TaxData_T2125_New::Calculate01()
{
    rowtotals::update(this);
    const cca::Adjustments classes = cca::adjustments(assets, noPropertyLeft);
    recapture = classes.recapture;
    terminalLoss = classes.terminalLoss;
    grossIncome = grossSales - gst - returns + otherIncome + recapture;
    totalExpenses = costOfGoods + advertising + meals + insurance + interest + officeExpenses + supplies
                    + professionalFees + managementFees + rent + repairs + salaries + propertyTaxes + travel
                    + utilities + fuel + delivery + motorVehicle + cca + otherExpenses + terminalLoss;
    netIncome1 = grossIncome - totalExpenses;
    // A partner (or a co-owner) takes a share of the business's net income; the partner's own
    // amounts and the business-use-of-home expenses come after the share.
    const double beforeHome = netIncome1 * activityShare(partnerPercent) + partnerGstRebate - partnerOtherDeductions;
    homeOfficeClaimed = homeExpensesClaimed(homeOffice, beforeHome);
    homeOfficeCarryForward = std::max(0.0, double(homeOffice)) - homeOfficeClaimed;
    netIncome = beforeHome - homeOfficeClaimed;
    netIncome2 = netIncome;
    return 0;
}

int TaxData_T2125_New::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    static const int adjusted[] = {8230, 9270};
    if (const int rc = writeLinesFromTable(param, adjusted, 2))
        return rc;
    if (const int rc = writeNetfileAmountLine(param, 8230, otherIncome + recapture, NetfileRule::Rounded))
        return rc;
    return writeNetfileAmountLine(param, 9270, otherExpenses + terminalLoss, NetfileRule::Rounded);
}
