#pragma once

#include "Pixels.h"

#include <QImage>
#include <QWidget>

// The box beside the equation that shows the tick or the cross. Pictures are drawn
// into a white bitmap the size of the box, and the colour of its bottom-left pixel is
// shown see-through, so only the mark itself shows over the background.
class TFeedbackBox : public QWidget
{
    Q_OBJECT
public:
    explicit TFeedbackBox(QWidget* parent) : QWidget(parent) {}

    void Clear();
    void Draw(const QImage& picture);
    bool IsEmpty() const { return canvas_.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    resources::Pixels canvas_;
    QImage shown_;
};
