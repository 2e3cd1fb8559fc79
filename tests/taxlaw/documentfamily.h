#pragma once
// A family made from a family document (the JSON that r20tool make reads), as a file read is
// made and opened: the state a read leaves, then worked. The test program links qv_r20json.

#include "familyjson.h"
#include "familytaxdata.h"

#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace taxlawfixture {

// Fails the calling test (and returns null) when the document cannot be used.
inline std::unique_ptr<FamilyTaxData> familyOf(const QJsonObject &doc)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    QString error;
    if (!familyjson::build(doc, *f, &error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return nullptr;
    }
    f->FixUpAfterLoad(1);
    f->Recalculate(-1, nullptr);
    return f;
}

} // namespace taxlawfixture
