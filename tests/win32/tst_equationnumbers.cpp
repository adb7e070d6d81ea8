// The equation's numbers: drawn at the scaled design size, and smaller where they would
// not show whole.
#include "Frmmath.h"

namespace {

TEST_F(Frmmath, EquationIsDrawnAtTheScaledFontSize)
{
    ExpectEquationInkScaled();
}

TEST_F(Frmmath, NumbersShowWholeInTheirPlacesAtTheLargestRange)
{
    Click(form->RadioButton3->Handle());
    SetWindowTextW(form->SpinEdit1->Handle(), L"1000");
    const practice::Question question = Expect(Operation::Mul, 1000);
    Ask();
    const std::string product = std::to_string(question.a * question.b);
    Pick(product);
    ASSERT_EQ(form->lbl5->Caption(), Wide(product));
    // The question drawn has to be a long one for the test to mean anything: 12 × 9 = 108, three
    // digits on each side, would stop here.
    ASSERT_GE(question.left.size() + question.right.size(), 5u);
    ASSERT_GE(product.size(), 5u);

    const probe::Screen blank = Blank();
    // Two digits fit at the design size; their ink is the reference for the middle height of the
    // longer texts.
    ShowNumbers({L"00", L"00", L"00"});
    const probe::Screen design(form->Handle());
    const std::vector<std::vector<std::wstring>> cases{
        {Wide(question.left), Wide(question.right), Wide(product)},
        {L"1000", L"888", L"1000000"},
        {L"444", L"1000", L"888888"}};
    for (const auto& texts : cases) {
        ShowNumbers(texts);
        const probe::Screen screen(form->Handle());
        for (const win::TLabel* label : Numbers()) {
            const RECT place = PlaceOf(label);
            const Ink ink = BlackInk(screen, blank, label);
            const Ink reference = BlackInk(design, blank, label);
            const std::string what = win::Narrow(label->Caption());
            ASSERT_GE(ink.right, 0) << what;
            // Clear of the place's sides, where a cut glyph would end.
            EXPECT_GT(ink.left, place.left) << what;
            // place.right is the first column outside, so the last one inside is right - 1 and
            // must stay empty: in a place from 100 to 160 the ink may run from 101 to 158.
            EXPECT_LT(ink.right, place.right - 1) << what;
            EXPECT_GT(ink.bottom - ink.top, scale(20)) << what;
            // The digits' middle stays on the equation's line.
            EXPECT_NEAR(ink.top + ink.bottom, reference.top + reference.bottom, scale(4)) << what;
            if (label != form->lbl5.get()) { // centred as before
                // Compares the gap on the left with the gap on the right; lbl5 is left out because
                // its text is aligned left.
                EXPECT_NEAR(ink.left - place.left, place.right - 1 - ink.right, scale(8)) << what;
            }
        }
    }
}

TEST_F(Frmmath, ShortNumbersAreDrawnExactlyAtTheDesignSize)
{
    const probe::Screen blank = Blank();
    const win::FontSet fonts(scale);
    const POINT area = InQuestionArea({});
    for (const wchar_t* text : {L"5", L"12", L"99"}) {
        ShowNumbers({text, text, text});
        const probe::Screen screen(form->Handle());
        win::DibSection expected(screen.width(), screen.height());
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                expected.pixels()[std::size_t(y * screen.width() + x)] = blank.at(x, y);
        win::MemoryDc dc;
        win::Selection bitmap(dc.get(), expected.get());
        win::Selection font(dc.get(), fonts.equation.get());
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), GetSysColor(COLOR_WINDOWTEXT));
        for (const win::TLabel* label : Numbers()) {
            EXPECT_EQ(label->TextHeight(), scale(layout::EquationFontHeight));
            RECT rect = label->Rect();
            OffsetRect(&rect, area.x, area.y);
            // IntersectClipRect can only narrow the clip. Kept from one label to the next, it
            // would shrink to where their rectangles meet and cut the text away.
            const win::SavedDc saved(dc.get());
            IntersectClipRect(dc.get(), rect.left, rect.top, rect.right, rect.bottom);
            const UINT align = label == form->lbl5.get() ? DT_LEFT : DT_CENTER;
            DrawTextW(dc.get(), text, -1, &rect, DT_EXPANDTABS | align);
        }
        // GDI may still hold batched drawing; the pixels are read straight from memory next, so it
        // has to be finished first.
        GdiFlush();
        int different = 0;
        // Only the 24 colour bits are compared; the top byte of the drawn pixel is masked off.
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                different += screen.at(x, y) != (expected.at(x, y) & 0xffffffu) ? 1 : 0;
        EXPECT_EQ(different, 0) << win::Narrow(text);
    }
}

} // namespace
