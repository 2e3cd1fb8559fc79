#include "dataafr.h"

#include <cstring>

namespace {

struct FlagRow
{
    const char *key;
    CBoolField DataAFR::*field;
    int slipType; // 0: not a slip kind
};

const FlagRow kFlags[DataAFR::FlagCount] = {
    {"fld_bT4", &DataAFR::fld_bT4, 1},
    {"fld_bT4A", &DataAFR::fld_bT4A, 2},
    {"fld_bT4AP", &DataAFR::fld_bT4AP, 3},
    {"fld_bT4E", &DataAFR::fld_bT4E, 5},
    {"fld_bT4AOAS", &DataAFR::fld_bT4AOAS, 6},
    {"fld_bT4RIF", &DataAFR::fld_bT4RIF, 7},
    {"fld_bT3", &DataAFR::fld_bT3, 9},
    {"fld_bT5", &DataAFR::fld_bT5, 8},
    {"fld_bTuition", &DataAFR::fld_bTuition, 0},
    {"fld_bT2202", &DataAFR::fld_bT2202, 25},
    {"fld_bRRSPLimit", &DataAFR::fld_bRRSPLimit, 0},
    {"fld_bT4RSP", &DataAFR::fld_bT4RSP, 4},
    {"fld_bRRSPContribution", &DataAFR::fld_bRRSPContribution, 0},
    {"fld_bRC62", &DataAFR::fld_bRC62, 17},
    {"fld_bRC210", &DataAFR::fld_bRC210, 18},
    {"fld_bT5007", &DataAFR::fld_bT5007, 11},
    {"fld_bT5008", &DataAFR::fld_bT5008, 19},
    {"fld_bT1204", &DataAFR::fld_bT1204, 23},
    {"fld_bPRPP", &DataAFR::fld_bPRPP, 22},
    {"fld_bInstalment", &DataAFR::fld_bInstalment, 0},
    {"fld_bHBPLLP", &DataAFR::fld_bHBPLLP, 0},
    {"fld_bMBSB", &DataAFR::fld_bMBSB, 21},
};

} // namespace

DataAFR::DataAFR()
{
    fld_iFillOption = -1;
    registerField(fld_iFillOption, QStringLiteral("fld_iFillOption"));
    for (const FlagRow &r : kFlags)
        registerField(this->*(r.field), QLatin1String(r.key));
}

DataAFR::~DataAFR() = default;

const char *DataAFR::flagKey(int index)
{
    return index >= 0 && index < FlagCount ? kFlags[index].key : nullptr;
}

CBoolField *DataAFR::flag(const QString &key)
{
    for (const FlagRow &r : kFlags)
        if (key == QLatin1String(r.key))
            return &(this->*(r.field));
    return nullptr;
}

const CBoolField *DataAFR::flag(const QString &key) const
{
    return const_cast<DataAFR *>(this)->flag(key);
}

bool DataAFR::selected(const CBoolField &f) const
{
    return int(fld_iFillOption) == FillAll || bool(f);
}

bool DataAFR::IsSlipTypeSelected(int slipType) const
{
    if (int(fld_iFillOption) == FillAll)
        return true;
    if (slipType <= 0)
        return false;
    for (const FlagRow &r : kFlags)
        if (r.slipType == slipType)
            return bool(this->*(r.field));
    return false;
}

bool DataAFR::IsInstalmentSelected() const { return selected(fld_bInstalment); }
bool DataAFR::IsTuitionSelected() const { return selected(fld_bTuition); }
bool DataAFR::IsRRSPContributionSelected() const { return selected(fld_bRRSPContribution); }
bool DataAFR::IsRRSPLimitSelected() const { return selected(fld_bRRSPLimit); }
bool DataAFR::IsHBPLLPSelected() const { return selected(fld_bHBPLLP); }
