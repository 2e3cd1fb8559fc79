#include "taxdata_t777new.h"

#include "mydatastream.h"

#include <QCoreApplication>
#include <QStringList>
#include "tax2020params.h"
#include "taxamount.h"

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T777New, QV_FIELDS_TaxData_T777New)

TaxData_T777New::TaxData_T777New() : CTaxData_Form(59)
{
    commissionEmployee = Unanswered;
    answerLayout = 1;
}

int TaxData_T777New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("answerLayout"))) {
        if (commissionEmployee == 0)
            commissionEmployee = Unanswered;
        answerLayout = 1;
    }
    return rc;
}

namespace {

// Line 22900 before the tools, claimed as a commission employee (ITA 8(1)(f)) or not, with
// `workspace` of the work-space-in-the-home expenses.
double employmentExpenses(const TaxData_T777New &f, double allowableFood, bool commissioned, double workspace,
                          double &limited)
{
    // Advertising and promotion are expenses of a commission employee only.
    const double others = f.accounting + (commissioned ? double(f.advertising) : 0.0) + allowableFood + f.lodging
                          + f.parking + f.supplies + f.other + workspace + f.wages;
    // A commission employee claims the vehicle's operating costs within the commissions too
    // (8(1)(h.1)(iv)); its capital cost allowance and loan interest (8(1)(j)) stay outside.
    const double interest = std::clamp(double(f.motorVehicleInterest), 0.0, std::max(0.0, double(f.motorVehicle)));
    const double operating = f.motorVehicle - interest;
    const double received = qvPresent(f.commissions) ? double(f.commissions) : double(f.slipCommissions);
    double outside = f.motorVehicle + f.cca;
    if (commissioned) {
        limited = std::clamp(others + operating, 0.0, std::max(0.0, received));
        outside = interest + f.cca;
    } else {
        limited = std::max(0.0, others);
    }
    return std::max(0.0, limited + outside - f.allowance);
}

// The claim of one way (commissioned or not): the other expenses, then the work space within the
// employment income they leave (ITA 8(13)). `workspaceClaimed` is what the work space adds.
double claimWithWorkspace(const TaxData_T777New &f, double allowableFood, bool commissioned, double &limited,
                          double &workspaceClaimed)
{
    double limitedWithout = 0.0;
    const double without = employmentExpenses(f, allowableFood, commissioned, 0.0, limitedWithout);
    const double full = employmentExpenses(f, allowableFood, commissioned, std::max(0.0, double(f.workspace)), limited);
    const double room = std::max(0.0, double(f.employmentIncomeInput) - without);
    workspaceClaimed = tax2020::cents(std::min(full - without, room));
    if (workspaceClaimed < full - without)
        employmentExpenses(f, allowableFood, commissioned, workspaceClaimed, limited);
    return without + workspaceClaimed;
}

} // namespace

int TaxData_T777New::Calculate01()
{
    const tax2020::FederalParams &f = tax2020::federal();
    allowableFood = tax2020::cents(std::max(0.0, double(food)) * f.mealsEntertainmentShare);
    double limitedAsCommissioned = 0.0;
    double limitedAsSalaried = 0.0;
    double workspaceAsCommissioned = 0.0;
    double workspaceAsSalaried = 0.0;
    const double asCommissioned = claimWithWorkspace(*this, allowableFood, true, limitedAsCommissioned,
                                                     workspaceAsCommissioned);
    const double asSalaried = claimWithWorkspace(*this, allowableFood, false, limitedAsSalaried, workspaceAsSalaried);
    // Not answered: the way that deducts more (a tie claims as salaried).
    const bool commissioned = commissionEmployee == Unanswered ? qvExceeds(asCommissioned, asSalaried)
                                                               : commissionEmployee == 1;
    commissionRules = commissioned ? 1 : 0;
    workspaceClaimed = commissioned ? workspaceAsCommissioned : workspaceAsSalaried;
    workspaceCarryForward = std::max(0.0, std::max(0.0, double(workspace)) - workspaceClaimed);
    total = accounting + (commissioned ? double(advertising) : 0.0) + allowableFood + lodging + parking + supplies
            + other + workspaceClaimed + wages + motorVehicle + cca;
    limitedExpenses = commissioned ? limitedAsCommissioned : limitedAsSalaried;
    const double expenses = commissioned ? asCommissioned : asSalaried;
    // Tools bought in the year: the cost (at most the employment income) over the Canada
    // employment amount, at most the year's limit.
    const double tools = std::min(std::max(0.0, double(toolsCost)), std::max(0.0, double(employmentIncomeInput)));
    line1770 = tax2020::cents(std::clamp(tools - f.canadaEmploymentAmount, 0.0, f.tradesToolsMax));
    line22900 = tax2020::cents(expenses + line1770);
    return 0;
}

void TaxData_T777New::collectFilingWarnings(QStringList &warnings)
{
    if (qvPresent(advertising) && commissionRules == 0)
        warnings << QCoreApplication::translate(
                        "T777", "T777: advertising and promotion are deducted only under the commission rules, "
                                "which this statement does not use; they are not deducted.");
}
