#pragma once
// The auto-fill options: fill everything, or only the ticked kinds of data. The apply step reads
// them through the six predicates.

#include "cwsbasedata.h"

#include <QString>

class DataAFR : public CWSBaseData
{
public:
    enum { FlagCount = 22 };
    enum FillOption { FillAll = 0, FillSelected = 1 };

    // The fill option -1 and every flag clear, all registered with the base under their keys.
    DataAFR();
    ~DataAFR() override;
    int AdjustData() override { return 0; }

    // The flag of a key ("fld_bT4" ...); null for an unknown key.
    CBoolField *flag(const QString &key);
    const CBoolField *flag(const QString &key) const;
    // The keys of the flags, in order.
    static const char *flagKey(int index);

    bool IsSlipTypeSelected(int slipType) const;
    bool IsInstalmentSelected() const;
    bool IsTuitionSelected() const;
    bool IsRRSPContributionSelected() const;
    bool IsRRSPLimitSelected() const;
    bool IsHBPLLPSelected() const;

    CIntField fld_iFillOption;
    CBoolField fld_bT4, fld_bT4A, fld_bT4AP, fld_bT4E, fld_bT4AOAS, fld_bT4RIF, fld_bT3, fld_bT5, fld_bTuition,
        fld_bT2202, fld_bRRSPLimit, fld_bT4RSP, fld_bRRSPContribution, fld_bRC62, fld_bRC210, fld_bT5007,
        fld_bT5008, fld_bT1204, fld_bPRPP, fld_bInstalment, fld_bHBPLLP, fld_bMBSB;

private:
    bool selected(const CBoolField &f) const;
};
