#include "tddwebservice.h"

#include "appcore.h"
#include "tddstore.h"
#include "tddtaxdataoneperson.h"
#include "mytixmlhandle.h"

#include <QCryptographicHash>
#include <QThread>

#include <tinyxml.h>

#include <memory>

TddProgress::~TddProgress() = default;

namespace {

const char kAutoFillItem[] = "EFileIndividualIncomeTaxDataItem";
const char kNoaItem[] = "NoticeOfAssessmentItem";

QByteArray printNode(const TiXmlNode &node)
{
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return QByteArray(printer.CStr(), int(printer.Size()));
}

// The item as a document of its own: the element with the namespace declarations it inherits.
QByteArray itemText(const TiXmlElement *item)
{
    std::unique_ptr<TiXmlNode> copy(item->Clone());
    TiXmlElement *e = copy->ToElement();
    for (const TiXmlNode *p = item->Parent(); p; p = p->Parent()) {
        const TiXmlElement *pe = p->ToElement();
        if (!pe)
            continue;
        for (const TiXmlAttribute *a = pe->FirstAttribute(); a; a = a->Next())
            if (qstrncmp(a->Name(), "xmlns", 5) == 0 && !e->Attribute(a->Name()))
                e->SetAttribute(a->Name(), a->Value());
    }
    return printNode(*e);
}

// The SOAP body: "soapenv:Body", or the body under another envelope prefix.
const TiXmlElement *soapBody(const TiXmlDocument &doc)
{
    const TiXmlElement *root = doc.RootElement();
    const TiXmlElement *body = xmlFirstChild(root, "soapenv:Body");
    return body ? body : xmlFirstChild(root, "Body");
}

bool parseReply(const std::string &reply, TiXmlDocument &doc)
{
    return parseXmlUtf8(doc, QByteArray::fromRawData(reply.data(), int(reply.size())));
}

} // namespace

TddWebService::TddWebService(TddProgress *progress) : m_progress(progress) {}

void TddWebService::setStatus(int code, int detail)
{
    if (m_progress)
        m_progress->setStatus(code, detail);
}

QMap<QByteArray, QString> TddWebService::sinMap() const
{
    QMap<QByteArray, QString> map;
    for (const QString &sin : sinList)
        map.insert(QCryptographicHash::hash(sin.toUtf8(), QCryptographicHash::Sha256).toHex(), sin);
    return map;
}

QString TddWebService::effectiveDatabasePath() const
{
    if (!databasePath.isEmpty())
        return databasePath;
    AppCore *app = appInstance();
    return app ? QString(app->dbPath) : QString();
}

QString TddWebService::effectiveNoaFolder() const
{
    if (!noaFolder.isEmpty())
        return noaFolder;
    AppCore *app = appInstance();
    return app ? QString(app->config.NoaPath) : QString();
}

bool TddWebService::openReply(FILE *log, const std::string &reply, TiXmlDocument &doc)
{
    tddLog(log, "enter parse data\n");
    tddLog(log, "db alive\n");
    setStatus(80);
    if (readerWaitMs > 0)
        QThread::msleep(ulong(readerWaitMs));
    if (!parseReply(reply, doc))
        return false;
    setStatus(81);
    return true;
}

int TddWebService::parseAndSaveTaxData(FILE *log, const std::string &reply)
{
    TiXmlDocument doc;
    if (!openReply(log, reply, doc))
        return NotXml;
    const TiXmlElement *delivery = MyTiXmlHandle(soapBody(doc))
                                       .FirstChildElement("GetTDDEFileResponse")
                                       .FirstChildElement("EFileTaxDataDelivery")
                                       .ToElement();
    if (!delivery)
        return NoDataElement;
    const QMap<QByteArray, QString> sins = sinMap();
    const TiXmlElement *item =
        MyTiXmlHandle(delivery).FirstChildElement("EFileTaxData").FirstChildElement(kAutoFillItem).ToElement();

    int n = 0;
    int stored = 0;
    for (; item; item = xmlNextSibling(item, kAutoFillItem)) {
        ++n;
        setStatus(85, n);
        TDDTaxDataOnePerson person(taxYear);
        const int parsed = person.parseTaxDataXml(item);
        tddLog(log, "parse %d (%d)\n", n, parsed);
        if (parsed < 0)
            continue;
        const auto it = sins.constFind(person.identifier.trimmed().toLower());
        if (it == sins.constEnd()) {
            tddLog(log, "skipping %d (%s)\n", n, person.identifier.constData());
            continue;
        }
        setStatus(90, n);
        bool saved;
        {
            TddDbConnection connection(QStringLiteral("TDD_DB_Connection"), effectiveDatabasePath());
            saved = person.saveTaxDataPerson(connection.database(), log, it.value(), itemText(item));
        }
        tddLog(log, "save %d (%s)\n", n, maskSin(it.value()).toUtf8().constData());
        if (saved)
            ++stored;
    }
    return stored;
}

int TddWebService::parseAndSaveNoa(FILE *log, const std::string &reply)
{
    TiXmlDocument doc;
    if (!openReply(log, reply, doc))
        return NotXml;
    const TiXmlElement *notice =
        MyTiXmlHandle(soapBody(doc)).FirstChildElement("GetNOAResponse").FirstChildElement("NoticeOfAssessment").ToElement();
    if (!notice)
        return NoDataElement;
    const QMap<QByteArray, QString> sins = sinMap();
    const TiXmlElement *data = xmlFirstChild(notice, "NoticeOfAssessmentData");
    const TiXmlElement *first = xmlFirstChild(data, kNoaItem);
    if (!first)
        return 0;
    const NoaPageRequest request = noaPageRequest;
    const QString folder = effectiveNoaFolder();

    int n = 0;
    int stored = 0;
    for (const TiXmlElement *item = first; item; item = xmlNextSibling(item, kNoaItem)) {
        ++n;
        setStatus(85, n);
        NOATaxDataOnePerson person(folder, taxYear);
        if (person.parseNoticeXml(item) < 0) {
            tddLog(log, "item %d without identifier, skipped\n", n);
            continue;
        }
        const auto it = sins.constFind(person.identifier.trimmed().toLower());
        if (it == sins.constEnd()) {
            tddLog(log, "skipping %d (%s)\n", n, person.identifier.constData());
            continue;
        }
        setStatus(90, n);
        const QString &sin = it.value();
        if (!person.hasT1Notice)
            noaMessages.insert(sin, person.assessmentSummary.isEmpty()
                                        ? QStringLiteral("For tax payer (S.I.N. %1), no message presents.").arg(sin)
                                        : QStringLiteral("For tax payer (S.I.N. %1), %2.")
                                              .arg(sin, QString::fromUtf8(person.assessmentSummary)));

        // The item's document: the reply with every other item removed.
        TiXmlDocument copy(doc);
        TiXmlElement *copyData = const_cast<TiXmlElement *>(
            MyTiXmlHandle(soapBody(copy)).FirstChildElement("GetNOAResponse").FirstChildElement("NoticeOfAssessment")
                .FirstChildElement("NoticeOfAssessmentData").ToElement());
        int index = 0;
        for (TiXmlElement *e = copyData->FirstChildElement(); e;) {
            TiXmlElement *next = e->NextSiblingElement();
            if (xmlNameMatches(e, kNoaItem) && ++index != n)
                copyData->RemoveChild(e);
            e = next;
        }
        QByteArray itemDocument = printNode(copy);

        QString pageError;
        int result;
        {
            TddDbConnection connection(QStringLiteral("NOA_DB_Connection"), effectiveDatabasePath());
            result = person.processNoa(connection.database(), log, sin, itemDocument, request, &pageError);
        }
        if (!pageError.isEmpty())
            noaPageErrors.insert(sin, pageError);
        tddLog(log, "save %d (%s)\n", n, maskSin(sin).toUtf8().constData());
        if (result == 1)
            ++stored;
    }
    return stored;
}
