#pragma once

#include "Accessible.h"
#include "Layout.h"
#include "Menu.h"
#include "Practice.h"
#include "Range.h"
#include "Sound.h"
#include "Untfun.h"

#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>

// The page's only window: the same design box as the desktop programs, made of DOM
// elements, scaled as a whole to fit the browser's viewport, or laid out for fingers by the
// style sheet on a touch screen. Its rooms: the form and the practice (web/Untmath.cpp), the
// fitting (web/Fitting.cpp), the menu and its long press (web/Menu.cpp), always on top
// (web/AlwaysOnTop.cpp), and the install with the notices (web/Install.cpp).
class TFrmmath
{
public:
    using val = emscripten::val;

    // Builds the window inside `host` (an element of the page) and shows it.
    explicit TFrmmath(val host);

    val pnl1 = val::undefined();
    val GroupBox1 = val::undefined();
    val Label1 = val::undefined();
    val Label2 = val::undefined();
    val Bevel1 = val::undefined();
    std::array<val, 4> RadioButtons{val::undefined(), val::undefined(), val::undefined(),
                                    val::undefined()};
    val SpinEdit1 = val::undefined();
    val pnl2 = val::undefined();
    val img1 = val::undefined();
    val lbl1 = val::undefined();
    val lbl2 = val::undefined();
    val lbl3 = val::undefined();
    val lbl4 = val::undefined();
    val lbl5 = val::undefined();
    val pb1 = val::undefined();
    val pb2 = val::undefined();
    val Image1 = val::undefined();
    val pnl3 = val::undefined();
    val rg3 = val::undefined();
    std::array<val, 6> rg3Items{val::undefined(), val::undefined(), val::undefined(),
                                val::undefined(), val::undefined(), val::undefined()};
    val pnl4 = val::undefined();
    val btn2 = val::undefined();
    val pm1 = val::undefined();
    val N1 = val::undefined();
    val N3 = val::undefined();

    void btn2Click();
    void rg3Click();
    void RadioButton1Click(val Sender);
    void SpinEdit1Change(val event);
    void SpinEdit1Exit();
    void N1Click();
    void N3Click();

    // The page's own events, which the desktop windows get from their systems.
    void KeyDown(val event);
    void RangeStepped(val event);
    void RangeKeyDown(val event);
    void AnswersFocused(val event);
    void AnswersLeft(val event);
    void PageLoaded();
    void UserGesture() { sound_.Unlock(); }
    void SoundDecoded(practice::Sound sound, val buffer) { sound_.Decoded(sound, buffer); }
    // The menu and its long press (web/Menu.cpp).
    void PopupMenu(val event);
    void PointerDown(val event);
    void LongPressStarted(val event);
    void LongPressEnded();
    void LongPressFired(val touch);
    void MenuGone();
    // Always on top, as Picture-in-Picture (web/AlwaysOnTop.cpp).
    void AlwaysOnTopOpened(val window);
    void AlwaysOnTopClosed();
    void BackFromAlwaysOnTop();
    // The launcher as the browser's install, and the notices (web/Install.cpp).
    void InstallPromptReady(val event);
    void InstallChoice(val choice);
    void AppInstalled() { installed_ = true; }
    void CloseNotice();

private:
    bool FormCreate();
    void CreateTopBar();
    void CreateQuestionArea();
    void CreateAnswerPanel();
    void CreatePopupMenu();
    void CreateNoticeBox();
    void CreateAwayNote();
    val RangeStepperButton(const practice::RangeStepper& stepper);
    val OperationButton(int tag);
    val AnswerItem(int index);
    void SetChoice(std::size_t index, std::string_view text);
    void DescribeAnswers();
    void SetRange(std::int32_t range);
    void ListenTo(val window);
    void ShowQuestion(const practice::Question& question);
    void ShowPick(const practice::PickOutcome& outcome);
    void SetNumber(val label, accessible::Part part, const std::string& text);
    void SetSign(val label, accessible::Part part, std::string_view sign);
    accessible::Screen Shown() const;
    void SetMarks(val strip, int count);
    void SetRangeText(const std::u16string& text, std::optional<int> caret);
    std::optional<practice::Operation> CheckedOperation() const;
    // The fitting (web/Fitting.cpp).
    void FitTo(val window);
    double Scale() const;
    // The menu (web/Menu.cpp).
    void OpenMenuByPointer(val part, practice::MenuArea area);
    void ShowMenuAt(double clientX, double clientY);
    static bool OpensMenu(val event);
    bool MenuKeyDown(const std::string& key);
    bool ShowMenuFromFocus();
    void HideMenu();
    bool MenuHasFocus() const;
    void ShowNotice(const desktop::Notice& notice);

    val form_ = val::undefined();
    val operations_ = val::undefined();
    val host_ = val::undefined();        // where the form sits when not always on top
    val window_ = val::undefined();      // the window the form is shown in
    val alwaysOnTop_ = val::undefined(); // the Picture-in-Picture window, while open
    val spin_ = val::undefined();        // the range box between its steppers
    val stepUp_ = val::undefined();
    val away_ = val::undefined(); // the main tab's note while always on top
    val notice_ = val::undefined();
    val noticeCaption_ = val::undefined();
    val noticeText_ = val::undefined();
    val spoken_ = val::undefined();
    val measure_ = val::undefined(); // a canvas context that measures the numbers
    val installPrompt_ = val::undefined();
    val longPress_ = val::undefined();
    val menuOpener_ = val::undefined(); // what had the focus when the menu opened
    std::u16string rangeText_;          // what the range box last took
    std::string yesUrl_;
    std::string noUrl_;
    std::string yesSrcset_;
    std::string noSrcset_;
    val lightUrl_ = val::undefined(); // kept in JavaScript: each mark shows it
    val lightSrcset_ = val::undefined();
    accessible::Screen asked_ = accessible::DesignScreen(); // read again with the choices
    practice::Practice practice_;
    std::array<int, 2> marks_{}; // the bulbs the top and the bottom strip stand for
    bool installed_ = false;
    web::WebSound sound_;
};
