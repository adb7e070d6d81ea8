// The range box's digits, under the session's Chinese locale, at 96, 144 and 192 dpi: as
// dark as the window's other text, and in the middle of the box.
#include "Untmath.h"
#include "Utf16.h"
#include "WicDecoder.h"
#include "WindowProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new probe::ProgramEnvironment);

// The darkest pixel of a box and the rows that hold ink, in the window's client area.
struct Ink
{
    int darkest = 255;
    int top = -1;
    int bottom = -1;
};

Ink InkIn(const probe::Screen& screen, const RECT& box)
{
    Ink ink;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t p = screen.at(x, y);
            const int value = int(std::max({p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff}));
            ink.darkest = std::min(ink.darkest, value);
            if (value < 160) {
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
            }
        }
    return ink;
}

class RangeBoxDigits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TFrmmath>(decoder);
        form->Show();
        SetFocus(form->RadioButton1->Handle()); // no caret in the box
        probe::Pump();
    }

    void MoveToDpi(int dpi)
    {
        RECT suggested;
        GetWindowRect(form->Handle(), &suggested);
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
        probe::Pump();
    }

    // A window's rectangle in the main window's client coordinates.
    RECT Place(HWND window) const
    {
        RECT rect;
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    resources::WicDecoder decoder;
    std::unique_ptr<TFrmmath> form;
};

TEST_F(RangeBoxDigits, AreAsDarkAsTheLabelsAndInTheMiddleOfTheBox)
{
    const HWND edit = form->SpinEdit1->Handle();
    for (int dpi : {96, 144, 192}) {
        MoveToDpi(dpi);
        for (const wchar_t* text : {L"5", L"37", L"1000"}) {
            form->SpinEdit1->SetText(text);
            const probe::Screen screen(form->Handle());
            const RECT box = Place(edit);
            RECT inside = box;
            InflateRect(&inside, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
            const Ink digits = InkIn(screen, inside);
            // "运算范围:" to the left of the box, on the same bar.
            const RECT bar = Place(form->GroupBox1->Handle());
            const Ink label = InkIn(screen, {bar.left + 4, inside.top, box.left, inside.bottom});
            const std::string what = std::to_string(dpi) + " dpi, " + win::Narrow(text);

            ASSERT_GE(digits.top, 0) << what;
            EXPECT_LE(digits.darkest, label.darkest + 24) << what;
            EXPECT_LT(digits.darkest, 64) << what;
            const double middle = (digits.top + digits.bottom + 1) / 2.0;
            EXPECT_NEAR(middle, (box.top + box.bottom) / 2.0, 1.0) << what;
        }
    }
}

TEST_F(RangeBoxDigits, ClickAboveTheDigitsPutsTheCaretInTheBox)
{
    const HWND edit = form->SpinEdit1->Handle();
    RECT box;
    GetWindowRect(edit, &box);
    const POINT above{box.left + GetSystemMetrics(SM_CXEDGE) + 4,
                      box.top + GetSystemMetrics(SM_CYEDGE) + 1};
    EXPECT_EQ(SendMessageW(edit, WM_NCHITTEST, 0, MAKELPARAM(above.x, above.y)), HTCLIENT);
}

} // namespace
