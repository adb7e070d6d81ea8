/*
 * Strips mnemonic marks from menu captions: each & is skipped and the byte after it copied
 * unexamined.
 */
#include "Menu.h"

namespace practice {

std::string MenuCaption(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A final & has no byte after it and is dropped.
        if (caption[i] == '&' && ++i == caption.size())
            break;
        text += caption[i];
    }
    return text;
}

} // namespace practice
