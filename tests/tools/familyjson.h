#pragma once
// A family described as JSON, in both directions: the fixtures of the return-file tests and the
// r20tool (README.md describes the document).

#include <QJsonObject>
#include <QString>

class FamilyTaxData;
class IndividualTaxData;

namespace familyjson {

// Fills a family just constructed from the document; false with a reason on an unusable
// document (an unknown type, key or value).
bool build(const QJsonObject &doc, FamilyTaxData &family, QString *error = nullptr);
// Every form, slip and note of both returns with all of its field values, the dependants table
// and the settings.
QJsonObject dump(const FamilyTaxData &family);
QJsonObject dumpMember(const IndividualTaxData &member);

} // namespace familyjson
