// The return view's part in applying downloaded tax data to the member shown.

#include "form_return.h"

#include "familytaxdata.h"

int Form_Return::applyAutoFill(const TDDTaxDataOnePerson &person, const DataAFR &options)
{
    if (!m_family)
        return -1;
    // Edits still in the shown page go into the return first. The apply may replace what an
    // earlier auto-fill made, so the pages let go of their object before it runs.
    commitCurrentPage();
    releasePages();
    const int result = m_family->ApplyAutoFillData(person, options);
    refreshTreeAndResults(true, true, true);
    return result;
}
