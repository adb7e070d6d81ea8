#include "TBackground.h"

#include <QPainter>

#include <utility>

namespace {

QImage ScaledToFill(const QImage& picture, QSize size)
{
    // In the screen's format the smooth scaling and the pixmap need no conversions.
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void TBackground::SetPicture(const QImage& picture)
{
    picture_ = picture;
    Rescale();
}

void TBackground::Rescale()
{
    // The source is not kept once scaled (half a megabyte): the window never changes size, and
    // should this widget be resized all the same, the picture it shows is scaled again.
    QImage source = std::exchange(picture_, QImage());
    if (source.isNull() && scaling_.valid())
        source = scaling_.get();
    else if (source.isNull())
        source = scaled_.toImage();
    scaled_ = QPixmap();
    scaledSize_ = size();
    if (source.isNull() || size().isEmpty()) {
        picture_ = source;
        scaling_ = {};
        return;
    }
    // Scaled here at the next paint instead when no thread can be started.
    scaling_ = std::async(std::launch::async | std::launch::deferred, ScaledToFill,
                          std::move(source), size());
    update();
}

void TBackground::resizeEvent(QResizeEvent*)
{
    // The first show delivers the size the picture was already scaled to.
    if (scaledSize_ != size())
        Rescale();
}

void TBackground::paintEvent(QPaintEvent*)
{
    if (scaling_.valid())
        scaled_ = QPixmap::fromImage(scaling_.get());
    QPainter painter(this);
    if (scaled_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawPixmap(0, 0, scaled_);
}
