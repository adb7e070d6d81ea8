#pragma once

#include <QSpinBox>

// A number box with arrows whose value is whatever number its text holds.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent);

    // The number in the text, kept within the box's range even while the text is still
    // being typed; text that holds no number gives the minimum.
    int Value() const;
};
