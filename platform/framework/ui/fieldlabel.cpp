#include "fieldlabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>
#include <QtMath>

FieldLabel::FieldLabel(const QString &text, int width, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
    setFixedWidth(width);
    // The height is known once the width is: the layout need not ask for the height of every
    // width it tries.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(false);
    setSizePolicy(policy);
    setMinimumHeight(textHeight());
}

FieldLabel::~FieldLabel() = default;

bool FieldLabel::plain() const
{
    const QString t = text();
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        return false;
    if (t.isEmpty() || t.isRightToLeft() || layoutDirection() == Qt::RightToLeft || margin() != 0
        || indent() > 0 || frameWidth() != 0 || !wordWrap()
        || alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
        return false;
    for (const QChar c : t)
        if (c == QLatin1Char('&') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r') || c.unicode() == 0x9c)
            return false;
    return true;
}

int FieldLabel::textHeight() const
{
    if (m_height < 0 || m_measured != text()) {
        m_measured = text();
        m_height = QLabel::heightForWidth(maximumWidth());
    }
    return m_height;
}

QSize FieldLabel::sizeHint() const
{
    if (!plain())
        return QLabel::sizeHint();
    return QSize(maximumWidth(), textHeight()).expandedTo(minimumSize());
}

QSize FieldLabel::minimumSizeHint() const
{
    if (!plain())
        return QLabel::minimumSizeHint();
    return sizeHint();
}

bool FieldLabel::hasHeightForWidth() const
{
    // The width is fixed (QLabel asks for it again whenever its text or buddy changes).
    return plain() ? false : QLabel::hasHeightForWidth();
}

int FieldLabel::heightForWidth(int width) const
{
    if (!plain() || width != maximumWidth())
        return QLabel::heightForWidth(width);
    return textHeight();
}

void FieldLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange
        || event->type() == QEvent::StyleChange) {
        m_height = -1;
        m_lines.reset();
        if (plain())
            setMinimumHeight(textHeight());
        updateGeometry();
    }
}

void FieldLabel::paintEvent(QPaintEvent *event)
{
    if (!plain() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect r = contentsRect();
    QPainter painter(this);
    // The lines are broken as QPainter::drawText breaks a word-wrapped text, and kept.
    if (!m_lines || m_laidOut != text() || m_laidOutWidth != r.width()) {
        m_laidOut = text();
        m_laidOutWidth = r.width();
        m_lines.reset(new QTextLayout(m_laidOut, painter.font(), this));
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setAlignment(Qt::AlignLeft);
        option.setTextDirection(Qt::LeftToRight);
        m_lines->setTextOption(option);
        m_lines->setCacheEnabled(true);
        const qreal leading = QFontMetricsF(painter.font()).leading();
        qreal height = -leading;
        m_lines->beginLayout();
        for (QTextLine line = m_lines->createLine(); line.isValid(); line = m_lines->createLine()) {
            line.setLineWidth(qMax<qreal>(0, r.width()));
            height += leading;
            height = qCeil(height);
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
        }
        m_lines->endLayout();
        m_linesHeight = height;
    }
    if (m_linesHeight > r.height()) {
        // Cut short: drawn as QLabel draws it.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const qreal top = r.y() + (r.height() - m_linesHeight) / 2;
    for (int i = 0; i < m_lines->lineCount(); ++i)
        m_lines->lineAt(i).draw(&painter, QPointF(r.x(), top));
}
