#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons in one column, spread evenly down its height.
// Click is emitted only when the user selects an item other than the selected one;
// changing the selection from code emits nothing.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    QString Item(int index) const;
    void SetItem(int index, const QString& text);
    int Count() const { return int(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_.at(index); }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    void OnButtonClicked(int index);

    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    int itemIndex_ = -1;
};
