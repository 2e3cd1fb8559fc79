#include "filingenvelope.h"

#include "filingdocument.h"
#include "templateexpansion.h"
#include "utf8text.h"

#include <QRegularExpression>

#include <cstring>

namespace {

// Every CR CR LF becomes CR LF (taken from the left, as QByteArray::replace does), in one pass
// from carriage return to carriage return: a large document's replace took most of its request.
void collapseDoubledCarriageReturns(QByteArray &text)
{
    char *const begin = text.data();
    const char *const end = begin + text.size();
    char *to = begin;
    const char *from = begin;
    while (from < end) {
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(end - from)));
        const char *stop = cr ? cr : end;
        if (to != from)
            std::memmove(to, from, size_t(stop - from));
        to += stop - from;
        if (!cr)
            break;
        if (end - cr >= 3 && cr[1] == '\r' && cr[2] == '\n') {
            *to++ = '\r';
            *to++ = '\n';
            from = cr + 3;
        } else {
            *to++ = '\r';
            from = cr + 1;
        }
    }
    text.truncate(int(to - begin));
}

const char kEfileHead[] = ":/net/net/ewspart1.xmt";
const char kEfileEnd[] = ":/net/net/ewspartend.xmt";
const char kNetfileHead[] = ":/net/net/nwspart1.xmt";
const char kNetfileEnd[] = ":/net/net/nwspartend.xmt";

// Head, element, end, as UTF-8 bytes: each piece as the text of the request would carry it (see
// utf8AsTextKeepsIt), so the bytes are the same as those of the text request. The EFILE end has no
// keys and is appended even when it fails; a NETFILE request whose end fails keeps head and
// element.
int makeEnvelope(bool efile, QByteArray &request, const EnvelopeKeys &keys, const QByteArray &element, QString *error)
{
    initFilingResources();
    request.clear();
    QByteArray head;
    if (processTemplatePartInString(head, QString::fromLatin1(efile ? kEfileHead : kNetfileHead), TemplateKeys(keys), 0,
                                    error)
        != 0)
        return -1;
    QByteArray end;
    const int rc = processTemplatePartInString(end, QString::fromLatin1(efile ? kEfileEnd : kNetfileEnd),
                                               efile ? TemplateKeys() : TemplateKeys(keys), 0, error);
    const QByteArray text = utf8AsTextKeepsIt(element);
    head = utf8AsTextKeepsIt(head);
    if (rc == 0 || efile)
        end = utf8AsTextKeepsIt(end);
    else
        end.clear();
    request.reserve(head.size() + text.size() + end.size());
    request.append(head).append(text).append(end);
    return rc != 0 ? -10 : 0;
}

// The same as a text.
int makeEnvelope(bool efile, CString &request, const EnvelopeKeys &keys, const QByteArray &element, QString *error)
{
    QByteArray bytes;
    const int rc = makeEnvelope(efile, bytes, keys, element, error);
    request = CString(QString::fromUtf8(bytes));
    return rc;
}

// The element of the filing file, its doubled carriage returns made single for EFILE. 0, or -1
// when the file cannot be read or holds no element.
int loadElement(bool efile, bool isT1Return, const QByteArray &filePath, QByteArray &element, QString *error)
{
    QByteArray document;
    if (loadFileToString(QString::fromUtf8(filePath), document) != 0) {
        if (error)
            *error = QStringLiteral("The filing document %1 cannot be read.").arg(QString::fromUtf8(filePath));
        return -1;
    }
    element = cutFilingElement(document, isT1Return);
    if (element.isEmpty()) {
        if (error)
            *error = QStringLiteral("The filing document holds no %1 element.")
                         .arg(isT1Return ? QStringLiteral("T1 return") : QStringLiteral("T1135"));
        return -1;
    }
    if (efile)
        collapseDoubledCarriageReturns(element);
    return 0;
}

// The request from the filing file, as bytes or as a text; the request is left untouched when
// the element is not had.
template <typename Request>
int makeRequest(bool efile, bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, Request &request,
                QString *error)
{
    QByteArray element;
    if (loadElement(efile, isT1Return, filePath, element, error) != 0)
        return -1;
    return makeEnvelope(efile, request, keys, element, error);
}

} // namespace

QByteArray cutFilingElement(const QByteArray &document, bool isT1Return)
{
    const QByteArray open = isT1Return ? QByteArrayLiteral("<t1:T1Return")
                                       : QByteArrayLiteral("<t1135:ForeignIncomeVerificationStatement");
    const QByteArray close = isT1Return ? QByteArrayLiteral("</t1:T1Return>")
                                        : QByteArrayLiteral("</t1135:ForeignIncomeVerificationStatement>");
    const int start = document.indexOf(open);
    const int end = document.indexOf(close);
    if (start < 0 || end < 0 || start >= end)
        return QByteArray();
    return document.mid(start, end + close.size() - start);
}

int makeEfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, CString &request,
                     QString *error)
{
    return makeRequest(true, isT1Return, keys, filePath, request, error);
}

int makeEfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, QByteArray &request,
                     QString *error)
{
    return makeRequest(true, isT1Return, keys, filePath, request, error);
}

int makeNetfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, CString &request,
                       QString *error)
{
    return makeRequest(false, isT1Return, keys, filePath, request, error);
}

int makeNetfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, QByteArray &request,
                       QString *error)
{
    return makeRequest(false, isT1Return, keys, filePath, request, error);
}

int makeEfileEnvelope(CString &request, const EnvelopeKeys &keys, const CString &element, QString *error)
{
    return makeEnvelope(true, request, keys, element.toUtf8(), error);
}

int makeNetfileEnvelope(CString &request, const EnvelopeKeys &keys, const CString &element, QString *error)
{
    return makeEnvelope(false, request, keys, element.toUtf8(), error);
}

QByteArray maskFilingSecrets(const QByteArray &text)
{
    static const QRegularExpression secrets(
        QStringLiteral("(<(ef:PasswordID|t1rq:NetfileAccessCode|wsse:Password|padrq:PasswordIdentifier)(\\s[^>]*)?>)[^<]*(</)"));
    QString s = QString::fromUtf8(text);
    s.replace(secrets, QStringLiteral("\\1*****\\4"));
    return s.toUtf8();
}
