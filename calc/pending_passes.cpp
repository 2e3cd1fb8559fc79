// TEMPORARY, removed when the calculation passes are merged: a stand-in for the pass-by-pass
// calculation of one return, so that the family recalculation links and runs. It calculates
// nothing; it only runs the interview push and pull and the clean-up at the points where the
// real passes run them.

#include "individualtaxdata.h"

int IndividualTaxData::CalculatePass(bool interviewFlag, int changedType, int pass, bool spouseFlag)
{
    Q_UNUSED(spouseFlag)
    if (pass == 1 && interviewFlag)
        PutWizardDataToForms(changedType);
    if (pass == 5)
        GetWizardDataFromForms(0);
    if (pass == 6)
        AdjustAfterPasses();
    return 0;
}
