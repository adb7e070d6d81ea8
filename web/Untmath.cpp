#include "Untmath.h"

#include "Accessible.h"
#include "BitmapReader.h"
#include "Dom.h"
#include "Fit.h"
#include "Layout.h"
#include "Marks.h"
#include "Pictures.h"
#include "Question.h"
#include "Range.h"
#include "SeeThrough.h"
#include "StoredResources.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace web;

namespace {

constexpr int LongPressMs = 600;
using accessible::Part;
// The face of the page's font-face rule: the subset of the Song face made at build time.
constexpr std::string_view SongFamily = "TolviSong";

std::string SongFont(int pixelHeight)
{
    return Px(pixelHeight) + " " + std::string(SongFamily);
}

// The feedback box's picture as the desktop windows show it.
std::string FeedbackUrl(const resources::Pixels& picture)
{
    if (picture.empty())
        return {};
    return PictureUrl(resources::WithSeeThroughColour(resources::DrawnOnFeedbackCanvas(
        {}, picture, layout::Image1.width, layout::Image1.height)));
}

void Describe(val element, const accessible::Description& description)
{
    SetAttribute(element, "aria-label", description.name);
    if (!description.description.empty())
        SetAttribute(element, "aria-description", description.description);
}

} // namespace

TFrmmath::TFrmmath(val host) : host_(host), window_(Window())
{
    Document().set("title", Utf8(layout::Caption));
    // The page's one landmark, which holds all of it.
    form_ = Named(Append(host, "main", "form"), "form");
    SetStyle(form_, "width", Px(layout::ClientWidth));
    SetStyle(form_, "height", Px(layout::ClientHeight));
    SetStyle(form_, "font-size", Px(layout::WindowFontHeight));
    SetAttribute(form_, "lang", "zh-CN");
    measure_ = MemoryCanvas(1, 1);
    CreateTopBar();
    CreateQuestionArea();
    CreateAnswerPanel();
    CreatePopupMenu();
    CreateNoticeBox();
    CreateAwayNote();
    if (!FormCreate())
        SetAttribute(form_, "data-pictures", "missing");
    ListenTo(window_);
    On(window_, "beforeinstallprompt", "installPromptReady");
    On(window_, "appinstalled", "appInstalled");
    Resized();
    RadioButtons[0].call<void>("focus");
}

void TFrmmath::CreateTopBar()
{
    pnl1 = Place(form_, "div", layout::pnl1, "panel");
    GroupBox1 = Place(pnl1, "div", layout::GroupBox1, "group");
    Label1 = Place(GroupBox1, "label", layout::Label1, "caption");
    SetText(Label1, layout::Label1Text);
    Label1.set("htmlFor", Utf8("SpinEdit1"));
    Bevel1 = Place(GroupBox1, "div", layout::Bevel1, "bevel");
    Label2 = Place(GroupBox1, "span", layout::Label2, "caption");
    SetText(Label2, layout::Label2Text);
    for (val caption : {Label1, Label2})
        SetStyle(caption, "line-height", Px(layout::WindowFontHeight));

    // With a mouse the wrapper has no box of its own, and the range box sits as designed.
    spin_ = Append(GroupBox1, "div", "spin");
    steppers_[0] = RangeStepperButton(practice::RangeDown);
    SpinEdit1 = Named(Place(spin_, "input", layout::SpinEdit1, "range"), "SpinEdit1");
    SetAttribute(SpinEdit1, "type", "text");
    SetStyle(SpinEdit1, "font-size", Px(layout::RangeFontHeight));
    SetAttribute(SpinEdit1, "inputmode", "numeric");
    SetAttribute(SpinEdit1, "autocomplete", "off");
    SpinEdit1.set("maxLength", practice::RangeMaxLength);
    SpinEdit1.set("value", Utf8(std::to_string(practice::DefaultRange)));
    Describe(SpinEdit1, accessible::RangeBox());
    On(SpinEdit1, "input", "SpinEdit1Change");
    On(SpinEdit1, "blur", "SpinEdit1Exit");
    steppers_[1] = RangeStepperButton(practice::RangeUp);

    // Not placed itself: the buttons are placed in the group box, as designed.
    operations_ = Append(GroupBox1, "div");
    SetAttribute(operations_, "role", "radiogroup");
    Describe(operations_, accessible::OperationGroup());
    // In the page's order, which the arrow keys and screen readers follow.
    for (const int tag : practice::OperationTabOrder)
        RadioButtons[std::size_t(tag)] = OperationButton(tag);
    RadioButtons[0].set("checked", true);
}

val TFrmmath::RangeStepperButton(const practice::RangeStepper& stepper)
{
    val button = Append(spin_, "button", "stepper");
    SetAttribute(button, "type", "button");
    SetAttribute(button, "aria-label", stepper.name);
    SetAttribute(button, "aria-controls", "SpinEdit1");
    SetText(button, stepper.caption);
    button.set("hidden", true);
    On(button, "click", "rangeStepped");
    return button;
}

val TFrmmath::OperationButton(int tag)
{
    static constexpr std::array bounds{layout::RadioButton1, layout::RadioButton2,
                                       layout::RadioButton3, layout::RadioButton4};
    val label = Place(operations_, "label", bounds[std::size_t(tag)], "option");
    // Where the tiles flow (a touch screen) they show in the design's order, 加 减 乘 除,
    // while Tab keeps the page's order.
    SetStyle(label, "order", std::to_string(tag));
    val input = Append(label, "input");
    SetAttribute(input, "type", "radio");
    input.set("name", Utf8("operation"));
    SetAttribute(input, "data-tag", std::to_string(tag));
    val caption = Append(label, "span");
    SetText(caption, layout::OperationCaptions[std::size_t(tag)]);
    On(input, "change", "RadioButton1Click");
    return input;
}

void TFrmmath::CreateQuestionArea()
{
    // With a mouse the stage has no box of its own; on a touch screen it is the question
    // area's place, which the design box is scaled into.
    stage_ = Append(form_, "div", "stage");
    pnl2 = Place(stage_, "div", layout::pnl2, "panel question");
    img1 = Named(Place(pnl2, "img", layout::img1, "background"), "img1");
    img1.set("alt", Utf8(""));
    const auto& design = layout::DesignEquation;
    pb1 = Named(Place(pnl2, "div", layout::pb1, "marks"), "pb1");
    val equation = Append(pnl2, "div", "equation");
    lbl1 = Named(Place(equation, "div", layout::lbl1, "number centred"), "lbl1");
    lbl2 = Named(Place(equation, "div", layout::lbl2, "sign centred"), "lbl2");
    lbl3 = Named(Place(equation, "div", layout::lbl3, "number centred"), "lbl3");
    lbl4 = Named(Place(equation, "div", layout::lbl4, "sign"), "lbl4");
    lbl5 = Named(Place(equation, "div", layout::lbl5, "number"), "lbl5");
    for (val label : {lbl1, lbl2, lbl3, lbl4, lbl5}) {
        SetStyle(label, "font-size", Px(layout::EquationFontHeight));
        SetStyle(label, "line-height", Px(layout::EquationFontHeight));
    }
    for (val number : {lbl1, lbl3, lbl5})
        SetStyle(number, "color", CssColour(layout::NumberColour));
    SetStyle(lbl2, "color", CssColour(layout::SignColour));
    SetStyle(lbl4, "color", CssColour(layout::EqualsColour));
    // The answer is drawn from its left edge and may take the room up to the picture's edge.
    SetStyle(lbl5, "width", Px(practice::AnswerRoom));
    SetText(lbl2, design[1]);
    SetText(lbl4, design[3]);
    SetSign(lbl2, Part::Sign, design[1]);
    SetSign(lbl4, Part::Equals, design[3]);
    Image1 = Named(Place(pnl2, "img", layout::Image1, "feedback"), "Image1");
    Image1.set("hidden", true);
    pb2 = Named(Place(pnl2, "div", layout::pb2, "marks"), "pb2");
    for (val part : {pb1, pb2, Image1})
        SetAttribute(part, "role", "img");
    SetMarks(pb1, 0);
    SetMarks(pb2, 0);
    Describe(Image1, accessible::Feedback(std::nullopt));
    On(img1, "contextmenu", "popupMenu");
    On(img1, "touchstart", "longPressStarted");
    spoken_ = Append(form_, "div", "spoken");
    SetAttribute(spoken_, "aria-live", "polite");
    SetAttribute(spoken_, "role", "status");
}

void TFrmmath::CreateAnswerPanel()
{
    pnl3 = Place(form_, "div", layout::pnl3, "panel");
    rg3 = Named(Place(pnl3, "fieldset", layout::rg3, "group answers"), "rg3");
    SetStyle(rg3, "font-size", Px(layout::ChoiceFontHeight));
    val legend = Append(rg3, "legend");
    SetText(legend, layout::rg3Caption);
    SetStyle(legend, "font-size", Px(layout::WindowFontHeight));
    Describe(rg3, accessible::AnswerGroup());
    for (int i = 0; i < int(rg3Items.size()); ++i)
        rg3Items[std::size_t(i)] = AnswerItem(i);
    On(rg3, "contextmenu", "popupMenu");
    On(rg3, "touchstart", "longPressStarted");

    pnl4 = Place(pnl3, "div", layout::pnl4, "panel");
    btn2 = Named(Place(pnl4, "button", layout::btn2, "ask"), "btn2");
    SetAttribute(btn2, "type", "button");
    SetStyle(btn2, "font-size", Px(layout::ButtonFontHeight));
    val glyph = Append(btn2, "img", "glyph");
    glyph.set("alt", Utf8(""));
    const std::string glyphUrl = BlobUrl(
        resources::StoredBytes(resources::names::Glyph, resources::names::PngType), "image/png");
    glyph.set("src", Utf8(glyphUrl));
    glyph.set("srcset", Utf8(Srcset(glyphUrl, "glyph", "png")));
    SetText(Append(btn2, "span"), layout::btn2Caption);
    Describe(btn2, accessible::QuestionButton());
    On(btn2, "click", "btn2Click");
}

val TFrmmath::AnswerItem(int index)
{
    val label = Append(rg3, "label", "option");
    val input = Append(label, "input");
    SetAttribute(input, "type", "radio");
    input.set("name", Utf8("answer"));
    SetText(Append(label, "span"), layout::DesignChoices[std::size_t(index)]);
    On(input, "change", "rg3Click");
    return input;
}

void TFrmmath::CreatePopupMenu()
{
    pm1 = Named(Append(form_, "div", "menu"), "pm1");
    SetAttribute(pm1, "role", "menu");
    pm1.set("hidden", true);
    N1 = Named(Append(pm1, "button", "item"), "N1");
    SetAttribute(N1, "role", "menuitemcheckbox");
    SetAttribute(N1, "aria-checked", "false");
    SetText(N1, MenuText(layout::N1Caption));
    N1.set("disabled", val::global("documentPictureInPicture").isUndefined());
    SetAttribute(Append(pm1, "div", "separator"), "role", "separator");
    N3 = Named(Append(pm1, "button", "item"), "N3");
    SetAttribute(N3, "role", "menuitem");
    SetText(N3, MenuText(layout::N3Caption));
    On(N1, "click", "N1Click");
    On(N3, "click", "N3Click");
}

void TFrmmath::CreateNoticeBox()
{
    notice_ = Named(Append(form_, "dialog", "notice"), "notice");
    SetAttribute(notice_, "aria-labelledby", "noticeCaption");
    SetAttribute(notice_, "aria-describedby", "noticeText");
    noticeCaption_ = Named(Append(notice_, "div", "title"), "noticeCaption");
    noticeText_ = Named(Append(notice_, "p", "text"), "noticeText");
    val ok = Append(notice_, "button", "ok");
    SetText(ok, desktop::NoticeButtonText);
    On(ok, "click", "closeNotice");
}

void TFrmmath::CreateAwayNote()
{
    away_ = Append(host_, "div", "away");
    away_.set("hidden", true);
    SetText(Append(away_, "p"), desktop::AlwaysOnTopNote);
    val back = Named(Append(away_, "button", "back"), "back");
    SetAttribute(back, "type", "button");
    SetText(back, desktop::AlwaysOnTopBack);
    On(back, "click", "backFromAlwaysOnTop");
}

bool TFrmmath::FormCreate()
{
    using namespace resources::names;
    yesUrl_ = FeedbackUrl(resources::ReadDib(resources::StoredBytes(Yes, BitmapType)));
    noUrl_ = FeedbackUrl(resources::ReadDib(resources::StoredBytes(No, BitmapType)));
    yesSrcset_ = Srcset(yesUrl_, "yes", "png");
    noSrcset_ = Srcset(noUrl_, "no", "png");
    // A complete bitmap file, which browsers show as it is: read only to know it is sound.
    const resources::Bytes light = resources::StoredBytes(Light, BmpType);
    if (!resources::ReadBitmapFile(light).empty()) {
        const std::string url = BlobUrl(light, "image/bmp");
        lightUrl_ = Utf8(url);
        lightSrcset_ = Utf8(Srcset(url, "light", "png"));
    }
    // A file of the site beside the program, which the first screen already shows.
    img1.set("src", Utf8(web::BackgroundFile));
    img1.set("srcset", Utf8(Srcset(web::BackgroundFile, "background", "jpg")));

    const std::string icon =
        PictureUrl(resources::ReadIconFile(resources::StoredBytes(Program, IconType)));
    val link = Document().call<val>("querySelector", Utf8("link[rel=icon]"));
    if (!icon.empty() && !link.isNull())
        link.set("href", Utf8(icon));
    const auto& design = layout::DesignEquation;
    SetNumber(lbl1, Part::LeftOperand, std::string(design[0]));
    SetNumber(lbl3, Part::RightOperand, std::string(design[2]));
    SetNumber(lbl5, Part::Shown, std::string(design[4]));
    return !yesUrl_.empty() && !noUrl_.empty() && !lightUrl_.isUndefined();
}

void TFrmmath::ListenTo(val window)
{
    On(window, "resize", "resized");
    On(window["document"], "keydown", "keyDown");
    On(window["document"], "pointerdown", "pointerDown");
    On(window["document"], "touchend", "longPressEnded");
    On(window["document"], "touchmove", "longPressEnded");
    // The events that let a page turn its sound on.
    for (std::string_view gesture : {"pointerdown", "pointerup", "touchend", "keydown"})
        On(window["document"], gesture, "userGesture");
}

void TFrmmath::Resized()
{
    const bool touch =
        window_.call<val>("matchMedia", Utf8("(pointer: coarse)"))["matches"].as<bool>();
    form_["classList"].call<void>("toggle", Utf8("touch"), touch);
    for (val stepper : steppers_)
        stepper.set("hidden", !touch);
    if (touch)
        FitTouchLayout();
    else
        FitDesignBox();
}

// The design box scaled as a whole: pixel for pixel the desktop window at any size.
void TFrmmath::FitDesignBox()
{
    const double width = window_["innerWidth"].as<double>();
    const double height = window_["innerHeight"].as<double>();
    scale_ = std::min(width / layout::ClientWidth, height / layout::ClientHeight);
    const double left = std::floor((width - layout::ClientWidth * scale_) / 2);
    const double top = std::floor((height - layout::ClientHeight * scale_) / 2);
    SetStyle(form_, "transform", "scale(" + std::to_string(scale_) + ")");
    SetStyle(form_, "left", std::to_string(left) + "px");
    SetStyle(form_, "top", std::to_string(top) + "px");
    SetStyle(form_, "--scale", std::to_string(scale_));
}

// The style sheet lays the controls out for fingers; the question area keeps its design and
// is scaled into the place left for it, centred.
void TFrmmath::FitTouchLayout()
{
    scale_ = 1;
    SetStyle(form_, "--scale", "1");
    const double width = stage_["clientWidth"].as<double>();
    const double height = stage_["clientHeight"].as<double>();
    const double scale = std::min(width / layout::pnl2.width, height / layout::pnl2.height);
    SetStyle(stage_, "--question-scale", std::to_string(scale));
    SetStyle(stage_, "--question-left", Px(int((width - layout::pnl2.width * scale) / 2)));
    SetStyle(stage_, "--question-top", Px(int((height - layout::pnl2.height * scale) / 2)));
}

void TFrmmath::SetNumber(val label, accessible::Part part, const std::string& text)
{
    const bool shown = part == accessible::Part::Shown;
    const int room = shown ? practice::AnswerRoom : practice::OperandRoom;
    const auto place = shown ? practice::TextPlace::FromLeft : practice::TextPlace::Centred;
    // The canvas measures as the page draws: the advance, and the ink's edges from the origin.
    const auto widthAt = [&](int height) {
        measure_.set("font", Utf8(SongFont(height)));
        val metrics = measure_.call<val>("measureText", Utf8(text));
        return practice::NeededWidth(metrics["width"].as<double>(),
                                     -metrics["actualBoundingBoxLeft"].as<double>(),
                                     metrics["actualBoundingBoxRight"].as<double>(), place);
    };
    const int height = practice::FittingHeight(layout::EquationFontHeight, room, widthAt);
    SetStyle(label, "font-size", Px(height));
    SetText(label, text);
}

void TFrmmath::SetSign(val label, accessible::Part part, std::string_view sign)
{
    // A sign alone is easily missed when read aloud: it reads as the word the core gives it.
    const accessible::Description read = accessible::EquationPart(part, sign);
    SetAttribute(label, "role", "img");
    SetAttribute(label, "aria-label", read.description.empty() ? read.name : read.description);
}

accessible::Screen TFrmmath::Shown(const practice::Question& question) const
{
    accessible::Screen screen;
    const std::array labels{lbl1, lbl2, lbl3, lbl4, lbl5};
    for (std::size_t i = 0; i < screen.equation.size(); ++i)
        screen.equation[i] = labels[i]["textContent"].as<std::string>();
    screen.topMarks = question.topMarks;
    screen.bottomMarks = question.bottomMarks;
    return screen;
}

void TFrmmath::SetMarks(val strip, int count)
{
    Describe(strip, accessible::Strip(strip.strictlyEquals(pb1), count));
    strip.call<void>("replaceChildren");
    const int visible = practice::VisibleMarks(count, layout::pb1.width);
    for (int k = 1; k <= visible; ++k) {
        const practice::MarkPlace place = practice::PlaceOfMark(k);
        val mark = Append(strip, "img", "mark");
        mark.set("alt", Utf8(""));
        mark.set("src", lightUrl_);
        mark.set("srcset", lightSrcset_);
        SetStyle(mark, "left", Px(place.x));
        SetStyle(mark, "top", Px(place.y));
    }
}

void TFrmmath::SpinEdit1Change()
{
    // Typed or pasted text keeps only what the range box takes, as the desktop boxes do.
    const std::u16string typed = SpinEdit1["value"].as<std::u16string>();
    std::u16string kept;
    for (char16_t c : typed)
        if (const auto as = practice::TypedRangeCharacter(c))
            kept += *as;
    kept.resize(std::min<std::size_t>(kept.size(), practice::RangeMaxLength));
    if (kept != typed)
        SpinEdit1.set("value", kept);
}

void TFrmmath::SpinEdit1Exit()
{
    // Brought within the range once the box is left, as the desktop boxes do.
    const std::int32_t n = practice::RangeFromText(SpinEdit1["value"].as<std::u16string>());
    SpinEdit1.set("value", Utf8(std::to_string(n)));
}

void TFrmmath::RangeStepped(val event)
{
    const bool up = event["currentTarget"].strictlyEquals(steppers_[1]);
    const std::int32_t range =
        practice::SteppedRange(SpinEdit1["value"].as<std::u16string>(),
                               (up ? practice::RangeUp : practice::RangeDown).step);
    SpinEdit1.set("value", Utf8(std::to_string(range)));
}

void TFrmmath::RadioButton1Click(val Sender)
{
    const int tag = std::stoi(Sender.call<std::string>("getAttribute", Utf8("data-tag")));
    if (const auto sign = practice::SignForTag(tag)) {
        SetText(lbl2, *sign);
        SetSign(lbl2, Part::Sign, *sign);
    }
}

std::optional<engine::Operation> TFrmmath::CheckedOperation() const
{
    for (int tag = 0; tag < int(RadioButtons.size()); ++tag)
        if (RadioButtons[std::size_t(tag)]["checked"].as<bool>())
            return practice::OperationForTag(tag);
    return std::nullopt;
}

void TFrmmath::btn2Click()
{
    Image1.set("hidden", true);
    Describe(Image1, accessible::Feedback(std::nullopt));
    SetText(spoken_, "");
    const std::int32_t n = practice::RangeFromText(SpinEdit1["value"].as<std::u16string>());
    const practice::Question question = practice::AskQuestion(CheckedOperation(), n);
    SetMarks(pb1, question.topMarks);
    SetMarks(pb2, question.bottomMarks);
    SetNumber(lbl1, Part::LeftOperand, question.left);
    SetNumber(lbl3, Part::RightOperand, question.right);
    SetNumber(lbl5, Part::Shown, question.shown);
    SpinEdit1.set("value", Utf8(std::to_string(question.range)));
    for (std::size_t i = 0; i < rg3Items.size(); ++i) {
        rg3Items[i].set("checked", false);
        SetText(rg3Items[i]["nextSibling"], question.choices[i]);
    }
    SetText(spoken_, accessible::SpokenQuestion(Shown(question)));
}

void TFrmmath::rg3Click()
{
    for (const val& item : rg3Items) {
        if (!item["checked"].as<bool>())
            continue;
        const practice::PickOutcome outcome =
            practice::JudgePick(item["nextSibling"]["textContent"].as<std::string>());
        SetNumber(lbl5, Part::Shown, outcome.shown);
        const bool right = outcome.picture == practice::Picture::Yes;
        Image1.set("src", Utf8(right ? yesUrl_ : noUrl_));
        Image1.set("srcset", Utf8(right ? yesSrcset_ : noSrcset_));
        Image1.set("hidden", false);
        Describe(Image1, accessible::Feedback(right));
        sound_.Play(outcome.sound);
        SetText(spoken_, accessible::SpokenOutcome(outcome.shown, right));
    }
}

void TFrmmath::N1Click()
{
    HideMenu();
    if (!alwaysOnTop_.isUndefined()) {
        alwaysOnTop_.call<void>("close");
        return;
    }
    val options = val::object();
    options.set("width", layout::ClientWidth);
    options.set("height", layout::ClientHeight);
    val::global("documentPictureInPicture")
        .call<val>("requestWindow", options)
        .call<void>("then", Handler("alwaysOnTopOpened"));
}

void TFrmmath::AlwaysOnTopOpened(val window)
{
    alwaysOnTop_ = window;
    val links = Document().call<val>("querySelectorAll", Utf8("link[rel=stylesheet]"));
    for (int i = 0; i < links["length"].as<int>(); ++i) {
        val link = Append(window["document"]["head"], "link");
        SetAttribute(link, "rel", "stylesheet");
        link.set("href", links[i]["href"]);
    }
    window["document"]["body"].call<void>("appendChild", form_);
    away_.set("hidden", false);
    window_ = window;
    ListenTo(window);
    On(window, "pagehide", "alwaysOnTopClosed");
    SetAttribute(N1, "aria-checked", "true");
    Resized();
}

void TFrmmath::AlwaysOnTopClosed()
{
    host_.call<void>("appendChild", form_);
    away_.set("hidden", true);
    alwaysOnTop_ = val::undefined();
    window_ = Window();
    SetAttribute(N1, "aria-checked", "false");
    Resized();
}

void TFrmmath::BackFromAlwaysOnTop()
{
    if (!alwaysOnTop_.isUndefined())
        alwaysOnTop_.call<void>("close");
}

void TFrmmath::N3Click()
{
    HideMenu();
    const bool standalone =
        window_.call<val>("matchMedia", Utf8("(display-mode: standalone)"))["matches"].as<bool>();
    if (installed_ || standalone) {
        ShowNotice(desktop::NoticeFor(desktop::LauncherResult::Exists));
    } else if (!installPrompt_.isUndefined()) {
        val prompt = installPrompt_;
        installPrompt_ = val::undefined();
        prompt.call<void>("prompt");
        prompt["userChoice"].call<void>("then", Handler("installChoice"));
    } else {
        val navigator = window_["navigator"];
        ShowNotice(desktop::HowToAddNotice(desktop::BrowserFromUserAgent(
            navigator["userAgent"].as<std::string>(), navigator["maxTouchPoints"].as<int>())));
    }
}

void TFrmmath::InstallPromptReady(val event)
{
    event.call<void>("preventDefault"); // asked for from the menu only
    installPrompt_ = event;
}

void TFrmmath::InstallChoice(val choice)
{
    if (choice["outcome"].as<std::string>() != "accepted")
        return;
    installed_ = true;
    ShowNotice(desktop::NoticeFor(desktop::LauncherResult::Created));
}

void TFrmmath::ShowNotice(const desktop::Notice& notice)
{
    SetText(noticeCaption_, notice.caption);
    SetText(noticeText_, notice.text);
    SetAttribute(notice_, "data-icon",
                 notice.icon == desktop::NoticeIcon::Warning ? "warning" : "information");
    if (!notice_["open"].as<bool>())
        notice_.call<void>("showModal");
}

void TFrmmath::CloseNotice()
{
    notice_.call<void>("close");
}

void TFrmmath::KeyDown(val event)
{
    const std::string key = event["key"].as<std::string>();
    const bool menuShown = !pm1["hidden"].as<bool>();
    if (menuShown ? MenuKeyDown(key) : OpensMenu(event) && ShowMenuFromFocus()) {
        event.call<void>("preventDefault");
    } else if (key == "Enter" && !menuShown && !notice_["open"].as<bool>()) {
        event.call<void>("preventDefault");
        btn2Click();
    }
}

bool TFrmmath::OpensMenu(val event)
{
    const std::string key = event["key"].as<std::string>();
    return key == "ContextMenu" || (key == "F10" && event["shiftKey"].as<bool>());
}

bool TFrmmath::MenuKeyDown(const std::string& key)
{
    if (key == "Escape") {
        HideMenu();
        return true;
    }
    std::vector<val> items;
    for (val item : {N1, N3})
        if (!item["disabled"].as<bool>())
            items.push_back(item);
    const int count = int(items.size());
    const auto at = std::find_if(items.begin(), items.end(), [&](const val& item) {
        return item.strictlyEquals(window_["document"]["activeElement"]);
    });
    const int now = at == items.end() ? -1 : int(at - items.begin());
    // Up and down go round, as in a desktop menu; -1 is the last item.
    int next = 0;
    if (key == "ArrowDown")
        next = now + 1;
    else if (key == "ArrowUp")
        next = std::max(now, 0) - 1;
    else if (key == "End")
        next = -1;
    else if (key != "Home")
        return false;
    if (count == 0)
        return false;
    items[std::size_t((next % count + count) % count)].call<void>("focus");
    return true;
}

bool TFrmmath::ShowMenuFromFocus()
{
    // From the keyboard, the menu belongs to the operations and the answers, as a click on
    // the answers or the picture opens it; elsewhere the browser's own menu stays.
    val focused = window_["document"]["activeElement"];
    if (focused.isNull() ||
        !(operations_.call<bool>("contains", focused) || rg3.call<bool>("contains", focused)))
        return false;
    val box = focused.call<val>("getBoundingClientRect");
    ShowMenuAt(box["left"].as<double>(), box["bottom"].as<double>());
    return true;
}

void TFrmmath::PopupMenu(val event)
{
    event.call<void>("preventDefault");
    ShowMenuAt(event["clientX"].as<double>(), event["clientY"].as<double>());
}

void TFrmmath::LongPressStarted(val event)
{
    LongPressEnded();
    val touch = event["touches"][0];
    val fire = Handler("longPressFired")
                   .call<val>("bind", val::null(), touch["clientX"], touch["clientY"]);
    longPress_ = window_.call<val>("setTimeout", fire, LongPressMs);
}

void TFrmmath::LongPressEnded()
{
    if (longPress_.isUndefined())
        return;
    window_.call<void>("clearTimeout", longPress_);
    longPress_ = val::undefined();
}

void TFrmmath::ShowMenuAt(double clientX, double clientY)
{
    longPress_ = val::undefined();
    if (pm1["hidden"].as<bool>())
        menuOpener_ = window_["document"]["activeElement"];
    val box = form_.call<val>("getBoundingClientRect");
    const double x = (clientX - box["left"].as<double>()) / scale_;
    const double y = (clientY - box["top"].as<double>()) / scale_;
    pm1.set("hidden", false);
    const double width = pm1["offsetWidth"].as<double>();
    const double height = pm1["offsetHeight"].as<double>();
    const double right = form_["offsetWidth"].as<double>() - width;
    const double bottom = form_["offsetHeight"].as<double>() - height;
    SetStyle(pm1, "left", Px(int(std::clamp(x, 0.0, std::max(0.0, right)))));
    SetStyle(pm1, "top", Px(int(std::clamp(y, 0.0, std::max(0.0, bottom)))));
    (N1["disabled"].as<bool>() ? N3 : N1).call<void>("focus");
}

void TFrmmath::HideMenu()
{
    // Focus goes back to where the menu was opened from, as a desktop menu hands it back.
    const bool focusInMenu = pm1.call<bool>("contains", window_["document"]["activeElement"]);
    pm1.set("hidden", true);
    if (focusInMenu && !menuOpener_.isNull() && !menuOpener_.isUndefined())
        menuOpener_.call<void>("focus");
    menuOpener_ = val::undefined();
}

void TFrmmath::PointerDown(val event)
{
    if (!pm1["hidden"].as<bool>() && !pm1.call<bool>("contains", event["target"]))
        HideMenu();
}
