#pragma once

#include "Pixels.h"
#include "SharpPicture.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The box beside the equation that shows the tick or the cross. Pictures are drawn
// into a white bitmap the size of the box, and the colour of its bottom-left pixel is
// shown see-through, so only the mark itself shows over the background. Above 100 % it
// shows the last picture drawn for the screen's scale, red on alpha, in its place.
class TFeedbackBox : public QWidget
{
    Q_OBJECT
public:
    explicit TFeedbackBox(QWidget* parent) : QWidget(parent) {}

    void Clear();
    // Draws `picture`, which is `sharp` in its 1x version.
    void Draw(const QImage& picture, resources::Picture sharp);
    bool IsEmpty() const { return canvas_.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    resources::Pixels canvas_;
    QImage shown_;
    std::optional<SharpPicture> sharp_;
};
