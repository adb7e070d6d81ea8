#pragma once

#include <QWidget>

// A raised vertical divider drawn along the left edge of its bounds.
class TBevel : public QWidget
{
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
