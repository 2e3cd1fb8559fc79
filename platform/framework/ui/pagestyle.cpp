#include "pagestyle.h"

#include "basetaxpage.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleOption>

namespace {

bool onFormPage(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const BaseTaxPage *>(w))
            return true;
    return false;
}

} // namespace

PageStyle::PageStyle()
{
    // Named as the style it draws with, so that a style made by that name matches it.
    setObjectName(baseStyle()->objectName());
}

void PageStyle::install()
{
    QApplication::setStyle(new PageStyle);
}

void PageStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if ((element != PE_PanelLineEdit && element != PE_FrameLineEdit) || !onFormPage(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (element == PE_PanelLineEdit) {
        painter->fillRect(option->rect, option->palette.base());
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (frame && frame->lineWidth > 0)
            drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    // The outline in the colours the platform style gives a line edit, with and without focus.
    const bool focused = option->state & State_HasFocus;
    const QColor outline = focused ? option->palette.highlight().color().darker(125)
                                   : option->palette.window().color().darker(140);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // On a screen without scaling, a one-pixel cosmetic line: the same pixels as a pen of width 1
    // without smoothing, drawn without going through the path stroker.
    const bool unscaled = painter->device() && painter->device()->devicePixelRatioF() == 1.0
                          && !painter->transform().isScaling();
    painter->setPen(unscaled ? QPen(outline, 0) : QPen(outline));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
