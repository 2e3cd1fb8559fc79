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

} // namespace

QV_DEFINE_SCHEMA(TaxData_ProvTax, QV_FIELDS_TaxData_ProvTax)
QV_FORMER_LAYOUTS(TaxData_ProvTax, formerProvTax)

TaxData_ProvTax::TaxData_ProvTax(int formType) : CTaxData_Form(formType) {}

bool TaxData_ProvTax::filesResidenceFacts(const char *shortName)
{
    return shortName && std::strcmp(shortName, "ONBEN") == 0;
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
