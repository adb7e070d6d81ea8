#include "TFeedbackBox.h"

#include <QPainter>

namespace {

QImage WithTransparentColour(const QImage& image, QRgb key)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & RGB_MASK) == (key & RGB_MASK))
                line[x] = 0;
    }
    return out;
}

} // namespace

void TFeedbackBox::Clear()
{
    canvas_ = QImage();
    shown_ = QImage();
    update();
}

void TFeedbackBox::Draw(const QImage& picture)
{
    if (canvas_.isNull()) {
        canvas_ = QImage(size(), QImage::Format_RGB32);
        canvas_.fill(Qt::white);
    }
    {
        QPainter painter(&canvas_);
        painter.drawImage(0, 0, picture);
    }
    shown_ = WithTransparentColour(canvas_, canvas_.pixel(0, canvas_.height() - 1));
    update();
}

void TFeedbackBox::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}
