// Reads hostile bytes as a reply of the tax-data service's stage and get requests: the reply
// reader looks for each response element (Auto-Fill and Express NOA) and its ReturnCode and token,
// or the fault, as the download's steps do.

#include "tddwebservice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string reply(reinterpret_cast<const char *>(data), size);
    for (const char *name : {"StageTDDEFileResponse", "StageNOAResponse", "GetTDDEFileResponse", "GetNOAResponse"}) {
        TddSoapReply out;
        const int r = TddWebService::parseSoapReply(reply, name, "TokenIdentifier", out);
        if (r != TddWebService::ReplyRead && r != TddWebService::ReplyNotXml && r != TddWebService::ReplyNoResponse)
            abort();
        if (r != TddWebService::ReplyRead && (!out.returnCode.isEmpty() || !out.value.isEmpty()))
            abort();
        if (out.fault && r != TddWebService::ReplyNoResponse)
            abort();
    }
    return 0;
}
