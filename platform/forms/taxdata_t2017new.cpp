#include "taxdata_t2017new.h"

#include "tax2020params.h"
#include "taxamount.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T2017New, QV_FIELDS_TaxData_T2017New)

TaxData_T2017New::TaxData_T2017New() : CTaxData_Form(37) {}

double TaxData_T2017New::reserveLimit(double gain, double proceeds, double notDue, int yearOfDisposition,
                                      bool familyFarmFishing)
{
    const tax2020::FederalParams &f = tax2020::federal();
    if (!(gain > 0.0) || !(proceeds > 0.0) || yearOfDisposition > TaxYear)
        return 0.0;
    const double reasonable = gain * std::clamp(notDue / proceeds, 0.0, 1.0);
    // The years of the period: 2020 is the first for a disposition in 2020; in the last one no
    // reserve remains.
    const int years = familyFarmFishing ? f.reserveYearsFamilyFarmFishing : f.reserveYears;
    const int left = std::max(0, years - 1 - (TaxYear - yearOfDisposition));
    return tax2020::cents(std::min(reasonable, gain * left / years));
}

int TaxData_T2017New::Calculate01()
{
    double prior = 0.0;
    double allowed = 0.0;
    for (CFormRow &row : reserves.rows()) {
        const double limit = reserveLimit(row.at(Gain), row.at(Proceeds), row.at(NotDue), row.number,
                                          row.at(FamilyFarmFishing) != 0.0);
        row.amount[AllowedReserve] = std::clamp(row.at(ClaimedReserve), 0.0, limit);
        prior += std::max(0.0, row.at(PriorReserve));
        allowed += row.amount[AllowedReserve];
    }
    line12700 = tax2020::cents(prior);
    amount = tax2020::cents(allowed);
    return 0;
}

int TaxData_T2017New::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    int found = 0;
    int index = 0;
    for (const CFormRow &row : reserves.rows()) {
        ++index;
        if (!(row.at(ClaimedReserve) >= 0.009))
            continue;
        QStringList blank;
        if (row.number <= 0)
            blank << QCoreApplication::translate("T2017", "year of disposition");
        if (!(row.at(Gain) >= 0.009))
            blank << QCoreApplication::translate("T2017", "capital gain");
        if (!(row.at(Proceeds) >= 0.009))
            blank << QCoreApplication::translate("T2017", "proceeds of disposition");
        if (!(row.at(NotDue) >= 0.009))
            blank << QCoreApplication::translate("T2017", "proceeds not due until after 2020");
        if (blank.isEmpty())
            continue;
        const QString name = row.text.trimmed().isEmpty() ? QString::number(index) : row.text.trimmed();
        messages << QCoreApplication::translate(
                        "T2017", "T2017: the reserve claimed on row %1 counts for nothing while its %2 is blank.")
                        .arg(name, blank.join(QStringLiteral(", ")));
        ++found;
    }
    return found;
}
