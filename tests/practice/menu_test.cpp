/*
 * Checks two rules of the menu: which way of opening it works on which area, and what text a
 * caption shows once its & marks are taken out.
 */
#include "Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using practice::MenuArea;
using practice::MenuOpening;

TEST(Menu, OpensByPointerOnThePictureAndTheAnswersAndByKeyOnTheOperationsAndTheAnswers)
{
    struct Case
    {
        MenuArea area;
        bool byPointer;
        bool byKey;
    };
    // Pointer and key are independent answers for an area: only Answers takes both, and Elsewhere
    // takes neither.
    const Case cases[] = {
        {MenuArea::Background, true, false},
        {MenuArea::Operations, false, true},
        {MenuArea::Answers, true, true},
        {MenuArea::Elsewhere, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(practice::OpensMenu(c.area, MenuOpening::Pointer), c.byPointer) << int(c.area);
        EXPECT_EQ(practice::OpensMenu(c.area, MenuOpening::Key), c.byKey) << int(c.area);
    }
}

TEST(Menu, CaptionIsShownWithoutItsMnemonicMarks)
{
    // A single & is dropped wherever it stands, even at the end or alone, while a doubled one
    // leaves one: "A&&B" becomes "A&B".
    const std::vector<std::pair<std::string, std::string>> cases{{"永在最前&", "永在最前"},
                                                                 {"桌面快捷&", "桌面快捷"},
                                                                 {"&File", "File"},
                                                                 {"A&&B", "A&B"},
                                                                 {"&", ""},
                                                                 {"出题", "出题"}};
    for (const auto& [caption, text] : cases)
        EXPECT_EQ(practice::MenuCaption(caption), text) << caption;
}

} // namespace
