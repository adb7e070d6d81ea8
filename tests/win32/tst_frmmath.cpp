// The window as a whole: its first state, its place and its controls' bounds, a question
// and the picks, closing, and the dpi. The tests of every feature run again in a child
// process at 144 and 192 dpi.
#include "Frmmath.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new probe::ProgramEnvironment);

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
    EXPECT_EQ(form->Practice().Answer(), question.a + question.b);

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
    const std::int32_t answer = form->Practice().Answer();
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
    EXPECT_EQ(form->Practice().Answer(), answer);
    EXPECT_EQ(form->pb1->Count(), 0);
    EXPECT_EQ(form->pb2->Count(), 0);
    EXPECT_TRUE(form->Image1->Empty());
    EXPECT_EQ(form->SpinEdit1->Text(), L"30");
}

TEST_F(Frmmath, MarksSurviveRepaintsAndGoWithTheNextQuestion)
{
    const probe::Screen before(form->Handle());
    clock.emplace();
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
    ExpectFeedback(probe::Screen(form->Handle()), before, form->Pictures().no,
                   resources::Picture::No);

    Pick(right);
    EXPECT_EQ(form->lbl5->Caption(), Wide(right));
    ExpectFeedback(probe::Screen(form->Handle()), before, form->Pictures().yes,
                   resources::Picture::Yes);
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
        EXPECT_EQ(form->Practice().Answer(), question.a + question.b);
    }

    // The next question is of the operation now checked.
    Click(form->RadioButton3->Handle());
    const practice::Question product = Expect(Operation::Mul, practice::DefaultRange);
    Ask();
    ExpectQuestionShown(product);
    EXPECT_EQ(form->Practice().Answer(), product.a * product.b);
}

TEST_F(Frmmath, ClosingReleasesThePicturesAndTheWindow)
{
    ASSERT_TRUE(form->Pictures().yes && form->Pictures().no && form->Pictures().light);
    const HWND window = form->Handle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form->Pictures().yes || form->Pictures().no || form->Pictures().light);
    EXPECT_NE(RightSound, nullptr); // the sounds stay with the executable
}

TEST_F(Frmmath, RescalesWhenMovedToAScreenOfAnotherDpi)
{
    // wine has one screen and never sends WM_DPICHANGED; send it as Windows would.
    const int first = scale.dpi();
    const int other = first == win::DesignDpi ? 2 * first : win::DesignDpi;
    const practice::Question shown = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    for (int dpi : {other, first}) {
        RECT suggested;
        GetWindowRect(form->Handle(), &suggested);
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
        probe::Pump();
        scale = win::Scale(dpi);
        ASSERT_EQ(form->Dpi(), dpi);
        ExpectControlBounds();
        ExpectEquationInkScaled();
        // The pictures and the icons are made again for the new dpi.
        const probe::Screen screen(form->Handle());
        for (int k = 1; k <= shown.a; ++k)
            ExpectMark(screen, layout::pb1, k);
        EXPECT_EQ(IconWidth(ICON_BIG), scale(32));
        EXPECT_EQ(IconWidth(ICON_SMALL), scale(16));
    }
    const probe::Screen before(form->Handle());
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const probe::Screen screen(form->Handle());
    for (int k = 1; k <= question.a; ++k)
        ExpectMark(screen, layout::pb1, k);
    ExpectNoMark(screen, before, layout::pb1, question.a + 1);
}

// The window's big and small icons are made for its dpi from the icon file's next larger
// image; the window manager gets them (under wine as _NET_WM_ICON).
TEST_F(Frmmath, IconsAreMadeForTheDpi)
{
    EXPECT_EQ(IconWidth(ICON_BIG), win::IconSize(SM_CXICON, scale.dpi()));
    EXPECT_EQ(IconWidth(ICON_BIG), scale(32));
    EXPECT_EQ(IconWidth(ICON_SMALL), win::IconSize(SM_CXSMICON, scale.dpi()));
    EXPECT_EQ(IconWidth(ICON_SMALL), scale(16));
}

// Above 96 dpi the background and the glyph are the stored pictures for the dpi, reduced
// by the area filter to the size they are shown at; the marks and the feedback are checked
// where they are shown.
TEST_F(Frmmath, BackgroundAndGlyphAreDrawnForTheDpi)
{
    if (scale.dpi() == win::DesignDpi)
        GTEST_SKIP() << "the 1x pictures, as the other tests check them";
    const probe::Screen screen(form->Handle());
    const RECT area = PictureRect(layout::img1);
    const int width = area.right - area.left;
    const resources::Pixels background =
        SharpExpected(resources::Picture::Background, width, area.bottom - area.top);
    ASSERT_EQ(background.width, width);
    // The sky above the equation, where nothing stands before the first question.
    for (int y = 0; y < scale(60); ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(screen.at(area.left + x, area.top + y), background.at(x, y) & 0xffffffu)
                << x << "," << y;

    // The glyph blended onto the button's face, somewhere left of its caption.
    const int side = scale(24);
    const resources::Pixels glyph = SharpExpected(resources::Picture::Glyph, side, side);
    ASSERT_EQ(glyph.width, side);
    const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t faceRgb = (face & 0xff) << 16 | (face & 0xff00) | (face >> 16 & 0xff);
    const auto blended = [&](int x, int y) {
        const std::uint32_t p = glyph.at(x, y);
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16})
            out |= std::uint32_t(int((p >> shift) & 0xff) +
                                 int(((faceRgb >> shift) & 0xff) * (255 - (p >> 24)) / 255))
                   << shift;
        return out;
    };
    RECT button;
    GetWindowRect(form->btn2->Handle(), &button);
    MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&button), 2);
    const auto close = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2)
                return false;
        return true;
    };
    bool found = false;
    for (int top = button.top; !found && top + side <= button.bottom; ++top)
        for (int left = button.left; !found && left + side <= button.right; ++left) {
            bool all = true;
            for (int y = 0; all && y < side; ++y)
                for (int x = 0; all && x < side; ++x)
                    all = close(screen.at(left + x, top + y), blended(x, y));
            found = all;
        }
    EXPECT_TRUE(found) << "no glyph drawn for " << scale.dpi() << " dpi on the button";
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

class FrmmathAtDpi : public testing::TestWithParam<DWORD>
{
};

// 150 %, where the 2x pictures are reduced, and 200 %, where they are drawn as they are.
TEST_P(FrmmathAtDpi, EverythingAbovePasses)
{
    if (GetEnvironmentVariableW(ChildDpiVariable, nullptr, 0))
        GTEST_SKIP() << "already the child";
    if (!UnderWine())
        GTEST_SKIP() << "sets the dpi through wine's registry";
    const LogPixels dpi(GetParam());
    SetEnvironmentVariableW(ChildDpiVariable, std::to_wstring(GetParam()).c_str());
    wchar_t exe[MAX_PATH]{};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=-*FrmmathAtDpi.*";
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
    EXPECT_EQ(code, 0u) << "the tests failed at " << GetParam() << " dpi; see their output above";
}

INSTANTIATE_TEST_SUITE_P(Scaled, FrmmathAtDpi, testing::Values(DWORD(144), DWORD(192)));

} // namespace
