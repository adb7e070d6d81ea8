// The range box: what typing, focus loss and the arrows make of its text, and the question
// made in the range it stands for.
#include "Frmmath.h"

namespace {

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
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), practice::RangeMaxLength);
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

// A paste, or text put in as an input method or a drop does, is checked as a whole: the
// box keeps what it had (5) when the text is no range.
TEST_F(Frmmath, PastedTextIsTakenByTheRangeRuleAsAWhole)
{
    const HWND edit = form->SpinEdit1->Handle();
    const struct
    {
        const wchar_t* pasted;
        const wchar_t* shown;
    } cases[] = {{L"1+2", L"5"},
                 {L"abc", L"5"},
                 {L" 42 ", L"42"},
                 {L"99999", L"9999"},
                 {L"\uff15\uff10", L"50"}};
    for (const bool clipboard : {true, false}) {
        for (const auto& c : cases) {
            SetFocus(edit);
            form->SpinEdit1->SetValue(5);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            if (clipboard) {
                ASSERT_TRUE(probe::SetClipboardText(form->Handle(), c.pasted));
                SendMessageW(edit, WM_PASTE, 0, 0);
            } else {
                SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(c.pasted));
            }
            EXPECT_EQ(form->SpinEdit1->Text(), c.shown) << c.pasted << (clipboard ? " pasted" : "");
        }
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

} // namespace
