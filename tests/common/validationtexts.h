#pragma once
// Every validation text of one member's return, in the order the validation dialog lists them.

#include "familytaxdata.h"
#include "validation.h"

#include <QStringList>

inline QStringList validationTexts(FamilyTaxData &f, bool spouse = false)
{
    QList<ValidationMsgGroup *> groups;
    QString name;
    f.ValidateReturn(0, groups, name, spouse);
    QStringList all;
    for (const ValidationMsgGroup *g : qAsConst(groups))
        all << g->messages;
    FreeValidationGroups(groups);
    return all;
}
