#include "taxdata_provwizard.h"

#include "globalformsinfo.h"
#include "provincialforms.h"
#include "taxdata_provtax.h"

QV_DEFINE_SCHEMA(TaxData_ProvWizard, QV_FIELDS_TaxData_ProvWizard)

TaxData_ProvWizard::TaxData_ProvWizard() : CTaxData_Form(6) {}

QVector<int> TaxData_ProvWizard::pageFields() const
{
    bool residenceFiled = false;
    for (int type : ProvincialFormTypes(int(jurisdiction))) {
        const GlobalFormInfo *info = GetFormInfo(type);
        residenceFiled = residenceFiled || (info && TaxData_ProvTax::filesResidenceFacts(info->shortName));
    }
    const FormSchema &s = schema();
    QVector<int> fields;
    for (int i = 0; i < s.count(); ++i) {
        const QByteArray key = s.at(i).key;
        const bool residenceFact = key == "rentPaid" || key == "propertyTaxPaid" || key == "studentResidence"
                                   || key == "longTermCare";
        if (!(s.at(i).flags & FF_Internal) && (residenceFiled || !residenceFact))
            fields.append(i);
    }
    return fields;
}
