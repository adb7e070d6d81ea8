#include "FittedFont.h"

#include "Fit.h"

#include <QFontMetricsF>
#include <QString>

namespace {

QFont AtHeight(QFont font, int pixelHeight)
{
    font.setPixelSize(pixelHeight);
    return font;
}

// Qt measures with QFontMetricsF: the advance is horizontalAdvance, and the ink's edges
// those of tightBoundingRect.
int NeededWidth(const QFont& font, const QString& text, practice::TextPlace place)
{
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    return practice::NeededWidth(metrics.horizontalAdvance(text), ink.left(), ink.right(), place);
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
    const auto place = centred ? practice::TextPlace::Centred : practice::TextPlace::FromLeft;
    const auto widthAt = [&](int height) {
        return NeededWidth(MeasuringFont(AtHeight(design, height)), text, place);
    };
    const int height = practice::FittingHeight(design.pixelSize(), room, widthAt);
    return height == design.pixelSize() ? design : AtHeight(design, height);
}
