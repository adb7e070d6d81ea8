#pragma once

// The Win32 window driven in-process through its own messages, checked through the texts
// and the pixels on screen; one fixture for the tests of each feature.
#include "ComApartment.h"
#include "Marks.h"
#include "Operands.h"
#include "Question.h"
#include "Random.h"
#include "Range.h"
#include "ScriptedClock.h"
#include "SharpPictures.h"
#include "Text.h"
#include "Untfun.h"
#include "Untmath.h"
#include "WicDecoder.h"
#include "WindowProbe.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Operation = engine::Operation;

inline std::wstring Wide(std::string_view text)
{
    return win::Widen(text);
}

class Frmmath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TFrmmath>(decoder);
        ASSERT_TRUE(form->PicturesLoaded());
        form->SetSoundOutput([this](const unsigned char* wave) { sounds.push_back(wave); });
        form->Show();
        probe::Pump();
        scale = win::Scale(form->Dpi());
    }

    void TearDown() override
    {
        form.reset();
        clock.reset();
        probe::Pump();
    }

    // The question the window should show when "出题" is pressed with this operation and
    // range, made beforehand from the same clock readings.
    practice::Question Expect(std::optional<Operation> operation, std::int32_t range)
    {
        practice::Question question;
        {
            const ScriptedClock script({}, ScriptStart);
            question = practice::Practice(form->Practice()).Ask(operation, range);
        }
        clock.emplace(std::deque<std::uint32_t>{}, ScriptStart);
        return question;
    }

    void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
    void Ask() { Click(form->btn2->Handle()); }
    // Picks the answer list's item with this text.
    void Pick(const std::string& text)
    {
        for (int i = 0; i < form->rg3->Count(); ++i)
            if (form->rg3->Item(i) == Wide(text))
                return Click(form->rg3->ItemHandle(i));
        ADD_FAILURE() << "no choice " << text;
    }

    // A point of the question area, in the window's client coordinates at its dpi.
    POINT InQuestionArea(const layout::Bounds& box, int x = 0, int y = 0) const
    {
        return {scale(layout::pnl2.left + box.left + x), scale(layout::pnl2.top + box.top + y)};
    }

    // The stored picture for the window's dpi (the 2x or 3x one) reduced to width x height
    // by the area filter, premultiplied; at 96 dpi none.
    resources::Pixels SharpExpected(resources::Picture picture, int width, int height) const
    {
        const resources::StoredPicture stored =
            resources::PictureFor(picture, double(scale.dpi()) / win::DesignDpi);
        EXPECT_GT(stored.factor, 1);
        const resources::Pixels source =
            decoder.Decode(resources::StoredBytes(stored.name, stored.type)).pixels;
        EXPECT_GE(source.width, width) << "the stored picture would be enlarged";
        return resources::Reduced(source, width, height);
    }

    // Where a picture of the question area is drawn, in the window's client coordinates:
    // its bounds scaled edge by edge inside the scaled panel, as the window places it.
    RECT PictureRect(const layout::Bounds& bounds, int x = 0, int y = 0) const
    {
        const RECT panel = scale(layout::pnl2);
        const RECT box = scale(bounds);
        const int left = panel.left + box.left + scale(x);
        const int top = panel.top + box.top + scale(y);
        return {left, top, left + box.right - box.left, top + box.bottom - box.top};
    }

    // At 96 dpi the 1x bulb pixel for pixel; above it the stored picture for the dpi,
    // reduced to the mark's size and drawn as it is.
    void ExpectMark(const probe::Screen& screen, const layout::Bounds& strip, int k) const
    {
        const auto place = practice::PlaceOfMark(k);
        const RECT at = PictureRect(strip, place.x, place.y);
        const int width = scale(form->Pictures().light.width());
        const int height = std::min(scale(form->Pictures().light.height()),
                                    int(PictureRect(strip).bottom - at.top));
        if (scale.dpi() == win::DesignDpi) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(screen.at(at.left + x, at.top + y),
                              form->Pictures().light.at(x, y) & 0xffffffu)
                        << "mark " << k << " at " << x << "," << y;
            return;
        }
        const resources::Pixels sharp =
            SharpExpected(resources::Picture::Light, width, scale(form->Pictures().light.height()));
        ASSERT_EQ(sharp.width, width);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(screen.at(at.left + x, at.top + y), sharp.at(x, y) & 0xffffffu)
                    << "mark " << k << " at " << x << "," << y;
    }

    // The place of mark k shows what it showed before any mark was drawn.
    void ExpectNoMark(const probe::Screen& screen, const probe::Screen& before,
                      const layout::Bounds& strip, int k) const
    {
        const auto place = practice::PlaceOfMark(k);
        const POINT at = InQuestionArea(strip, place.x, place.y);
        const int right = std::min(at.x + scale(26), InQuestionArea(strip, strip.width).x);
        const int bottom = std::min(at.y + scale(32), InQuestionArea(strip, 0, strip.height).y);
        for (int y = at.y; y < bottom; ++y)
            for (int x = at.x; x < right; ++x)
                ASSERT_EQ(screen.at(x, y), before.at(x, y)) << "mark " << k << " at " << x;
    }

    // Only the coloured part of the picture shows in the feedback box; the white of the
    // picture and the rest of the box let `before` through.
    void ExpectFeedback(const probe::Screen& screen, const probe::Screen& before,
                        const win::DibSection& picture, resources::Picture sharp) const
    {
        if (scale.dpi() != win::DesignDpi)
            return ExpectSharpFeedback(screen, before, sharp);
        const POINT box = InQuestionArea(layout::Image1);
        const int width = scale(layout::Image1.width);
        const int height = scale(layout::Image1.height);
        int coloured = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int px = x * layout::Image1.width / width;
                const int py = y * layout::Image1.height / height;
                const bool inPicture = px < picture.width() && py < picture.height();
                const std::uint32_t pixel = inPicture ? picture.at(px, py) & 0xffffffu : 0xffffffu;
                const std::uint32_t shown = screen.at(box.x + x, box.y + y);
                if (pixel == 0xffffffu) {
                    ASSERT_EQ(shown, before.at(box.x + x, box.y + y)) << x << "," << y;
                } else {
                    ASSERT_EQ(shown, pixel) << x << "," << y;
                    ++coloured;
                }
            }
        EXPECT_GT(coloured, 400);
    }

    // Above 96 dpi the mark drawn for the dpi, red on alpha, over what was there: where it
    // is see-through `before` shows unchanged, where it is solid only its red.
    void ExpectSharpFeedback(const probe::Screen& screen, const probe::Screen& before,
                             resources::Picture picture) const
    {
        const RECT box = PictureRect(layout::Image1);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        const resources::Pixels sharp = SharpExpected(picture, width, height);
        ASSERT_EQ(sharp.width, width);
        int solid = 0;
        int edge = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t mark = sharp.at(x, y);
                const std::uint32_t alpha = mark >> 24;
                const std::uint32_t under = before.at(box.left + x, box.top + y);
                const std::uint32_t shown = screen.at(box.left + x, box.top + y);
                for (int shift : {0, 8, 16}) {
                    const int expected = int((mark >> shift) & 0xff) +
                                         int(((under >> shift) & 0xff) * (255 - alpha) / 255);
                    ASSERT_NEAR(int((shown >> shift) & 0xff), expected, alpha % 255 ? 2 : 0)
                        << x << "," << y;
                }
                solid += alpha == 255 ? 1 : 0;
                edge += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        EXPECT_GT(solid, 400 * scale.dpi() / win::DesignDpi);
        EXPECT_GT(edge, 0) << "the edges should be smooth";
    }

    void ExpectControlBounds() const
    {
        const auto expectAt = [this](HWND window, const layout::Bounds& bounds) {
            RECT rect;
            GetWindowRect(window, &rect);
            MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
            const RECT expected = scale(bounds);
            EXPECT_TRUE(EqualRect(&rect, &expected))
                << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        };
        expectAt(form->pnl1->Handle(), layout::pnl1);
        expectAt(form->GroupBox1->Handle(), layout::GroupBox1);
        expectAt(form->pnl2->Handle(), layout::pnl2);
        expectAt(form->pnl3->Handle(), layout::pnl3);
        expectAt(form->rg3->Handle(), layout::rg3);
        expectAt(form->pnl4->Handle(), layout::pnl4);
        expectAt(form->btn2->Handle(), layout::btn2);
        expectAt(form->RadioButton3->Handle(), layout::RadioButton3);
        RECT box;
        GetWindowRect(form->SpinEdit1->Handle(), &box);
        RECT arrows;
        GetWindowRect(form->SpinEdit1->UpDownHandle(), &arrows);
        // Edges are scaled, not sizes: at 144 dpi the two differ by a pixel.
        const RECT spin = scale(layout::SpinEdit1);
        EXPECT_EQ(arrows.right - box.left, spin.right - spin.left);
        EXPECT_EQ(box.bottom - box.top, spin.bottom - spin.top);
        RECT last;
        GetWindowRect(form->rg3->ItemHandle(5), &last);
        RECT group;
        GetWindowRect(form->rg3->Handle(), &group);
        EXPECT_LT(last.bottom, group.bottom);
        EXPECT_GT(last.bottom, group.bottom - scale(20));
    }

    // The rows of lbl1 that hold dark ink: the digit of a 67-pixel font, drawn sharp.
    void ExpectEquationInkScaled() const
    {
        const probe::Screen screen(form->Handle());
        const POINT top = InQuestionArea(layout::lbl1);
        int first = -1;
        int last = -1;
        std::uint32_t darkest = 0xff;
        for (int y = 0; y < scale(layout::lbl1.height); ++y)
            for (int x = 0; x < scale(layout::lbl1.width); ++x) {
                const std::uint32_t green = (screen.at(top.x + x, top.y + y) >> 8) & 0xff;
                darkest = std::min(darkest, green);
                if (green < 96) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        ASSERT_GE(first, 0);
        const double inkHeight = double(last - first + 1) / scale(100) * 100;
        EXPECT_GT(inkHeight, 35);
        EXPECT_LT(inkHeight, 67);
        EXPECT_LT(darkest, 48u); // solid strokes, not a blurred enlargement
    }

    int IconWidth(WPARAM kind) const { return probe::IconWidth(form->Handle(), kind); }

    std::vector<std::wstring> Choices() const
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < form->rg3->Count(); ++i)
            items.push_back(form->rg3->Item(i));
        return items;
    }

    void ExpectQuestionShown(const practice::Question& question) const
    {
        EXPECT_EQ(form->lbl1->Caption(), Wide(question.left));
        EXPECT_EQ(form->lbl3->Caption(), Wide(question.right));
        EXPECT_EQ(form->lbl5->Caption(), L"?");
        std::vector<std::wstring> expected;
        for (const std::string& choice : question.choices)
            expected.push_back(Wide(choice));
        EXPECT_EQ(Choices(), expected);
        EXPECT_EQ(form->rg3->ItemIndex(), -1);
    }

    std::vector<win::TLabel*> Numbers() const
    {
        return {form->lbl1.get(), form->lbl3.get(), form->lbl5.get()};
    }

    void ShowNumbers(const std::vector<std::wstring>& texts) const
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Numbers()[i]->SetCaption(texts[i]);
    }

    // The screen with no numbers in the equation.
    probe::Screen Blank() const
    {
        std::vector<std::wstring> shown;
        for (const win::TLabel* label : Numbers())
            shown.push_back(label->Caption());
        ShowNumbers({L"", L"", L""});
        probe::Screen blank(form->Handle());
        ShowNumbers(shown);
        return blank;
    }

    // Where a number may put its ink, in the window's client coordinates: an operand in
    // its label, the answer from its label's left side to the picture's right edge.
    RECT PlaceOf(const win::TLabel* label) const
    {
        const layout::Bounds& box = label == form->lbl1.get()   ? layout::lbl1
                                    : label == form->lbl3.get() ? layout::lbl3
                                                                : layout::lbl5;
        const int right = label == form->lbl5.get() ? layout::img1.left + layout::img1.width
                                                    : box.left + box.width;
        return {InQuestionArea(box).x, InQuestionArea(box).y, InQuestionArea({}, right).x,
                InQuestionArea(box, 0, box.height).y};
    }

    struct Ink
    {
        int left = INT_MAX;
        int right = -1;
        int top = INT_MAX;
        int bottom = -1;
    };

    // The black ink near a number's place: black, so neither the red sign nor the blue
    // "=", and not the picture's own dark spots; above the feedback box.
    Ink BlackInk(const probe::Screen& screen, const probe::Screen& blank,
                 const win::TLabel* label) const
    {
        const RECT place = PlaceOf(label);
        const int margin = scale(24);
        Ink ink;
        for (int y = place.top; y < place.top + scale(62); ++y)
            for (int x = std::max(0, int(place.left) - margin);
                 x < std::min(screen.width(), int(place.right) + margin); ++x) {
                const std::uint32_t p = screen.at(x, y);
                const int brightest = std::max({p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff});
                if (p == blank.at(x, y) || brightest >= 96)
                    continue;
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                       std::max(ink.bottom, y)};
            }
        return ink;
    }

    resources::WicDecoder decoder;
    std::unique_ptr<TFrmmath> form;
    // The random source's clock while the window asks, when a test scripts it.
    std::optional<ScriptedClock> clock;
    static constexpr std::uint32_t ScriptStart = 20240601;
    std::vector<const unsigned char*> sounds;
    win::Scale scale;
};
