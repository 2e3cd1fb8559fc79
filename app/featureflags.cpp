#include "featureflags.h"

bool gReturnFilingCertified = false;

void FeatureFlags::enableAll()
{
    netfileEnabled = efileEnabled = padEnabled = t1135Enabled = t1013Enabled = true;
    autoFillEnabled = expressNoaEnabled = true;
    gReturnFilingCertified = true;
}

FeatureFlags &featureFlags()
{
    static FeatureFlags flags;
    return flags;
}
