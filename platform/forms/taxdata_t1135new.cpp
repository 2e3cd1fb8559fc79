#include "taxdata_t1135new.h"

#include "formcontent.h"
#include "globalformsinfo.h"
#include "templateexpansion.h"

QV_DEFINE_SCHEMA(TaxData_T1135New, QV_FIELDS_TaxData_T1135New)

TaxData_T1135New::TaxData_T1135New() : CTaxData_Form(101) {}

namespace {

const char PropertyTemplate[] =
    "<t1135:SpecifiedForeignProperty>\r\n"
    "<t1135:PropertyDescription>$$(description)</t1135:PropertyDescription>\r\n"
    "<t1135:CountryCode>$$(country0)</t1135:CountryCode>\r\n"
    "<t1135:MaximumCostAmount>$$(cost)</t1135:MaximumCostAmount>\r\n"
    "<t1135:IncomeAmount>$$(income)</t1135:IncomeAmount>\r\n"
    "<t1135:GainLossAmount>$$(gain)</t1135:GainLossAmount>\r\n"
    "</t1135:SpecifiedForeignProperty>\r\n";

const char MethodTemplate[] = "<t1135:ReportingMethodCode>$$(method)</t1135:ReportingMethodCode>\r\n";

void putIfAny(TemplateKeys &keys, const char *key, const QString &text)
{
    const QString value = text.trimmed();
    if (!value.isEmpty())
        keys.set(key, value);
}

} // namespace

int TaxData_T1135New::getT1135XMLContent(QIODevice *out) const
{
    TemplateKeys keys;
    keys.set("firstname", firstName.value().trimmed());
    keys.set("lastname", lastName.value().trimmed());
    putIfAny(keys, "sin", sin);
    keys.set("selfemp", "0");
    keys.set("street", address.value().trimmed());
    keys.set("city", city.value().trimmed());
    keys.set("prov", province >= 1 && province < Global_Provs_Num
                         ? QString::fromLatin1(Global_Provs_Info[province].abbrev)
                         : QString());
    keys.set("postcode", postcode.value().trimmed());
    putIfAny(keys, "country", country);
    keys.set("startdate", "2020-01-01");
    keys.set("enddate", "2020-12-31");
    int r = formcontent::expand(out, "t1135part2.xmt", keys);
    if (r != 0)
        return r;

    TemplateKeys methodKeys;
    methodKeys.setNumber("method", method == 1 ? 1 : 2);
    r = formcontent::expandText(out, MethodTemplate, methodKeys);
    for (const CFormRow &row : properties.rows()) {
        if (r != 0)
            return r;
        TemplateKeys rowKeys;
        rowKeys.set("description", row.text.trimmed());
        putIfAny(rowKeys, "country", row.text2);
        rowKeys.set("cost", formcontent::amountText(row.at(MaxCostColumn)));
        rowKeys.set("income", formcontent::amountText(row.at(IncomeColumn)));
        rowKeys.set("gain", formcontent::amountText(row.at(GainColumn)));
        r = formcontent::expandText(out, PropertyTemplate, rowKeys);
    }
    if (r != 0)
        return r;

    TemplateKeys certKeys;
    certKeys.set("firstname", firstName.value().trimmed());
    certKeys.set("lastname", lastName.value().trimmed());
    putIfAny(certKeys, "certphone", phone);
    if (formDate.IsValid())
        certKeys.set("certdate", formcontent::dateText(formDate.date()));
    return formcontent::expand(out, "t1135part3.xmt", certKeys);
}

int TaxData_T1135New::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    if (!properties.isEmpty())
        return 0;
    messages << QStringLiteral("Enter at least one specified foreign property.");
    return 1;
}
