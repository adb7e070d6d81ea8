/*
 * Draw passes the canvas of earlier calls back in, then rebuilds the see-through image that
 * paintEvent shows; Clear drops canvas, image and sharp version together.
 */
#include "TFeedbackBox.h"

#include "ResourceLookup.h"
#include "SeeThrough.h"

#include <QPainter>

#include <utility>

void TFeedbackBox::Clear()
{
    canvas_ = {};
    shown_ = QImage();
    sharp_.reset();
    update();
}

void TFeedbackBox::Draw(const QImage& picture, resources::Picture sharp)
{
    sharp_.emplace(sharp);
    canvas_ = resources::DrawnOnFeedbackCanvas(std::move(canvas_), resources::ToPixels(picture),
                                               width(), height());
    shown_ = resources::ToQImage(resources::WithSeeThroughColour(canvas_));
    update();
}

void TFeedbackBox::paintEvent(QPaintEvent*)
{
    // Only Draw fills shown_, after setting sharp_, so past this return sharp_ holds a value.
    if (shown_.isNull())
        return;
    QPainter painter(this);
    const QImage& sharp = sharp_->At(size(), devicePixelRatioF());
    painter.drawImage(0, 0, sharp.isNull() ? shown_ : sharp);
}
