/*
 * Paints two one-pixel columns down the widget's full height, light at x = 0 and dark at x = 1.
 */
#include "TBevel.h"

#include <QPainter>

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(1, 0, 1, bottom);
}
