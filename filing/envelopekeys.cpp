// The key maps of the EFILE and NETFILE request envelopes of one person's return. Values go in
// as plain UTF-8 text: the template expansion escapes each of them once. The maps hold the EFiler
// password and the NETFILE access code, so nothing here logs or keeps them.

#include "appcore.h"
#include "ctaxdata_rc71.h"
#include "frameworkutils.h"
#include "individualtaxdata.h"
#include "taxdata_t183new.h"
#include "taxdata_t1new.h"

namespace {

const int kFormRc71 = 53;
const int kFormT183 = 96;

void put(std::map<std::string, std::string> &keys, const char *key, const QString &value)
{
    keys[key] = value.toStdString();
}

void putNumber(std::map<std::string, std::string> &keys, const char *key, int value)
{
    keys[key] = std::to_string(value);
}

} // namespace

bool IndividualTaxData::FillEfileEnvelopeKeys(std::map<std::string, std::string> &keys)
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return false;

    const AppCore *app = appInstance();
    put(keys, "efilerID", app ? app->config.BusinessEFileNum.toQString() : QString());
    put(keys, "efpasd", app ? app->config.BusinessEFilePassword.toQString() : QString());

    auto *t183 = dynamic_cast<TaxData_T183New *>(GetFormData(kFormT183, false));
    // A blank control number is no control number: the envelope then fails on the missing key
    // instead of sending an empty one.
    if (t183 && !t183->getDCN().isEmpty())
        put(keys, "dcn", t183->getDCN());

    if (app && app->config.MODEDEBUG) {
        const auto it = keys.find("testid");
        const QString testId = it == keys.end() ? QString() : QString::fromStdString(it->second);
        bool ok = false;
        const int number = testId.toInt(&ok, 10);
        if (!testId.isEmpty() && ok && number > 0)
            putNumber(keys, "testcaseID", number);
    }

    put(keys, "firsttime", t1->previouslyFiled.value() == 0 ? QStringLiteral("1") : QStringLiteral("0"));

    if (auto *rc71 = dynamic_cast<CTaxData_RC71 *>(GetFormData(kFormRc71, false)))
        put(keys, "discounterRegNum", rc71->discounterCode.value());

    if (t183) {
        if (t183->preparerRepresent.value() != 0) {
            put(keys, "preparerRepresent", QStringLiteral("1"));
            if (t183->preparerRepresentExpiry.IsValid())
                put(keys, "preparerRepresentExpDate", GetDateStr(t183->preparerRepresentExpiry.date(), 2).toQString());
        }
        put(keys, "ENOAFlag", t183->noaRetrieval.value() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        putNumber(keys, "precntctcode", t183->preAssessment.value() + 2);
        putNumber(keys, "postcntctcode", t183->postAssessment.value() + 2);
        if (t183->esigned.value() != 0) {
            put(keys, "esigned", QStringLiteral("1"));
            const QDateTime at = t183->esignedAt.dateTime();
            put(keys, "esigndate", at.date().toString(QStringLiteral("yyyy-MM-dd")));
            put(keys, "esigntime", at.time().toString(QStringLiteral("HH:mm:ss")));
        } else {
            put(keys, "esigned", QStringLiteral("0"));
        }
    }
    return true;
}

bool IndividualTaxData::FillNetfileEnvelopeKeys(std::map<std::string, std::string> &keys, int agreement,
                                                QString &email, double &balance, int testCase)
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return false;

    QString sin, givenName, secondName, familyName;
    QDate birthDate;
    GetNetfileIdentity(sin, givenName, secondName, familyName, email, birthDate, balance);

    put(keys, "sin", sin);
    put(keys, "bod", GetDateStr(birthDate, 2).toQString());
    putNumber(keys, "agreement", agreement);

    if (t1->previouslyFiled.value() != 0) {
        put(keys, "firsttime", QStringLiteral("0"));
        if (!t1->netfileAccessCode.IsEmptyIfRemoveBlank())
            put(keys, "accesscode", t1->netfileAccessCode.value());
    } else {
        put(keys, "firsttime", QStringLiteral("1"));
        put(keys, "givenname", givenName.isEmpty() ? QStringLiteral("X") : givenName);
        put(keys, "secondname", secondName.isEmpty() ? QStringLiteral("X") : secondName);
        put(keys, "familyname", familyName);
    }

    if (testCase > 0)
        putNumber(keys, "testcaseID", testCase);
    return true;
}
