#pragma once
// The view state of a return file: which spouse the return view showed last and, per spouse,
// the form-tree item selected last (kind: 0 form, 1 slip, 3 note, -1 none; and its key). Stored
// at the end of the return file.

#include <QtGlobal>

class MyDataStream;

class CPersonalSettings
{
public:
    CPersonalSettings() = default;
    virtual ~CPersonalSettings();

    // shownSpouse := spouseFlag; the item is stored for the spouse (non-zero flag) or the
    // taxpayer. Answers kind.
    int SetSelection(int spouseFlag, int kind, int key);
    void GetSelection(int &shown, int &kind, int &key) const;
    void GetSelectionOf(int spouseFlag, int &kind, int &key) const;
    void Reset();

    // Writes or reads the five values as the stream's direction says (the return file).
    void Serialize(MyDataStream &ar);

    bool operator==(const CPersonalSettings &other) const;
    bool operator!=(const CPersonalSettings &other) const { return !(*this == other); }

    qint32 shownSpouse = 0;
    qint32 selKindSelf = 0;
    qint32 selKindSpouse = 0;
    qint32 selIdSelf = 0;
    qint32 selIdSpouse = 0;
};
