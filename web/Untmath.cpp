#include "Untmath.h"

#include "Accessible.h"
#include "BitmapReader.h"
#include "Dom.h"
#include "Fit.h"
#include "Keys.h"
#include "Layout.h"
#include "Marks.h"
#include "Pictures.h"
#include "Range.h"
#include "SeeThrough.h"
#include "StoredResources.h"

#include <algorithm>
#include <vector>

using namespace web;

namespace {

using accessible::Part;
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
    SetDesignSize(form_, layout::ClientWidth, layout::ClientHeight);
    SetDesignFont(form_, layout::WindowFontHeight);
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
    On(window_, "beforeinstallprompt", Event::InstallPromptReady);
    On(window_, "appinstalled", Event::AppInstalled);
    // Focused before the page has loaded, the checked operation goes unspoken (Orca in
    // Chromium): it is focused once the page is ready.
    if (Document()["readyState"].strictlyEquals(Utf8("complete")))
        PageLoaded();
    else
        On(window_, "load", Event::PageLoaded);
}

void TFrmmath::PageLoaded()
{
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

    // With a mouse the wrapper has no box of its own, and the range box sits as designed;
    // the steppers show on a touch screen only.
    spin_ = Append(GroupBox1, "div", "spin");
    RangeStepperButton(practice::RangeDown);
    SpinEdit1 = Named(Place(spin_, "input", layout::SpinEdit1, "range"), "SpinEdit1");
    SetAttribute(SpinEdit1, "type", "text");
    SetDesignFont(SpinEdit1, layout::RangeFontHeight);
    SetAttribute(SpinEdit1, "inputmode", "numeric");
    SetAttribute(SpinEdit1, "autocomplete", "off");
    SpinEdit1.set("maxLength", practice::RangeMaxLength);
    // A spin button, as the desktop's box is, that the arrow keys step.
    SetAttribute(SpinEdit1, "role", "spinbutton");
    SetAttribute(SpinEdit1, "aria-valuemin", std::to_string(practice::MinRange));
    SetAttribute(SpinEdit1, "aria-valuemax", std::to_string(practice::MaxRange));
    SetRange(practice::DefaultRange);
    Describe(SpinEdit1, accessible::RangeBox());
    On(SpinEdit1, "input", Event::SpinEdit1Change);
    On(SpinEdit1, "compositionend", Event::SpinEdit1Change);
    On(SpinEdit1, "keydown", Event::RangeKeyDown);
    On(SpinEdit1, "blur", Event::SpinEdit1Exit);
    stepUp_ = RangeStepperButton(practice::RangeUp);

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
    On(button, "click", Event::RangeStepped);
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
    On(input, "change", Event::RadioButton1Click);
    return input;
}

void TFrmmath::CreateQuestionArea()
{
    // With a mouse the stage has no box of its own; on a touch screen it is the question
    // area's place, which the design box is scaled into.
    val stage = Append(form_, "div", "stage");
    pnl2 = Place(stage, "div", layout::pnl2, "panel question");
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
    OpenMenuByPointer(img1, practice::MenuArea::Background);
    spoken_ = Append(form_, "div", "spoken");
    SetAttribute(spoken_, "aria-live", "polite");
    SetAttribute(spoken_, "role", "status");
}

void TFrmmath::CreateAnswerPanel()
{
    pnl3 = Place(form_, "div", layout::pnl3, "panel");
    rg3 = Named(Place(pnl3, "fieldset", layout::rg3, "group answers"), "rg3");
    SetDesignFont(rg3, layout::ChoiceFontHeight);
    val legend = Append(rg3, "legend");
    SetText(legend, layout::rg3Caption);
    SetDesignFont(legend, layout::WindowFontHeight);
    Describe(rg3, accessible::AnswerGroup());
    for (int i = 0; i < int(rg3Items.size()); ++i)
        rg3Items[std::size_t(i)] = AnswerItem(i);
    OpenMenuByPointer(rg3, practice::MenuArea::Answers);
    On(rg3, "focusin", Event::AnswersFocused);
    On(rg3, "focusout", Event::AnswersLeft);
    DescribeAnswers();

    pnl4 = Place(pnl3, "div", layout::pnl4, "panel");
    btn2 = Named(Place(pnl4, "button", layout::btn2, "ask"), "btn2");
    SetAttribute(btn2, "type", "button");
    SetDesignFont(btn2, layout::ButtonFontHeight);
    val glyph = Append(btn2, "img", "glyph");
    glyph.set("alt", Utf8(""));
    const std::string glyphUrl = BlobUrl(
        resources::StoredBytes(resources::names::Glyph, resources::names::PngType), "image/png");
    glyph.set("src", Utf8(glyphUrl));
    glyph.set("srcset",
              Utf8(Srcset(glyphUrl, resources::names::Glyph2xFile, resources::names::Glyph3xFile)));
    SetText(Append(btn2, "span"), layout::btn2Caption);
    Describe(btn2, accessible::QuestionButton());
    On(btn2, "click", Event::btn2Click);
}

val TFrmmath::AnswerItem(int index)
{
    val label = Append(rg3, "label", "option");
    val input = Append(label, "input");
    SetAttribute(input, "type", "radio");
    input.set("name", Utf8("answer"));
    SetText(Append(label, "span"), layout::DesignChoices[std::size_t(index)]);
    SetAttribute(input, "aria-label", layout::DesignChoices[std::size_t(index)]);
    On(input, "change", Event::rg3Click);
    return input;
}

// Each answer is named as it shows, at once: Chromium would otherwise tell a screen reader
// the label's new text only after the focus event that still carries the old one.
void TFrmmath::SetChoice(std::size_t index, std::string_view text)
{
    SetText(rg3Items[index]["nextSibling"], text);
    SetAttribute(rg3Items[index], "aria-label", text);
}

// As on the desktop, entering the answers from elsewhere reads the question again with the
// six choices: while the focus is elsewhere, each answer has them as its description, so
// that the one the focus enters is read with them; moving among the answers drops them.
void TFrmmath::DescribeAnswers()
{
    std::vector<std::string> choices;
    for (const val& item : rg3Items)
        choices.push_back(item.call<std::string>("getAttribute", Utf8("aria-label")));
    const std::string spoken = accessible::SpokenAnswers(asked_, choices);
    for (val item : rg3Items)
        SetAttribute(item, "aria-description", spoken);
}

void TFrmmath::AnswersFocused(val event)
{
    val from = event["relatedTarget"];
    const bool entering = from.isNull() || !rg3.call<bool>("contains", from);
    for (const val& item : rg3Items)
        if (!entering || !item.strictlyEquals(event["target"]))
            item.call<void>("removeAttribute", Utf8("aria-description"));
}

void TFrmmath::AnswersLeft(val event)
{
    val to = event["relatedTarget"];
    if (to.isNull() || !rg3.call<bool>("contains", to))
        DescribeAnswers();
}

bool TFrmmath::FormCreate()
{
    using namespace resources::names;
    yesUrl_ = FeedbackUrl(resources::ReadDib(resources::StoredBytes(Yes, BitmapType)));
    noUrl_ = FeedbackUrl(resources::ReadDib(resources::StoredBytes(No, BitmapType)));
    yesSrcset_ = Srcset(yesUrl_, Yes2xFile, Yes3xFile);
    noSrcset_ = Srcset(noUrl_, No2xFile, No3xFile);
    // A complete bitmap file, which browsers show as it is: read only to know it is sound.
    const resources::Bytes light = resources::StoredBytes(Light, BmpType);
    if (!resources::ReadBitmapFile(light).empty()) {
        const std::string url = BlobUrl(light, "image/bmp");
        lightUrl_ = Utf8(url);
        lightSrcset_ = Utf8(Srcset(url, Light2xFile, Light3xFile));
    }
    // A file of the site beside the program, which the first screen already shows.
    img1.set("src", Utf8(BackgroundFile));
    img1.set("srcset", Utf8(Srcset(BackgroundFile, Background2xFile, Background3xFile)));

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
    On(window["document"], "keydown", Event::KeyDown);
    On(window["document"], "pointerdown", Event::PointerDown);
    On(window["document"], "touchend", Event::LongPressEnded);
    On(window["document"], "touchmove", Event::LongPressEnded);
    // The events that let a page turn its sound on.
    for (std::string_view gesture : {"pointerdown", "pointerup", "touchend", "keydown"})
        On(window["document"], gesture, Event::UserGesture);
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

accessible::Screen TFrmmath::Shown() const
{
    const std::array labels{lbl1, lbl2, lbl3, lbl4, lbl5};
    const auto textOf = [&](Part part) {
        return labels[std::size_t(part) - std::size_t(Part::LeftOperand)]["textContent"]
            .as<std::string>();
    };
    return accessible::ReadScreen(textOf, marks_[0], marks_[1], std::nullopt);
}

void TFrmmath::SetMarks(val strip, int count)
{
    const bool top = strip.strictlyEquals(pb1);
    marks_[top ? 0 : 1] = count;
    Describe(strip, accessible::Strip(top, count));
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

void TFrmmath::SpinEdit1Change(val event)
{
    // The whole text after each change, typed, pasted, dropped or from an input method, as
    // the range rule takes it; an input method's text is taken once it is committed.
    if (event["isComposing"].isTrue())
        return;
    const std::u16string typed = SpinEdit1["value"].as<std::u16string>();
    const practice::RangeEdit edit = practice::TakeRangeText(typed);
    const int caret = SpinEdit1["selectionStart"].as<int>();
    if (edit.as == practice::TypedRange::Refused) {
        const int at = caret - (int(typed.size()) - int(rangeText_.size()));
        SetRangeText(rangeText_, std::clamp(at, 0, int(rangeText_.size())));
    } else if (edit.taken != typed) {
        const int at = caret - int(edit.droppedInFront);
        SetRangeText(edit.taken, std::clamp(at, 0, int(edit.taken.size())));
    } else {
        SetRangeText(typed, std::nullopt);
    }
}

// The text as the box takes it, with the range it stands for as the spin button's value.
void TFrmmath::SetRangeText(const std::u16string& text, std::optional<int> caret)
{
    rangeText_ = text;
    if (SpinEdit1["value"].as<std::u16string>() != text)
        SpinEdit1.set("value", text);
    if (caret)
        SpinEdit1.call<void>("setSelectionRange", *caret, *caret);
    SetAttribute(SpinEdit1, "aria-valuenow", std::to_string(practice::RangeFromText(text)));
}

void TFrmmath::SetRange(std::int32_t range)
{
    const std::string text = std::to_string(range);
    SetRangeText(std::u16string(text.begin(), text.end()), std::nullopt);
}

void TFrmmath::SpinEdit1Exit()
{
    // Brought within the range once the box is left, as in the desktop windows.
    SetRange(practice::RangeFromText(SpinEdit1["value"].as<std::u16string>()));
}

void TFrmmath::RangeStepped(val event)
{
    const bool up = event["currentTarget"].strictlyEquals(stepUp_);
    SetRange(practice::SteppedRange(SpinEdit1["value"].as<std::u16string>(),
                                    (up ? practice::RangeUp : practice::RangeDown).step));
}

void TFrmmath::RangeKeyDown(val event)
{
    // Up and Down step the box as its steppers do, as on the desktops.
    const std::string key = event["key"].as<std::string>();
    if (key != "ArrowUp" && key != "ArrowDown")
        return;
    event.call<void>("preventDefault");
    SetRange(
        practice::SteppedRange(SpinEdit1["value"].as<std::u16string>(),
                               (key == "ArrowUp" ? practice::RangeUp : practice::RangeDown).step));
}

void TFrmmath::RadioButton1Click(val Sender)
{
    const int tag = std::stoi(Sender.call<std::string>("getAttribute", Utf8("data-tag")));
    if (const auto sign = practice::SignForTag(tag)) {
        SetText(lbl2, *sign);
        SetSign(lbl2, Part::Sign, *sign);
    }
}

std::optional<practice::Operation> TFrmmath::CheckedOperation() const
{
    std::array<bool, 4> checked{};
    for (std::size_t tag = 0; tag < checked.size(); ++tag)
        checked[tag] = RadioButtons[tag]["checked"].as<bool>();
    return practice::CheckedOperation(checked);
}

void TFrmmath::btn2Click()
{
    const std::int32_t n = practice::RangeFromText(SpinEdit1["value"].as<std::u16string>());
    ShowQuestion(practice_.Ask(CheckedOperation(), n));
}

void TFrmmath::ShowQuestion(const practice::Question& question)
{
    Image1.set("hidden", true);
    Describe(Image1, accessible::Feedback(std::nullopt));
    SetMarks(pb1, question.topMarks);
    SetMarks(pb2, question.bottomMarks);
    SetNumber(lbl1, Part::LeftOperand, question.left);
    SetNumber(lbl3, Part::RightOperand, question.right);
    SetNumber(lbl5, Part::Shown, question.shown);
    SetRange(question.range);
    for (std::size_t i = 0; i < rg3Items.size(); ++i) {
        rg3Items[i].set("checked", false);
        SetChoice(i, question.choices[i]);
    }
    asked_ = Shown();
    if (!rg3.call<bool>("contains", window_["document"]["activeElement"]))
        DescribeAnswers();
    SetText(spoken_, accessible::SpokenQuestion(asked_));
}

void TFrmmath::rg3Click()
{
    for (const val& item : rg3Items)
        if (item["checked"].as<bool>())
            ShowPick(practice_.Judge(item["nextSibling"]["textContent"].as<std::string>()));
}

void TFrmmath::ShowPick(const practice::PickOutcome& outcome)
{
    SetNumber(lbl5, Part::Shown, outcome.shown);
    const bool yes = outcome.picture == practice::Picture::Yes;
    Image1.set("src", Utf8(yes ? yesUrl_ : noUrl_));
    Image1.set("srcset", Utf8(yes ? yesSrcset_ : noSrcset_));
    Image1.set("hidden", false);
    Describe(Image1, accessible::Feedback(outcome.right));
    sound_.Play(outcome.sound);
    SetText(spoken_, accessible::SpokenOutcome(outcome.shown, outcome.right));
}

void TFrmmath::KeyDown(val event)
{
    const std::string key = event["key"].as<std::string>();
    // Open from when it is shown until it is closed, while it lingers a moment.
    const bool menuShown = !pm1["hidden"].as<bool>() && !menuOpener_.isUndefined();
    if (menuShown ? MenuKeyDown(key) : OpensMenu(event) && ShowMenuFromFocus()) {
        event.call<void>("preventDefault");
    } else if (key == "Enter" && !menuShown && !notice_["open"].as<bool>()) {
        event.call<void>("preventDefault");
        if (practice::EnterAsks(event["repeat"].as<bool>()))
            btn2Click();
    }
}
