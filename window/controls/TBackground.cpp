#include "TBackground.h"

#include <QPainter>

void TBackground::SetPicture(const QImage& picture)
{
    // In the screen's format the smooth scaling and the pixmap need no conversions.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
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
    // The first show delivers the size the picture was already scaled to.
    if (scaled_.size() != size())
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
