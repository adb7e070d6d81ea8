/*
 * Builds the practice window and turns its events into calls on practice_, whose results it copies
 * back into the controls. The constructor creates the frame, sets fonts and icons for its dpi,
 * makes the controls, the reader and the pictures, and sizes the frame last. From then on WndProc
 * and the controls' callbacks drive it: asking runs through btn2Click to ShowQuestion, answering
 * through rg3Click to ShowPick. The controls share the scale and fonts in appearance_, which
 * ApplyDpi replaces when the window's dpi changes.
 */
#include "Untmath.h"

#include "BitmapReader.h"
#include "Fit.h"
#include "LauncherWindows.h"
#include "Layout.h"
#include "Menu.h"
#include "MessageLoop.h"
#include "ProgramIcon.h"
#include "Range.h"
#include "Sound.h"
#include "StoredResources.h"
#include "TApplication.h"
#include "Text.h"
#include "Untfun.h"

#include <array>
#include <stdexcept>
#include <vector>

// FormCreate sets both. They stay null when the resource is missing, and a null wave played
// through PlayWave only stops the current sound.
const unsigned char* RightSound = nullptr;
const unsigned char* WrongSound = nullptr;

namespace {

constexpr wchar_t FormClass[] = L"TFrmmath";
// FrameSize computes the outer size from this style and FormExStyle, so they must be the ones the
// window is created with. WS_CLIPCHILDREN keeps the form's own painting off its child windows.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME;
// These arrive in WM_COMMAND beside AskCommand, also with lParam 0, so none of them may equal
// IDOK.
constexpr UINT N1Id = 101;
constexpr UINT N2Id = 102;
constexpr UINT N3Id = 103;
// A COLORREF has red in its low byte where `rgb` has it in the high one: 0xFF8000 becomes
// 0x0080FF.
constexpr COLORREF Colour(std::uint32_t rgb)
{
    return RGB(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff);
}

std::wstring Wide(std::string_view utf8)
{
    return win::Widen(utf8);
}

win::DibSection Picture(const resources::PictureDecoder& decoder, std::string_view name,
                        std::string_view type)
{
    // Empty bytes give a null section without asking the decoder, which FormCreate then sees as a
    // missing picture.
    const resources::Bytes bytes = resources::StoredBytes(name, type);
    return bytes.empty() ? win::DibSection()
                         : win::DibSection::FromPixels(decoder.Decode(bytes).pixels);
}

const unsigned char* Sound(std::string_view name)
{
    const resources::Bytes bytes = resources::StoredBytes(name, resources::names::WaveType);
    // The pointer is used long after `bytes` is gone, so StoredBytes must refer to memory that
    // lasts, not to a copy.
    return bytes.empty() ? nullptr : bytes.data();
}

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut off and the buffer's size is returned, so only a smaller
        // length is complete. From 260 characters, a path of 259 fits at once, while one of 300
        // returns 260 and is read again into 520. A failure returns 0 and gives an empty path.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

WNDCLASSEXW FormClassLooks()
{
    WNDCLASSEXW looks{};
    win::SetProgramIcons(looks);
    // A system brush, which the class does not have to delete.
    looks.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    looks.lpszClassName = FormClass;
    return looks;
}

} // namespace

// The sharp pictures keep a pointer to `decoder` and decode when first drawn large, so it must
// outlive the form.
TFrmmath::TFrmmath(const resources::PictureDecoder& decoder, HWND owner)
    : sharpYes_(decoder, resources::Picture::Yes), sharpNo_(decoder, resources::Picture::No),
      sharpLight_(decoder, resources::Picture::Light)
{
    RegisterOwnClass(FormClassLooks());
    // Placed and sized once its controls are made.
    const RECT anywhere{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    CreateOwnWindow(FormClass, FormExStyle, FormStyle, Wide(layout::Caption).c_str(), anywhere,
                    owner);
    if (!handle_)
        throw std::runtime_error("the main window could not be created");
    // Comes before the controls, which are all built from appearance_ and its scale and fonts.
    appearance_.SetDpi(win::DpiOfWindow(handle_));
    icons_.Apply(handle_, Dpi());

    CreateTopBar();
    CreateQuestionArea();
    CreateAnswerPanel();
    CreatePopupMenu();
    // Not the order of creation: the answer panel comes before the question area.
    win::ArrangeTabOrder({pnl1->Handle(), pnl3->Handle(), pnl2->Handle()});
    // The reader is given the whole form, so it is made once the controls exist. Until this line
    // reader_ is null, which WM_GETOBJECT has to allow for.
    reader_ = std::make_unique<screenreader::FormReader>(*this);
    soundOutput_ = win::PlayWave;
    picturesLoaded_ = FormCreate(decoder);

    // Only the size is set here; Show works out the position.
    const SIZE frame = FrameSize();
    SetWindowPos(handle_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TFrmmath::~TFrmmath()
{
    // Runs before any member is destroyed, so the controls and fonts still exist while the child
    // windows go and WM_DESTROY is handled.
    if (handle_)
        DestroyWindow(handle_);
}

void TFrmmath::CreateTopBar()
{
    pnl1 = std::make_unique<win::TPanel>(appearance_, layout::pnl1, handle_);
    GroupBox1 = std::make_unique<win::TGroupBox>(appearance_, layout::GroupBox1, pnl1->Handle());
    Label1 = std::make_unique<win::TLabel>(appearance_, layout::Label1, Wide(layout::Label1Text));
    Label2 = std::make_unique<win::TLabel>(appearance_, layout::Label2, Wide(layout::Label2Text));
    Bevel1 = std::make_unique<win::TBevel>(appearance_, layout::Bevel1);
    // These three are made without a parent window and passed by pointer; the form keeps owning
    // them.
    GroupBox1->Add({Label1.get(), Label2.get(), Bevel1.get()});

    // The tag indexes OperationCaptions and is what SignForTag is asked with, so 0 to 3 must keep
    // matching those tables.
    RadioButton1 = OperationButton(0, layout::RadioButton1);
    RadioButton2 = OperationButton(1, layout::RadioButton2);
    RadioButton3 = OperationButton(2, layout::RadioButton3);
    RadioButton4 = OperationButton(3, layout::RadioButton4);
    // WS_GROUP marks where a group starts, which IsDialogMessageW uses to keep the arrow keys
    // among the buttons.
    SetWindowLongPtrW(RadioButton1->Handle(), GWL_STYLE,
                      GetWindowLongPtrW(RadioButton1->Handle(), GWL_STYLE) | WS_GROUP);
    RadioButton1->SetChecked(true);
    // The range box keeps its own menu; the arrows beside it are no operation.
    GroupBox1->OnPopup = [this](POINT screen, bool byKey) {
        // The area follows the keyboard focus, not the pointer. SpinEdit1 is created further down,
        // but it is read only when the menu is asked for.
        const HWND focus = GetFocus();
        const bool onOperation = focus && GetParent(focus) == GroupBox1->Handle() &&
                                 focus != SpinEdit1->Handle() && focus != SpinEdit1->UpDownHandle();
        PopupFrom(onOperation ? practice::MenuArea::Operations : practice::MenuArea::Elsewhere,
                  screen, byKey);
    };

    SpinEdit1 =
        std::make_unique<win::TSpinEdit>(appearance_, layout::SpinEdit1, GroupBox1->Handle(),
                                         practice::DefaultRange, practice::RangeMaxLength);
    const std::array operations{RadioButton1.get(), RadioButton2.get(), RadioButton3.get(),
                                RadioButton4.get()};
    // OperationTabOrder holds tags that index the array above, so that array must stay in tag
    // order. The range box and its arrows follow the operations.
    std::vector<HWND> order;
    for (const int tag : practice::OperationTabOrder)
        order.push_back(operations[std::size_t(tag)]->Handle());
    order.insert(order.end(), {SpinEdit1->Handle(), SpinEdit1->UpDownHandle()});
    win::ArrangeTabOrder(order);
}

std::unique_ptr<win::TRadioButton> TFrmmath::OperationButton(int tag, const layout::Bounds& bounds)
{
    auto button =
        std::make_unique<win::TRadioButton>(appearance_, bounds, GroupBox1->Handle(),
                                            Wide(layout::OperationCaptions[std::size_t(tag)]), tag);
    // The button passes itself along, so one handler serves the four operations and tells them
    // apart by tag.
    button->OnClick = [this](win::TRadioButton& sender) { RadioButton1Click(sender); };
    return button;
}

void TFrmmath::CreateQuestionArea()
{
    pnl2 = std::make_unique<win::TPanel>(appearance_, layout::pnl2, handle_);
    img1 = std::make_unique<win::TBackground>(appearance_, layout::img1);
    const auto& design = layout::DesignEquation;
    using practice::AnswerRoom;
    using practice::OperandRoom;
    lbl1 = EquationLabel(layout::lbl1, design[0], std::nullopt, DT_CENTER, OperandRoom);
    lbl2 = EquationLabel(layout::lbl2, design[1], Colour(layout::SignColour), DT_CENTER);
    pb1 = std::make_unique<win::TMarkStrip>(appearance_, layout::pb1);
    lbl3 = EquationLabel(layout::lbl3, design[2], std::nullopt, DT_CENTER, OperandRoom);
    lbl4 = EquationLabel(layout::lbl4, design[3], Colour(layout::EqualsColour), DT_LEFT);
    lbl5 = EquationLabel(layout::lbl5, design[4], std::nullopt, DT_LEFT, AnswerRoom);
    pb2 = std::make_unique<win::TMarkStrip>(appearance_, layout::pb2);
    Image1 = std::make_unique<win::TFeedbackBox>(appearance_, layout::Image1);
    // Back to front.
    pnl2->Add({img1.get(), lbl1.get(), lbl2.get(), pb1.get(), lbl3.get(), lbl4.get(), lbl5.get(),
               pb2.get(), Image1.get()});

    // Only the picture itself is the background, not what stands on it.
    pnl2->OnPopup = [this](POINT screen, bool byKey) {
        // The hit test wants client coordinates and the menu screen ones, so a copy is converted.
        POINT client = screen;
        ScreenToClient(pnl2->Handle(), &client);
        const bool onPicture = pnl2->GraphicAt(client) == img1.get();
        PopupFrom(onPicture ? practice::MenuArea::Background : practice::MenuArea::Elsewhere,
                  screen, byKey);
    };
}

std::unique_ptr<win::TLabel> TFrmmath::EquationLabel(const layout::Bounds& bounds,
                                                     std::string_view text,
                                                     std::optional<COLORREF> colour, UINT alignment,
                                                     int room)
{
    win::TLabel::Style style;
    // A pointer to a member of FontSet, not a font handle, so it still names the right font after
    // ApplyDpi has brought in a new set.
    style.font = &win::FontSet::equation;
    style.colour = colour;
    style.alignment = alignment;
    style.transparent = true;
    // This compares addresses, not values: the caller must pass layout::lbl5 itself, as a copy
    // with equal numbers would not grow.
    style.autoSize = &bounds == &layout::lbl5; // the answer grows with its text
    if (room > 0)                              // a number, shown whole however many digits it has
        style.fit = win::LabelFit{win::SongTi, layout::EquationFontHeight, room};
    return std::make_unique<win::TLabel>(appearance_, bounds, Wide(text), style);
}

void TFrmmath::CreateAnswerPanel()
{
    pnl3 = std::make_unique<win::TPanel>(appearance_, layout::pnl3, handle_);
    // DesignChoices settles how many rows the list has; ShowQuestion replaces their texts but adds
    // none.
    std::vector<std::wstring> items;
    for (std::string_view item : layout::DesignChoices)
        items.push_back(Wide(item));
    rg3 =
        std::make_unique<win::TRadioGroup>(appearance_, layout::rg3, pnl3->Handle(),
                                           Wide(layout::rg3Caption), items, &win::FontSet::choices);
    rg3->OnClick = [this] { rg3Click(); };
    rg3->OnPopup = [this](POINT screen, bool byKey) {
        PopupFrom(practice::MenuArea::Answers, screen, byKey);
    };

    pnl4 = std::make_unique<win::TPanel>(appearance_, layout::pnl4, pnl3->Handle());
    btn2 = std::make_unique<win::TSpeedButton>(appearance_, layout::btn2, pnl4->Handle(),
                                               Wide(layout::btn2Caption), &win::FontSet::button);
    btn2->OnClick = [this] { btn2Click(); };
    // Orders the children of pnl3 only; the constructor orders the panels themselves.
    win::ArrangeTabOrder({rg3->Handle(), pnl4->Handle()});
}

void TFrmmath::CreatePopupMenu()
{
    // The leading :: selects the Windows function; without it the name would mean this method.
    pm1 = win::Menu(::CreatePopupMenu());
    AppendMenuW(pm1.get(), MF_STRING, N1Id, Wide(layout::N1Caption).c_str());
    AppendMenuW(pm1.get(), MF_SEPARATOR, N2Id, nullptr);
    AppendMenuW(pm1.get(), MF_STRING, N3Id, Wide(layout::N3Caption).c_str());
    // The items are addressed by menu and id, so they are appended first. The separator has an id
    // for the same reason.
    N1.emplace(pm1.get(), N1Id);
    N2.emplace(pm1.get(), N2Id);
    N3.emplace(pm1.get(), N3Id);
}

void TFrmmath::PopupFrom(practice::MenuArea area, POINT screen, bool byKey)
{
    // The same area may answer differently to a key and to the pointer; when the answer is no,
    // nothing opens.
    if (practice::OpensMenu(area,
                            byKey ? practice::MenuOpening::Key : practice::MenuOpening::Pointer))
        ShowPopupMenu(screen);
}

void TFrmmath::ShowPopupMenu(POINT screen)
{
    // The choice does not come back from this call but as WM_COMMAND to handle_, with lParam 0 and
    // the item's id.
    TrackPopupMenu(pm1.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                   handle_, nullptr);
}

bool TFrmmath::FormCreate(const resources::PictureDecoder& decoder)
{
    using namespace resources::names;
    // Yes and No are read as bare DIBs and Light as a bitmap file, so each form needs its own
    // reader.
    pictures_.yes =
        win::DibSection::FromPixels(resources::ReadDib(resources::StoredBytes(Yes, BitmapType)));
    pictures_.no =
        win::DibSection::FromPixels(resources::ReadDib(resources::StoredBytes(No, BitmapType)));
    pictures_.light = win::DibSection::FromPixels(
        resources::ReadBitmapFile(resources::StoredBytes(Light, BmpType)));
    RightSound = Sound(Right);
    WrongSound = Sound(Wrong);

    img1->SetPicture(Picture(decoder, Background, JpegType));
    img1->SetSharpPicture(win::SharpPicture(decoder, resources::Picture::Background));
    btn2->SetGlyph(Picture(decoder, Glyph, PngType));
    btn2->SetSharpGlyph(win::SharpPicture(decoder, resources::Picture::Glyph));
    // A missing glyph or sound does not count; the result is false only when one of the three
    // feedback and mark pictures or the background is absent.
    return pictures_.yes && pictures_.no && pictures_.light && img1->HasPicture();
}

void TFrmmath::FormCloseQuery(bool&)
{
    // The flag is left alone, so WM_CLOSE goes on to destroy the window, and the three pictures
    // are released before that.
    pictures_ = {};
}

void TFrmmath::RadioButton1Click(win::TRadioButton& Sender)
{
    // Only the displayed sign changes. The current question stays, and practice_ learns of the new
    // operation when btn2Click next reads the buttons.
    if (const auto sign = practice::SignForTag(Sender.Tag())) {
        lbl2->SetCaption(Wide(*sign));
        reader_->NamesChanged();
    }
}

std::optional<practice::Operation> TFrmmath::CheckedOperation() const
{
    // The states are passed by position, so they must be listed in tag order.
    return practice::CheckedOperation({RadioButton1->Checked(), RadioButton2->Checked(),
                                       RadioButton3->Checked(), RadioButton4->Checked()});
}

void TFrmmath::btn2Click()
{
    // The old verdict is removed from the screen and from the reader first, so that it never
    // stands beside the new question.
    Image1->Clear();
    reader_->FeedbackShown(std::nullopt);
    const std::int32_t n = SpinEdit1->Value();
    ShowQuestion(practice_.Ask(CheckedOperation(), n));
}

void TFrmmath::rg3Click()
{
    // The pick is judged by the row's text, not its index, so the rows must still hold what
    // ShowQuestion put there.
    ShowPick(practice_.Judge(win::Narrow(rg3->Item(rg3->ItemIndex()))));
}

void TFrmmath::ShowQuestion(const practice::Question& question)
{
    pb1->SetMarks(question.topMarks, pictures_.light, sharpLight_);
    pb2->SetMarks(question.bottomMarks, pictures_.light, sharpLight_);
    lbl1->SetCaption(Wide(question.left));
    lbl3->SetCaption(Wide(question.right));
    lbl5->SetCaption(Wide(question.shown));
    // Puts the question's own range in the box, replacing what was typed there.
    SpinEdit1->SetValue(question.range);
    // The old pick is cleared before the texts change, so that no new choice appears already
    // chosen. The loop needs at least Count() entries in question.choices.
    rg3->SetItemIndex(-1);
    for (int i = 0; i < rg3->Count(); ++i)
        rg3->SetItem(i, Wide(question.choices[std::size_t(i)]));
    // Told last, when the controls already hold the new question.
    reader_->QuestionShown();
}

void TFrmmath::ShowPick(const practice::PickOutcome& outcome)
{
    lbl5->SetCaption(Wide(outcome.shown));
    // The picture, the sound and `right` are separate fields of the outcome; each drives its own
    // output and none is worked out from another here.
    const bool yes = outcome.picture == practice::Picture::Yes;
    Image1->Draw(yes ? pictures_.yes : pictures_.no, yes ? sharpYes_ : sharpNo_);
    reader_->FeedbackShown(outcome.right);
    soundOutput_(outcome.sound == practice::Sound::Right ? RightSound : WrongSound);
}

void TFrmmath::N1Click()
{
    // The menu item's check mark serves as the record of the topmost state: it is read first and
    // flipped last.
    const bool wasOn = N1->Checked();
    RECT place;
    GetWindowRect(handle_, &place);
    // The window's current rectangle is passed back in, so only its place in the Z order changes.
    SetWindowPos(handle_, wasOn ? HWND_NOTOPMOST : HWND_TOPMOST, place.left, place.top,
                 place.right - place.left, place.bottom - place.top, SWP_SHOWWINDOW);
    if (wasOn)
        win::EnsureNotTopmost(handle_);
    N1->SetChecked(!wasOn);
}

void TFrmmath::N3Click()
{
    // An empty result means there is nothing to tell the user.
    const auto notice = desktop::CreateDesktopShortcutW(desktop::ShortcutName, ProgramPath(),
                                                        desktop::DesktopFolder());
    if (!notice)
        return;
    const UINT icon =
        notice->icon == desktop::NoticeIcon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    // This window owns the box and is disabled while it is open; TApplication::ActivateMainWindow
    // then passes the activation to the box.
    MessageBoxW(handle_, Wide(notice->text).c_str(), Wide(notice->caption).c_str(), MB_OK | icon);
}

SIZE TFrmmath::FrameSize() const
{
    // The client area is scaled first and the frame for the same dpi added after. The constructor,
    // Show and WM_DPICHANGED all size the window through here, so they agree.
    const win::Scale& scale = appearance_.scale();
    return win::WindowSizeForClient({scale(layout::ClientWidth), scale(layout::ClientHeight)},
                                    FormStyle, FormExStyle, scale.dpi());
}

void TFrmmath::Show()
{
    // Centred on the whole screen the window is on, as designed.
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(handle_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const SIZE frame = FrameSize();
    // The monitor's own origin is added: on one from 1920 to 3840 with a frame 1000 wide, x is
    // 1920 + (1920 - 1000) / 2 = 2380.
    SetWindowPos(handle_, nullptr, screen.left + (screen.right - screen.left - frame.cx) / 2,
                 screen.top + (screen.bottom - screen.top - frame.cy) / 2, frame.cx, frame.cy,
                 SWP_NOZORDER);
    ShowWindow(handle_, SW_SHOW);
    UpdateWindow(handle_);
    // WM_ACTIVATE only restores a focus it has remembered, so the first one is set here.
    SetFocus(RadioButton1->Handle());
}

void TFrmmath::ApplyDpi(int dpi)
{
    // The old fonts stay alive until every window has the new ones.
    const auto oldFonts = appearance_.SetDpi(dpi);
    icons_.Apply(handle_, dpi);
    // A control with a window that is left out of this list would go on using a font that is
    // deleted with oldFonts on return.
    for (win::WinControl* control : std::initializer_list<win::WinControl*>{
             pnl1.get(), GroupBox1.get(), RadioButton1.get(), RadioButton2.get(),
             RadioButton3.get(), RadioButton4.get(), SpinEdit1.get(), pnl2.get(), pnl3.get(),
             rg3.get(), pnl4.get(), btn2.get()})
        control->Rescale();
    // These three were made with a room to fit, so their font height depends on measured text and
    // is worked out again at the new scale.
    for (win::TLabel* number : {lbl1.get(), lbl3.get(), lbl5.get()})
        number->Refit();
}

LRESULT TFrmmath::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Enter and the menu send lParam 0, while a control's notification carries its window
        // handle; the test keeps control ids from being taken for commands.
        if (lParam == 0 && LOWORD(wParam) == win::AskCommand)
            btn2Click();
        else if (lParam == 0 && LOWORD(wParam) == N1Id)
            N1Click();
        else if (lParam == 0 && LOWORD(wParam) == N3Id)
            N3Click();
        return 0;
    // With lParam set, wParam is the window to focus; otherwise it is a direction, nonzero meaning
    // the previous control.
    case WM_NEXTDLGCTL: {
        // Tab and Shift+Tab, from IsDialogMessage.
        HWND next = lParam ? HWND(wParam) : GetNextDlgTabItem(handle_, GetFocus(), BOOL(wParam));
        if (next)
            SetFocus(next);
        return 0;
    }
    // IsChild rejects a remembered window that no longer belongs to the form. With nothing to
    // restore, the message goes on to DefWindowProcW.
    case WM_ACTIVATE:
        // The focus comes back to where the user left it.
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        else if (lastFocus_ && IsChild(handle_, lastFocus_))
            SetFocus(lastFocus_);
        else
            break;
        return 0;
    // This can arrive during window creation, before there is a reader. Then, and when the reader
    // returns 0, the default answer is given.
    case WM_GETOBJECT:
        if (const LRESULT object = reader_ ? reader_->GetObject(wParam, lParam) : 0)
            return object;
        break;
    case WM_DPICHANGED: {
        // Goes first, because FrameSize reads the new scale. Only the position is taken from the
        // suggested rectangle; the size is computed afresh from the design, so rounding does not
        // build up over repeated moves.
        ApplyDpi(HIWORD(wParam));
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        const SIZE frame = FrameSize();
        SetWindowPos(handle_, nullptr, suggested.left, suggested.top, frame.cx, frame.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // TProgram uses this to renew the application window's icons; it may be empty.
        if (OnDpiChanged)
            OnDpiChanged(HIWORD(wParam));
        return 0;
    }
    // Windows uses the low four bits of wParam itself, so they are masked off: 0xF023 still counts
    // as SC_MINIMIZE, 0xF020.
    case WM_SYSCOMMAND:
        // Minimised, the window goes with the taskbar button that stands for it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(handle_, GW_OWNER))
            return SendMessageW(GetWindow(handle_, GW_OWNER), WM_SYSCOMMAND, wParam, lParam);
        break;
    case WM_CLOSE: {
        bool canClose = true;
        FormCloseQuery(canClose);
        if (canClose)
            DestroyWindow(handle_);
        return 0;
    }
    case WM_DESTROY:
        // With the flag off, the window can be destroyed without ending the thread's message loop.
        if (quitWhenDestroyed_)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}
