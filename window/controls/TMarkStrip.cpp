/*
 * Keeps a count and one picture, and at each paint draws that picture at the place of every
 * visible mark.
 */
#include "TMarkStrip.h"

#include "Marks.h"

#include <QPainter>

QPoint TMarkStrip::MarkPlace(int k)
{
    const practice::MarkPlace place = practice::PlaceOfMark(k);
    return {place.x, place.y};
}

void TMarkStrip::SetMarks(int count, const QImage& mark)
{
    count_ = count;
    mark_ = mark;
    update();
}

void TMarkStrip::paintEvent(QPaintEvent*)
{
    if (mark_.isNull())
        return;
    // Asked for at the 1x mark's size, so either version covers the same area.
    const QImage& sharp = sharp_.At(mark_.size(), devicePixelRatioF());
    const QImage& mark = sharp.isNull() ? mark_ : sharp;
    QPainter painter(this);
    const int visible = practice::VisibleMarks(count_, width());
    for (int k = 1; k <= visible; ++k)
        painter.drawImage(MarkPlace(k), mark);
}
