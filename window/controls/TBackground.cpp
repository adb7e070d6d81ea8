#include "TBackground.h"

#include <QPainter>

#include <utility>

void TBackground::SetPicture(const QImage& picture)
{
    // In the screen's format the smooth scaling and the pixmap need no conversions.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    scaled_ = QPixmap();
    Rescale();
}

void TBackground::Rescale()
{
    // The source is not kept once scaled (half a megabyte): the window never changes size, and
    // should this widget be resized all the same, the picture it shows is scaled again.
    QImage source = picture_.isNull() ? scaled_.toImage() : std::exchange(picture_, QImage());
    if (source.isNull() || size().isEmpty()) {
        picture_ = source;
        scaled_ = QPixmap();
        return;
    }
    scaled_ =
        QPixmap::fromImage(source.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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
    if (sharp_) {
        const QImage& sharp = sharp_->At(size(), devicePixelRatioF());
        if (!sharp.isNull()) {
            painter.drawImage(0, 0, sharp);
            return;
        }
    }
    if (scaled_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawPixmap(0, 0, scaled_);
}
