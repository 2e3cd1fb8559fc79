// The return view's part in applying downloaded tax data to the member shown.

#include "form_return.h"
#include "ui_form_return.h"

#include "familytaxdata.h"
#include "folderview.h"

int Form_Return::applyAutoFill(const TDDTaxDataOnePerson &person, const DataAFR &options)
{
    if (!m_family)
        return -1;
    // Edits still in the shown page go into the return first. The apply may replace what an
    // earlier auto-fill made, so the pages let go of their object before it runs.
    commitCurrentPage();
    releaseShownObject();
    const int result = m_family->ApplyAutoFillData(person, options);
    const bool busy = m_busy;
    m_busy = true;
    refreshFolderView(true, true);
    m_busy = busy;
    ui->treeFolderView->clearSelection();
    ui->treeFolderView->selectItem(NodeForm, 0);
    QString line;
    showResults(line);
    return result;
}
