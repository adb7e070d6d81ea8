#pragma once

#include <string>
#include <string_view>

namespace practice {

// Where in the window a right click, a long press or the menu key is given.
enum class MenuArea
{
    Background, // the picture behind the question, not what stands on it
    Operations, // the four operation buttons
    Answers,    // the answer group and its choices
    Elsewhere,  // any other part, the range box included, which keeps its own menu
};

// How the menu is asked for: a right click or a long press, or the Menu key or Shift+F10
// from the part that has the focus.
enum class MenuOpening
{
    Pointer,
    Key,
};

// Whether the window's menu opens from `area`: by pointer on the picture and the answers,
// by key on the operations and the answers, where the focus can be.
constexpr bool OpensMenu(MenuArea area, MenuOpening opening)
{
    if (area == MenuArea::Answers)
        return true;
    return opening == MenuOpening::Pointer ? area == MenuArea::Background
                                           : area == MenuArea::Operations;
}

// A menu caption as it is shown and read: its mnemonic marks taken out ("永在最前&" is
// "永在最前"), a doubled "&&" left as one "&".
std::string MenuCaption(std::string_view caption);

} // namespace practice
