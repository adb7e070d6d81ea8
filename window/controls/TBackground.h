#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture stretched to fill the widget, scaled once when it is set or resized.
class TBackground : public QWidget
{
    Q_OBJECT
public:
    explicit TBackground(QWidget* parent) : QWidget(parent) {}

    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rescale();

    QImage picture_; // only until it can be scaled
    QPixmap scaled_;
};
