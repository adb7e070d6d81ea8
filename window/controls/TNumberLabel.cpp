/*
 * SetNumber fits the font and, when it had to shrink, builds an outline that paintEvent fills;
 * otherwise QLabel paints. SetDesign stores the font and room, then refits the current text.
 */
#include "TNumberLabel.h"

#include "FittedFont.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// From the top of a top-aligned line to the middle of its digits.
qreal DigitMiddle(const QFont& font)
{
    const QFontMetricsF metrics(MeasuringFont(font));
    // The rectangle is relative to the baseline, with negative y above it: ascent 20 and centre -7
    // give 13.
    return metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("0")).center().y();
}

} // namespace

TNumberLabel::TNumberLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TNumberLabel::SetDesign(const QFont& font, int room)
{
    designFont_ = font;
    room_ = room;
    SetNumber(text());
}

void TNumberLabel::SetNumber(const QString& text)
{
    // Alignment, and below it the width, are read only here, so both must be set before the call.
    const bool centred = alignment() & Qt::AlignHCenter;
    const QFont font = FittedFont(designFont_, text, room_, centred);
    const bool smaller = font.pixelSize() != designFont_.pixelSize();
    // Digit middles at 20 and 14 move the smaller text down by 6.
    const int drop = smaller ? qRound(DigitMiddle(designFont_) - DigitMiddle(font)) : 0;

    setFont(font);
    setContentsMargins(0, drop, 0, 0);
    setText(text);
    outline_.clear();
    outlineText_.clear();
    if (smaller) {
        const QFontMetricsF metrics(font);
        const qreal left = centred ? (width() - metrics.horizontalAdvance(text)) / 2 : 0;
        outline_.addText(left, drop + metrics.ascent(), font, text);
        outlineText_ = text;
    }
}

void TNumberLabel::paintEvent(QPaintEvent* event)
{
    // Text set past SetNumber is QLabel's to paint.
    if (outline_.isEmpty() || text() != outlineText_)
        return QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline_, palette().color(foregroundRole()));
}
