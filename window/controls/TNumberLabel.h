#pragma once

#include <QLabel>
#include <QPainterPath>

// An equation label whose number always shows whole. A number too wide for its room at
// the design size is drawn in the largest smaller size that fits, its digits' middle
// kept on the equation's line; one that fits is left to QLabel, exactly as designed.
class TNumberLabel : public QLabel
{
    Q_OBJECT
public:
    TNumberLabel(const QString& text, QWidget* parent);

    // The font a number is drawn in when it fits, and the pixels it may take: centred in
    // the label, or from its left side when the label is left aligned.
    void SetDesign(const QFont& font, int room);

    // Shows a text, choosing its size now rather than at every paint.
    void SetNumber(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont designFont_;
    int room_ = 0;
    // A smaller number is filled from its outline like the design-size digits, so that it
    // leaves the font's shared glyph state alone; empty when QLabel paints the text.
    QPainterPath outline_;
    QString outlineText_;
};
