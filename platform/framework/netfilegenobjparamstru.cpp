#include "netfilegenobjparamstru.h"

void NetfileGenObjParamStru::addLine(int line, const QString &value)
{
    lines.append(qMakePair(line, value));
    ++recordCount;
}
