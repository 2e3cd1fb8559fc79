// Reads hostile bytes as a reply of the tax-data service: both readers (Auto-Fill and Express
// NOA, the SINs of the samples asked for, so the seeds' items match), every item read into its
// record and summarised, the notice items masked. The storage goes to an in-memory database with
// no tables and the notice pages are never fetched, so nothing is written anywhere.

#include "noataxdataoneperson.h"
#include "tddtaxdataoneperson.h"
#include "tddwebservice.h"
#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void walk(const TiXmlElement *e, int depth)
{
    if (!e || depth > 64)
        return;
    for (const TiXmlElement *c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (xmlNameMatches(c, "EFileIndividualIncomeTaxDataItem")) {
            TDDTaxDataOnePerson p(2020);
            if (p.parseTaxDataXml(c) == 0) {
                QString html;
                p.makeTaxDataSummaryHtml(html, QStringLiteral("046454286"), QStringLiteral("t"));
            }
        } else if (xmlNameMatches(c, "NoticeOfAssessmentItem")) {
            NOATaxDataOnePerson n(QStringLiteral("/nonexistent"), 2020);
            n.parseNoticeXml(c);
        } else {
            walk(c, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string reply(reinterpret_cast<const char *>(data), size);
    TiXmlDocument doc;
    if (parseXmlUtf8(doc, QByteArray::fromRawData(reply.data(), int(reply.size()))))
        walk(doc.RootElement(), 0);

    TddWebService service;
    service.sinList = QStringList{QStringLiteral("046454286"), QStringLiteral("130692544")};
    service.readerWaitMs = 0;
    service.databasePath = QStringLiteral(":memory:");
    service.noaFolder = QStringLiteral("/nonexistent");
    service.noaPageRequest = [](const QByteArray &, const QString &, QByteArray &, QString &) { return false; };
    service.parseAndSaveTaxData(nullptr, reply);
    service.parseAndSaveNoa(nullptr, reply);

    QByteArray xml(reply.data(), int(reply.size()));
    maskAccountNumbers(xml, QStringLiteral("xxxxx4286"), QStringLiteral("046454286"));
    return 0;
}
