#include "datadlgchangeprov.h"

DataDlgChangeProv::DataDlgChangeProv()
{
    registerField(fld_NewTaxProv, QStringLiteral("fld_NewTaxProv"));
    registerField(fld_ChgBoth, QStringLiteral("fld_ChgBoth"));
}
