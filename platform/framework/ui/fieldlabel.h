#pragma once
// The label of a field on a form page: plain text wrapped to a fixed width. A long page has
// hundreds of them, and a QLabel measures and wraps its text again for every size the layout asks
// (four or five times before it is first drawn) and once more each time it is painted. This one
// measures its text once for its width and keeps the lines it draws, so a page is laid out and
// painted without wrapping the same texts over and over. It looks and behaves as a word-wrapped
// QLabel of that width; a text with a mnemonic, rich text or a right-to-left text is left to
// QLabel itself.

#include <QLabel>
#include <QTextLayout>

#include <memory>

class FieldLabel : public QLabel
{
    Q_OBJECT

public:
    FieldLabel(const QString &text, int width, QWidget *parent = nullptr);
    ~FieldLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Whether the text is one this label draws itself (else QLabel does everything).
    bool plain() const;
    // The height of the text wrapped to the label's width, measured as QLabel measures it.
    int textHeight() const;

    mutable QString m_measured;
    mutable int m_height = -1;
    // The lines as drawn, made at the first paint.
    mutable std::unique_ptr<QTextLayout> m_lines;
    mutable QString m_laidOut;
    mutable int m_laidOutWidth = -1;
    mutable qreal m_linesHeight = 0;
};
