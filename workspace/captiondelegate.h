#pragma once
// Draws the captions of the form tree. The tree is drawn again on every member switch and every
// rebuild, and the style measures and wraps each caption's text four or five times per row it
// draws (for the icon's, the text's and the focus frame's places, for eliding and to draw it).
// This delegate keeps each caption's laid-out line and draws the row as the style does: the
// background, selection, icon and focus frame through the style, the text from the kept line.
// A caption that would be cut short, or a row the style draws differently (edited, wrapped,
// right to left), is left to the style as it stands.

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>

class CaptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CaptionDelegate(QObject *parent = nullptr);
    ~CaptionDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Line
    {
        QFont font;
        int width = -1;
        int height = -1;
        Qt::Alignment alignment;
        std::unique_ptr<QTextLayout> layout;
        // Whether the caption fits its place (else the style elides it).
        bool fits = false;
        // Where the line is drawn below the top of the text's place.
        qreal top = 0;
    };
    // The caption's line for its place, laid out as the style lays it out.
    const Line &lineFor(const QStyleOptionViewItem &option, const QRect &textRect) const;

    mutable QHash<QString, std::shared_ptr<Line>> m_lines;
};
