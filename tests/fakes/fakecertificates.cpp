#include "fakecertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

bool runOpenssl(const QString &folder, const QStringList &args, QString *error)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("cannot run openssl: %1").arg(p.errorString());
        return false;
    }
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl %1 failed: %2")
                         .arg(args.value(0), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

const QStringList kEcKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

bool FakeCertificates::make(const QString &folder, QString *error)
{
    m_folder = folder;
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    if (QFile::exists(caFile()) && QFile::exists(serverCertFile()) && QFile::exists(serverKeyFile())
        && QFile::exists(untrustedCertFile()) && QFile::exists(untrustedKeyFile()))
        return true;

    QFile ext(folder + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)
        || ext.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n") < 0) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(ext.fileName());
        return false;
    }
    ext.close();

    const QString days = QStringLiteral("30");
    return runOpenssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey
                                  + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                                QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                                QStringLiteral("-days"), days, QStringLiteral("-subj"),
                                                QStringLiteral("/CN=Test Filing Authority"),
                                                QStringLiteral("-addext"),
                                                QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                                QStringLiteral("-addext"),
                                                QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                      error)
        && runOpenssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-new")} + kEcKey
                                  + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                                QStringLiteral("-out"), QStringLiteral("server.csr"),
                                                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                      error)
        && runOpenssl(folder,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"),
                       QStringLiteral("2"), QStringLiteral("-days"), days, QStringLiteral("-extfile"),
                       QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")},
                      error)
        && runOpenssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey
                                  + QStringList{QStringLiteral("-keyout"), QStringLiteral("untrusted.key"),
                                                QStringLiteral("-out"), QStringLiteral("untrusted.pem"),
                                                QStringLiteral("-days"), days, QStringLiteral("-subj"),
                                                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                                QStringLiteral("subjectAltName=IP:127.0.0.1")},
                      error);
}
