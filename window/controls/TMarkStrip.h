#pragma once

#include "SharpPicture.h"

#include <QImage>
#include <QWidget>

// A strip of counting marks, one picture per unit of an operand: ten to a row, the
// second row below the first, clipped by the strip. The marks are kept, so any later
// repaint of the window shows them again. Above 100 % they are the light bulb drawn for
// the screen's scale.
class TMarkStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TMarkStrip(QWidget* parent) : QWidget(parent) {}

    void SetMarks(int count, const QImage& mark);
    int MarkCount() const { return count_; }

    // Top-left corner of mark k, counting from 1.
    static QPoint MarkPlace(int k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_ = 0;
    QImage mark_;
    SharpPicture sharp_{resources::Picture::Light};
};
