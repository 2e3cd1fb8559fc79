#pragma once
// A combo box whose items carry a code as item data (Qt::UserRole): a form type or a
// jurisdiction code. Callers select and read by code, never by item position.

#include "cstring.h"

#include <QComboBox>
#include <QList>

class CT1ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CT1ComboBox(QWidget *parent = nullptr);
    ~CT1ComboBox() override;

    // The forms a preparer may add to a return: one item per form of the form table, "short
    // name - title", data the form type. The T1159 and the summary form and its copies are never
    // offered; a provincial form only when its jurisdiction is in provs. filter (case ignored)
    // keeps the forms whose short name and title hold each of its words, or whose type number
    // holds it, and the forms one of whose entries (the labels of its pages) holds each word: the
    // item then ends with ": " and that entry's label. The T1 is listed only so, by an entry. The
    // list is appended to what the box holds.
    void LoadTaxForms(unsigned char productType, QList<int> provs, const CString &filter);
    // The jurisdictions of a resident's return: a blank item (data 0), then codes 1 to 13.
    void LoadProvs();
    // Those of any return: the blank item, codes 1 to 13, then 14, 15 and 16 (non-resident,
    // section 216 return, non-resident with Schedule C).
    void LoadProvForNonResi();

    // Selects the first item carrying the code; false (selection unchanged) when none does.
    bool SetCurSelData(int code);
    // The code of the selected item; 0 when nothing is selected.
    int GetCurSelData() const;

private:
    void loadJurisdictions(int lastCode);
};
