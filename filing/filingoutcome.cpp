#include "filingoutcome.h"

#include <QRegularExpression>

namespace {

QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

QString msgCode(const char *msg, int code)
{
    return QString::asprintf("Msg: %s; Code: %d.", msg, code);
}

const char kConnect[] = "cannot connect to CRA server, check firewall and CRA system status";
// The server answered, but not with a filing reply (an error page, a damaged reply).
const char kUnreadable[] = "CRA server did not give a filing reply; the return is not filed. Check CRA system "
                           "status and try again later";

// A submission whose answer came but could not be read (result 1) or held no filing reply
// (result -2): the server was reached, so the connection is not what failed.
bool unreadableAnswer(const SubmitStatus &status)
{
    return !status.notBuilt && (status.code == 1 || status.code == -2);
}

} // namespace

QString cvIndicatorNotice(const QString &cvIndicator)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = digits.match(cvIndicator);
    const int cv = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (cv == 2139)
        return QStringLiteral("(E) 2139 - The CRA is performing pre-assessment verification on this return. "
                              "Supporting documentation may or may not be requested. Please do not submit any "
                              "documentation unless you are asked to do so.");
    if (cv == 24)
        return QStringLiteral("(E) 24 - The CRA may perform a verification of this taxpayer's return. If so, the "
                              "processing may be delayed and supporting documentation may be requested. Please do "
                              "not submit any documentation unless you are asked to do so.");
    return QString();
}

FilingOutcome judgeEfileOutcome(const SubmitStatus &status, const EfileReply &reply, const QString &taxpayerName,
                                const QString &dcn, const QString &time)
{
    FilingOutcome o;
    o.title = QStringLiteral("Efile Filing Result");
    if (status.code != 0) {
        o.overview = QStringLiteral("EFile Filing Failed");
        // A request that was never built is not a connection problem: say so, and why.
        o.details = status.notBuilt
                        ? withReason(QStringLiteral("The EFile request could not be built; nothing was sent."), status.reason)
                    : unreadableAnswer(status) ? withReason(msgCode(kUnreadable, status.code), status.reason)
                                               : withReason(msgCode(kConnect, status.code), status.reason);
        return o;
    }
    o.replied = true;
    const QString code = reply.resultCode;
    if (isAcceptedEfileCode(code, kReplyT1Return)) {
        o.accepted = true;
        o.overview = QStringLiteral("Efile is submitted successfully. Result code is [%1]. The confirmation number is "
                                    "[%2].\n%3")
                         .arg(code, reply.transmissionNumber.toQString(), time);
        o.details = reply.message;
        const QString notice = cvIndicatorNotice(reply.cvIndicator);
        if (!notice.isEmpty())
            o.details += QLatin1String("\n\n") + notice;
        o.resultText = reply.transmissionNumber;
        o.filingLogLink = true;
        o.report = true;
        o.reportConfirmation = o.resultText;
        o.reportMessage = o.details;
        return o;
    }
    if (code == QLatin1String("184")) {
        o.overview = QStringLiteral("Efile submission for [%1] failed. Document Control Number is [%2].\nEFile result code "
                                    "is [%3], Error clue codes are [%4]. ")
                         .arg(taxpayerName, dcn, code, reply.errorCodes.toQString());
        o.resultText = QStringLiteral("code=") + code + QStringLiteral(", clue=") + reply.errorCodes.toQString();
    } else {
        o.overview = QStringLiteral("Efile submission for [%1] failed. Document Control Number is [%2].\nEFile result code "
                                    "is [%3]. ")
                         .arg(taxpayerName, dcn, code);
        o.resultText = QStringLiteral("code=") + code;
    }
    o.overview += time;
    o.details = reply.message;
    o.report = true;
    o.reportConfirmation = o.resultText;
    o.reportMessage = o.overview;
    return o;
}

FilingOutcome judgeNetfileOutcome(const SubmitStatus &status, const NetfileReply &reply, const QString &time)
{
    FilingOutcome o;
    o.title = QStringLiteral("Netfile Filing Result");
    if (status.code != 0) {
        o.overview = QStringLiteral("NetFile Filing Failed");
        if (status.notBuilt || status.code == -10)
            o.details = withReason(msgCode("compose NetFile failed", -10), status.reason);
        else if (status.code == -20)
            o.details = withReason(msgCode(kConnect, -20), status.reason);
        else if (unreadableAnswer(status))
            o.details = withReason(msgCode(kUnreadable, status.code), status.reason);
        else
            o.details = withReason(QStringLiteral("An unexpected error happened inside software. Please contact "
                                                  "Quorvane software support."),
                                   status.reason);
        return o;
    }
    o.replied = true;
    o.details = reply.message;
    if (reply.accepted) {
        o.accepted = true;
        o.overview = QStringLiteral("Netfile is submitted successfully. The confirmation code is [%1].\nResult code is "
                                    "[%2]\nTime: %3")
                         .arg(reply.confirmationCode.toQString(), reply.result.toQString(), time);
        o.resultText = reply.confirmationCode;
        o.filingLogLink = true;
    } else {
        o.overview = QStringLiteral("Netfile submission is NOT successful!\nResult code is [%1]").arg(reply.result.toQString());
    }
    return o;
}

QString filingLogBottomText(int reportResult)
{
    return QStringLiteral("Check filing log file (%1)").arg(reportResult);
}
