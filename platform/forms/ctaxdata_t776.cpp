#include "ctaxdata_t776.h"
#include "cca.h"
#include "formcast.h"
#include "mydatastream.h"
#include "netfilegenobjparamstru.h"
#include "rowtotals.h"
#include "taxamount.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_T776, QV_FIELDS_CTaxData_T776)

CTaxData_T776::CTaxData_T776() : CTaxData_Form(12) {}

int CTaxData_T776::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

double CTaxData_T776::incomeBeforeCca() const
{
    const double expenses = advertising + insurance + interest + maintenance + managementFees + motorVehicle
                            + officeExpenses + professionalFees + propertyTaxes + salaries + travel
                            + utilities + otherExpenses - personalPortion;
    // A co-owner's or partner's share is of the property's net income; the allowance, its
    // recapture and terminal losses are the person's own classes.
    const cca::Adjustments classes = cca::adjustments(assets, noPropertyLeft);
    return (grossRents + otherIncome - expenses) * activityShare(partnerPercent) + classes.recapture
           - classes.terminalLoss;
}

double CTaxData_T776::ccaRoom() const
{
    if (rentalRoomGiven == 0)
        return -1.0;
    return std::max(0.0, incomeBeforeCca() + otherRentalIncome);
}

void CTaxData_T776::takeRentalRoom(double earlierIncome, double &laterBeforeCca)
{
    laterBeforeCca -= incomeBeforeCca();
    otherRentalIncome = earlierIncome + laterBeforeCca;
    rentalRoomGiven = 1;
}

void CTaxData_T776::workClasses(CTaxData_Form *form)
{
    if (auto *f = formCast<CTaxData_T776>(form))
        cca::workRows(f->assets, f->ccaRoom(), f->noPropertyLeft);
}

void CTaxData_T776::collectFilingWarnings(QStringList &warnings)
{
    const QString form = QCoreApplication::translate("Cca", "Statement of real estate rentals (T776)");
    // The agency's form takes recapture on a line of its own (9947), which this statement does not
    // hold: other related income is taxed alike.
    const QString share = partnerShareWarning(partnership, partnerPercent, form);
    if (!share.isEmpty())
        warnings << share;
    warnings << cca::warnings(assets, form,
                              QCoreApplication::translate("Cca", "to the statement's income (lines 9947 and 9948)"),
                              noPropertyLeft);
    const double room = ccaRoom();
    if (room < 0.0)
        return;
    CRowListField classes = assets;
    const double worked = cca::workRows(classes, -1.0, noPropertyLeft);
    if (qvExceeds(worked, room) && ccaFromRows != 0)
        warnings << QCoreApplication::translate(
                        "Cca", "%1: capital cost allowance cannot make or increase a rental loss, so %2 of the "
                               "classes' %3 is claimed.")
                        .arg(form, cca::money(room), cca::money(worked));
    else if (ccaFromRows == 0 && qvExceeds(cca, room))
        warnings << QCoreApplication::translate(
                        "Cca", "%1: the capital cost allowance of %2 makes or increases a rental loss; at most %3 "
                               "is claimed. Enter the classes to have it worked.")
                        .arg(form, cca::money(cca), cca::money(room));
}

int CTaxData_T776::Calculate01()
{
    rowtotals::update(this);
    grossTotal = grossRents + otherIncome;
    const cca::Adjustments classes = cca::adjustments(assets, noPropertyLeft);
    recapture = classes.recapture;
    terminalLoss = classes.terminalLoss;
    // The classes' allowance is already within the room; a total typed without classes is held
    // to it here (the typed figure stays, so it counts again when the income grows).
    double claim = cca;
    const double room = ccaRoom();
    if (ccaFromRows == 0 && room >= 0.0 && qvExceeds(claim, room))
        claim = room;
    ccaTaken = claim;
    netIncome = incomeBeforeCca() - claim;
    return 0;
}

int CTaxData_T776::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    static const int allowance[] = {9936};
    if (const int rc = writeLinesFromTable(param, allowance, 1))
        return rc;
    return writeNetfileAmountLine(param, 9936, ccaTaken, NetfileRule::Rounded);
}
