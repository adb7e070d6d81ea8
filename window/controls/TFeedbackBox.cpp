#include "TFeedbackBox.h"

#include "ResourceLookup.h"
#include "SeeThrough.h"

#include <QPainter>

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
    shown_ = resources::ToQImage(resources::WithSeeThroughColour(resources::ToPixels(canvas_)));
    update();
}

void TFeedbackBox::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}
