/*
 * Paints single-line captions from a cache of laid-out text and hands other rows to the style.
 * paint first sorts out the rows it cannot imitate, then asks lineFor for the caption's layout and
 * checks that it fits. It then draws the row without text, the cached line, and the focus frame.
 * The cache is keyed by caption text, so rows with equal captions share an entry, which is laid
 * out again when font, size or alignment differs.
 */
#include "captiondelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// The most captions kept: a family's slips and forms, with room to spare.
constexpr int kMaxKept = 4096;
} // namespace

CaptionDelegate::CaptionDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

CaptionDelegate::~CaptionDelegate() = default;

const CaptionDelegate::Line &CaptionDelegate::lineFor(const QStyleOptionViewItem &option, const QRect &textRect) const
{
    // The lookup inserts an empty entry for a new caption, which the size test below already
    // counts.
    std::shared_ptr<Line> &kept = m_lines[option.text];
    if (kept && kept->font == option.font && kept->width == textRect.width()
        && kept->height == textRect.height() && kept->alignment == option.displayAlignment)
        return *kept;
    // Clearing destroys the entry that kept refers to, so the call starts over instead of using
    // it. With 4096 captions held, a new one makes 4097; the cache is emptied and the second call
    // leaves one.
    if (m_lines.size() > kMaxKept) {
        m_lines.clear();
        return lineFor(option, textRect);
    }
    kept = std::make_shared<Line>();
    kept->font = option.font;
    kept->width = textRect.width();
    kept->height = textRect.height();
    kept->alignment = option.displayAlignment;
    kept->layout.reset(new QTextLayout(option.text, option.font));
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    kept->layout->setTextOption(textOption);
    kept->layout->setCacheEnabled(true);
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    kept->layout->beginLayout();
    for (QTextLine line = kept->layout->createLine(); line.isValid(); line = kept->layout->createLine()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
        ++lines;
    }
    kept->layout->endLayout();
    // A caption 96.5 wide fits a place of 120; one of 130, or one on two lines, does not and goes
    // to the style.
    kept->fits = lines == 1 && widest <= textRect.width();
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             kept->layout->boundingRect().size().toSize(), textRect);
    kept->top = placed.top() - textRect.top();
    return *kept;
}

void CaptionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const bool plain = !opt.text.isEmpty() && opt.direction == Qt::LeftToRight
                       && !(opt.features & QStyleOptionViewItem::WrapText)
                       && !(opt.features & QStyleOptionViewItem::HasCheckIndicator)
                       && !(opt.state & QStyle::State_Editing)
                       && !opt.text.contains(QChar::LineSeparator) && !opt.text.contains(QLatin1Char('\n'));
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The row without its text: its places do not depend on the text's length.
    QStyleOptionViewItem bare = opt;
    bare.text.clear();
    // The same side padding the common Qt style leaves around item text; a different value would
    // shift captions against rows the style draws itself.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &bare, widget)
                               .adjusted(margin, 0, -margin, 0);
    const Line &line = lineFor(opt, textRect);
    if (!line.fits) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // In the style's order: the row, its text, then the focus frame over them.
    bare.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);
    const bool enabled = opt.state & QStyle::State_Enabled;
    const bool selected = opt.state & QStyle::State_Selected;
    QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    // An enabled row in a window without focus takes the inactive colours; a disabled row keeps
    // the disabled ones.
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    line.layout->draw(painter, QPointF(textRect.x(), textRect.top() + line.top));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the base part, such as palette and direction, since the two option types
        // differ; rect and state are then adjusted for the frame.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                                  selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
