#include "taxdata_t1013new.h"

#include "appclock.h"
#include "formcontent.h"
#include "templateexpansion.h"

#include <QCryptographicHash>

QV_DEFINE_SCHEMA(TaxData_T1013New, QV_FIELDS_TaxData_T1013New)

TaxData_T1013New::TaxData_T1013New() : CTaxData_Form(117) {}

namespace {

void putIfAny(TemplateKeys &keys, const char *key, const QString &text)
{
    const QString value = text.trimmed();
    if (!value.isEmpty())
        keys.set(key, value);
}

} // namespace

bool TaxData_T1013New::namesRepresentative() const
{
    return !repId.value().trimmed().isEmpty() || !groupId.value().trimmed().isEmpty()
        || !businessNumber.value().trimmed().isEmpty();
}

QString TaxData_T1013New::uniqueDocumentNumber() const
{
    const QByteArray seed = sin.value().trimmed().toUtf8() + '|'
        + AppClock::today().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha1);
    // Ten decimal digits from the first five bytes.
    quint64 n = 0;
    for (int i = 0; i < 5; ++i)
        n = (n << 8) | quint8(digest.at(i));
    return QStringLiteral("%1").arg(n % 10000000000ULL, 10, 10, QLatin1Char('0'));
}

int TaxData_T1013New::getT1013XMLContent(QIODevice *out, const QString &efilerNumber,
                                         const QString &softwareCode) const
{
    if (!namesRepresentative())
        return NotOnlineAccess;

    TemplateKeys keys;
    keys.set("efilerid", efilerNumber);
    keys.set("softwarecode", softwareCode);
    keys.set("udn", uniqueDocumentNumber());
    keys.set("sin", sin.value().trimmed());
    keys.set("firstname", firstName.value().trimmed());
    keys.set("lastname", lastName.value().trimmed());
    putIfAny(keys, "repid", repId);
    putIfAny(keys, "groupid", groupId);
    putIfAny(keys, "businessnumber", businessNumber);
    putIfAny(keys, "repfirstname", repFirstName);
    putIfAny(keys, "replastname", repLastName);
    putIfAny(keys, "groupname", groupName);
    putIfAny(keys, "businessname", businessName);
    putIfAny(keys, "repaddress", mailAddress);
    putIfAny(keys, "repphone", repPhone);
    keys.setNumber("level", level);
    if (expiry.IsValid())
        keys.set("expiry", formcontent::dateText(expiry.date()));
    keys.set("cancel", cancel != 0 ? "1" : "0");
    return formcontent::expand(out, "t1013part2.xmt", keys);
}

int TaxData_T1013New::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    const int before = messages.size();
    if (!namesRepresentative())
        messages << QStringLiteral("Enter the representative's RepID, GroupID or business number.");
    if (level != 1 && level != 2)
        messages << QStringLiteral("The level of authorization must be 1 or 2.");
    return messages.size() > before ? 1 : 0;
}
