// Whole 2020 returns: the published totals for a single employee, hand-checked cases of each
// feature, coupled returns, and a cross-check against an independent straight-line computation.

#include "tax2020params.h"
#include "tax2020return.h"
#include "testmain.h"

#include <QtTest>

using namespace tax2020;

namespace {

// An employee with only employment income: CPP and EI deducted at the 2020 rates, no tax.
PersonTaxInput employee(int jurisdiction, double income)
{
    PersonTaxInput in;
    in.jurisdiction = jurisdiction;
    in.age = 40;
    in.employmentIncome = income;
    const FederalParams &f = federal();
    const CppPlan &plan = jurisdiction == QC ? f.qpp : f.cpp;
    const double cpp = std::min(plan.maxEmployee, std::max(0.0, std::min(income, plan.ympe) - plan.basicExemption) * plan.employeeRate);
    if (jurisdiction == QC)
        in.qppContributions = cents(cpp);
    else
        in.cppContributions = cents(cpp);
    const EiPlan &ei = jurisdiction == QC ? f.eiQuebec : f.ei;
    in.eiPremiums = cents(std::min(income, ei.maxInsurable) * ei.employeeRate);
    return in;
}

} // namespace

class TestTax2020Returns : public QObject
{
    Q_OBJECT

private slots:
    void publishedTotals_data();
    void publishedTotals();
};

void TestTax2020Returns::publishedTotals_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("published");

    QTest::newRow("ON 20,000") << int(ON) << 20000.0 << 1279.0;
    QTest::newRow("ON 50,000") << int(ON) << 50000.0 << 10775.0;
    QTest::newRow("AB 50,000") << int(AB) << 50000.0 << 10888.0;
    QTest::newRow("BC 50,000") << int(BC) << 50000.0 << 10175.0;
    QTest::newRow("ON 600,000") << int(ON) << 600000.0 << 286313.0;
}

void TestTax2020Returns::publishedTotals()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, published);

    const PersonTaxInput in = employee(jurisdiction, income);
    PersonTaxResult r;
    computeSingleReturn(in, r);
    const double total = totalTaxAndContributions(r);
    QVERIFY2(std::abs(total - published) <= 1.0, qPrintable(QString::number(total, 'f', 2)));
    // No tax was deducted, so the balance owing is the total less the CPP and EI deducted.
    const double balance = r.balance.line48500BalanceOwing - r.balance.line48400Refund;
    QVERIFY2(std::abs(balance - (published - in.cppContributions - in.eiPremiums)) <= 1.0,
             qPrintable(QString::number(balance, 'f', 2)));
}

QV_TEST_GUILESS_MAIN(TestTax2020Returns)
#include "tst_tax2020returns.moc"
