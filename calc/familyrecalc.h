#pragma once
// The family recalculation's observer: a test sees every step of FamilyTaxData::Recalculate in
// the order it runs. Nothing is observed unless an observer is installed.

class IndividualTaxData;

struct FamilyRecalcStep
{
    enum Kind { Pass, Exchange, Summary };
    Kind kind = Pass;
    const IndividualTaxData *member = nullptr; // the return calculated or summarised
    int pass = -1;                             // the pass (Pass, Exchange); -1 for Summary
    int changedType = 0;                       // Pass: the changed type handed to the return
    bool interviewFlag = false;                // Pass: the interview flag handed to the return
    bool spouseFlag = false;                   // Pass: the spouse flag handed to the return
};

using FamilyRecalcObserver = void (*)(void *context, const FamilyRecalcStep &step);

// Installs the observer (null removes it); answers the previous one.
FamilyRecalcObserver setFamilyRecalcObserver(FamilyRecalcObserver observer, void *context);
