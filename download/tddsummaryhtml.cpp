// The HTML summary of one person's downloaded data, shown by the auto-fill wizard and stored
// beside the XML. Labels and markup are the program's own; every downloaded value is escaped.

#include "tddtaxdataoneperson.h"

namespace {

QString esc(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8).toHtmlEscaped();
}

void appendYears(QString &html, const std::vector<QByteArray> &years)
{
    html += QLatin1String("Tax Year: ");
    for (const QByteArray &y : years)
        html += QStringLiteral("(%1) ").arg(esc(y));
}

template <class T, class Fn>
void appendCarryOverList(QString &html, const std::vector<T> &list, const char *title, const char *open,
                         const char *close, Fn lines)
{
    if (list.empty())
        return;
    html += QLatin1String("<br>\n");
    html += QStringLiteral("<h3>Total records: %1 - %2</h3><br>\n").arg(list.size()).arg(QLatin1String(title));
    html += QLatin1String(open);
    for (const T &r : list) {
        lines(r);
        html += QLatin1String("<br>\n");
    }
    html += QLatin1String(close);
}

} // namespace

int TDDTaxDataOnePerson::makeTaxDataSummaryHtml(QString &html, const QString &sin, const QString &updateTime) const
{
    QString *out = &html;
    html = QStringLiteral("<body>\n");
    html += QStringLiteral("<h3>SIN: %1, update time: %2</h3>").arg(sin.toHtmlEscaped(), updateTime.toHtmlEscaped());
    html += QLatin1String("<br>\n<h3>Summary</h3><br>");
    appendLabelValue(out, summary.instalmentAmount, "Instalment");

    if (!summary.unfiledYears.empty()) {
        html += QLatin1String("<br>\n<font>Unfiled Return(s) for the Following Tax Year(s):</font><br>\n<font>");
        for (const QByteArray &y : summary.unfiledYears)
            html += esc(y) + QLatin1Char(' ');
        html += QLatin1String("</font><br>\n");
    }

    if (!summary.rrspContributions.empty()) {
        html += QLatin1String("<br>\n<h3>RRSP History, RRSP Limit, HBP/LLP:</h3><br>\n");
        for (const TDDRRSPContribution &r : summary.rrspContributions) {
            if (r.IsAllZero())
                continue;
            appendLabelValue(out, r.taxYear, "Tax Year");
            appendLabelValue(out, r.undeductedAmount, "Undeducted Contribution Amount");
            appendLabelValue(out, r.currentYearAmount, "Current Year Contribution Amount");
            appendLabelValue(out, r.totalAvailableAmount, "Total Contribution Amount");
            appendLabelValue(out, r.repaymentToHbpLlpAmount, "Repayment to HBP/LLP Amount");
            appendLabelValue(out, r.deductedAmount, "Contribution Deducted Amount");
            appendLabelValue(out, r.totalUnclaimedAmount, "Total Unclaimed Contribution Amount");
            html += QLatin1String("<br>\n");
        }
        html += QLatin1String("<br>\n");
    }

    auto plan = [&](const QByteArray &date, const QByteArray &repayment, const QByteArray &balance, const char *dateLabel,
                    const char *repaymentLabel, const char *balanceLabel) {
        if (!date.isEmpty())
            html += QLatin1String("<br>\n");
        appendLabelValue(out, date, dateLabel);
        appendLabelValue(out, repayment, repaymentLabel);
        appendLabelValue(out, balance, balanceLabel);
        if (!date.isEmpty())
            html += QLatin1String("<br>\n");
    };
    plan(summary.hbpUpdateDate, summary.hbpRequiredRepayment, summary.hbpOutstandingBalance, "HBP Update Time",
         "HBP Required Repayment", "HBP Outstanding Balance");
    plan(summary.llpUpdateDate, summary.llpRequiredRepayment, summary.llpOutstandingBalance, "LLP Update Time",
         "LLP Required Repayment", "LLP Outstanding Balance");

    if (!summary.rrspUpdateDate.isEmpty())
        html += QLatin1String("<br>\n");
    appendLabelValue(out, summary.rrspUpdateDate, "RRSP Update Time");
    appendLabelValue(out, summary.rrspDeductionLimit, "RRSP Deduction Limit");
    appendLabelValue(out, summary.rrspUnusedContributions, "RRSP Unused Amount");
    if (!summary.rrspUpdateDate.isEmpty())
        html += QLatin1String("<br>\n<br>\n");

    html += QLatin1String("<ul>");
    if (summary.gstHstReturnsOutstanding)
        html += QLatin1String("<li>- All future refunds will be held until all outstanding returns have been filed."
                              "This may include, but is not limited to, any outstanding GST/HST returns.<br>\n");
    if (summary.onlineMailManaged)
        html += QLatin1String("<li>- Manage Online Mail Elected<br>\n");
    if (summary.returnedMail)
        html += QLatin1String("<li>- Return Mail Elected<br>\n");
    if (summary.foreignPropertyDeclared)
        html += QLatin1String("<li>- Foreign Property Declared<br>\n");
    html += QLatin1String("</ul></h3><br>\n");

    auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    html += QLatin1String("<h3>Client Information</h3><br><h3>");
    if (client.nonResidentAccountLinked)
        html += QLatin1String("Part XIII Non-Resident account is linked to this client.<br>");
    html += QStringLiteral("Maybe bankrupt: %1<br>").arg(yesNo(client.mayBeBankrupt));
    html += QStringLiteral("Receive WITB benefit: %1<br>").arg(yesNo(client.receivesWorkersBenefit));
    html += QStringLiteral("CRA may review tax return: %1<br>").arg(yesNo(client.returnMayBeReviewed));
    appendLabelValue(out, client.emigrationDate, "Emigrate date");
    appendLabelValue(out, client.immigrationDate, "Immigrate date");
    appendLabelValue(out, client.disabilityEligibilityCode, "Disability Eligible code");
    html += QLatin1String("<br>\n</h3>");

    if (!client.setoffs.empty() || !client.refundSetoffCode.isEmpty())
        html += QLatin1String("<h3>Client may have an outstanding debt with another federal, provincial,             "
                              "or territorial government program. For more information about this debt, see Refund "
                              "set-off</h3><br>\n");
    appendLabelValue(out, client.refundSetoffCode, "Refund Set-off");
    if (!client.setoffs.empty()) {
        html += QStringLiteral("<h3>Total records: %1 - Refund Set-off Codes</h3><br>\n<h3>").arg(client.setoffs.size());
        for (const TDDRefundSetoff &s : client.setoffs) {
            if (!s.programNumber.isEmpty())
                html += QStringLiteral("Refund Setoff Program :(%1)<br>").arg(esc(s.programNumber));
            if (!s.programText.isEmpty()) {
                QString phone = QString::fromUtf8(s.programText);
                phone.remove(QStringLiteral(" Ext"));
                html += QStringLiteral("Code:(%1)  Amount:($%2) Phone:(%3)<br>")
                            .arg(esc(s.programCode), esc(s.amount), phone.trimmed().toHtmlEscaped());
            } else {
                html += QStringLiteral("Code:(%1)  Amount:($%2)<br>").arg(esc(s.programCode), esc(s.amount));
            }
        }
        html += QLatin1String("</h3><br>\n");
    }

    html += QLatin1String("<br>\n<h3>Re-Assessment</h3>\n");
    appendLabelValue(out, client.reassessmentInProgress ? "Yes" : "No", "Re-assessment in progress");
    if (!client.inProgressYears.empty()) {
        html += QStringLiteral("Total records: %1 - Re-Assessment In Progress<br>\n<h3>").arg(client.inProgressYears.size());
        appendYears(html, client.inProgressYears);
        html += QLatin1String("</h3><br>\n");
    }
    if (!client.reassessments.empty()) {
        html += QStringLiteral("<br>\nTotal records: %1 - Re-Assessment<br>\n").arg(client.reassessments.size());
        for (const TDDReassessment &r : client.reassessments) {
            appendLabelValue(out, r.taxYear, "Tax Year");
            appendLabelValue(out, r.reassessmentDate, "ReAssessment Date");
            html += QLatin1String("<br>\n");
        }
        html += QLatin1String("<br><br>");
    }
    if (!client.unfiledYears.empty()) {
        html += QStringLiteral("<br>\n<h3>Total records: %1 - Unfiled Returns</h3><br>\n<h3>").arg(client.unfiledYears.size());
        appendYears(html, client.unfiledYears);
        html += QLatin1String("</h3><br>\n");
    }

    html += QLatin1String("<br>\n<h3>CarryOver Amounts</h3><br>");
    appendCarryOverList(html, carryOver.nonCapitalLosses, "Non-Capital Loss", "<h3>", "</h3>",
                        [out](const TDDNonCapitalLoss &r) {
                            appendLabelValue(out, r.taxYear, "Tax Year");
                            appendLabelValue(out, r.currentYearAmount, "Current Year Non-Capital Loss Amount");
                            appendLabelValue(out, r.priorYearAmount, "Prior Year Non-Capital Loss Amount");
                            appendLabelValue(out, r.subsequentYearAmount, "Subsequent Year Non-Capital Loss Amount");
                        });
    appendCarryOverList(html, carryOver.capitalGainLosses, "Capital Gain Loss", "<h3>", "</h3>",
                        [out](const TDDCapitalGainLoss &r) {
                            appendLabelValue(out, r.taxYear, "Tax Year");
                            appendLabelValue(out, r.inclusionRate, " Inclusion Rate %25");
                            appendLabelValue(out, r.taxableCapitalGainAmount, " Taxable Capital Gain Amount");
                            appendLabelValue(out, r.unappliedNetLossAmount, "Unapplied Net Loss Amount");
                            appendLabelValue(out, r.priorYearNetLossAmount, "Prior Year Net Loss Amount");
                            appendLabelValue(out, r.subsequentYearNetLossAmount, "Subsequent Year Net Loss Amount");
                        });
    appendCarryOverList(html, carryOver.capitalGainDeductions, "Capital Gain Deduction", "<h3>", "</h3>",
                        [out](const TDDCapitalGainDeduction &r) {
                            appendLabelValue(out, r.taxYear, "Tax Year");
                            appendLabelValue(out, r.capitalGainDeductionAmount, "Capital Gain Deduction");
                            appendLabelValue(out, r.netCapitalGainLossAmount, "Net Capital Gain Loss");
                            appendLabelValue(out, r.netFarmPropertyDispositionAmount, "Net Farm Property Disposition");
                            appendLabelValue(out, r.netSmallBusinessShareDispositionAmount,
                                             "Net Small Business Share Disposition");
                        });
    auto tuition = [out](const TDDTuitionCarryForward &r) {
        appendLabelValue(out, r.taxYear, "Tax Year");
        appendLabelValue(out, r.carryForwardAvailableAmount, "Carryforward Available Amount");
    };
    appendCarryOverList(html, carryOver.federalTuition, "Federal Tuition Education Textbook Amounts", "<font>",
                        "</font>", tuition);
    appendCarryOverList(html, carryOver.provincialTuition, "Provincial Tuition Education Textbook Amounts",
                        "<font color=\"#000000\">", "</font>", tuition);
    html += QLatin1String("<br><br>\n");

    if (!m_slips.empty()) {
        html += QStringLiteral("<h3>Tax Slips, number of slips = %1</h3><br><br>\n").arg(m_slips.size());
        if (leftOutSlipCount() > 0)
            html += QStringLiteral("<b><font color='red'>%1</font></b><br><br>\n").arg(leftOutSlipText().toHtmlEscaped());
        int n = 0;
        for (const auto &s : m_slips) {
            ++n;
            s->appendSlipHeader(out, n);
            s->appendSlipHtml(out, n);
            s->appendAllBoxes(out);
            html += QLatin1String("<br>\n");
        }
    }
    html += QLatin1String("</body>\n");
    return 0;
}
