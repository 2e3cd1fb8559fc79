#pragma once
// A whole 2020 return computed from its inputs: one person's, or a couple's two returns with the
// figures that pass between them (net incomes, the pension split, Schedule 2 transfers, the
// Canada workers benefit's family income). Pure arithmetic over the caller's structs: no
// allocation, no state.

#include "tax2020input.h"
#include "tax2020results.h"

namespace tax2020 {

// One person's return, with the partner's figures when the partner's return is computed with it
// (`spouse.present`); otherwise the person's own `spouseNetIncome` stands for the partner.
// Jurisdiction 15 (section 216) computes the rental-income return from the rental and Part XIII
// figures of the input.
void computePersonReturn(const PersonTaxInput &in, const SpouseFigures &spouse, PersonTaxResult &out);

// A single person's return.
void computeSingleReturn(const PersonTaxInput &in, PersonTaxResult &out);

// A coupled pair of returns: the T1032 split is applied, then both returns are computed twice so
// that each one's Schedule 2 sees the other's unused amounts.
void computeCoupleReturns(const PersonTaxInput &first, const PersonTaxInput &second, const CoupleInput &couple,
                          PersonTaxResult &firstOut, PersonTaxResult &secondOut);

// The largest pension amount a pensioner may allocate to the spouse (T1032): half the eligible
// pension income.
double maxPensionSplit(const PersonTaxInput &pensioner);

// Total of federal and provincial tax, CPP/QPP and EI contributions, less the refundable credits
// (how published comparisons state a year's tax on employment income).
double totalTaxAndContributions(const PersonTaxResult &r);

} // namespace tax2020
