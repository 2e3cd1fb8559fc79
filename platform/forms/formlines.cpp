#include "formlines.h"

#include "cfield.h"
#include "taxamount.h"
#include "tax2020params.h"

#include <algorithm>
#include <cmath>

namespace tax2020 {

bool FormLines::stored(int i, bool &changed) const
{
    const FormLine &l = at(i);
    const bool total = l.kind == FormLine::Total || l.kind == FormLine::TotalAtLeastZero;
    const bool lastOfPart = i + 1 == count() || at(i + 1).kind == FormLine::Heading;
    if ((l.kind == FormLine::Add || l.kind == FormLine::Subtract) && !qvPresent(l.amount))
        return false;
    if (total && !changed && !lastOfPart)
        return false;
    changed = l.kind == FormLine::Add || l.kind == FormLine::Subtract;
    return true;
}

QString FormLines::textOf(const FormLine &l, const QString &jurisdiction)
{
    QString text = QString::fromUtf8(l.label).replace(QLatin1String("%1"), jurisdiction);
    if (l.rate > 0.0)
        text.replace(QLatin1String("%2"), QString::number(l.rate * 100.0, 'g', 6) + QLatin1Char('%'));
    return text;
}

void FormLines::store(CRowListField &rows, const QString &jurisdiction) const
{
    FormLineTexts texts;
    const QByteArray name = jurisdiction.toUtf8();
    store(rows, jurisdiction.isNull() ? nullptr : name.constData(), texts);
}

namespace {

// Whether two lines give the same row (an amount of another sign is another amount: -0 is
// not 0 on paper).
bool sameLine(const FormLine &a, const FormLine &b)
{
    return a.line == b.line && a.kind == b.kind && a.label == b.label && a.rate == b.rate
        && a.amount == b.amount && std::signbit(a.amount) == std::signbit(b.amount);
}

} // namespace

void FormLines::store(CRowListField &rows, const char *jurisdiction, FormLineTexts &texts) const
{
    if (texts.m_jurisdiction == jurisdiction && rows.rows().isSharedWith(texts.m_rows)
        && std::equal(begin(), end(), texts.m_lines.cbegin(), texts.m_lines.cend(), sameLine))
        return;
    if (texts.m_jurisdiction != jurisdiction) {
        texts.m_texts.clear();
        texts.m_jurisdiction = jurisdiction;
    }
    // The rows are about to change: the kept copy would only make them copy themselves.
    texts.m_rows = QVector<CFormRow>();
    if (texts.m_texts.size() < count())
        texts.m_texts.resize(count());
    // The rows are rewritten where they stand: on most passes only amounts change, and a row
    // that already shares its words with the kept text costs no copy.
    QVector<CFormRow> &out = rows.rows();
    int n = 0;
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        if (!stored(i, changed))
            continue;
        const FormLine &l = at(i);
        FormLineTexts::Text &t = texts.m_texts[i];
        if (t.label != l.label || t.rate != l.rate || t.kind != l.kind || t.text.isNull()) {
            t.label = l.label;
            t.rate = l.rate;
            t.kind = l.kind;
            t.text = textOf(l, jurisdiction ? QString::fromUtf8(jurisdiction) : QString());
            t.kindText = QString(QLatin1Char(l.kind));
        }
        if (n == out.size())
            out.append(CFormRow());
        CFormRow &row = out[n++];
        row.number = l.line;
        if (!row.text.isSharedWith(t.text))
            row.text = t.text;
        if (!row.text2.isSharedWith(t.kindText))
            row.text2 = t.kindText;
        row.amount[0] = l.amount;
        std::fill(row.amount + 1, row.amount + CFormRow::Amounts, 0.0);
    }
    out.resize(n);
    texts.m_lines = m_lines;
    texts.m_rows = out;
}

} // namespace tax2020
