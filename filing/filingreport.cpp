#include "filingreport.h"

#include "appcore.h"
#include "familytaxdata.h"

#include "globalformsinfo.h"
#include "qwebclient.h"
#include "requestsignature.h"
#include "signatureservice.h"

QString filingReportFormCode(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("T1");
    case 117:
        return QStringLiteral("T1013");
    case 96:
        return QStringLiteral("T183PAD");
    default:
        return QString::fromUtf8(GetFormShortName(kind));
    }
}

QString maskedSinForReport(const QString &sin)
{
    if (sin.size() < 2)
        return sin;
    return sin.left(2) + QStringLiteral("***") + sin.mid(5);
}

QByteArray signatureServiceAuthorisation(const QString &email, const QString &password)
{
    return (email + QLatin1Char(':') + password).toUtf8().toBase64();
}

int sendFilingReport(const QString &host, const QString &email, const QString &password,
                     const FilingReportData &data)
{
    const QString licdata = maskedSinForReport(data.sin);
    const QString form = filingReportFormCode(data.kind);
    QWebClient client(httpsAddress(host, QStringLiteral("/api/filing")), false);
    client.addQueryItem(QStringLiteral("licdata"), licdata);
    client.addQueryItem(QStringLiteral("sw"), QStringLiteral("VRQN2020"));
    client.addQueryItem(QStringLiteral("func"), QStringLiteral("FLNGRCD"));
    client.addQueryItem(QStringLiteral("form"), form);
    client.addQueryItem(QStringLiteral("msg1"), QString::fromLatin1(requestSignature("FLNGRCD", form, licdata)));
    client.addQueryItem(QStringLiteral("taxpayer_name"), data.name);
    client.addQueryItem(QStringLiteral("taxpayer_phone"), data.phone);
    client.addQueryItem(QStringLiteral("login_type"), QStringLiteral("quorvane"));
    client.addQueryItem(QStringLiteral("filed_at"), QString());
    client.addQueryItem(QStringLiteral("tax_year_end"), QStringLiteral("2020/12/31"));
    client.addQueryItem(QStringLiteral("status"), data.accepted ? QStringLiteral("30100") : QStringLiteral("30110"));
    client.addQueryItem(QStringLiteral("confirmation_code"), data.confirmation);
    client.addQueryItem(QStringLiteral("filing_message"), data.message);

    QByteArray reply;
    // An error status is no report: the service did not take it.
    if (!client.post(reply, signatureServiceAuthorisation(email, password)) || client.httpStatus() < 200
        || client.httpStatus() > 299)
        return -100;
    return QString::fromUtf8(reply).size() >= 201 ? -99 : 0;
}

int reportFiling(const FamilyTaxData *family, const CT1AppConfig &config, int kind, bool accepted,
                 const QString &confirmation, const QString &message)
{
    if (!config.FilingReport)
        return 0;
    if (config.TarvennEmail.IsEmpty() || config.TarvennPswd.IsEmpty()) {
        showInformation(QStringLiteral("Enter Tarvenn points email/password in preference, they are used for filing report."),
                        appMainWindow());
        return -1;
    }
    FilingReportData data;
    data.kind = kind;
    data.accepted = accepted;
    data.confirmation = confirmation;
    data.message = message;
    if (family) {
        family->GetT1Text(1, data.sin);
        family->GetT1Text(17, data.name);
        family->GetT1Text(19, data.phone);
    }
    beginWaitCursor();
    const int rc = sendFilingReport(config.TarvennHost, config.TarvennEmail, config.TarvennPswd, data);
    endWaitCursor();
    return rc;
}
