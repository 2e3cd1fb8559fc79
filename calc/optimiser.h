#pragma once
// The family optimiser's building blocks: the ascending list of income thresholds with its
// bracket-equalising step, and the coarse-to-fine grid search that the pension and donation
// searches share. FamilyTaxData::OptimizeSharedAmounts (familytaxdata.h) drives them.

#include <QList>

#include <functional>

// Taxable income and the most this person may give to the other.
struct IncomeAndRoom
{
    double income = 0.0;
    double room = 0.0;
};

class IncomeThresholdList
{
public:
    // Before the first element greater than the value: equal values keep their order.
    void insert(double threshold);
    void clear() { m_list.clear(); }
    int count() const { return m_list.size(); }
    // The number of thresholds at or below the amount.
    int bracketIndex(double amount) const;
    double at(int index) const { return m_list.at(index); }

    // Brings the two incomes into one bracket by moving amounts from the higher to the lower
    // (within the giver's room). Positive results move from the taxpayer to the spouse.
    void EqualizeIncomes(IncomeAndRoom taxpayer, IncomeAndRoom spouse, double &first,
                         double &second) const;

private:
    QList<double> m_list;
};

// Four sweeps with steps of 100, 10, 1 and 0.1 over [lower, upper): probe(x) answers the
// objective for x; the first value reaching the smallest objective wins. start and
// startObjective are the value in force and its objective; answers the best value.
double optimiserGridSearch(double lower, double upper, double start, double startObjective,
                           const std::function<double(double)> &probe);

class FamilyTaxData;

// What accepting the optimiser's result writes into the open family: the split into both
// T1032s (when both exist) with the election made, then a recalculation.
void writeOptimisedPensionSplit(FamilyTaxData &open, double split);
