#pragma once

#include <QWidget>

// Holds the four operation buttons inside the top bar's group box, so that screen readers
// find them in a group of their own. It draws nothing.
class TOperationBox : public QWidget
{
    Q_OBJECT
public:
    explicit TOperationBox(QWidget* parent) : QWidget(parent) {}
};
