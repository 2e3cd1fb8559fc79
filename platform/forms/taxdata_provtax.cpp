#include "taxdata_provtax.h"
#include "formerlayouts.h"

#include "globalformsinfo.h"
#include "netfilegenobjparamstru.h"

#include <cstring>

namespace {

// The answers about the seniors' recovery were once stored straight after the worked lines.
const FormerLayout formerProvTax[] = {
    {34, 34, 32, "seniorsRecoveryNotReceived spouseSeniorsRecoveryNotReceived"},
};

// The provincial forms share one field table (the 428's, the 479's and the benefit
// application's lines); each form shows its own lines, so a figure is typed on one form only.
// A 428 shows each credit amount its calculation works, in the order of the form's lines
// (Part B), with the lines of its own jurisdiction's form where it has more.
const char *const k428Keys[] = {
    "taxableIncome", "taxOnIncome", "basicPersonalAmount", "ageAmount", "spouseAmount",
    "dependantAmount", "caregiverAmount", "childAmount", "seniorSupplement", "adoptionAmount",
    "pensionAmount", "disabilityAmount", "disabilityTransfer", "tuitionAmount", "tuitionFromChild",
    "spouseTransfer", "medicalExpenses", "familyTaxBenefit", "donations", "totalCredits",
    "dividendCredit", "minimumTaxCarryover", "surtax", "minimumTaxAdditional", "taxReduction",
    "foreignTaxCredit", "labourSponsoredCredit", "politicalContributions", "politicalCredit",
    "liftCredit", "healthPremium", "netProvincialTax", "refundableCredits",
};
// The credit amounts of one jurisdiction's 428 only.
struct OwnLine
{
    const char *form;
    const char *key;
};
const OwnLine k428OwnLines[] = {
    {"SK428", "childAmount"},
    {"SK428", "seniorSupplement"},
    {"MB428", "familyTaxBenefit"},
    {"ON428", "liftCredit"},
    {"ON428", "healthPremium"},
};

bool shownOn428(const QByteArray &form, const char *key)
{
    bool own = false;
    for (const OwnLine &l : k428OwnLines) {
        if (qstrcmp(l.key, key) != 0)
            continue;
        own = true;
        if (form == l.form)
            return true;
    }
    return !own;
}
const char *const k479Keys[] = {"politicalCredit", "refundableCredits"};
// Manitoba's 479 also takes the school taxes and the seniors' recovery payments.
const char *const kMb479Keys[] = {
    "rentPaid", "schoolTaxes", "educationPropertyAdvance", "seniorsRecoveryAdvance",
    "spouseSeniorsRecoveryAdvance", "schoolTaxCredits", "seniorsRecoveryCredit", "politicalCredit",
    "refundableCredits",
};
// Ontario's 479 also takes the seniors' public transit costs and shows the CARE credit.
const char *const kOn479Keys[] = {"seniorsTransitCosts", "childCareCredit", "seniorsTransitCredit",
                                  "politicalCredit", "refundableCredits"};
const char *const kBenefitKeys[] = {"rentPaid", "propertyTaxPaid", "studentResidence"};
const char *const kOtherProvKeys[] = {"otherCredits"};

} // namespace

QV_DEFINE_SCHEMA(TaxData_ProvTax, QV_FIELDS_TaxData_ProvTax)
QV_FORMER_LAYOUTS(TaxData_ProvTax, formerProvTax)

TaxData_ProvTax::TaxData_ProvTax(int formType) : CTaxData_Form(formType) {}

bool TaxData_ProvTax::filesResidenceFacts(const char *shortName)
{
    return shortName && std::strcmp(shortName, "ONBEN") == 0;
}

QVector<int> TaxData_ProvTax::pageFields(const char *shortName)
{
    const QByteArray name(shortName ? shortName : "");
    QVector<const char *> keys;
    auto take = [&keys](const char *const *from, size_t n) {
        for (size_t i = 0; i < n; ++i)
            keys.append(from[i]);
    };
    if (name.endsWith("428")) {
        for (const char *k : k428Keys)
            if (shownOn428(name, k))
                keys.append(k);
    }
    else if (name == "MB479")
        take(kMb479Keys, sizeof kMb479Keys / sizeof kMb479Keys[0]);
    else if (name == "ON479")
        take(kOn479Keys, sizeof kOn479Keys / sizeof kOn479Keys[0]);
    else if (name.endsWith("479"))
        take(k479Keys, sizeof k479Keys / sizeof k479Keys[0]);
    else if (name.endsWith("BEN"))
        take(kBenefitKeys, sizeof kBenefitKeys / sizeof kBenefitKeys[0]);
    else
        take(kOtherProvKeys, sizeof kOtherProvKeys / sizeof kOtherProvKeys[0]);
    const FormSchema &s = staticSchema();
    QVector<int> fields;
    for (const char *k : qAsConst(keys)) {
        const int i = s.indexOf(QLatin1String(k));
        if (i >= 0 && !(s.at(i).flags & FF_Internal))
            fields.append(i);
    }
    return fields;
}

int TaxData_ProvTax::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    if (const int rc = CTaxData_Form::WriteFreeData(mode, param))
        return rc;
    const GlobalFormInfo *info = GetFormInfo(formType());
    if (!info || !filesResidenceFacts(info->shortName))
        return 0;
    if (const int rc = writeNetfileAmountLine(param, 61100, rentPaid, NetfileRule::Rounded))
        return rc;
    if (const int rc = writeNetfileAmountLine(param, 61120, propertyTaxPaid, NetfileRule::Rounded))
        return rc;
    if (studentResidence == 1)
        return writeNetfileWholeLine(param, 61140, 1);
    return 0;
}

void TaxData_ProvTax::setWorkedLines(const tax2020::FormLines &lines, const char *jurisdiction)
{
    lines.store(workedLines, jurisdiction, m_lineTexts);
}
