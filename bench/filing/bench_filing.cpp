// Filing at its real sizes: wrapping a large return document (and the forms filed on their own)
// in its envelope, reading a large reply, a whole EFILE submission and an e-signature request
// carrying a large PDF (each a fresh client and TLS handshake) against the in-process fakes.

#include "appcore.h"
#include "fakeagency.h"
#include "fakecertificates.h"
#include "fakehttpsserver.h"
#include "faketarvenn.h"
#include "filingdocument.h"
#include "filingclient.h"
#include "formfilingclient.h"
#include "qwebclient.h"
#include "signatureservice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

EnvelopeKeys efileKeys()
{
    return {{"efilerID", "A1B2C"}, {"efpasd", "p&ss<1>"}, {"dcn", "X9"}, {"origip", "0.0.0.0"},
            {"ENOAFlag", "0"},     {"precntctcode", "2"}, {"postcntctcode", "2"}, {"esigned", "0"}, {"firsttime", "0"}};
}

// A return document of about bytes bytes: many lines of the kind the T1 document holds.
QByteArray document(int bytes)
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<t1:T1Return>\r\r\n";
    for (int i = 0; d.size() < bytes; ++i) {
        const QByteArray name = "t1:Line" + QByteArray::number(i % 900);
        d += "<" + name + ">" + QByteArray::number(i * 17.25, 'f', 2) + "</" + name + ">\r\r\n";
    }
    return d + "</t1:T1Return>\r\n";
}

void BM_WrapDocument(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big_2020.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(document(int(state.range(0))));
    f.close();
    const EnvelopeKeys keys = efileKeys();
    for (auto _ : state) {
        QByteArray request; // as the submission builds it
        if (makeEfileRequest(true, keys, path.toUtf8(), request) != 0)
            state.SkipWithError("request not built");
        benchmark::DoNotOptimize(request);
    }
}
BENCHMARK(BM_WrapDocument)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A form document of about bytes bytes, with names outside ASCII as a T1013 can hold.
QByteArray formDocument(int kind, int bytes)
{
    const QByteArray open = kind == 101 ? "<t1135:ForeignIncomeVerificationStatement>\r\n"
                                        : kind == 117 ? "<tris:BatchRequest>\r\n" : "<padrq:PadCreateDetail>\r\n";
    const QByteArray close = kind == 101 ? "</t1135:ForeignIncomeVerificationStatement>\r\n"
                                         : kind == 117 ? "</tris:BatchRequest>\r\n" : "</padrq:PadCreateDetail>\r\n";
    QByteArray d = open;
    for (int i = 0; d.size() < bytes; ++i)
        d += "<x:Name" + QByteArray::number(i % 50) + ">G\xC3\xA9rard C\xC3\xB4t\xC3\xA9 " + QByteArray::number(i)
             + "</x:Name" + QByteArray::number(i % 50) + ">\r\n";
    return d + close;
}

// The T1013 (117), debit (181) and T1135 (101) requests from a working file of 1 and 2 MB.
void BM_FormRequest(benchmark::State &state)
{
    const int kind = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form_2020.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(formDocument(kind, int(state.range(1))));
    f.close();
    const QByteArray file = path.toUtf8();
    const EnvelopeKeys formKeys = {{"efilerid", "A1B2C"}, {"password", "pass&word<1>"}, {"taxyear", "2020"},
                                   {"softwarecode", "095FP"}, {"revdate", "2021-04-16"}, {"sin", "046454286"}};
    const EnvelopeKeys t1135Keys = efileKeys();
    // As the submissions build them, as the bytes they post: the T1135 through the EFILE envelope.
    for (auto _ : state) {
        QByteArray bytes;
        const int rc = kind == 101 ? makeEfileRequest(false, t1135Keys, file, bytes)
                                   : makeEAuthPadRequest(kind == 117, formKeys, file.constData(), bytes);
        if (rc != 0)
            state.SkipWithError("request not built");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FormRequest)
    ->ArgsProduct({{117, 181, 101}, {1 << 20, 2 << 20}})
    ->ArgNames({"kind", "bytes"})
    ->Unit(benchmark::kMillisecond);

void BM_ReadReply(benchmark::State &state)
{
    // An accepted reply with as many message lines as make it about 50 KB.
    QByteArray reply = FakeAgency::efileReply(QStringLiteral("180"), QStringLiteral("QV1"));
    QByteArray lines;
    while (reply.size() + lines.size() < state.range(0))
        lines += "<t1rsp:MessageText>The agency\xE2\x80\x99s notice line for the preparer.</t1rsp:MessageText>";
    reply.replace("</t1rsp:EnglishMessage>", lines + "</t1rsp:EnglishMessage>");
    for (auto _ : state) {
        EfileReply r;
        r.resultCode = "-100";
        if (parseEfileReply(nullptr, reply, kReplyT1Return, r) != 0)
            state.SkipWithError("reply not read");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadReply)->Arg(50 * 1024)->Unit(benchmark::kMicrosecond);

// Starts the fake on its certificates and trusts them; false (the run skipped) when it cannot.
bool startFake(const QTemporaryDir &dir, FakeCertificates &certs, FakeHttpsServer &server, benchmark::State &state)
{
    if (!certs.make(dir.filePath(QStringLiteral("certs")))
        || !server.start(certs.serverCertFile(), certs.serverKeyFile())) {
        state.SkipWithError("fake not started");
        return false;
    }
    QWebClient::setCaFile(certs.caFile());
    return true;
}

void BM_SubmitEfile(benchmark::State &state)
{
    QTemporaryDir dir;
    FakeCertificates certs;
    FakeHttpsServer server;
    if (!startFake(dir, certs, server, state))
        return;
    FakeAgency agency(&server);
    AppCore app;
    app.runDir = dir.path();
    app.config.EOLSERVER = server.hostPort();
    const QString path = dir.filePath(QStringLiteral("doc_2020.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(document(int(state.range(0))));
    f.close();
    for (auto _ : state) {
        EnvelopeKeys keys = efileKeys();
        EfileReply r;
        r.resultCode = "-100";
        SubmitStatus status;
        if (submitEfile(keys, path.toUtf8(), r, &status) != 0 || r.resultCode != "180") {
            state.SkipWithError(qPrintable(QStringLiteral("not accepted: %1 %2 %3")
                                               .arg(status.code).arg(status.reason, agency.lastProblem())));
            break;
        }
        server.clearRequests();
    }
}
BENCHMARK(BM_SubmitEfile)->Arg(60 * 1024)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SignatureRequest(benchmark::State &state)
{
    QTemporaryDir dir;
    FakeCertificates certs;
    FakeHttpsServer server;
    if (!startFake(dir, certs, server, state))
        return;
    FakeTarvenn tarvenn(&server);
    SignatureRequest request;
    request.signature = true;
    request.formType = 96;
    request.email = QStringLiteral("ann.lee@example.org");
    request.sin = QStringLiteral("046454286");
    request.firstName = QStringLiteral("Ann");
    request.pdfPath = dir.filePath(QStringLiteral("T183.pdf"));
    QFile f(request.pdfPath);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4\n" + QByteArray(int(state.range(0)), 'p'));
    f.close();
    for (auto _ : state) {
        const SignatureRequestResult r = sendSignatureRequest(server.hostPort(), tarvenn.email(), tarvenn.password(), request);
        if (r.requestId <= 0) {
            state.SkipWithError(qPrintable(QStringLiteral("refused: %1 %2").arg(r.text, tarvenn.lastProblem())));
            break;
        }
        server.clearRequests();
    }
}
BENCHMARK(BM_SignatureRequest)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    initFilingResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
