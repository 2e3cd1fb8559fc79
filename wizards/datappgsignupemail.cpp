#include "datappgsignupemail.h"

DataPpgSignupEmail::DataPpgSignupEmail()
{
    registerField(fld_signup, QStringLiteral("fld_signup"));
}
