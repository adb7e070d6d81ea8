/*
 * Builds a column of radio buttons inside a group box and keeps the index of the selected one.
 * Each button's tag is its index; a click comes through the button's OnClick to ButtonClicked,
 * which updates itemIndex_ before firing the group's own OnClick. SetItemIndex changes the
 * selection silently. ArrangeButtons places the buttons at construction and after Rescale.
 */
#include "TRadioGroup.h"

#include "Handles.h"

namespace win {

TRadioGroup::TRadioGroup(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                         const std::wstring& caption, const std::vector<std::wstring>& items,
                         Font FontSet::*font)
    : TGroupBox(appearance, bounds, parent, caption, font)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = std::make_unique<TRadioButton>(appearance, layout::Bounds{}, Handle(),
                                                     items[i], int(i), font);
        // The handler captures this, so the group must stay at its address while its buttons live.
        button->OnClick = [this](TRadioButton& sender) { ButtonClicked(sender); };
        buttons_.push_back(std::move(button));
    }
    // WS_GROUP marks where a dialog's arrow-key group begins.
    if (!buttons_.empty())
        SetWindowLongPtrW(buttons_.front()->Handle(), GWL_STYLE,
                          GetWindowLongPtrW(buttons_.front()->Handle(), GWL_STYLE) | WS_GROUP);
    SetItemIndex(-1);
    ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index out of range counts as no selection, so itemIndex_ is either -1 or valid.
    itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
    if (itemIndex_ >= 0) {
        buttons_[std::size_t(itemIndex_)]->SetChecked(true);
        return;
    }
    for (auto& button : buttons_)
        button->SetChecked(false);
    // With nothing selected, Tab still reaches the first item.
    if (!buttons_.empty()) {
        HWND first = buttons_.front()->Handle();
        SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_TABSTOP);
    }
}

std::wstring TRadioGroup::Item(int index) const
{
    return index >= 0 && index < Count() ? buttons_[std::size_t(index)]->Caption() : std::wstring();
}

void TRadioGroup::SetItem(int index, const std::wstring& text)
{
    buttons_.at(std::size_t(index))->SetCaption(text);
}

void TRadioGroup::ButtonClicked(const TRadioButton& button)
{
    if (button.Tag() == itemIndex_)
        return;
    itemIndex_ = button.Tag();
    if (OnClick)
        OnClick();
}

void TRadioGroup::Rescale()
{
    TGroupBox::Rescale();
    // The buttons were made with default bounds, so their font is set here and their places come
    // from ArrangeButtons.
    for (auto& button : buttons_)
        SendMessageW(button->Handle(), WM_SETFONT, WPARAM(CurrentFont()), FALSE);
    ArrangeButtons();
}

// Below the caption's line, one equal band per item; what is left over is split above
// and below.
void TRadioGroup::ArrangeButtons()
{
    // Also keeps the divisions by count below from dividing by zero.
    if (buttons_.empty())
        return;
    WindowDc screen;
    Selection font(screen.get(), CurrentFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);

    const Scale& scale = appearance().scale();
    const RECT rect = scale(Bounds());
    const int width = rect.right - rect.left;
    const int usable = (rect.bottom - rect.top) - metrics.tmHeight - scale(5);
    const int count = Count();
    // At 96 dpi with height 107, tmHeight 15 and four items: usable is 87, band 21 and the
    // remainder 3, so top is 15 + 1 + 1 = 17 and the last band ends at 101.
    const int band = usable / count;
    const int top = metrics.tmHeight + scale(1) + (usable % count) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[std::size_t(i)]->SetRect(
            {scale(8), top + i * band, scale(8) + width - scale(10), top + (i + 1) * band});
}

} // namespace win
