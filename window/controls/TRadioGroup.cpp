/*
 * Keeps the selected index in step with an exclusive button group. User clicks pass through
 * OnButtonClicked, which emits Click, while SetItemIndex changes the buttons directly and stays
 * silent. Each button's group id is its position in buttons_, so ids serve as indexes.
 */
#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group_->addButton(button, int(buttons_.size()));
        buttons_.append(button);
    }
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::OnButtonClicked);
    ArrangeButtons();
}

void TRadioGroup::OnButtonClicked(int index)
{
    // idClicked also arrives for a click on the button already selected.
    if (index == itemIndex_)
        return;
    // Stored before the signal, so a handler reading ItemIndex() gets the new selection.
    itemIndex_ = index;
    emit Click();
}

void TRadioGroup::SetItemIndex(int index)
{
    // Any index out of range means no selection, stored as -1.
    itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
    if (itemIndex_ >= 0) {
        buttons_[itemIndex_]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

QString TRadioGroup::Item(int index) const
{
    return index >= 0 && index < Count() ? buttons_[index]->text() : QString();
}

void TRadioGroup::SetItem(int index, const QString& text)
{
    // Unlike Item, this needs a valid index.
    buttons_.at(index)->setText(text);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

// The caption's line on top, then one equal band per button.
void TRadioGroup::ArrangeButtons()
{
    if (buttons_.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const int usable = height() - captionHeight - 5;
    const int bandHeight = usable / int(buttons_.size());
    // Half the leftover pixels go above: height 101, caption 16 and three buttons give usable 80,
    // bands of 26 and top 18.
    const int top = captionHeight + 1 + (usable % int(buttons_.size())) / 2;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(8, top + i * bandHeight, width() - 10, bandHeight);
}
