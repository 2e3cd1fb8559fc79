#include "netfileterms.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "dlgfilingterm.h"
#include "filingclient.h"

const char kNetfileTermsResource[] = ":/net/net/netfileterm.txt";

namespace {
const char kRefileTermsPage[] = "https://www.canada.ca/en/revenue-agency/services/e-services/e-services-individuals/"
                                "netfile-overview/refile-terms-conditions-privacy-notice.html";
} // namespace

// At global scope, as the resource initialiser must be.
static void initResources()
{
    Q_INIT_RESOURCE(filingui);
}

int agreeNetfileTerms(int &agreement, bool refile, QWidget *parent)
{
    initResources();
    NetfileReply reply;
    QString reason;
    beginWaitCursor();
    const int rc = requestNetfileTerms(reply, refile, &reason);
    endWaitCursor();
    if (rc != 0) {
        QString text = QString::asprintf("Msg: %s; Code: %d.", "Error in connecting to CRA server.", rc);
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        showInformation(text, appMainWindow());
        return rc;
    }

    DlgFilingTerm dialog(refile ? 1 : 0, parent);
    QString lines = reply.message;
    QString link;
    if (refile) {
        link = QString::fromLatin1(kRefileTermsPage);
    } else {
        link = reply.result;
        lines.replace(QStringLiteral("REFILE"), QStringLiteral("NETFILE"));
    }
    dialog.setTerms(lines, link, reply.confirmationCode, kNetfileTermsResource);
    if (gRunDialog(&dialog) == QDialog::Accepted) {
        agreement = 1;
        return 0;
    }
    agreement = 2;
    return 10;
}
