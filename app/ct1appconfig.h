#pragma once
// The installation configuration and, beside it, the user's settings: one object, a member of the
// application object. Values come, in order, from the defaults below, the default folders, the
// saved settings (tb_config) and "gr_path.ini" in the run folder and then in the program folder.

#include "cappconfig.h"

class CT1AppConfig : public CAppConfig
{
public:
    CT1AppConfig();
    ~CT1AppConfig() override;

    // Derives the folders from the program folder and the data folder.
    void setDefaultFolders(const QString &appDir, const QString &dataDir);
    // Test-mode hosts, software codes and the tax-data endpoints.
    void afterReadConfigFile() override;

    // The tax-data shared secret for a request kind ('J' or 'T') on this platform.
    const char *tddSharedSecret(char kind) const;

    // Host names the installation starts from. A host may carry a port ("host:port"); one named in
    // a configuration file wins, in test mode too (which only changes the default).
    static const char *const kAgencyProductionHost;
    static const char *const kAgencyTestHost;
    static const char *const kAgencySignInHost;
    static const char *const kMakerWebHost;
    static const char *const kTarvennProductionHost;
    static const char *const kTarvennTestHost;

    // Filing software identification.
    CString NetfileSoftwareCode;
    CString NetfileSoftwareDate = "2021-04-16";
    CString EfileSoftwareCode;
    CString EfileSoftwareDate = "2021-04-16";
    // Filing service hosts.
    CString EOLSERVER;
    CString NETFILESERVER;
    CString T1013SERVER;
    CString T1135SERVER;
    CString QuorvaneWebServer;
    CString URL_SEND_RETURN_FILE = "/fileupload.php";

    // Window and look (user settings).
    CString LeftPaneSize = "270";
    int LeftX = 0;
    int LeftY = 0;
    int Width = 0;
    int Height = 0;
    CString BKColor = "#d0f1ff";
    CString FontSize = "12";

    // Installation folders.
    CString InstallRoot;
    CString PDFPATH;
    CString XMLPATH;
    CString BFORM_XMLPATH;
    CString HTMLPATH;
    CString EFILEXML_TEMPLATE_PATH;
    CString JAVACLASSPATH;
    CString JAVAPROJPATH;

    // Tax preparer and T1013 representative (user settings).
    CString BusinessName;
    CString BusinessAddr;
    CString BusinessCity;
    CString BusinessProv;
    CString BusinessPostcode;
    CString BusinessPhone;
    CString BusinessEFileNum;
    CString BusinessEFilePassword;
    CString DiscounterCode;
    int PreAssessment = -1;
    int PostAssessment = -1;
    int PrntClientLetter = 0;
    int SaveBackup = 1;
    CString T1013BusiNumber;
    CString T1013BusiName;
    CString T1013GroupID;
    CString T1013GroupName;
    CString T1013RepID;
    CString T1013RepFirstName;
    CString T1013RepLastName;
    CString T1013MailAddr;
    CString T1013Phone;
    CString T1013Fax;

    // User folders.
    CString RetPath;
    CString RetPdfPath;
    CString NoaPath;
    int PdfPathSameAsRet = 0;

    // Switches.
    bool PrintLogo = true;
    bool PrintHeader = true;
    bool PrintTailer = true;
    bool CanCreateNetfile = false;
    bool Netfile20 = true;
    bool Allow2nd = false;
    bool ShowRelMsg = true;
    bool FilingReport = false;

    // E-signature account and service.
    CString TarvennEmail;
    CString TarvennPswd;
    CString TRFromEmail;
    CString TarvennHost; // key "TARVENNSERVER"

    // Web exchanges: a PEM file of further trusted authorities ("SSLCAFILE") and the time limit of
    // every request in seconds ("WEBTIMEOUT", default 60). Both are handed to the web client.
    CString SSLCAFILE;
    CString WEBTIMEOUT;
    int webTimeoutSeconds() const;

    // Certification-test mode.
    bool MODEDEBUG = false;

    // Tax-data credentials and endpoints (constant texts, production or test table).
    const char *tddCompanionWinJ = nullptr;
    const char *tddSecretWinJ = nullptr;
    const char *tddCompanionOtherJ = nullptr;
    const char *tddSecretOtherJ = nullptr;
    const char *tddCompanionWinT = nullptr;
    const char *tddSecretWinT = nullptr;
    const char *tddCompanionOtherT = nullptr;
    const char *tddSecretOtherT = nullptr;
    const char *tddHost = nullptr;
    const char *tddBasePath = nullptr;
    const char *tddDeliveryService = nullptr;
    const char *tddNoaService = nullptr;
    const char *tddSignInHost = nullptr;
    const char *tddSignInStartPath = nullptr;
    const char *tddSignInScript = nullptr;

    CString TDDDataFile;

    // Hosts of the tax-data SOAP service ("TDDSERVER") and of the sign-in page ("TDDSIGNINSERVER"),
    // each "host" or "host:port"; one named in a configuration file wins over the table, in test
    // mode too. Empty: the table's.
    CString TDDSERVER;
    CString TDDSIGNINSERVER;
    // The hosts in force, and the sign-in script address, which follows the sign-in host.
    QString tddSoapHost() const;
    QString tddSignInHostName() const;
    QString tddSignInScriptUrl() const;

private:
    void deriveHosts();

    // The value each service host last took from the mode, to tell it from one a file names.
    QString m_derivedHosts[5];
};
