#pragma once

#include "SharpPicture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <optional>

// A picture stretched to fill the widget, scaled once when it is set or resized.
class TBackground : public QWidget
{
    Q_OBJECT
public:
    explicit TBackground(QWidget* parent) : QWidget(parent) {}

    void SetPicture(const QImage& picture);
    // What it shows on screens scaled above 100 %, drawn for their scale.
    void SetSharpPicture(resources::Picture picture) { sharp_.emplace(picture); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rescale();

    QImage picture_; // only until it can be scaled
    QPixmap scaled_;
    std::optional<SharpPicture> sharp_;
};
