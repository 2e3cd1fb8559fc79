#pragma once
// Certificates for the fakes, made at test time with the openssl command: a certificate authority,
// a server certificate for IP 127.0.0.1 signed by it, and a self-signed certificate for the same
// address that nobody trusts.

#include <QString>

class FakeCertificates
{
public:
    // Makes the files in folder (kept when they are already there). False, with the reason in
    // error, when openssl is missing or fails.
    bool make(const QString &folder, QString *error = nullptr);

    QString caFile() const { return m_folder + QStringLiteral("/ca.pem"); }
    QString serverCertFile() const { return m_folder + QStringLiteral("/server.pem"); }
    QString serverKeyFile() const { return m_folder + QStringLiteral("/server.key"); }
    QString untrustedCertFile() const { return m_folder + QStringLiteral("/untrusted.pem"); }
    QString untrustedKeyFile() const { return m_folder + QStringLiteral("/untrusted.key"); }

private:
    QString m_folder;
};
