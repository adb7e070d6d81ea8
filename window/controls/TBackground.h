#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

// A picture stretched to fill the widget, scaled once when it is set or resized. The
// scaling runs on a thread of its own beside the rest of the start-up; the next paint
// waits for it.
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
    QSize scaledSize_;
    std::future<QImage> scaling_;
    QPixmap scaled_;
};
