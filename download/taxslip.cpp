#include "taxslip.h"

#include "ctaxdata_form.h"
#include "frameworkutils.h"
#include "globalformsinfo.h"
#include "slipclassinfo.h"
#include "textparsing.h"
#include "webtext.h"
#include "mytixmlhandle.h"
#include "slipcodes.h"
#include "formfactory.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <tinyxml.h>

#include <cstring>
#include <memory>

// ---------------------------------------------------------------------------------------------
// Summary lines

void appendLabelValue(QString *out, const QByteArray &value, const char *label, const char *byDefault)
{
    if (!out || value.isEmpty())
        return;
    if (byDefault && qstricmp(value.constData(), byDefault) == 0)
        return;
    *out += QString::fromUtf8(label);
    *out += QLatin1String(": ");
    *out += QString::fromUtf8(value).toHtmlEscaped();
    *out += QLatin1String("<br>\n");
}

// ---------------------------------------------------------------------------------------------
// Base

TaxSlip::TaxSlip(const SlipClassInfo &info) : slipType(info.slipType), boxLabels(info.labels), m_info(info) {}

TaxSlip::~TaxSlip() = default;

const char *TaxSlip::slipName() const
{
    const GlobalSlipInfo *row = GetSlipInfo(slipType);
    return row && row->name ? row->name : "";
}

QByteArray TaxSlip::boxText(const QByteArray &box) const
{
    return boxes.value(box);
}

double TaxSlip::boxAmount(const QByteArray &box) const
{
    const auto it = boxes.constFind(box);
    return it == boxes.constEnd() ? 0.0 : myStringToDouble(it.value());
}

int TaxSlip::readBoxes(const TiXmlElement *slip)
{
    if (!slip)
        return 0;
    for (const TiXmlElement *c = slip->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const char *text = c->GetText();
        if (!text)
            continue;
        if (stringEndwith(c->Value(), "TaxYear", false))
            taxYear = text;
        if (const char *box = c->Attribute("boxNumber"))
            boxes.insert(QByteArray(box), QByteArray(text));
    }
    version = xmlText(xmlFirstChild(slip, "SlipVersionDescription"));
    return 0;
}

int TaxSlip::parseElement(const TiXmlElement *slip)
{
    if (!slip)
        return 0;
    const SlipReadPattern pattern = m_info.pattern;
    for (const TiXmlElement *c = slip->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const char *text = c->GetText();
        if (!text)
            continue;
        const char *box = c->Attribute("boxNumber");
        const char *name = c->Value();
        if (pattern == SlipReadPattern::NameNoBox && box)
            continue;
        for (const SlipMemberSource &m : m_info.members) {
            bool match;
            if (m.box) {
                // Only a child with a box number answers to a box member.
                match = pattern == SlipReadPattern::BoxFirst && box && std::strcmp(box, m.box) == 0
                        && (!m.suffix || stringEndwith(name, m.suffix, false));
            } else {
                match = (pattern == SlipReadPattern::NameAny || !box) && stringEndwith(name, m.suffix, false);
            }
            if (match) {
                this->*(m.member) = QByteArray(text);
                break;
            }
        }
    }
    return 0;
}

void TaxSlip::appendSlipHeader(QString *out, int number) const
{
    if (!out)
        return;
    *out += QStringLiteral("<b><font color='red'>%1 - %2</font></b><br>")
                .arg(number)
                .arg(QString::fromLatin1(slipName()).toHtmlEscaped());
    appendLabelValue(out, taxYear, "Tax Year");
    appendLabelValue(out, version, "Version");
}

int TaxSlip::appendSlipHtml(QString *out, int) const
{
    if (!out)
        return 0;
    if (m_info.htmlInH3)
        *out += QLatin1String("<h3>");
    for (const SlipHtmlLine &l : m_info.html) {
        if (l.member)
            appendLabelValue(out, this->*(l.member), l.label, l.byDefault);
        else
            appendBoxLine(out, l.box, l.label, l.byDefault);
    }
    if (m_info.htmlInH3)
        *out += QLatin1String("</h3>");
    return 0;
}

void TaxSlip::appendBoxLine(QString *out, const QByteArray &box, const char *label, const char *byDefault) const
{
    appendLabelValue(out, boxText(box), label, byDefault);
}

void TaxSlip::appendAllBoxes(QString *out) const
{
    if (boxLabels.isEmpty())
        return;
    for (auto it = boxes.constBegin(); it != boxes.constEnd(); ++it) {
        const auto label = boxLabels.constFind(it.key());
        if (label != boxLabels.constEnd())
            appendLabelValue(out, it.value(), label.value().constData());
    }
}

int TaxSlip::copyToSlipForm(CTaxData_Form *form) const
{
    if (!form || !m_info.formClass || std::strcmp(form->schema().className(), m_info.formClass) != 0)
        return -1;
    runSlipCopySteps(*this, form);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Amounts that may enter a return

QString refusedAmountText(const QString &where, const QByteArray &text)
{
    // The text as delivered, cut short: it goes into a message and a log line.
    QString shown = QString::fromUtf8(text.left(40)).simplified();
    if (text.size() > 40)
        shown += QStringLiteral("...");
    return QStringLiteral("%1: \"%2\"").arg(where, shown);
}

QString TaxSlip::boxPlace(const QByteArray &box) const
{
    // A box number, or the name of the element the amount came in.
    bool number = false;
    box.toInt(&number);
    const QString name = QString::fromLatin1(box);
    return QStringLiteral("%1 slip, %2").arg(QString::fromLatin1(slipName()), number ? QStringLiteral("box ") + name : name);
}

QString TaxSlip::checkAmount(const QByteArray &text, const QByteArray &box) const
{
    if (enterableAmountText(text))
        return QString();
    return refusedAmountText(boxPlace(box), text);
}

namespace {

// The field table of each slip kind's form, made once (the download threads ask too).
const FormSchema *slipFormSchema(int slipType)
{
    static const QHash<int, const FormSchema *> schemas = [] {
        QHash<int, const FormSchema *> all;
        for (int type = 1; type <= 25; ++type) {
            std::unique_ptr<CTaxData_Form> form(NewSlipObject(type));
            if (form)
                all.insert(type, &form->schema());
        }
        return all;
    }();
    return schemas.value(slipType);
}

} // namespace

QString TaxSlip::checkSign(const QByteArray &text, const QByteArray &box, const char *key) const
{
    if (!(myStringToDouble(text) < 0))
        return QString();
    if (key) {
        const FormSchema *schema = slipFormSchema(slipType);
        const int i = schema ? schema->indexOf(QLatin1String(key)) : -1;
        if (i < 0 || CTaxData_Form::impossibleValue(schema->at(i), myStringToDouble(text)).isEmpty())
            return QString();
    }
    return refusedAmountText(boxPlace(box), text) + QStringLiteral(" below zero");
}

QString TaxSlip::refusedAmount() const
{
    for (const SlipCopyStep &c : m_info.copy) {
        QString refused;
        switch (c.op) {
        case SlipCopyOp::BoxAmount:
            refused = checkAmount(boxText(c.box), c.box);
            if (refused.isEmpty())
                refused = checkSign(boxText(c.box), c.box, c.key);
            break;
        case SlipCopyOp::BoxAmountFlagged:
            refused = checkAmount(boxText(c.box), c.box);
            break;
        // An amount of the other information is never below zero.
        case SlipCopyOp::OtherInfo:
            refused = checkAmount(boxText(c.box), c.box);
            if (refused.isEmpty())
                refused = checkSign(boxText(c.box), c.box, nullptr);
            break;
        case SlipCopyOp::OtherInfoRest:
            // Every box that is an other-information code of the slip may be copied.
            for (auto it = boxes.cbegin(); it != boxes.cend() && refused.isEmpty(); ++it) {
                bool number = false;
                const int code = it.key().toInt(&number);
                if (number && slipcodes::isKnownCode(slipType, code)) {
                    refused = checkAmount(it.value(), it.key());
                    if (refused.isEmpty())
                        refused = checkSign(it.value(), it.key(), nullptr);
                }
            }
            break;
        case SlipCopyOp::Number:
        case SlipCopyOp::Indicator: {
            // Named by the box the member is read from, or by its element.
            QByteArray name;
            for (const SlipMemberSource &m : m_info.members)
                if (m.member == c.member) {
                    name = m.box ? QByteArray(m.box) : QByteArray(m.suffix);
                    break;
                }
            refused = checkAmount(this->*(c.member), name.isEmpty() ? QByteArray(c.key) : name);
            if (refused.isEmpty() && c.op == SlipCopyOp::Number)
                refused = checkSign(this->*(c.member), name.isEmpty() ? QByteArray(c.key) : name, c.key);
            break;
        }
        default:
            break;
        }
        if (!refused.isEmpty())
            return refused;
    }
    return QString();
}

QString TaxSlip::refusedAmountOr(std::initializer_list<NamedAmount> more) const
{
    QString r = TaxSlip::refusedAmount();
    // Each is an amount or a count that is never below zero.
    for (const NamedAmount &a : more) {
        if (r.isEmpty())
            r = checkAmount(*a.text, a.name);
        if (r.isEmpty())
            r = checkSign(*a.text, a.name, nullptr);
    }
    return r;
}

// The members the apply step reads as amounts beside the copy.
QString TaxSlipT1204::refusedAmount() const
{
    return refusedAmountOr({{&box82, "82"}, {&box84, "84"}});
}

QString TaxSlipT5008::refusedAmount() const
{
    return refusedAmountOr({{&box16, "16"}, {&box20, "20"}, {&box21, "21"}});
}

QString TaxSlipRRSPReceipt::refusedAmount() const
{
    return refusedAmountOr({{&spouseContributionIndicator, "RRSPSpouseContributionIndicator"},
                            {&priorYearContributionAmount, "PriorYearRRSPContributionAmount"},
                            {&currentYearContributionAmount, "CurrentYearRRSPContributionAmount"}});
}

// ---------------------------------------------------------------------------------------------
// Copies

void setFormNumber(CTaxData_Form *form, const char *key, double value)
{
    const FormSchema &s = form->schema();
    const int i = s.indexOf(QLatin1String(key));
    if (i < 0)
        return;
    switch (s.at(i).kind) {
    case FieldKind::Int:
    case FieldKind::Bool:
        form->setFieldValue(QLatin1String(key), QVariant(int(qRound64(value))));
        break;
    default:
        form->setFieldValue(QLatin1String(key), QVariant(value));
        break;
    }
}

void setFormText(CTaxData_Form *form, const char *key, const QByteArray &utf8)
{
    form->setFieldValue(QLatin1String(key), QVariant(QString::fromUtf8(utf8)));
}

namespace {

CRowListField *formRows(CTaxData_Form *form, const char *key)
{
    const FormSchema &s = form->schema();
    const int i = s.indexOf(QLatin1String(key));
    if (i < 0 || s.at(i).kind != FieldKind::Rows)
        return nullptr;
    return static_cast<CRowListField *>(form->fieldPtr(i));
}

double indicatorOf(const QByteArray &text)
{
    return myStringToDouble(text) > 0.9 ? 1.0 : 0.0;
}

} // namespace

void runSlipCopySteps(const TaxSlip &slip, CTaxData_Form *form)
{
    for (const SlipCopyStep &c : slip.classInfo().copy) {
        switch (c.op) {
        case SlipCopyOp::Text:
            setFormText(form, c.key, slip.*(c.member));
            break;
        case SlipCopyOp::Province:
            setFormNumber(form, c.key, getProvince(slip.*(c.member)));
            break;
        case SlipCopyOp::BoxAmount:
            setFormNumber(form, c.key, slip.boxAmount(c.box));
            break;
        case SlipCopyOp::Number:
            setFormNumber(form, c.key, myStringToDouble(slip.*(c.member)));
            break;
        case SlipCopyOp::Indicator:
            setFormNumber(form, c.key, indicatorOf(slip.*(c.member)));
            break;
        case SlipCopyOp::BoxText:
            setFormText(form, c.key, slip.boxText(c.box));
            break;
        case SlipCopyOp::SetInt:
            setFormNumber(form, c.key, c.value);
            break;
        case SlipCopyOp::BoxAmountFlagged: {
            const double v = slip.boxAmount(c.box);
            if (v >= 0.009) {
                setFormNumber(form, c.key, v);
                setFormNumber(form, c.flagKey, 1);
            }
            break;
        }
        case SlipCopyOp::OtherInfo: {
            const double v = slip.boxAmount(c.box);
            CRowListField *rows = formRows(form, c.key);
            if (rows && (v >= 0.009 || v <= -0.009)) {
                CFormRow &row = rows->append();
                row.number = QByteArray(c.box).toInt();
                row.amount[0] = v;
            }
            break;
        }
        case SlipCopyOp::OtherInfoRest: {
            CRowListField *rows = formRows(form, c.key);
            if (!rows)
                break;
            QSet<QByteArray> copied;
            for (const SlipCopyStep &d : slip.classInfo().copy)
                if (d.box)
                    copied.insert(QByteArray(d.box));
            // The box map is ordered by its text; the rows follow the codes' order.
            QMap<int, double> rest;
            for (auto it = slip.boxes.cbegin(); it != slip.boxes.cend(); ++it) {
                bool ok = false;
                const int code = it.key().toInt(&ok);
                if (!ok || copied.contains(it.key()) || !slipcodes::isKnownCode(slip.slipType, code))
                    continue;
                const double v = myStringToDouble(it.value());
                if (v >= 0.009 || v <= -0.009)
                    rest[code] += v;
            }
            for (auto it = rest.cbegin(); it != rest.cend(); ++it) {
                CFormRow &row = rows->append();
                row.number = it.key();
                row.amount[0] = it.value();
            }
            break;
        }
        case SlipCopyOp::Calculate:
            form->calculateForm();
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// T2202: tuition periods

int TaxSlipT2202::parseElement(const TiXmlElement *slip)
{
    const TiXmlElement *period =
        MyTiXmlHandle(slip).FirstChildElement("TuitionSessionPeriods").FirstChildElement("TuitionSessionPeriod").ToElement();
    for (; period && periodCount < MaxPeriods; period = period->NextSiblingElement()) {
        const int i = periodCount;
        fromPeriod[i] = xmlText(xmlFirstChild(period, "FromPeriod"));
        toPeriod[i] = xmlText(xmlFirstChild(period, "ToPeriod"));
        partTimeMonths[i] = xmlText(xmlFirstChild(period, "PartTimeMonthCount"));
        fullTimeMonths[i] = xmlText(xmlFirstChild(period, "FullTimeMonthCount"));
        eligibleFees[i] = xmlText(xmlFirstChild(period, "TuitionSessionEligibleFeesAmount"));
        ++periodCount;
    }
    return 0;
}

int TaxSlipT2202::appendSlipHtml(QString *out, int number) const
{
    if (!out)
        return 0;
    *out += QLatin1String("<h3>");
    for (const SlipHtmlLine &l : classInfo().html)
        appendBoxLine(out, l.box, l.label, l.byDefault);
    for (int i = 0; i < periodCount && i < MaxPeriods; ++i) {
        *out += QLatin1String("<br>\n");
        *out += QStringLiteral("Session: %1<br>\n").arg(i + 1);
        appendLabelValue(out, fromPeriod[i], "Box 19 - From (YYYY-MM)");
        appendLabelValue(out, toPeriod[i], "Box 20 - To (YYYY-MM)");
        appendLabelValue(out, partTimeMonths[i], "Box 21 - Number of months part-time", "0");
        appendLabelValue(out, fullTimeMonths[i], "Box 22 - Number of months full-time", "0");
        appendLabelValue(out, eligibleFees[i], "Box 23 - Eligible tuition fee");
    }
    *out += QLatin1String("</h3>");
    Q_UNUSED(number)
    return 0;
}

QString TaxSlipT2202::refusedAmount() const
{
    QString r = TaxSlip::refusedAmount();
    for (int i = 0; r.isEmpty() && i < periodCount && i < MaxPeriods; ++i)
        r = refusedAmountOr({{&partTimeMonths[i], "PartTimeMonthCount"},
                             {&fullTimeMonths[i], "FullTimeMonthCount"},
                             {&eligibleFees[i], "TuitionSessionEligibleFeesAmount"}});
    return r;
}

int TaxSlipT2202::copyToSlipForm(CTaxData_Form *form) const
{
    if (TaxSlip::copyToSlipForm(form) != 0)
        return -1;
    CRowListField *rows = formRows(form, "periods");
    if (!rows)
        return 0;
    for (int i = 0; i < periodCount && i < MaxPeriods; ++i) {
        if (rows->count() <= i)
            rows->resize(i + 1);
        CFormRow *row = rows->rowAt(i);
        row->text = QString::fromUtf8(fromPeriod[i]);
        row->text2 = QString::fromUtf8(toPeriod[i]);
        row->amount[0] = myStringToDouble(partTimeMonths[i]);
        row->amount[1] = myStringToDouble(fullTimeMonths[i]);
        row->amount[2] = myStringToDouble(eligibleFees[i]);
    }
    return 0;
}
