/*
 * Holds the application's settings: default values, the names they are registered under, and the
 * values worked out once the configuration has been read. The constructor sets the defaults and
 * registers the members. afterReadConfigFile then uses MODEDEBUG to pick production or test hosts
 * and one of two tables, whose entries it puts in the tdd members. It also passes the certificate
 * file and timeout to QWebClient. The tdd getters combine that table with hosts named in the
 * settings, so they depend on afterReadConfigFile having run.
 */
#include "ct1appconfig.h"

#include "qwebclient.h"

#include <QCoreApplication>
#include <QDir>

const char *const CT1AppConfig::kAgencyProductionHost = "ws.cra-arc.gc.ca";
const char *const CT1AppConfig::kAgencyTestHost = "ws-certtest.cra-arc.gc.ca";
const char *const CT1AppConfig::kAgencySignInHost = "signin.cra-arc.gc.ca";
const char *const CT1AppConfig::kMakerWebHost = "www.quorvane.com";
const char *const CT1AppConfig::kTarvennProductionHost = "api.tarvenn.com";
const char *const CT1AppConfig::kTarvennTestHost = "sandbox.tarvenn.com";

namespace {

// One entry for each tdd member, by position. The order must match the members array in
// afterReadConfigFile, because nothing but the position ties a string to its member; two entries
// swapped would still compile.
struct TddTable
{
    const char *values[15];
};

const TddTable kTddProduction = {{
    "bK9rQ2wEy5TmZx7HnVd3LsP8cJf4GuA6",
    "Vn2XpR7sKd5YwHq8TzLc3MbGf6JtNa4E",
    "hT4kWq8ZmNv2RcXy6PbLs9DfGj3QaEwu",
    "Qm7TzRwK2pLxVb9NcHs4JdYe8GfUa3Wn",
    "bK9rQ2wEy5TmZx7HnVd3LsP8cJf4GuA6",
    "Vn2XpR7sKd5YwHq8TzLc3MbGf6JtNa4E",
    "hT4kWq8ZmNv2RcXy6PbLs9DfGj3QaEwu",
    "Qm7TzRwK2pLxVb9NcHs4JdYe8GfUa3Wn",
    "ws.cra-arc.gc.ca",
    "/ebci/awsc/tdd/ws/",
    "/TaxDataDeliveryService",
    "/NoticeOfAssessmentService",
    "signin.cra-arc.gc.ca",
    "/gol-ged/awsc/tdd/auth/start",
    "https://signin.cra-arc.gc.ca/gol-ged/awsc/tdd/auth/pub/js/cra.js",
}};

// Has to keep the same layout as kTddProduction, as the same loop copies either one.
const TddTable kTddTest = {{
    "nZ7bQe3XwK5vRt9LyHc2PmJ6sDf8GaU4",
    "Wc4JtH8nYq2MzBx6KrPf3Ls9VdG5aEkT",
    "gP6sLx2ZqT9wKe4NbRv8Hm3CjY7dFa5U",
    "Ry3NkT8vWb2QmXc7LpZd5HsJ9fGa4KwE",
    "nZ7bQe3XwK5vRt9LyHc2PmJ6sDf8GaU4",
    "Wc4JtH8nYq2MzBx6KrPf3Ls9VdG5aEkT",
    "gP6sLx2ZqT9wKe4NbRv8Hm3CjY7dFa5U",
    "Ry3NkT8vWb2QmXc7LpZd5HsJ9fGa4KwE",
    "ws-certtest.cra-arc.gc.ca",
    "/ebci/awsc/tdd/ws/",
    "/CertTestDeliveryService",
    "/CertTestNOAService",
    "ws-certtest.cra-arc.gc.ca",
    "/ebci/awsc/tdd/certtest/auth/start",
    "https://ws-certtest.cra-arc.gc.ca/ebci/awsc/tdd/certtest/pub/js/cra.js",
}};

} // namespace

CT1AppConfig::CT1AppConfig()
{
    EOLSERVER = kAgencyProductionHost;
    NETFILESERVER = kAgencyProductionHost;
    T1013SERVER = kAgencyProductionHost;
    T1135SERVER = kAgencyProductionHost;
    TarvennHost = kTarvennProductionHost;
    QuorvaneWebServer = kMakerWebHost;
    // Remembers the hosts that the mode chose, as opposed to ones named in a file. The four agency
    // hosts come first and TarvennHost has index 4, the order of the hosts array in deriveHosts.
    m_derivedHosts[0] = m_derivedHosts[1] = m_derivedHosts[2] = m_derivedHosts[3] =
        QString::fromLatin1(kAgencyProductionHost);
    m_derivedHosts[4] = QString::fromLatin1(kTarvennProductionHost);

    // Each name is tied to the address of its member, so the defaults set above stay in force
    // until something is written through it.
    registerText("NetfileSoftwareCode", &NetfileSoftwareCode);
    registerText("NetfileSoftwareDate", &NetfileSoftwareDate);
    registerText("EfileSoftwareCode", &EfileSoftwareCode);
    registerText("EfileSoftwareDate", &EfileSoftwareDate);
    registerText("QuorvaneWebServer", &QuorvaneWebServer);
    registerText("URL_SEND_RETURN_FILE", &URL_SEND_RETURN_FILE);
    registerText("LeftPaneSize", &LeftPaneSize);
    registerText("PDFPATH", &PDFPATH);
    registerText("XMLPATH", &XMLPATH);
    registerText("BFORM_XMLPATH", &BFORM_XMLPATH);
    registerText("HTMLPATH", &HTMLPATH);
    registerText("EFILEXML_TEMPLATE_PATH", &EFILEXML_TEMPLATE_PATH);
    registerText("JAVACLASSPATH", &JAVACLASSPATH);
    registerText("JAVAPROJPATH", &JAVAPROJPATH);
    registerBool("PrintLogo", &PrintLogo);
    registerBool("PrintHeader", &PrintHeader);
    registerBool("PrintTailer", &PrintTailer);
    registerBool("CanCreateNetfile", &CanCreateNetfile);
    registerBool("Netfile20", &Netfile20);
    registerBool("Allow2nd", &Allow2nd);
    registerBool("ShowRelMsg", &ShowRelMsg);
    registerBool("FilingReport", &FilingReport);
    registerText("TarvennEmail", &TarvennEmail);
    registerText("TarvennPswd", &TarvennPswd);
    registerText("TRFromEmail", &TRFromEmail);
    registerText("EOLSERVER", &EOLSERVER);
    registerText("NETFILESERVER", &NETFILESERVER);
    registerText("T1013SERVER", &T1013SERVER);
    registerText("T1135SERVER", &T1135SERVER);
    // The one registration whose name differs from its member: the setting is TARVENNSERVER, the
    // member TarvennHost.
    registerText("TARVENNSERVER", &TarvennHost);
    registerText("SSLCAFILE", &SSLCAFILE);
    registerText("WEBTIMEOUT", &WEBTIMEOUT);
    registerBool("MODEDEBUG", &MODEDEBUG);
    registerText("TDDDataFile", &TDDDataFile);
    registerText("TDDSERVER", &TDDSERVER);
    registerText("TDDSIGNINSERVER", &TDDSIGNINSERVER);

    // These four get their starting values here and are not registered under a name.
    PreAssessment = -1;
    PostAssessment = -1;
    PrntClientLetter = 0;
    SaveBackup = 1;
}

CT1AppConfig::~CT1AppConfig() = default;

// Overwrites the folder members, several of which are registered settings, so calling it after a
// configuration was read would replace the folders named there. Some paths start from appDir and
// dataDir, the others from the folder above the running program.
void CT1AppConfig::setDefaultFolders(const QString &appDir, const QString &dataDir)
{
    HTMLPATH = appDir + QStringLiteral("/help");
    EFILEXML_TEMPLATE_PATH = appDir + QStringLiteral("/bin");
    BFORM_XMLPATH = appDir + QStringLiteral("/BFormxml");

    // The folder above the program folder.
    const QString root = QDir::toNativeSeparators(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../")));
    // cleanPath resolves the "..": a program in /opt/app/bin gives /opt/app, without a trailing
    // slash, so the parts below can each begin with one.
    InstallRoot = root;
    PDFPATH = root + QStringLiteral("/pdf");
    XMLPATH = root + QStringLiteral("/xml");
    // The print engine, then the Debian jars it draws with (PDFBox 2, its fonts and logging, and
    // ZXing for the barcode symbols).
    JAVACLASSPATH = root + QStringLiteral("/bin/kq.jar:/usr/share/java/pdfbox2.jar:/usr/share/java/fontbox2.jar:"
                                          "/usr/share/java/commons-logging.jar:/usr/share/java/core.jar");

    RetPath = QDir::toNativeSeparators(dataDir + QStringLiteral("/data"));
    // Both members start with the same folder; the noa1 folder lies inside it.
    RetPdfPath = RetPath;
    NoaPath = QDir::toNativeSeparators(dataDir + QStringLiteral("/data") + QStringLiteral("/noa1"));
}

void CT1AppConfig::afterReadConfigFile()
{
    CAppConfig::afterReadConfigFile();

    // Debug mode turns Netfile20 off even when the configuration turned it on.
    if (MODEDEBUG)
        Netfile20 = false;
    // Must come after the configuration is read, since both MODEDEBUG and any hosts named in a
    // file decide the result.
    deriveHosts();
    QWebClient::setCaFile(SSLCAFILE.toQString().trimmed());
    QWebClient::setTimeoutSeconds(webTimeoutSeconds());

    // The default only fills a code that the configuration left empty: editions 1 and 2 get 097,
    // all others 095.
    const char *defaultCode = (editionValue() == 1 || editionValue() == 2) ? "097" : "095";
    if (NetfileSoftwareCode.IsEmpty())
        NetfileSoftwareCode = defaultCode;
    if (EfileSoftwareCode.IsEmpty())
        EfileSoftwareCode = defaultCode;

    const TddTable &t = MODEDEBUG ? kTddTest : kTddProduction;
    // Pointers to the members, in the order of TddTable, so the loop can fill them by index: entry
    // 8, for example, goes to tddHost. The members then point at string literals, which last as
    // long as the program and must not be freed.
    const char **members[15] = {
        &tddCompanionWinJ, &tddSecretWinJ, &tddCompanionOtherJ, &tddSecretOtherJ,
        &tddCompanionWinT, &tddSecretWinT, &tddCompanionOtherT, &tddSecretOtherT,
        &tddHost, &tddBasePath, &tddDeliveryService, &tddNoaService,
        &tddSignInHost, &tddSignInStartPath, &tddSignInScript,
    };
    for (int i = 0; i < 15; ++i)
        *members[i] = t.values[i];
}

// Can run again after the mode changed, because m_derivedHosts is updated along with each host.
// With debug on, EOLSERVER still holding ws.cra-arc.gc.ca becomes ws-certtest.cra-arc.gc.ca; with
// debug off again, it matches the remembered test host and goes back. A host set to something else
// stays as it is.
void CT1AppConfig::deriveHosts()
{
    CString *hosts[5] = {&EOLSERVER, &NETFILESERVER, &T1013SERVER, &T1135SERVER, &TarvennHost};
    for (int i = 0; i < 5; ++i) {
        // Indexes 0 to 3 take the agency host and index 4 its own, each in a test and a production
        // form.
        const char *def = i < 4 ? (MODEDEBUG ? kAgencyTestHost : kAgencyProductionHost)
                                : (MODEDEBUG ? kTarvennTestHost : kTarvennProductionHost);
        // Left empty or still at the mode's value: follow the mode; otherwise a file named it.
        if (hosts[i]->IsEmpty() || hosts[i]->toQString() == m_derivedHosts[i]) {
            *hosts[i] = def;
            m_derivedHosts[i] = QString::fromLatin1(def);
        }
    }
}

int CT1AppConfig::webTimeoutSeconds() const
{
    bool ok = false;
    const int seconds = WEBTIMEOUT.toQString().trimmed().toInt(&ok);
    // Only a whole positive number counts: 45 gives 45, while an empty text, 0, -5 or 12s give the
    // default.
    return ok && seconds > 0 ? seconds : QWebClient::kDefaultTimeoutSeconds;
}

const char *CT1AppConfig::tddSharedSecret(char kind) const
{
    // The platform chooses between the Win and Other members. Only 'T' selects the T set; every
    // other character falls to the J set. The result points into the static tables, so the caller
    // must not free it.
    const bool windows = isPlatformWindows();
    if (kind == 'T')
        return windows ? tddSecretWinT : tddSecretOtherT;
    return windows ? tddSecretWinJ : tddSecretOtherJ;
}

QString CT1AppConfig::tddSoapHost() const
{
    // A host named in TDDSERVER wins in either mode. Otherwise the table's host is used, or an
    // empty text while tddHost is still null.
    const QString named = TDDSERVER.toQString().trimmed();
    return named.isEmpty() ? QString::fromLatin1(tddHost ? tddHost : "") : named;
}

QString CT1AppConfig::tddSignInHostName() const
{
    const QString named = TDDSIGNINSERVER.toQString().trimmed();
    return named.isEmpty() ? QString::fromLatin1(tddSignInHost ? tddSignInHost : "") : named;
}

QString CT1AppConfig::tddSignInScriptUrl() const
{
    // The table's address with its host replaced by the sign-in host in force.
    const QString table = QString::fromLatin1(tddSignInScript ? tddSignInScript : "");
    const int pathStart = table.indexOf(QLatin1Char('/'), int(qstrlen("https://")));
    if (pathStart < 0)
        return table;
    return QStringLiteral("https://") + tddSignInHostName() + table.mid(pathStart);
}
