#pragma once

#include "TGroupBox.h"
#include "TRadioButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win {

// A captioned group of radio buttons in one column, spread evenly down its height.
// OnClick fires when the user selects an item other than the selected one; setting the
// selection or the texts from code fires nothing.
class TRadioGroup : public TGroupBox
{
public:
    TRadioGroup(const Appearance& appearance, layout::Bounds bounds, HWND parent,
                const std::wstring& caption, const std::vector<std::wstring>& items,
                Font FontSet::*font);

    int Count() const { return int(buttons_.size()); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    std::wstring Item(int index) const;
    void SetItem(int index, const std::wstring& text);
    // The item's window, for keyboard focus and tests.
    HWND ItemHandle(int index) const { return buttons_.at(std::size_t(index))->Handle(); }

    std::function<void()> OnClick;

    void Rescale() override;

private:
    void ArrangeButtons();
    void ButtonClicked(const TRadioButton& button);

    std::vector<std::unique_ptr<TRadioButton>> buttons_;
    int itemIndex_ = -1;
};

} // namespace win
