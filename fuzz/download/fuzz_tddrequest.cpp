// Reads hostile bytes as the head of a request to the callback listener: the request is read
// (path, token, version within their limits) and its answer built, as the listener does.

#include "tddhttpserver.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > TddHttpServer::MaxHeadBytes)
        return 0;
    const QByteArray head(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const TddCallbackRequest request = parseTddCallbackRequest(head);
    if (request.rawToken.size() > TddCallbackRequest::MaxTokenBytes)
        abort();
    if (request.valid && (!request.callbackPath || request.token.size() < TddCallbackRequest::MinTokenBytes
                          || request.token.size() > TddCallbackRequest::MaxTokenBytes))
        abort();
    // A token taken is printable ASCII: nothing that could split a request or a log line.
    if (request.valid)
        for (const QChar c : request.token)
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                abort();
    const QByteArray answer = tddCallbackAnswer(request, QByteArrayLiteral("<html></html>"));
    if (request.kind != TddCallbackRequest::Dormant && !answer.startsWith("HTTP/1.0 200 OK\n"))
        abort();
    return 0;
}
