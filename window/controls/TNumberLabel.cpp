#include "TNumberLabel.h"

#include "Fit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont AtHeight(QFont font, int pixelHeight)
{
    font.setPixelSize(pixelHeight);
    return font;
}

QString FromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The advance, widened by ink past it: centring splits the overhang over both sides.
int NeededWidth(const QFont& font, const QString& text, bool centred)
{
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(text);
    const QRectF ink = metrics.tightBoundingRect(text);
    const qreal before = std::max<qreal>(0, -ink.left());
    const qreal after = std::max<qreal>(0, ink.right() - advance);
    const qreal needed = centred ? advance + 2 * std::max(before, after) : before + advance + after;
    return int(std::ceil(needed));
}

// From the top of a top-aligned line to the middle of its digits.
qreal DigitMiddle(const QFont& font)
{
    const QFontMetricsF metrics(font);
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
    const bool centred = alignment() & Qt::AlignHCenter;
    const auto measure = [&](std::string_view utf8, int height) {
        return NeededWidth(AtHeight(designFont_, height), FromUtf8(utf8), centred);
    };
    const int designHeight = designFont_.pixelSize();
    const int height = practice::FittingHeight(text.toStdString(), designHeight, room_, measure);
    const QFont font = AtHeight(designFont_, height);
    const bool smaller = height != designHeight;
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
