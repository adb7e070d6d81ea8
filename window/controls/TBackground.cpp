#include "TBackground.h"

#include <QPainter>

void TBackground::SetPicture(const QImage& picture)
{
    picture_ = picture;
    Rescale();
}

void TBackground::Rescale()
{
    if (picture_.isNull() || size().isEmpty()) {
        scaled_ = QPixmap();
        return;
    }
    scaled_ = QPixmap::fromImage(
        picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    update();
}

void TBackground::resizeEvent(QResizeEvent*)
{
    Rescale();
}

void TBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (scaled_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawPixmap(0, 0, scaled_);
}
