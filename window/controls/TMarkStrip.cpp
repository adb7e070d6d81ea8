#include "TMarkStrip.h"

#include <QPainter>

#include <algorithm>

QPoint TMarkStrip::MarkPlace(int k)
{
    return k <= PerRow ? QPoint(Pitch * k, 0) : QPoint(Pitch * (k - PerRow), Pitch);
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
    QPainter painter(this);
    // Marks after the last one that starts inside the strip would not be seen.
    const int visible = std::min(count_, PerRow + width() / Pitch);
    for (int k = 1; k <= visible; ++k)
        painter.drawImage(MarkPlace(k), mark_);
}
