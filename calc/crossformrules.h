#pragma once
// The checks across the forms, slips and totals of one return, run in their fixed order.

#include <QtGlobal>

class IndividualTaxData;
struct SlipTotals;
struct ValidationMsgGroup;

// Appends the text of every rule whose condition holds to the group (the cross-form group of a
// validation). bankrupt: the return's bankrupt flag as found at the start of the validation.
void RunCrossFormRules(IndividualTaxData &r, quint8 filingMode, bool bankrupt,
                       const SlipTotals &totals, ValidationMsgGroup &group);
