#include "netfilegenobjparamstru.h"

#include <QIODevice>

#include <cmath>
#include <limits>

namespace {

const double WriteThreshold = 0.99999999;
const double Present = 0.009;
const double CutNudge = 0.000001;

qint64 truncToInt64(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double t = std::trunc(v);
    if (t >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (t <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

bool isCutRule(NetfileRule rule)
{
    return rule == NetfileRule::Cut || rule == NetfileRule::CutOr1;
}

bool isOr1Rule(NetfileRule rule)
{
    return rule == NetfileRule::RoundedOr1 || rule == NetfileRule::CutOr1;
}

// Prints the line, adds it to the map (a code keeps its first value) and counts it. Among the
// return lines a code already in the map is neither printed nor counted again.
int addLine(NetfileGenObjParamStru &param, int code, qint64 printed, const NetfileLineValue &value)
{
    NetfileLineMap *lines = param.m_lines;
    const bool known = lines && lines->contains(code);
    if (known && param.m_purpose != NetfilePurposeRecord)
        return 0;
    if (param.m_file && printNetfileLine(param.m_file, code, printed) != 0)
        return -1;
    if (lines && !known)
        lines->insert(code, value);
    if (param.m_lineCount)
        ++*param.m_lineCount;
    return 0;
}

} // namespace

NetfileLineValue NetfileLineValue::fromAmount(double x, qint32 kind)
{
    NetfileLineValue v;
    v.kind = kind;
    v.amount = x;
    return v;
}

NetfileLineValue NetfileLineValue::fromWhole(qint32 n)
{
    NetfileLineValue v;
    v.kind = Whole;
    v.whole = n;
    return v;
}

NetfileLineValue NetfileLineValue::fromText(const QByteArray &utf8)
{
    NetfileLineValue v;
    v.kind = Text;
    int n = qMin(utf8.size(), 31);
    // Never end inside a character: step back over continuation bytes to a lead byte.
    if (n < utf8.size())
        while (n > 0 && (uchar(utf8.at(n)) & 0xC0) == 0x80)
            --n;
    v.text = utf8.left(n);
    return v;
}

qint64 netfileWholeValue(double x, NetfileRule rule)
{
    const double nudge = isCutRule(rule) ? CutNudge : 0.5;
    if (x < 0 && -x >= Present)
        return truncToInt64(x - nudge);
    return truncToInt64(x + nudge);
}

qint64 atLeastOneRounding(double x)
{
    if (x < -0.5 && -0.5 - x >= Present)
        return truncToInt64(x - 0.5);
    if (x < 1 && 1 - x >= Present)
        return 1;
    return truncToInt64(x + 0.5);
}

bool netfileRuleWrites(double x, NetfileRule rule)
{
    return isOr1Rule(rule) || std::fabs(x) > WriteThreshold;
}

int printNetfileLine(QIODevice *out, int code, qint64 value)
{
    if (!out)
        return 0;
    const QByteArray text = QByteArrayLiteral("<comm:ReturnLine>\n<comm:FieldCode>")
                            + QByteArray::number(code)
                            + QByteArrayLiteral("</comm:FieldCode>\n<comm:FieldValue>")
                            + QByteArray::number(value)
                            + QByteArrayLiteral("</comm:FieldValue>\n</comm:ReturnLine>\n");
    return out->write(text) == text.size() ? 0 : -1;
}

int writeNetfileAmountLine(NetfileGenObjParamStru &param, int code, double x, NetfileRule rule)
{
    if (std::fabs(x) > WriteThreshold)
        return addLine(param, code, netfileWholeValue(x, rule), NetfileLineValue::fromAmount(x));
    if (isOr1Rule(rule))
        return writeNetfileOneLine(param, code);
    return 0;
}

int writeNetfileWholeLine(NetfileGenObjParamStru &param, int code, qint32 value)
{
    return addLine(param, code, value, NetfileLineValue::fromWhole(value));
}

int writeNetfileOneLine(NetfileGenObjParamStru &param, int code)
{
    return addLine(param, code, 1, NetfileLineValue::fromAmount(1.0));
}

bool hasAnyLineCode(const NetfileLineMap *lines, const int *codes, int count)
{
    if (!lines || !codes || count <= 0)
        return false;
    for (int i = 0; i < count; ++i)
        if (lines->contains(codes[i]))
            return true;
    return false;
}
