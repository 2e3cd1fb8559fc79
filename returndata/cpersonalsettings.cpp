#include "cpersonalsettings.h"

CPersonalSettings::~CPersonalSettings() = default;

int CPersonalSettings::SetSelection(int spouseFlag, int kind, int key)
{
    shownSpouse = spouseFlag;
    if (spouseFlag) {
        selKindSpouse = kind;
        selIdSpouse = key;
    } else {
        selKindSelf = kind;
        selIdSelf = key;
    }
    return kind;
}

void CPersonalSettings::GetSelection(int &shown, int &kind, int &key) const
{
    shown = shownSpouse;
    GetSelectionOf(shownSpouse, kind, key);
}

void CPersonalSettings::GetSelectionOf(int spouseFlag, int &kind, int &key) const
{
    kind = spouseFlag ? selKindSpouse : selKindSelf;
    key = spouseFlag ? selIdSpouse : selIdSelf;
}

void CPersonalSettings::Reset()
{
    shownSpouse = selKindSelf = selKindSpouse = selIdSelf = selIdSpouse = 0;
}

bool CPersonalSettings::operator==(const CPersonalSettings &o) const
{
    return shownSpouse == o.shownSpouse && selKindSelf == o.selKindSelf
        && selKindSpouse == o.selKindSpouse && selIdSelf == o.selIdSelf
        && selIdSpouse == o.selIdSpouse;
}
