// The entry of a provincial module library.

#include "cprovincemodule.h"

#include <QtGlobal>

#ifndef QV_PROV_CODE
#error "QV_PROV_CODE (the jurisdiction code of the module) must be defined"
#endif

extern "C" Q_DECL_EXPORT CProvincialTaxManager *GetTaxManager()
{
    return new CProvinceModule(QV_PROV_CODE);
}
