#include "preparersettings.h"

#include "appcore.h"

PreparerSettings PreparerSettings::current()
{
    PreparerSettings s;
    const AppCore *app = appInstance();
    if (!app)
        return s;
    const CT1AppConfig &c = app->config;
    s.businessName = c.BusinessName;
    s.businessAddr = c.BusinessAddr;
    s.businessCity = c.BusinessCity;
    s.businessProv = c.BusinessProv;
    s.businessPostcode = c.BusinessPostcode;
    s.businessPhone = c.BusinessPhone;
    s.businessEFileNum = c.BusinessEFileNum;
    s.discounterCode = c.DiscounterCode;
    s.preAssessment = c.PreAssessment;
    s.postAssessment = c.PostAssessment;
    return s;
}
