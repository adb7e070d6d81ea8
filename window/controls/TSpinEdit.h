#pragma once

#include <QAbstractSpinBox>

// The range box: a number box with arrows whose one reading is Value(), the range its
// text stands for, even while a number is still being typed. The text is put back
// within the range when the box loses the focus, on Enter and when it is stepped.
// It keeps no number of its own beside the text, so no other reading can disagree.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    // What screen readers read as its value and its bounds.
    Q_PROPERTY(int value READ Value WRITE setValue)
    Q_PROPERTY(int minimum READ Minimum CONSTANT)
    Q_PROPERTY(int maximum READ Maximum CONSTANT)
public:
    explicit TSpinEdit(QWidget* parent);

    int Value() const;
    static int Minimum();
    static int Maximum();
    // Shows the value, brought within the range.
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showText(const QString& text);
    void fitText();
};
