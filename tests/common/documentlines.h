#pragma once
// The return lines of a member's T1 filing document, read from the XML the filing writes (not
// from the forms), and whether they add up as the agency adds them: the income lines to line
// 15000, the deduction lines to line 23300, the credits and payments to line 48200, and the
// steps from one total to the next.

#include "familytaxdata.h"

#include <QBuffer>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace documentlines {

// The lines whose sum is line 15000, and those whose sum is line 23300.
constexpr int IncomeLines[] = {10100, 10400, 11300, 11400, 11500, 11600, 11700, 11900,
                               12000, 12100, 12200, 12500, 12600, 12700, 12800, 12900,
                               13000, 13010, 13500, 13700, 13900, 14100, 14300, 14700};
constexpr int DeductionLines[] = {20700, 20800, 21000, 21200, 21300, 21400, 21500, 21700, 21900, 22000,
                                  22100, 22200, 22215, 22300, 22400, 22900, 23100, 23200, 23210};
// The lines whose sum is line 48200.
constexpr int CreditLines[] = {43700, 43800, 44000, 44800, 44900, 45000, 45200, 45300,
                               45350, 45400, 45600, 45700, 46900, 47555, 47600, 47900};

// The document of the member (the taxpayer, or the spouse) as the EFILE filing writes it; its
// return lines (the root's own, not those of the financial-data records), code to value, with
// the codes written more than once in `repeated`. An empty map when the document cannot be
// written.
inline QMap<int, qint64> of(FamilyTaxData &family, bool spouse = false, QList<int> *repeated = nullptr)
{
    const int before = family.currentMember;
    family.currentMember = spouse ? FamilyTaxData::SpouseIndex : FamilyTaxData::SelfIndex;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const int rc = family.WriteT1ReturnXml(&out, 1);
    family.currentMember = before;
    QMap<int, qint64> lines;
    if (rc != 0)
        return lines;
    QXmlStreamReader reader(out.data());
    reader.setNamespaceProcessing(false);
    int depth = 0;
    int code = 0;
    bool inLine = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringRef name = reader.qualifiedName();
            if (depth == 2 && name == QLatin1String("comm:ReturnLine"))
                inLine = true;
            else if (inLine && name == QLatin1String("comm:FieldCode")) {
                code = reader.readElementText().toInt();
                --depth;
            } else if (inLine && name == QLatin1String("comm:FieldValue")) {
                const qint64 value = reader.readElementText().toLongLong();
                --depth;
                if (!lines.contains(code))
                    lines.insert(code, value);
                else if (repeated)
                    repeated->append(code);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2)
                inLine = false;
            --depth;
        }
    }
    return lines;
}

// What does not add up in the lines: empty when the income lines add up to line 15000, the
// deduction lines to line 23300 and the credit lines to line 48200, and each step from one total
// to the next holds (23400 to 26000, 33500 to 35000, 41700 to 42000, 43500, 48400 or 48500).
// Each line is in whole dollars, rounded on its own, so the sum may be off by half a dollar a
// line.
inline QStringList faults(const QMap<int, qint64> &lines)
{
    QStringList out;
    auto check = [&](const int *codes, int n, int total) {
        qint64 sum = 0;
        int count = 1;
        for (int i = 0; i < n; ++i) {
            if (lines.contains(codes[i])) {
                sum += lines.value(codes[i]);
                ++count;
            }
        }
        const qint64 stated = lines.value(total);
        if (std::llabs(sum - stated) * 2 > count)
            out << QStringLiteral("the lines add up to %1, line %2 is %3").arg(sum).arg(total).arg(stated);
    };
    check(IncomeLines, int(std::size(IncomeLines)), 15000);
    check(DeductionLines, int(std::size(DeductionLines)), 23300);
    check(CreditLines, int(std::size(CreditLines)), 48200);
    // Part C: the basic federal tax (42900) is line 40400 less the credits, the dividend credit
    // and the minimum tax carryover, not below nil; the federal tax (40600) is at least 42900 less
    // the foreign tax credit (a non-resident's surtax adds to it); 41600 adds the credits of lines
    // 41000 to 41400; 41700 is at least 40600 less 41600 (the minimum tax adds to it).
    static const int partCCredits[] = {41000, 41200, 41400};
    check(partCCredits, int(std::size(partCCredits)), 41600);
    auto v = [&lines](int code) { return lines.value(code); };
    const qint64 basic = std::max<qint64>(v(40400) - v(35000) - v(40425) - v(40427), 0);
    if (std::llabs(basic - v(42900)) > 2)
        out << QStringLiteral("line 42900 is %1, the lines above it give %2").arg(v(42900)).arg(basic);
    if (v(40600) < std::max<qint64>(v(42900) - v(40500), 0) - 1)
        out << QStringLiteral("line 40600 is %1, less than 42900 less 40500").arg(v(40600));
    if (v(41700) < std::max<qint64>(v(40600) - v(41600), 0) - 1)
        out << QStringLiteral("line 41700 is %1, less than 40600 less 41600").arg(v(41700));
    // The steps between the totals: net income and taxable income (never below nil), the
    // credits at 15%, the net federal tax, the total payable and the refund or balance owing.
    // Each line is rounded on its own, so a step may be a dollar off.
    const struct
    {
        int line;
        qint64 worked;
    } steps[] = {
        {23400, std::max<qint64>(v(15000) - v(23300), 0)},
        {23600, std::max<qint64>(v(23400) - v(23500), 0)},
        {26000, std::max<qint64>(v(23600) - v(25700), 0)},
        {33800, qint64(std::llround(v(33500) * 0.15))},
        {35000, v(33800) + v(34900)},
        {42000, v(41700) + v(41500) + v(41800)},
        {43500, v(42000) + v(42100) + v(42120) + v(42200) + v(42800)},
    };
    for (const auto &s : steps)
        if (std::llabs(v(s.line) - s.worked) > 1 + (s.line == 43500 ? 1 : 0))
            out << QStringLiteral("line %1 is %2, the lines above it give %3").arg(s.line).arg(v(s.line)).arg(s.worked);
    if (std::llabs((v(48500) - v(48400)) - (v(43500) - v(48200))) > 1)
        out << QStringLiteral("the refund or balance owing (48400 %1, 48500 %2) is not line 43500 less line 48200")
                   .arg(v(48400))
                   .arg(v(48500));
    return out;
}

} // namespace documentlines
