#pragma once

#include "Accessibility.h"
#include "Appearance.h"
#include "Dib.h"
#include "Handles.h"
#include "Menu.h"
#include "PictureDecoder.h"
#include "Practice.h"
#include "ProgramIcon.h"
#include "SharpPicture.h"
#include "WindowOwner.h"
#include "controls/TBackground.h"
#include "controls/TBevel.h"
#include "controls/TFeedbackBox.h"
#include "controls/TGroupBox.h"
#include "controls/TLabel.h"
#include "controls/TMarkStrip.h"
#include "controls/TMenuItem.h"
#include "controls/TPanel.h"
#include "controls/TRadioButton.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpeedButton.h"
#include "controls/TSpinEdit.h"

#include <functional>
#include <memory>
#include <optional>

// The sounds, which point into the executable's own resource data.
extern const unsigned char* RightSound;
extern const unsigned char* WrongSound;

// The program's only window: the range and the operation on top, the question in the
// middle, the answer choices and the "出题" button on the right.
class TFrmmath : win::WindowOwner
{
    // First, so that it outlives the controls that draw with it.
    win::Appearance appearance_;

public:
    using SoundOutput = std::function<void(const unsigned char* wave)>;

    // Creates the window, hidden, with its controls, pictures and sounds; `decoder` reads
    // the background and the button's glyph. An `owner` (the application window) carries
    // the taskbar button in its place.
    explicit TFrmmath(const resources::PictureDecoder& decoder, HWND owner = nullptr);
    ~TFrmmath();

    HWND Handle() const { return handle_; }
    // Whether the pictures loaded; the window is of no use without them.
    bool PicturesLoaded() const { return picturesLoaded_; }
    // Shows the window centred on its screen.
    void Show();
    // Ends the message loop once the window is gone.
    void QuitWhenDestroyed() { quitWhenDestroyed_ = true; }
    // Told the new dpi when the window has moved to a screen of another scale.
    std::function<void(int dpi)> OnDpiChanged;
    // Where the feedback sounds go; by default to the system's sound player.
    void SetSoundOutput(SoundOutput output) { soundOutput_ = std::move(output); }
    int Dpi() const { return appearance_.scale().dpi(); }
    // The pictures the window loads at creation and releases when it closes.
    struct FormPictures
    {
        win::DibSection yes;
        win::DibSection no;
        win::DibSection light;
    };
    const FormPictures& Pictures() const { return pictures_; }
    // The practice this window asks and judges with.
    const practice::Practice& Practice() const { return practice_; }
    // Where the question and the outcome of a pick go to be spoken.
    screenreader::Notifier& Notifications() { return reader_->Notifications(); }

    std::unique_ptr<win::TSpinEdit> SpinEdit1;
    std::unique_ptr<win::TPanel> pnl1;
    std::unique_ptr<win::TPanel> pnl2;
    std::unique_ptr<win::TLabel> lbl1;
    std::unique_ptr<win::TLabel> lbl2;
    std::unique_ptr<win::TMarkStrip> pb1;
    std::unique_ptr<win::TLabel> lbl3;
    std::unique_ptr<win::TLabel> lbl4;
    std::unique_ptr<win::TLabel> lbl5;
    std::unique_ptr<win::TMarkStrip> pb2;
    std::unique_ptr<win::TPanel> pnl3;
    std::unique_ptr<win::TRadioGroup> rg3;
    std::unique_ptr<win::TPanel> pnl4;
    std::unique_ptr<win::TSpeedButton> btn2;
    std::unique_ptr<win::TBackground> img1;
    win::Menu pm1;
    std::optional<TMenuItem> N1;
    std::optional<TMenuItem> N2;
    std::optional<TMenuItem> N3;
    std::unique_ptr<win::TFeedbackBox> Image1;
    std::unique_ptr<win::TGroupBox> GroupBox1;
    std::unique_ptr<win::TLabel> Label1;
    std::unique_ptr<win::TLabel> Label2;
    std::unique_ptr<win::TRadioButton> RadioButton1;
    std::unique_ptr<win::TRadioButton> RadioButton2;
    std::unique_ptr<win::TRadioButton> RadioButton3;
    std::unique_ptr<win::TRadioButton> RadioButton4;
    std::unique_ptr<win::TBevel> Bevel1;

    void btn2Click();
    void rg3Click();
    void N1Click();
    void N3Click();
    void RadioButton1Click(win::TRadioButton& Sender);

private:
    bool FormCreate(const resources::PictureDecoder& decoder);
    void FormCloseQuery(bool& CanClose);

    void CreateTopBar();
    void CreateQuestionArea();
    void CreateAnswerPanel();
    void CreatePopupMenu();
    std::unique_ptr<win::TLabel> EquationLabel(const layout::Bounds& bounds, std::string_view text,
                                               std::optional<COLORREF> colour, UINT alignment,
                                               int room = 0);
    std::unique_ptr<win::TRadioButton> OperationButton(int tag, const layout::Bounds& bounds);
    void PopupFrom(practice::MenuArea area, POINT screen, bool byKey);
    void ShowPopupMenu(POINT screen);
    std::optional<practice::Operation> CheckedOperation() const;
    void ShowQuestion(const practice::Question& question);
    void ShowPick(const practice::PickOutcome& outcome);
    void ApplyDpi(int dpi);
    SIZE FrameSize() const;

    void Attach(HWND window) override { handle_ = window; }
    void Detach() override { handle_ = nullptr; }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    practice::Practice practice_;
    FormPictures pictures_;
    HWND handle_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::unique_ptr<screenreader::FormReader> reader_;
    bool picturesLoaded_ = false;
    // The tick, the cross and the bulb above 96 dpi, and the icons for the window's dpi.
    win::SharpPicture sharpYes_;
    win::SharpPicture sharpNo_;
    win::SharpPicture sharpLight_;
    win::WindowIcons icons_;
    bool quitWhenDestroyed_ = false;
    SoundOutput soundOutput_;
};
