#include "provincialforms.h"

#include "globalformsinfo.h"
#include "taxdata_provsch11.h"
#include "taxdata_provsch2.h"
#include "taxdata_provtax.h"
#include "taxdata_provwizard.h"

namespace {

struct Counterparts
{
    int sch2;
    int sch11;
};

// By jurisdiction code 0-13.
const Counterparts kCounterparts[14] = {
    {0, 0},                                       // unset
    {47, 48}, {43, 44}, {90, 91}, {94, 95}, {64, 65}, {72, 73}, {68, 69},
    {76, 77}, {26, 27}, {79, 80}, {0, 0},         // Quebec files its own return
    {82, 83}, {110, 111},
};

const Counterparts *counterparts(int jurisdiction)
{
    if (jurisdiction < 0 || jurisdiction >= int(sizeof kCounterparts / sizeof kCounterparts[0]))
        return nullptr;
    return &kCounterparts[jurisdiction];
}

} // namespace

int ProvSchedule2Type(int jurisdiction)
{
    const Counterparts *c = counterparts(jurisdiction);
    return c ? c->sch2 : 0;
}

int ProvSchedule11Type(int jurisdiction)
{
    const Counterparts *c = counterparts(jurisdiction);
    return c ? c->sch11 : 0;
}

QList<int> ProvincialFormTypes(int jurisdiction)
{
    QList<int> types;
    if (!IsProvinceSupported(jurisdiction))
        return types;
    if (const ProvinceFormsList *list = GetProvinceForms(jurisdiction))
        for (int i = 0; i < list->count; ++i)
            if (!types.contains(list->rows[i].type))
                types.append(list->rows[i].type);
    for (int t : {ProvSchedule2Type(jurisdiction), ProvSchedule11Type(jurisdiction)})
        if (t > 0 && !types.contains(t))
            types.append(t);
    return types;
}

CTaxData_Form *NewProvincialFormObject(int formType)
{
    const int jurisdiction = getFormProv(formType);
    if (!ProvincialFormTypes(jurisdiction).contains(formType))
        return nullptr;
    CTaxData_Form *form;
    if (formType == ProvSchedule2Type(jurisdiction))
        form = new TaxData_ProvSch2(formType);
    else if (formType == ProvSchedule11Type(jurisdiction))
        form = new TaxData_ProvSch11(formType);
    else
        form = new TaxData_ProvTax(formType);
    form->setMainTaxProvince(jurisdiction);
    return form;
}

CTaxData_Form *NewProvincialWizardObject(int jurisdiction)
{
    auto *data = new TaxData_ProvWizard();
    data->jurisdiction = jurisdiction;
    data->setMainTaxProvince(jurisdiction);
    return data;
}
