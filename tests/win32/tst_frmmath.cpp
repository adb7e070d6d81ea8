// The Win32 window driven in-process through its own messages: a question, picks, the
// range box, the menu and always-on-top, checked through the texts and the pixels on
// screen. The same tests run again in a child process at 192 dpi.
#include "ComApartment.h"
#include "Marks.h"
#include "Operands.h"
#include "Question.h"
#include "Random.h"
#include "Range.h"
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
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Operation = engine::Operation;

// A clock that moves on at every reading, so that every draw is known in advance.
engine::ClockReading ScriptedClock()
{
    return [reading = std::uint32_t(20240601)]() mutable { return reading += 7919; };
}

std::wstring Wide(std::string_view text)
{
    return win::Widen(text);
}

// What WinMain sets up before the window is made.
class ProgramEnvironment : public ::testing::Environment
{
    void SetUp() override
    {
        const INITCOMMONCONTROLSEX controls{sizeof controls,
                                            ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
        com_ = std::make_unique<win::ComApartment>();
    }
    void TearDown() override { com_.reset(); }
    std::unique_ptr<win::ComApartment> com_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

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
        engine::SetClock({});
        probe::Pump();
    }

    // The question the window should show when "出题" is pressed with this operation and
    // range, made beforehand from the same clock readings.
    practice::Question Expect(std::optional<Operation> operation, std::int32_t range)
    {
        engine::SetClock(ScriptedClock());
        practice::Question question = practice::AskQuestion(operation, range);
        engine::SetClock(ScriptedClock());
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

    void ExpectMark(const probe::Screen& screen, const layout::Bounds& strip, int k) const
    {
        const auto place = practice::PlaceOfMark(k);
        const POINT at = InQuestionArea(strip, place.x, place.y);
        const int width = scale(LightBitmap.width());
        const int height = scale(std::min(LightBitmap.height(), strip.height - place.y));
        if (scale.dpi() == win::DesignDpi) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(screen.at(at.x + x, at.y + y), LightBitmap.at(x, y) & 0xffffffu)
                        << "mark " << k << " at " << x << "," << y;
            return;
        }
        // Scaled smoothly: the white corners stay white and the bulb keeps its colour.
        for (POINT corner : {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1}})
            EXPECT_EQ(screen.at(at.x + corner.x, at.y + corner.y), 0xffffffu) << "mark " << k;
        const std::uint32_t centre = screen.at(at.x + width / 2, at.y + scale(16));
        const std::uint32_t bulb = LightBitmap.at(13, 16) & 0xffffffu;
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((centre >> shift) & 0xff), int((bulb >> shift) & 0xff), 48)
                << "mark " << k;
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
                        const win::DibSection& picture) const
    {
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
        EXPECT_EQ(arrows.right - box.left, scale(layout::SpinEdit1.width));
        EXPECT_EQ(box.bottom - box.top, scale(layout::SpinEdit1.height));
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
    std::vector<const unsigned char*> sounds;
    win::Scale scale;
};

TEST_F(Frmmath, StartsWithTheDesignState)
{
    EXPECT_EQ(form->SpinEdit1->Text(), L"5");
    EXPECT_TRUE(form->RadioButton1->Checked());
    for (const auto* other :
         {form->RadioButton2.get(), form->RadioButton3.get(), form->RadioButton4.get()})
        EXPECT_FALSE(other->Checked());
    std::wstring equation;
    for (const auto* label :
         {form->lbl1.get(), form->lbl2.get(), form->lbl3.get(), form->lbl4.get(), form->lbl5.get()})
        equation += label->Caption();
    EXPECT_EQ(equation, L"5+6=11");
    EXPECT_EQ(Choices(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6"}));
    EXPECT_EQ(form->rg3->ItemIndex(), -1);
    EXPECT_TRUE(form->Image1->Empty());
    EXPECT_EQ(form->pb1->Count(), 0);
    EXPECT_EQ(form->pb2->Count(), 0);
    EXPECT_FALSE(form->N1->Checked());
    EXPECT_EQ(GetFocus(), form->RadioButton1->Handle());
}

TEST_F(Frmmath, IsFixedSizeCentredWithACloseBoxOnly)
{
    const HWND window = form->Handle();
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, scale(layout::ClientWidth));
    EXPECT_EQ(client.bottom, scale(layout::ClientHeight));

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));

    RECT frame;
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR(frame.left + frame.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
    EXPECT_NEAR(frame.top + frame.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);

    wchar_t caption[64]{};
    GetWindowTextW(window, caption, 64);
    EXPECT_EQ(caption, Wide(layout::Caption));
}

TEST_F(Frmmath, ControlsStandAtTheirScaledBoundsInTabOrder)
{
    ExpectControlBounds();

    // Tab goes from the checked operation to the range box and the answer list, and
    // "出题" takes no focus; the arrow keys go 加, 减, 除, 乘 among the operations.
    const HWND window = form->Handle();
    SetFocus(form->RadioButton1->Handle());
    std::vector<HWND> tabbed;
    for (int i = 0; i < 3; ++i) {
        SendMessageW(window, WM_NEXTDLGCTL, 0, 0);
        tabbed.push_back(GetFocus());
    }
    EXPECT_EQ(tabbed, (std::vector<HWND>{form->SpinEdit1->Handle(), form->rg3->ItemHandle(0),
                                         form->RadioButton1->Handle()}));
    const HWND arrows[] = {form->RadioButton1->Handle(), form->RadioButton2->Handle(),
                           form->RadioButton4->Handle(), form->RadioButton3->Handle(),
                           form->RadioButton1->Handle()};
    for (std::size_t i = 0; i + 1 < std::size(arrows); ++i)
        EXPECT_EQ(GetNextDlgGroupItem(window, arrows[i], FALSE), arrows[i + 1]) << i;
}

TEST_F(Frmmath, QuestionShowsOperandsMarksAndChoices)
{
    const probe::Screen before(form->Handle());
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    ExpectQuestionShown(question);
    EXPECT_EQ(engine::CurrentAnswer, question.a + question.b);

    const probe::Screen screen(form->Handle());
    for (int k = 1; k <= question.a; ++k)
        ExpectMark(screen, layout::pb1, k);
    ExpectNoMark(screen, before, layout::pb1, question.a + 1);
    for (int k = 1; k <= question.b; ++k)
        ExpectMark(screen, layout::pb2, k);
    ExpectNoMark(screen, before, layout::pb2, question.b + 1);
    EXPECT_TRUE(sounds.empty());
}

// As the practice rule says: both operands show as 0, the answer stays that of the last
// question, and the choices are filled afresh.
TEST_F(Frmmath, WithNoOperationCheckedTheQuestionHasNoOperands)
{
    Ask();
    const std::int32_t answer = engine::CurrentAnswer;
    Click(form->rg3->ItemHandle(0));
    for (auto* button : {form->RadioButton1.get(), form->RadioButton2.get(),
                         form->RadioButton3.get(), form->RadioButton4.get()})
        button->SetChecked(false);
    SetWindowTextW(form->SpinEdit1->Handle(), L"30");
    const practice::Question question = Expect(std::nullopt, 30);
    Ask();
    ExpectQuestionShown(question);
    EXPECT_EQ(form->lbl1->Caption(), L"0");
    EXPECT_EQ(form->lbl3->Caption(), L"0");
    EXPECT_EQ(engine::CurrentAnswer, answer);
    EXPECT_EQ(form->pb1->Count(), 0);
    EXPECT_EQ(form->pb2->Count(), 0);
    EXPECT_TRUE(form->Image1->Empty());
    EXPECT_EQ(form->SpinEdit1->Text(), L"30");
}

TEST_F(Frmmath, MarksSurviveRepaintsAndGoWithTheNextQuestion)
{
    const probe::Screen before(form->Handle());
    engine::SetClock(ScriptedClock());
    SetWindowTextW(form->SpinEdit1->Handle(), L"20");
    Ask();
    const int a = form->pb1->Count();
    ASSERT_GT(a, 0);
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const probe::Screen repainted(form->Handle());
    for (int k = 1; k <= std::min(a, 21); ++k)
        ExpectMark(repainted, layout::pb1, k);

    // Range 1 makes 1 + 1: only the first mark of each strip stays.
    SetWindowTextW(form->SpinEdit1->Handle(), L"1");
    Ask();
    const probe::Screen next(form->Handle());
    ExpectMark(next, layout::pb1, 1);
    for (int k = 2; k <= std::min(a, 21); ++k)
        ExpectNoMark(next, before, layout::pb1, k);
}

TEST_F(Frmmath, WrongThenRightPickShowsCrossThenTickWithTheirSounds)
{
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const probe::Screen before(form->Handle());
    const std::string right = std::to_string(question.a + question.b);
    const std::string wrong =
        question.choices[0] == right ? question.choices[1] : question.choices[0];

    Pick(wrong);
    EXPECT_EQ(form->lbl5->Caption(), Wide(wrong));
    ExpectFeedback(probe::Screen(form->Handle()), before, NoBitmap);

    Pick(right);
    EXPECT_EQ(form->lbl5->Caption(), Wide(right));
    ExpectFeedback(probe::Screen(form->Handle()), before, YesBitmap);
    EXPECT_EQ(sounds, (std::vector<const unsigned char*>{WrongSound, RightSound}));
    ASSERT_NE(RightSound, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(RightSound), 4), "RIFF");

    // The next question clears the feedback box and the selection.
    Ask();
    EXPECT_TRUE(form->Image1->Empty());
    EXPECT_EQ(form->rg3->ItemIndex(), -1);
}

TEST_F(Frmmath, AnswerListFiresOnlyWhenTheUserChangesTheChoice)
{
    Ask();
    Click(form->rg3->ItemHandle(2));
    Click(form->rg3->ItemHandle(2)); // the choice already made
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(form->rg3->ItemIndex(), 2);

    form->rg3->SetItemIndex(4); // from code
    form->rg3->SetItem(4, L"99");
    Ask(); // clears the selection and rewrites the texts
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(form->rg3->ItemIndex(), -1);

    // An arrow key moves to the next choice and picks it, as a click does.
    SetForegroundWindow(form->Handle());
    SetFocus(form->rg3->ItemHandle(0));
    probe::PressKey(form->Handle(), VK_DOWN);
    EXPECT_EQ(GetFocus(), form->rg3->ItemHandle(1));
    EXPECT_EQ(form->rg3->ItemIndex(), 1);
    EXPECT_EQ(form->lbl5->Caption(), form->rg3->Item(1));
    EXPECT_EQ(sounds.size(), 2u);

    // Tab into the list after a new question reaches the first choice without picking it.
    Ask();
    SetFocus(form->SpinEdit1->Handle());
    probe::PressKey(form->Handle(), VK_TAB);
    EXPECT_EQ(GetFocus(), form->rg3->ItemHandle(0));
    EXPECT_EQ(form->rg3->ItemIndex(), -1);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(Frmmath, OperationButtonChangesOnlyTheSign)
{
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const struct
    {
        win::TRadioButton* button;
        const wchar_t* sign;
    } cases[] = {{form->RadioButton3.get(), L"×"},
                 {form->RadioButton2.get(), L"-"},
                 {form->RadioButton4.get(), L"÷"},
                 {form->RadioButton1.get(), L"+"}};
    for (const auto& c : cases) {
        Click(c.button->Handle());
        EXPECT_EQ(form->lbl2->Caption(), c.sign);
        EXPECT_TRUE(c.button->Checked());
        int checked = 0;
        for (const auto* b : {form->RadioButton1.get(), form->RadioButton2.get(),
                              form->RadioButton3.get(), form->RadioButton4.get()})
            checked += b->Checked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        ExpectQuestionShown(question);
        EXPECT_EQ(engine::CurrentAnswer, question.a + question.b);
    }

    // The next question is of the operation now checked.
    Click(form->RadioButton3->Handle());
    const practice::Question product = Expect(Operation::Mul, practice::DefaultRange);
    Ask();
    ExpectQuestionShown(product);
    EXPECT_EQ(engine::CurrentAnswer, product.a * product.b);
}

TEST_F(Frmmath, RangeBoxTakesItsValueOnFocusLossAndArrows)
{
    const HWND edit = form->SpinEdit1->Handle();
    const struct
    {
        const wchar_t* typed;
        const wchar_t* afterFocusLoss;
        const wchar_t* afterUp;
        const wchar_t* afterDown;
    } cases[] = {
        {L"7", L"7", L"8", L"6"},   {L"0", L"1", L"2", L"1"},  {L"2000", L"1000", L"1000", L"999"},
        {L"abc", L"1", L"2", L"1"}, {L"-5", L"1", L"2", L"1"}, {L" 12 ", L"12", L"13", L"11"},
    };
    for (const auto& c : cases) {
        SetFocus(edit);
        SetWindowTextW(edit, c.typed);
        SetFocus(form->RadioButton1->Handle());
        EXPECT_EQ(form->SpinEdit1->Text(), c.afterFocusLoss) << c.typed;

        SetWindowTextW(edit, c.typed);
        SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(form->SpinEdit1->Text(), c.afterUp) << c.typed;

        SetWindowTextW(edit, c.typed);
        SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(form->SpinEdit1->Text(), c.afterDown) << c.typed;
    }
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), layout::RangeMaxLength);
}

TEST_F(Frmmath, QuestionIsMadeInTheRangeTheTextStandsForAndTheBoxShowsIt)
{
    // "出题" takes no focus, so the box is not tidied first: the text is read as it is, and
    // then shows the range the question was made in.
    const struct
    {
        const wchar_t* typed;
        std::int32_t range;
    } cases[] = {{L"2000", 1000}, {L"0", 1}, {L"x", 1}, {L"", 1}, {L"37", 37}, {L"５０", 50}};
    for (const auto& c : cases) {
        SetWindowTextW(form->SpinEdit1->Handle(), c.typed);
        const practice::Question question = Expect(Operation::Add, c.range);
        Ask();
        ExpectQuestionShown(question);
        EXPECT_EQ(form->SpinEdit1->Text(), std::to_wstring(c.range)) << c.typed;
    }
}

// Typed characters go in as the range rule takes them, as in the Qt window's range box.
TEST_F(Frmmath, CharactersAreTypedIntoTheRangeBoxByTheRangeRule)
{
    const HWND edit = form->SpinEdit1->Handle();
    const struct
    {
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {{L"５０", L"50"}, {L"+5", L"+5"},  {L"-5", L"5"},
                 {L"1 2", L"12"},  {L"1e3", L"13"}, {L"\u30007", L"7"}};
    for (const auto& c : cases) {
        SetFocus(edit);
        SetWindowTextW(edit, L"");
        for (wchar_t typed : std::wstring(c.typed))
            SendMessageW(edit, WM_CHAR, typed, 0);
        EXPECT_EQ(form->SpinEdit1->Text(), c.shown) << c.typed;
    }
}

TEST_F(Frmmath, EnterMakesAQuestionWhereverTheFocusIs)
{
    SetForegroundWindow(form->Handle());
    const HWND edit = form->SpinEdit1->Handle();
    for (HWND focus : {edit, form->RadioButton3->Handle(), form->rg3->ItemHandle(2)}) {
        SetFocus(edit);
        SetWindowTextW(edit, L"30");
        const practice::Question question = Expect(Operation::Add, 30);
        SetFocus(focus);
        probe::PressKey(form->Handle(), VK_RETURN);
        ExpectQuestionShown(question);
        EXPECT_EQ(form->SpinEdit1->Text(), L"30");
        EXPECT_EQ(GetFocus(), focus);
    }
    EXPECT_TRUE(sounds.empty());

    // A held key repeats its key-down: that asks no more questions.
    form->rg3->SetItemIndex(2);
    MSG repeat{edit, WM_KEYDOWN, VK_RETURN, LPARAM(1) << 30, 0, {}};
    EXPECT_TRUE(win::HandleWindowKeys(form->Handle(), repeat));
    EXPECT_EQ(form->rg3->ItemIndex(), 2);
    repeat.lParam = 1;
    EXPECT_TRUE(win::HandleWindowKeys(form->Handle(), repeat));
    EXPECT_EQ(form->rg3->ItemIndex(), -1);
}

TEST_F(Frmmath, RangeBoxShowsItsLargestRangeWhole)
{
    const HWND edit = form->SpinEdit1->Handle();
    SetFocus(edit);
    for (const wchar_t* text : {L"1000", L"5"}) {
        SetWindowTextW(edit, text);
        const int length = int(std::wcslen(text));
        SendMessageW(edit, EM_SETSEL, length, length); // the caret after it, as when typed
        RECT client;
        GetClientRect(edit, &client);
        const auto x = [&](int i) {
            return short(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, WPARAM(i), 0)));
        };
        EXPECT_GE(x(0), 0) << "scrolled: " << x(0);
        // The last digit stands as far right of the one before as that one of the first.
        const int step = length > 1 ? x(1) - x(0) : 0;
        EXPECT_LE(x(length - 1) + step, client.right);
    }
}

TEST_F(Frmmath, PopupMenuOpensOnThePictureAndTheAnswerListOnly)
{
    const auto screenPoint = [](HWND window, POINT client) {
        ClientToScreen(window, &client);
        return MAKELPARAM(client.x, client.y);
    };
    const HWND area = form->pnl2->Handle();
    const auto inArea = [this](int x, int y) { return POINT{scale(x), scale(y)}; };
    EXPECT_TRUE(
        probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area), screenPoint(area, inArea(100, 200))));
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(60, 120)))); // on lbl1
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(100, 30)))); // on pb1
    EXPECT_FALSE(probe::OpensMenu(area, WM_CONTEXTMENU, WPARAM(area),
                                  screenPoint(area, inArea(380, 200)))); // on Image1

    const HWND choice = form->rg3->ItemHandle(3);
    EXPECT_TRUE(probe::OpensMenu(choice, WM_CONTEXTMENU, WPARAM(choice), screenPoint(choice, {})));
    const HWND bar = form->GroupBox1->Handle();
    EXPECT_FALSE(probe::OpensMenu(bar, WM_CONTEXTMENU, WPARAM(bar), screenPoint(bar, {20, 20})));
    const HWND button = form->btn2->Handle();
    EXPECT_FALSE(probe::OpensMenu(button, WM_CONTEXTMENU, WPARAM(button), screenPoint(button, {})));

    wchar_t text[32]{};
    GetMenuStringW(form->pm1.get(), form->N1->Id(), text, 32, MF_BYCOMMAND);
    EXPECT_EQ(text, Wide(layout::N1Caption));
    GetMenuStringW(form->pm1.get(), form->N3->Id(), text, 32, MF_BYCOMMAND);
    EXPECT_EQ(text, Wide(layout::N3Caption));
    EXPECT_TRUE(GetMenuState(form->pm1.get(), 1, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(Frmmath, AlwaysOnTopTogglesAndTheWindowKeepsItsPlace)
{
    const HWND window = form->Handle();
    RECT place;
    GetWindowRect(window, &place);
    for (bool on : {true, false}) {
        SendMessageW(window, WM_COMMAND, form->N1->Id(), 0);
        probe::Pump();
        EXPECT_EQ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, on);
        EXPECT_EQ(form->N1->Checked(), on);
        RECT now;
        GetWindowRect(window, &now);
        EXPECT_TRUE(EqualRect(&now, &place));
    }
}

std::filesystem::path DesktopShortcut()
{
    win::CoTaskMemory<wchar_t> desktop;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, desktop.out())))
        return {};
    return std::filesystem::path(desktop.get()) /
           (Wide(desktop::ShortcutName) + std::wstring(L".lnk"));
}

TEST_F(Frmmath, DesktopShortcutIsMadeOnceAndTheUserIsToldEachTime)
{
    const std::filesystem::path link = DesktopShortcut();
    ASSERT_FALSE(link.empty());
    std::filesystem::remove(link);
    const auto chooseN3 = [](void* window) {
        auto* self = static_cast<TFrmmath*>(window);
        SendMessageW(self->Handle(), WM_COMMAND, self->N3->Id(), 0);
    };

    const auto first = probe::CloseNextMessageBox(chooseN3, form.get());
    EXPECT_EQ(first.caption, L"提示");
    EXPECT_EQ(first.text, Wide(desktop::NoticeFor(desktop::LauncherResult::Created).text));
    EXPECT_TRUE(std::filesystem::exists(link));

    const auto second = probe::CloseNextMessageBox(chooseN3, form.get());
    EXPECT_EQ(second.caption, L"提示");
    EXPECT_EQ(second.text, Wide(desktop::NoticeFor(desktop::LauncherResult::Exists).text));
    std::filesystem::remove(link);
}

TEST_F(Frmmath, ClosingReleasesThePicturesAndTheWindow)
{
    ASSERT_TRUE(YesBitmap && NoBitmap && LightBitmap);
    const HWND window = form->Handle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(YesBitmap || NoBitmap || LightBitmap);
    EXPECT_NE(RightSound, nullptr); // the sounds stay with the executable
}

TEST_F(Frmmath, EquationIsDrawnAtTheScaledFontSize)
{
    ExpectEquationInkScaled();
}

TEST_F(Frmmath, RescalesWhenMovedToAScreenOfAnotherDpi)
{
    // wine has one screen and never sends WM_DPICHANGED; send it as Windows would.
    const int first = scale.dpi();
    const int other = first == win::DesignDpi ? 2 * first : win::DesignDpi;
    for (int dpi : {other, first}) {
        RECT suggested;
        GetWindowRect(form->Handle(), &suggested);
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
        probe::Pump();
        scale = win::Scale(dpi);
        ASSERT_EQ(form->Dpi(), dpi);
        ExpectControlBounds();
        ExpectEquationInkScaled();
    }
    const probe::Screen before(form->Handle());
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const probe::Screen screen(form->Handle());
    for (int k = 1; k <= question.a; ++k)
        ExpectMark(screen, layout::pb1, k);
    ExpectNoMark(screen, before, layout::pb1, question.a + 1);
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
    ASSERT_GE(question.left.size() + question.right.size(), 5u);
    ASSERT_GE(product.size(), 5u);

    const probe::Screen blank = Blank();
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
            EXPECT_LT(ink.right, place.right - 1) << what;
            EXPECT_GT(ink.bottom - ink.top, scale(20)) << what;
            // The digits' middle stays on the equation's line.
            EXPECT_NEAR(ink.top + ink.bottom, reference.top + reference.bottom, scale(4)) << what;
            if (label != form->lbl5.get()) { // centred as before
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
            const win::SavedDc saved(dc.get());
            IntersectClipRect(dc.get(), rect.left, rect.top, rect.right, rect.bottom);
            const UINT align = label == form->lbl5.get() ? DT_LEFT : DT_CENTER;
            DrawTextW(dc.get(), text, -1, &rect, DT_EXPANDTABS | align);
        }
        GdiFlush();
        int different = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                different += screen.at(x, y) != (expected.at(x, y) & 0xffffffu) ? 1 : 0;
        EXPECT_EQ(different, 0) << win::Narrow(text);
    }
}

// wine keeps its dpi in the registry and reads it when a process starts.
bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

class LogPixels
{
public:
    explicit LogPixels(DWORD dpi)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = sizeof old_;
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    ~LogPixels()
    {
        if (had_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                           sizeof old_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

constexpr wchar_t ChildDpiVariable[] = L"TOLVI_TEST_DPI";

TEST(FrmmathDpi, RunsAtTheDpiAsked)
{
    wchar_t asked[8]{};
    if (!GetEnvironmentVariableW(ChildDpiVariable, asked, 8))
        GTEST_SKIP() << "only in the child started at another dpi";
    const resources::WicDecoder decoder;
    const TFrmmath form(decoder);
    EXPECT_EQ(form.Dpi(), std::wcstol(asked, nullptr, 10));
}

TEST(FrmmathDpi, EverythingAbovePassesAt192Dpi)
{
    if (GetEnvironmentVariableW(ChildDpiVariable, nullptr, 0))
        GTEST_SKIP() << "already the child";
    if (!UnderWine())
        GTEST_SKIP() << "sets the dpi through wine's registry";
    const LogPixels dpi(192);
    SetEnvironmentVariableW(ChildDpiVariable, L"192");
    wchar_t exe[MAX_PATH]{};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=-FrmmathDpi.Every*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &child));
    SetEnvironmentVariableW(ChildDpiVariable, nullptr);
    CloseHandle(child.hThread);
    const DWORD waited = WaitForSingleObject(child.hProcess, 100000);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(code, 0u) << "the tests failed at 192 dpi; see their output above";
}

} // namespace
