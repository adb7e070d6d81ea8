#include "FittedFont.h"

#include "Fit.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

QFont AtHeight(QFont font, int pixelHeight)
{
    font.setPixelSize(pixelHeight);
    return font;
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

} // namespace

QFont MeasuringFont(const QFont& font)
{
    QFont measuring = font;
    measuring.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferAntialias));
    return measuring;
}

QFont FittedFont(const QFont& design, const QString& text, int room, bool centred)
{
    // No digit is as wide as the font is high, its ink included: a number that short fits
    // without building the measuring engine, which cost the start-up 8 M instructions.
    if (text.size() * design.pixelSize() <= room)
        return design;
    const auto measure = [&](std::string_view utf8, int height) {
        const QString measured = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return NeededWidth(MeasuringFont(AtHeight(design, height)), measured, centred);
    };
    const int height =
        practice::FittingHeight(text.toStdString(), design.pixelSize(), room, measure);
    return height == design.pixelSize() ? design : AtHeight(design, height);
}
