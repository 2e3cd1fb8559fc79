#pragma once
// Shared by the download tests: the samples and small documents.

#include "tddtaxdataoneperson.h"
#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <memory>

namespace tddtest {

inline QByteArray readSample(const char *name)
{
    QFile f(QStringLiteral(QV_TDD_DATA "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline QByteArray sinDigest(const QString &sin)
{
    return QCryptographicHash::hash(sin.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// The n-th (from 0) Auto-Fill item of a reply, read into a record.
inline std::unique_ptr<TDDTaxDataOnePerson> sampleItem(const QByteArray &reply, int n)
{
    TiXmlDocument doc;
    doc.Parse(reply.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *item = MyTiXmlHandle(doc.RootElement())
                                   .FirstChildElement("Body")
                                   .FirstChildElement("GetTDDEFileResponse")
                                   .FirstChildElement("EFileTaxDataDelivery")
                                   .FirstChildElement("EFileTaxData")
                                   .FirstChildElement("EFileIndividualIncomeTaxDataItem")
                                   .ToElement();
    for (int i = 0; i < n && item; ++i)
        item = xmlNextSibling(item, "EFileIndividualIncomeTaxDataItem");
    std::unique_ptr<TDDTaxDataOnePerson> p(new TDDTaxDataOnePerson(2020));
    if (!item || p->parseTaxDataXml(item) != 0)
        return nullptr;
    return p;
}

// The text of the n-th (from 0) Auto-Fill item of a reply, as it stands.
inline QByteArray itemOf(const QByteArray &reply, int n)
{
    const QByteArray open = "<ns2:EFileIndividualIncomeTaxDataItem>";
    const QByteArray close = "</ns2:EFileIndividualIncomeTaxDataItem>";
    int from = -1;
    for (int i = 0; i <= n; ++i)
        from = reply.indexOf(open, from + 1);
    const int to = reply.indexOf(close, from) + close.size();
    return reply.mid(from, to - from);
}

// A record read from a text holding one item element.
inline std::unique_ptr<TDDTaxDataOnePerson> itemFrom(const QByteArray &xml, int *result = nullptr)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    std::unique_ptr<TDDTaxDataOnePerson> p(new TDDTaxDataOnePerson(2020));
    const int r = p->parseTaxDataXml(doc.RootElement());
    if (result)
        *result = r;
    return p;
}

} // namespace tddtest
