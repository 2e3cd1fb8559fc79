#pragma once
// The return lines of a member's T1 filing document, read from the XML the filing writes (not
// from the forms), and whether they add up as the agency adds them: the income lines to line
// 15000, the deduction lines to line 23300 and the credits and payments to line 48200.

#include "familytaxdata.h"

#include <QBuffer>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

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
// deduction lines to line 23300 and the credit lines to line 48200. Each line is in whole dollars, rounded on its own, so the sum
// may be off by half a dollar a line.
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
    return out;
}

} // namespace documentlines
