/*
 * Lets drop-downs with the same items and look share their measured sizes. sizeHint and
 * minimumSizeHint answer from the box's own m_hint and m_minimum when those are set, and otherwise
 * ask keptSize, which looks in one table for the whole process under the text built by sizeKey. A
 * key not found there makes QComboBox measure, and both sizes are stored together, so the second
 * question costs no measuring.
 */
#include "choicebox.h"

#include <QEvent>
#include <QHash>
#include <QStyle>

namespace {

// The sizes of the lists measured so far (a few lists, each in the page fonts used).
QHash<QString, QPair<QSize, QSize>> &keptSizes()
{
    static QHash<QString, QPair<QSize, QSize>> sizes;
    return sizes;
}

constexpr int kMaxKept = 512;

} // namespace

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
}

ChoiceBox::~ChoiceBox() = default;

QString ChoiceBox::sizeKey() const
{
    // An empty key means "do not share". Under the other policies the size may follow later
    // changes of the items, so nothing is kept.
    if (sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return QString();
    QString key = font().key();
    key += QLatin1Char('\x1e') + QLatin1String(style()->metaObject()->className())
           + QString::number(quintptr(style()), 16) + QLatin1Char('\x1e')
           + QString::number(iconSize().width()) + QLatin1Char('x') + QString::number(iconSize().height())
           + QLatin1Char('\x1e') + QString::number(minimumContentsLength()) + QLatin1Char('\x1e')
           + QString::number(int(isEditable())) + QString::number(int(hasFrame()))
           + QString::number(int(isEnabled()));
    for (int i = 0; i < count(); ++i) {
        if (!itemIcon(i).isNull())
            return QString(); // measured as QComboBox measures it
        // The separator before each text keeps the lists "a", "bc" and "ab", "c" from giving the
        // same key.
        key += QLatin1Char('\x1f') + itemText(i);
    }
    return key;
}

QSize ChoiceBox::keptSize(bool hint) const
{
    const QString key = sizeKey();
    if (key.isEmpty())
        return hint ? QComboBox::sizeHint() : QComboBox::minimumSizeHint();
    auto it = keptSizes().constFind(key);
    if (it == keptSizes().constEnd()) {
        // Tested before the insert, so the table holds at most 513 entries and is then emptied
        // whole.
        if (keptSizes().size() > kMaxKept)
            keptSizes().clear();
        it = keptSizes().insert(key, {QComboBox::sizeHint(), QComboBox::minimumSizeHint()});
    }
    return hint ? it->first : it->second;
}

// Like QComboBox, the box keeps the sizes of the items it had when first asked.
QSize ChoiceBox::sizeHint() const
{
    if (sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return QComboBox::sizeHint();
    if (!m_hint.isValid())
        m_hint = keptSize(true);
    return m_hint;
}

QSize ChoiceBox::minimumSizeHint() const
{
    if (sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return QComboBox::minimumSizeHint();
    if (!m_minimum.isValid())
        m_minimum = keptSize(false);
    return m_minimum;
}

void ChoiceBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // What QComboBox measures again after the change.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_hint = QSize();
    if (event->type() == QEvent::StyleChange)
        m_minimum = QSize();
}
