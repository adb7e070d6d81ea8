#include "TFeedbackBox.h"

#include "ResourceLookup.h"
#include "SeeThrough.h"

#include <QPainter>

#include <utility>

void TFeedbackBox::Clear()
{
    canvas_ = {};
    shown_ = QImage();
    update();
}

void TFeedbackBox::Draw(const QImage& picture)
{
    canvas_ = resources::DrawnOnFeedbackCanvas(std::move(canvas_), resources::ToPixels(picture),
                                               width(), height());
    shown_ = resources::ToQImage(resources::WithSeeThroughColour(canvas_));
    update();
}

void TFeedbackBox::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}
