// Starts every fake outside service on 127.0.0.1 for a person trying the program: makes the
// certificates, writes a "gr_path.ini" that points the program at the fakes, and prints each
// request (passwords, access codes and credentials masked). See README.md.

#include "fakeagency.h"
#include "fakecertificates.h"
#include "fakeformservices.h"
#include "fakehttpsserver.h"
#include "fakenoticepage.h"
#include "fakemakerweb.h"
#include "faketarvenn.h"
#include "filingenvelope.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Request bodies with the filing secrets masked, as the program's own logs have them.
QByteArray masked(const QByteArray &text)
{
    // The value ends at "&" or white space, so "token=abc&lang=en" becomes "token=*****&lang=en".
    // The word boundary keeps a longer name such as "mytoken" from matching.
    static const QRegularExpression secretItems(QStringLiteral("\\b(password|efpasd|token)=[^&\\s]*"));
    // maskFilingSecrets runs first, on the raw bytes; the expression then covers the name=value
    // items of form bodies.
    QString s = QString::fromUtf8(maskFilingSecrets(text));
    s.replace(secretItems, QStringLiteral("\\1=*****"));
    return s.toUtf8();
}

// Prints a request in one of two ways: as its parsed items when it has some, otherwise as its raw
// body. Uploaded files are listed by name and size and their contents are not printed.
void printRequest(const FakeRequest &r)
{
    QTextStream out(stdout);
    out << "---- " << r.method << ' ' << r.path << '\n';
    for (const auto &h : r.headers) {
        // An exact comparison, so it depends on the header names being held in lower case.
        const bool secret = h.first == "authorization";
        // The scheme stays readable: "Basic abc" prints as "Basic *****". Without a space indexOf
        // gives -1, left(0) is empty, and the whole value is masked.
        out << h.first << ": " << (secret ? h.second.left(h.second.indexOf(' ') + 1) + "*****" : h.second) << '\n';
    }
    for (const auto &item : r.items)
        out << "  item " << item.first << " = "
            << (item.first.contains(QLatin1String("password")) ? QStringLiteral("*****") : item.second) << '\n';
    // Parts without a file name are skipped here.
    for (const auto &part : r.parts)
        if (!part.fileName.isEmpty())
            out << "  file " << part.name << " (" << part.fileName << "), " << part.body.size() << " bytes\n";
    // Only the first 4000 bytes are shown: a body of 5000 is cut there and followed by a "[...]"
    // line, while one of exactly 4000 is printed whole without the mark.
    if (r.items.isEmpty())
        out << masked(r.body.left(4000)) << (r.body.size() > 4000 ? "\n[...]\n" : "\n");
    // The caller writes its refusal line through another stream on the same stdout, so this text
    // has to be out before that.
    out.flush();
}

// Returns false if the file can't be opened, fully written or committed. QSaveFile puts the new
// file in place only at commit, so after a failure an earlier file is still there unchanged.
bool writeIni(const QString &path, const QString &host, const QString &caFile, int timeout)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "# Written by qvfakeservices: every service is the fake on " + host.toUtf8() + "\n";
    // The services all share one host and port and are told apart by path, so each server key gets
    // the same value.
    for (const char *key : {"EOLSERVER", "NETFILESERVER", "T1013SERVER", "T1135SERVER", "TARVENNSERVER", "QuorvaneWebServer"})
        text += QByteArray(key) + '=' + host.toUtf8() + '\n';
    text += "SSLCAFILE=" + caFile.toUtf8() + '\n';
    // Zero, which is also what text that is not a number converts to, leaves the line out, so the
    // program's own timeout applies.
    if (timeout > 0)
        text += "WEBTIMEOUT=" + QByteArray::number(timeout) + '\n';
    text += "CanCreateNetfile=1\n";
    // The order matters: commit is reached only after a complete write.
    return f.write(text) == text.size() && f.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fakes of the filing services on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("Folder of the certificates and gr_path.ini (default: here)."), QStringLiteral("folder"), QStringLiteral("."));
    // The default of 0 lets the system choose a port, so the real one is known only after the
    // server has started.
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (default: any free one)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption efile(QStringLiteral("efile"), QStringLiteral("EFILE scenario."), QStringLiteral("scenario"));
    const QCommandLineOption efileReply(QStringLiteral("efile-reply"), QStringLiteral("File whose bytes answer every EFILE submission."), QStringLiteral("file"));
    const QCommandLineOption netfile(QStringLiteral("netfile"), QStringLiteral("NETFILE scenario."), QStringLiteral("scenario"));
    const QCommandLineOption netfileReply(QStringLiteral("netfile-reply"), QStringLiteral("File whose bytes answer every NETFILE submission."), QStringLiteral("file"));
    const QCommandLineOption terms(QStringLiteral("terms"), QStringLiteral("NETFILE terms scenario."), QStringLiteral("scenario"));
    const QCommandLineOption tarvenn(QStringLiteral("tarvenn"), QStringLiteral("E-signature filing-record scenario."), QStringLiteral("scenario"));
    const QCommandLineOption tarvennLogin(QStringLiteral("tarvenn-login"), QStringLiteral("E-signature login scenario."), QStringLiteral("scenario"));
    const QCommandLineOption tarvennVerify(QStringLiteral("tarvenn-verify"), QStringLiteral("E-signature account-check scenario."), QStringLiteral("scenario"));
    const QCommandLineOption tarvennRequest(QStringLiteral("tarvenn-request"), QStringLiteral("E-signature and e-delivery request scenario."), QStringLiteral("scenario"));
    const QCommandLineOption tarvennStatus(QStringLiteral("tarvenn-status"), QStringLiteral("E-signature status scenario."), QStringLiteral("scenario"));
    const QCommandLineOption upload(QStringLiteral("upload"), QStringLiteral("Support upload scenario."), QStringLiteral("scenario"));
    const QCommandLineOption info(QStringLiteral("info"), QStringLiteral("Information page scenario."), QStringLiteral("scenario"));
    // The four account options have defaults, so their values are set on the fakes on each run,
    // unlike the scenario options, which are applied only when given.
    const QCommandLineOption efiler(QStringLiteral("efiler"), QStringLiteral("EFiler number the agency accepts."), QStringLiteral("number"), QStringLiteral("A1B2C"));
    const QCommandLineOption efilePassword(QStringLiteral("efile-password"), QStringLiteral("EFiler password the agency accepts."), QStringLiteral("password"), QStringLiteral("p&ss<1>"));
    const QCommandLineOption email(QStringLiteral("tarvenn-email"), QStringLiteral("E-signature account e-mail."), QStringLiteral("email"), QStringLiteral("preparer@example.com"));
    const QCommandLineOption emailPassword(QStringLiteral("tarvenn-password"), QStringLiteral("E-signature account password."), QStringLiteral("password"), QStringLiteral("s3cret:&pw"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Milliseconds before each agency answer."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption noticePage(QStringLiteral("noticepage"), QStringLiteral("Notice-page service scenario."), QStringLiteral("scenario"));
    const QCommandLineOption timeout(QStringLiteral("webtimeout"), QStringLiteral("WEBTIMEOUT written to gr_path.ini (seconds)."), QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption untrusted(QStringLiteral("untrusted"), QStringLiteral("Serve a self-signed certificate the program must refuse."));
    const QCommandLineOption eauth(QStringLiteral("eauth"), QStringLiteral("T1013 (E-Auth) scenario."), QStringLiteral("scenario"));
    const QCommandLineOption pad(QStringLiteral("pad"), QStringLiteral("Pre-authorised debit scenario."), QStringLiteral("scenario"));
    const QCommandLineOption t1135(QStringLiteral("t1135"), QStringLiteral("T1135 scenario."), QStringLiteral("scenario"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List the scenarios and stop."));
    // An option must be in this list to be recognised on the command line; declaring it above is
    // not enough.
    parser.addOptions({noticePage, dir, port, efile, efileReply, netfile, netfileReply, terms, tarvenn, tarvennLogin,
                       tarvennVerify, tarvennRequest, tarvennStatus, upload, info, efiler, efilePassword, email,
                       emailPassword, delay, timeout, untrusted, eauth, pad, t1135, list});
    // process() ends the program itself for --help and for an unknown option, so the code below
    // deals only with declared ones.
    parser.process(app);

    QTextStream err(stderr);
    // Handled before any certificate is made or port opened, so listing leaves nothing behind on
    // disk.
    if (parser.isSet(list)) {
        QTextStream out(stdout);
        out << "efile:   " << FakeAgency::efileScenarios().join(QLatin1Char(' ')) << '\n'
            << "netfile: " << FakeAgency::netfileScenarios().join(QLatin1Char(' ')) << '\n'
            << "terms:   " << FakeAgency::termsScenarios().join(QLatin1Char(' ')) << '\n'
            << "tarvenn: " << FakeTarvenn::scenarios().join(QLatin1Char(' ')) << '\n'
            << "tarvenn-login: " << FakeTarvenn::loginScenarios().join(QLatin1Char(' ')) << '\n'
            << "tarvenn-verify: " << FakeTarvenn::verifyScenarios().join(QLatin1Char(' ')) << '\n'
            << "tarvenn-request: " << FakeTarvenn::requestScenarios().join(QLatin1Char(' ')) << '\n'
            << "tarvenn-status: " << FakeTarvenn::statusScenarios().join(QLatin1Char(' ')) << '\n'
            << "upload: " << FakeMakerWeb::uploadScenarios().join(QLatin1Char(' ')) << '\n'
            << "info: " << FakeMakerWeb::infoScenarios().join(QLatin1Char(' ')) << '\n'
            << "noticepage: " << FakeNoticePage::scenarios().join(QLatin1Char(' ')) << '\n'
            << "eauth:   " << FakeFormServices::scenarios(FakeFormServices::EAuth).join(QLatin1Char(' ')) << '\n'
            << "pad:     " << FakeFormServices::scenarios(FakeFormServices::Pad).join(QLatin1Char(' ')) << '\n'
            << "t1135:   " << FakeFormServices::scenarios(FakeFormServices::T1135).join(QLatin1Char(' ')) << '\n';
        return 0;
    }

    // Made absolute because gr_path.ini is meant to be copied to another folder, where a relative
    // path to the CA file would no longer lead to it.
    const QString folder = QDir(parser.value(dir)).absolutePath();
    FakeCertificates certs;
    QString error;
    // The certificates come first because the server is started from their files.
    if (!certs.make(folder + QStringLiteral("/fakecerts"), &error)) {
        err << "qvfakeservices: " << error << '\n';
        return 1;
    }
    // Declared before the fakes that are given its address, so it is destroyed after them when
    // main returns.
    FakeHttpsServer server;
    // Only the served certificate and key change with --untrusted; gr_path.ini still names the
    // same CA file, so the program has no ground to accept the certificate.
    const bool servedUntrusted = parser.isSet(untrusted);
    if (!server.start(servedUntrusted ? certs.untrustedCertFile() : certs.serverCertFile(),
                      servedUntrusted ? certs.untrustedKeyFile() : certs.serverKeyFile(),
                      quint16(parser.value(port).toUInt()), &error)) {
        err << "qvfakeservices: " << error << '\n';
        return 1;
    }
    // All five fakes work on the one server, so the program needs only a single host and port.
    FakeAgency agency(&server);
    FakeTarvenn signature(&server);
    FakeNoticePage notices(&server);
    FakeMakerWeb maker(&server);
    FakeFormServices forms(&server);
    // The agency and the form services get the same EFiler number, password and delay, so one
    // account in the program works with both.
    agency.setEfileCredentials(parser.value(efiler), parser.value(efilePassword));
    agency.setDelayMs(parser.value(delay).toInt());
    forms.setCredentials(parser.value(efiler), parser.value(efilePassword));
    forms.setDelayMs(parser.value(delay).toInt());
    signature.setAccount(parser.value(email), parser.value(emailPassword));

    // Returns 2 for a bad option value, while failures of certificates, port or file return 1, so
    // a calling script can tell them apart.
    auto bad = [&](const QString &what) {
        err << "qvfakeservices: unknown or unreadable " << what << " (see --list)\n";
        return 2;
    };
    // The setter runs inside the condition and only when its option was given, so an omitted
    // option leaves the fake's own default. The checks below follow the same pattern and stop at
    // the first bad value.
    if (parser.isSet(efile) && !agency.setEfileScenario(parser.value(efile)))
        return bad(QStringLiteral("EFILE scenario"));
    if (parser.isSet(efileReply) && !agency.setEfileReplyFile(parser.value(efileReply)))
        return bad(QStringLiteral("EFILE reply file"));
    if (parser.isSet(netfile) && !agency.setNetfileScenario(parser.value(netfile)))
        return bad(QStringLiteral("NETFILE scenario"));
    if (parser.isSet(netfileReply) && !agency.setNetfileReplyFile(parser.value(netfileReply)))
        return bad(QStringLiteral("NETFILE reply file"));
    if (parser.isSet(terms) && !agency.setTermsScenario(parser.value(terms)))
        return bad(QStringLiteral("terms scenario"));
    if (parser.isSet(tarvenn) && !signature.setScenario(parser.value(tarvenn)))
        return bad(QStringLiteral("e-signature scenario"));
    if (parser.isSet(tarvennLogin) && !signature.setLoginScenario(parser.value(tarvennLogin)))
        return bad(QStringLiteral("e-signature login scenario"));
    if (parser.isSet(tarvennVerify) && !signature.setVerifyScenario(parser.value(tarvennVerify)))
        return bad(QStringLiteral("e-signature account-check scenario"));
    if (parser.isSet(tarvennRequest) && !signature.setRequestScenario(parser.value(tarvennRequest)))
        return bad(QStringLiteral("e-signature request scenario"));
    if (parser.isSet(tarvennStatus) && !signature.setStatusScenario(parser.value(tarvennStatus)))
        return bad(QStringLiteral("e-signature status scenario"));
    if (parser.isSet(upload) && !maker.setUploadScenario(parser.value(upload)))
        return bad(QStringLiteral("upload scenario"));
    if (parser.isSet(info) && !maker.setInfoScenario(parser.value(info)))
        return bad(QStringLiteral("information page scenario"));
    if (parser.isSet(noticePage) && !notices.setScenario(parser.value(noticePage)))
        return bad(QStringLiteral("notice-page scenario"));
    // One object serves three form services, so the first argument says whose scenario is set.
    if (parser.isSet(eauth) && !forms.setScenario(FakeFormServices::EAuth, parser.value(eauth)))
        return bad(QStringLiteral("T1013 scenario"));
    if (parser.isSet(pad) && !forms.setScenario(FakeFormServices::Pad, parser.value(pad)))
        return bad(QStringLiteral("debit scenario"));
    if (parser.isSet(t1135) && !forms.setScenario(FakeFormServices::T1135, parser.value(t1135)))
        return bad(QStringLiteral("T1135 scenario"));

    // Written only after the options have passed and the server is up: a bad scenario leaves an
    // earlier file alone, and with port 0 hostPort() has no real port before the start.
    const QString ini = folder + QStringLiteral("/gr_path.ini");
    if (!writeIni(ini, server.hostPort(), certs.caFile(), parser.value(timeout).toInt())) {
        err << "qvfakeservices: cannot write " << ini << '\n';
        return 1;
    }
    // The lambda captures the fakes by reference; they are locals of main and outlive the event
    // loop in which it is called.
    QObject::connect(&server, &FakeHttpsServer::requestReceived, &app, [&](const FakeRequest &r) {
        printRequest(r);
        const bool formService = r.path == FakeFormServices::kEAuthPath || r.path == FakeFormServices::kPadPath
                                 || r.path == FakeFormServices::kT1135Path;
        const bool makerWeb = r.path == FakeMakerWeb::kUploadPath || r.path == FakeMakerWeb::kInfoPath;
        // Each fake keeps its own last problem, so the path decides which one to ask. The tests
        // run in order and the agency takes each path that none of the others claims.
        const QString problem = r.path.startsWith("/api/")         ? signature.lastProblem()
                                : r.path == FakeNoticePage::kPath ? notices.lastProblem()
                                : formService                     ? forms.lastProblem()
                                : makerWeb                        ? maker.lastProblem()
                                                                  : agency.lastProblem();
        QTextStream out(stdout);
        if (!problem.isEmpty())
            out << "  refused: " << problem << '\n';
    });
    QTextStream out(stdout);
    out << "Fake services on https://" << server.hostPort() << (servedUntrusted ? " (untrusted certificate)" : "")
        << "\nNotice pages: " << server.url(FakeNoticePage::kPath) << "\nWrote " << ini << "; copy it into the program's run folder.\nCtrl+C stops.\n";
    // Without this the text could sit in the stream's buffer, since exec() does not return while
    // the fakes are serving.
    out.flush();
    return app.exec();
}
