#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

// The box around the pixels that differ between two pictures of the same size.
inline QRect Difference(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// How wide the ink of a text is when nothing clips it.
inline int UnclippedInkWidth(const QFont& font, const QString& text)
{
    QImage blank(800, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.drawText(QPoint(100, 150), text);
    painter.end();
    return Difference(blank, drawn).width();
}
