/*
 * Builds the practice window and passes events between its controls and the practice rules. The
 * constructor creates the controls, then the screen-reader voice and the menu, and loads pictures
 * and sounds last. A click on btn2 asks practice_ for a question, which showQuestion spreads over
 * labels, marks and choices; a pick in rg3 goes to practice_.Judge as text, and showPick presents
 * the outcome with a picture, a sound and the voice. Judge receives only that text, so the
 * question being answered lives in practice_, not in the controls.
 */
#include "Untmath.h"

#include "Accessibility.h"
#include "Accessible.h"
#include "Fit.h"
#include "Keys.h"
#include "Layout.h"
#include "Menu.h"
#include "NoticeBox.h"
#include "PaintReport.h"
#include "Practice.h"
#include "Range.h"
#include "ResourceLookup.h"
#include "SoundPlayer.h"
#include "StoredResources.h"
#include "Untfun.h"
#include "controls/GroupFrameStyle.h"
#include "controls/TBackground.h"
#include "controls/TBevel.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
#include "controls/TNumberLabel.h"
#include "controls/TOperationBox.h"
#include "controls/TPanel.h"
#include "controls/TPopupMenu.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QWindow>

#include <array>

// Shared by the whole program rather than held per window. FormCreate sets each pointer together
// with its size, and showPick hands the pair on; until then they are null and 0.
const unsigned char* RightSound = nullptr;
const unsigned char* WrongSound = nullptr;
qsizetype RightSoundSize = 0;
qsizetype WrongSoundSize = 0;

namespace {

QColor Colour(std::uint32_t rgb)
{
    return QColor(QRgb(rgb)); // opaque
}

QRect Rect(const layout::Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

QString Text(std::string_view utf8)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QFont SongFont(int pixelHeight)
{
    QFont font(Text(layout::SongFace));
    // Set in pixels, not points, so that the text keeps its proportion to the layout's pixel
    // bounds whatever the screen's DPI.
    font.setPixelSize(pixelHeight);
    // The Song face has every character the window shows: asking fontconfig for fallback
    // fonts as well cost the start-up several milliseconds.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Creates a named child at its place in the layout. The parent goes last, after the widget's own
// arguments, as Qt's constructors take it, and it owns the new widget from then on. The bounds
// count from the parent's corner.
template <class Widget, class... Args>
Widget* Place(QWidget* parent, const char* name, const layout::Bounds& bounds, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Rect(bounds));
    return widget;
}

// Just around the four operation buttons, so they stand where the design puts them.
layout::Bounds OperationBoxBounds()
{
    // Starts null, and uniting a null rectangle with another gives the other, so the first button
    // needs no special case.
    QRect united;
    for (const auto& bounds :
         {layout::RadioButton1, layout::RadioButton2, layout::RadioButton3, layout::RadioButton4})
        united |= Rect(bounds);
    return {united.left(), united.top(), united.width(), united.height()};
}

} // namespace

// CustomizeWindowHint switches off the default decorations, leaving just the title and the close
// button that are named here. The order of the calls in the body matters, since later steps use
// controls that earlier ones create.
TFrmmath::TFrmmath(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmmath"));
    setWindowTitle(Text(layout::Caption));
    setFixedSize(layout::ClientWidth, layout::ClientHeight);
    setFont(SongFont(layout::WindowFontHeight));

    createTopBar();
    createQuestionArea();
    createAnswerPanel();
    // Has to exist before createPopupMenu, which connects the menu's aboutToShow signal to it.
    voice_ = new screenreader::Voice(*this);
    createPopupMenu();
    // Needs both GroupBox1 and rg3, so it waits until the top bar and the answer panel are built.
    useGroupFrameStyle();
    screenreader::DescribeControls(*this);
    NoteStartupPhase("controls");

    // showPick calls soundOutput_ without checking it, so it needs a target from the start.
    // SetSoundOutput can replace this one.
    soundOutput_ = [this](const unsigned char* wave, qsizetype size) {
        player_.Play(wave, std::size_t(size));
    };
    // Comes after the controls because it puts the background into img1. The result is what
    // PicturesLoaded reports.
    picturesLoaded_ = FormCreate();
}

void TFrmmath::createTopBar()
{
    pnl1 = Place<TPanel>(this, "pnl1", layout::pnl1);
    GroupBox1 = Place<QGroupBox>(pnl1, "GroupBox1", layout::GroupBox1);
    Label1 = Place<QLabel>(GroupBox1, "Label1", layout::Label1, Text(layout::Label1Text));
    Label2 = Place<QLabel>(GroupBox1, "Label2", layout::Label2, Text(layout::Label2Text));
    Bevel1 = Place<TBevel>(GroupBox1, "Bevel1", layout::Bevel1);
    // Must come before the four buttons, as createOperationButton makes them its children.
    OperationBox = Place<TOperationBox>(GroupBox1, "OperationBox", OperationBoxBounds());
    RadioButton1 = createOperationButton(0, layout::RadioButton1);
    RadioButton2 = createOperationButton(1, layout::RadioButton2);
    RadioButton3 = createOperationButton(2, layout::RadioButton3);
    RadioButton4 = createOperationButton(3, layout::RadioButton4);
    // An operation is chosen from the start. setChecked does not emit clicked, so
    // RadioButton1Click does not run here.
    RadioButton1->setChecked(true);

    SpinEdit1 = Place<TSpinEdit>(GroupBox1, "SpinEdit1", layout::SpinEdit1);
    SpinEdit1->setValue(practice::DefaultRange);
    QFont spinFont(Text(layout::RangeFace));
    spinFont.setPixelSize(layout::RangeFontHeight);
    spinFont.setStyleStrategy(QFont::NoFontMerging); // digits only
    SpinEdit1->setFont(spinFont);

    const std::array<QWidget*, 4> operations{RadioButton1, RadioButton2, RadioButton3,
                                             RadioButton4};
    QWidget* previous = nullptr;
    // Each tag is an index into operations, and setTabOrder links one pair at a time: an order of
    // 0, 2, 1, 3 would link 0 to 2, 2 to 1 and 1 to 3. The range box follows the last button.
    for (const int tag : practice::OperationTabOrder) {
        QWidget* next = operations[std::size_t(tag)];
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, SpinEdit1);
}

void TFrmmath::useGroupFrameStyle()
{
    // Null means the boxes keep the application's style. QWidget::setStyle takes no ownership, so
    // the window is made the parent of the style, which both boxes share.
    if (auto* style = GroupFrameStyle::ForApplicationStyle(this)) {
        GroupBox1->setStyle(style);
        rg3->setStyle(style);
    }
}

// The tag ties a button to its operation: tag 2 gives the name RadioButton3 and the third caption,
// and is stored as a property from which RadioButton1Click later finds the sign.
QRadioButton* TFrmmath::createOperationButton(int tag, const layout::Bounds& bounds)
{
    const QByteArray name = "RadioButton" + QByteArray::number(tag + 1);
    const QString caption = Text(layout::OperationCaptions[std::size_t(tag)]);
    const layout::Bounds box = OperationBoxBounds();
    // The layout counts from GroupBox1, but the button's parent is OperationBox, so the box's
    // corner is taken off: with the box at 10, a button laid out at 90 goes to 80.
    const layout::Bounds inBox{bounds.left - box.left, bounds.top - box.top, bounds.width,
                               bounds.height};
    auto* button = Place<QRadioButton>(OperationBox, name.constData(), inBox, caption);
    button->setProperty("Tag", tag);
    connect(button, &QRadioButton::clicked, this, &TFrmmath::RadioButton1Click);
    return button;
}

void TFrmmath::createQuestionArea()
{
    const auto& design = layout::DesignEquation;
    pnl2 = Place<TPanel>(this, "pnl2", layout::pnl2);
    // Created before its siblings in pnl2, because Qt stacks later children above earlier ones and
    // the labels, marks and feedback must lie over the background.
    img1 = Place<TBackground>(pnl2, "img1", layout::img1);
    lbl1 =
        createNumberLabel("lbl1", design[0], layout::lbl1, Qt::AlignHCenter, practice::OperandRoom);
    lbl2 = createEquationLabel<QLabel>("lbl2", design[1], layout::lbl2, Qt::AlignHCenter,
                                       Colour(layout::SignColour));
    pb1 = Place<TMarkStrip>(pnl2, "pb1", layout::pb1);
    lbl3 =
        createNumberLabel("lbl3", design[2], layout::lbl3, Qt::AlignHCenter, practice::OperandRoom);
    lbl4 = createEquationLabel<QLabel>("lbl4", design[3], layout::lbl4, Qt::AlignLeft,
                                       Colour(layout::EqualsColour));
    lbl5 = createNumberLabel("lbl5", design[4], layout::lbl5, Qt::AlignLeft, practice::AnswerRoom);
    // Sizes lbl5 to its text at once, in the same way as for each later answer.
    setAnswerText(Text(design[4]));
    pb2 = Place<TMarkStrip>(pnl2, "pb2", layout::pb2);
    Image1 = Place<TFeedbackBox>(pnl2, "Image1", layout::Image1);

    openMenuByPointer(img1, practice::MenuArea::Background);
}

template <class Label>
Label* TFrmmath::createEquationLabel(const char* name, std::string_view text,
                                     const layout::Bounds& bounds, Qt::Alignment alignment,
                                     const QColor& colour)
{
    auto* label = Place<Label>(pnl2, name, bounds, Text(text));
    label->setFont(SongFont(layout::EquationFontHeight));
    label->setAlignment(alignment | Qt::AlignTop);
    // Changes one role in a copy of the label's palette, so the other colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

TNumberLabel* TFrmmath::createNumberLabel(const char* name, std::string_view text,
                                          const layout::Bounds& bounds, Qt::Alignment alignment,
                                          int room)
{
    auto* label = createEquationLabel<TNumberLabel>(name, text, bounds, alignment,
                                                    Colour(layout::NumberColour));
    // The design font is the one createEquationLabel has just set, at the same height. The room is
    // OperandRoom for lbl1 and lbl3 and AnswerRoom for lbl5.
    label->SetDesign(SongFont(layout::EquationFontHeight), room);
    return label;
}

void TFrmmath::createAnswerPanel()
{
    QStringList choices;
    for (const std::string_view choice : layout::DesignChoices)
        choices << Text(choice);
    pnl3 = Place<TPanel>(this, "pnl3", layout::pnl3);
    rg3 = Place<TRadioGroup>(pnl3, "rg3", layout::rg3, Text(layout::rg3Caption), choices);
    rg3->setFont(SongFont(layout::ChoiceFontHeight));
    connect(rg3, &TRadioGroup::Click, this, &TFrmmath::rg3Click);
    openMenuByPointer(rg3, practice::MenuArea::Answers);

    pnl4 = Place<TPanel>(pnl3, "pnl4", layout::pnl4);
    btn2 = Place<QToolButton>(pnl4, "btn2", layout::btn2);
    btn2->setText(Text(layout::btn2Caption));
    btn2->setFont(SongFont(layout::ButtonFontHeight));
    btn2->setAutoRaise(true);
    btn2->setFocusPolicy(Qt::NoFocus);
    btn2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn2->setIconSize(QSize(24, 24));
    btn2->setIcon(resources::ButtonGlyphIcon());
    connect(btn2, &QToolButton::clicked, this, &TFrmmath::btn2Click);
}

// The button takes no focus, so Enter stands in for it wherever the focus is; a held key
// asks once, as one click does. Taken as the key reaches the window, not as a shortcut
// before it, so a screen reader still gets its own keys (the keypad's Enter) first.
void TFrmmath::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter arrives with KeypadModifier, which is removed so that it counts as a
    // plain key. Enter with Ctrl or Shift still goes on to QWidget.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && modifiers == Qt::NoModifier) {
        // A repeat that the rule turns down is still consumed by the return below.
        if (practice::EnterAsks(event->isAutoRepeat()))
            btn2->click();
        return;
    }
    const bool menuKey = (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                         (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (menuKey) {
        openMenuFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmmath::createPopupMenu()
{
    pm1 = new TPopupMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = pm1->addAction(Text(practice::MenuCaption(layout::N1Caption)), this, &TFrmmath::N1Click);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setCheckable(true);
    N2 = pm1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = pm1->addAction(Text(practice::MenuCaption(layout::N3Caption)), this, &TFrmmath::N3Click);
    N3->setObjectName(QStringLiteral("N3"));
    connect(pm1, &QMenu::aboutToShow, voice_, &screenreader::Voice::SayMenu);
}

void TFrmmath::openMenuByPointer(QWidget* owner, practice::MenuArea area)
{
    // Where the rule refuses the pointer, the owner keeps its default context menu policy.
    if (!practice::OpensMenu(area, practice::MenuOpening::Pointer))
        return;
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the owner's coordinates, so the owner is captured to map it to the
    // screen later.
    connect(owner, &QWidget::customContextMenuRequested, this,
            [this, owner](const QPoint& pos) { showPopupMenu(owner, pos); });
}

void TFrmmath::showPopupMenu(QWidget* owner, const QPoint& pos)
{
    // popup() returns at once, where exec() would wait for the menu to close; openMenuFromKeyboard
    // relies on this to select an item afterwards.
    pm1->popup(owner->mapToGlobal(pos));
}

// The Menu key and Shift+F10 open the window's menu where the rule says, and a control's
// own menu (the range box's) elsewhere.
void TFrmmath::openMenuFromKeyboard()
{
    // Null when no child has the focus; the key then does nothing.
    QWidget* focus = focusWidget();
    if (!focus)
        return;
    const QPoint centre = focus->rect().center();
    // Looks at the direct parent only: an operation button sits in OperationBox and a choice in
    // rg3, while the range box falls through to Elsewhere.
    const practice::MenuArea area = focus->parentWidget() == OperationBox
                                        ? practice::MenuArea::Operations
                                    : focus->parentWidget() == rg3 ? practice::MenuArea::Answers
                                                                   : practice::MenuArea::Elsewhere;
    if (!practice::OpensMenu(area, practice::MenuOpening::Key)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, focus->mapToGlobal(centre));
        // sendEvent delivers before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(focus, &menu);
        return;
    }
    showPopupMenu(focus, centre);
    // It opens on its first item, so that a screen reader reads the menu as it opens.
    pm1->setActiveAction(N1);
}

// Loads everything without stopping at a failure, then returns true only if all four pictures are
// there. A missing sound does not affect the result.
bool TFrmmath::FormCreate()
{
    using namespace resources::names;
    pictures_.yes = resources::LoadStandardBitmap(Yes);
    pictures_.no = resources::LoadStandardBitmap(No);
    pictures_.light = resources::LoadBitmapFile(Light, BmpType);
    RightSound = resources::FindSound(Right, WaveType);
    RightSoundSize = resources::SoundSize(Right, WaveType);
    WrongSound = resources::FindSound(Wrong, WaveType);
    WrongSoundSize = resources::SoundSize(Wrong, WaveType);

    const QImage background = resources::BackgroundPicture();
    NoteStartupPhase("background-decoded");
    img1->SetPicture(background);
    img1->SetSharpPicture(resources::Picture::Background);
    NoteStartupPhase("background-scaled");
    return !pictures_.yes.isNull() && !pictures_.no.isNull() && !pictures_.light.isNull() &&
           !background.isNull();
}

// Lets go of the window's pictures and leaves its argument alone, so closeEvent, which passes in
// true, accepts the close.
void TFrmmath::FormCloseQuery(bool&)
{
    pictures_ = {};
}

void TFrmmath::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

void TFrmmath::setAnswerText(const QString& text)
{
    // The answer grows to the right with its text.
    lbl5->SetNumber(text);
    // Asked for after SetNumber, since the hint depends on the text. The top left corner stays
    // where it is.
    lbl5->resize(lbl5->sizeHint());
}

void TFrmmath::RadioButton1Click()
{
    // One slot serves all four buttons, so the sender tells which was clicked. Called directly, it
    // has no sender and changes nothing.
    const auto* button = qobject_cast<QRadioButton*>(sender());
    if (!button)
        return;
    // Only the sign changes here; the operands stay and practice_ is not told until btn2Click
    // reads the checked operation.
    if (const auto sign = practice::SignForTag(button->property("Tag").toInt())) {
        lbl2->setText(Text(*sign));
        screenreader::ReadEquation(*this);
    }
}

void TFrmmath::btn2Click()
{
    Image1->Clear();
    // No verdict yet: this clears the spoken counterpart of the picture before the new question
    // appears.
    screenreader::ReadFeedback(*this, std::nullopt);
    const std::int32_t n = SpinEdit1->Value();
    showQuestion(practice_.Ask(checkedOperation(), n));
}

void TFrmmath::rg3Click()
{
    // The choice is judged by its text, not by its position in the group.
    const QString text = rg3->Item(rg3->ItemIndex());
    showPick(practice_.Judge(text.toStdString()));
}

std::optional<practice::Operation> TFrmmath::checkedOperation() const
{
    // The order is that of the tags, 0 to 3, and must stay so for the right operation to be found.
    return practice::CheckedOperation({RadioButton1->isChecked(), RadioButton2->isChecked(),
                                       RadioButton3->isChecked(), RadioButton4->isChecked()});
}

void TFrmmath::showQuestion(const practice::Question& question)
{
    pb1->SetMarks(question.topMarks, pictures_.light);
    pb2->SetMarks(question.bottomMarks, pictures_.light);
    lbl1->SetNumber(Text(question.left));
    lbl3->SetNumber(Text(question.right));
    setAnswerText(Text(question.shown));
    // Shows the range that came back with the question, which replaces whatever the box held.
    SpinEdit1->setValue(question.range);
    // Clears the previous pick, so that no choice of the new question starts out selected.
    rg3->SetItemIndex(-1);
    for (int i = 0; i < rg3->Count(); ++i)
        rg3->SetItem(i, Text(question.choices[std::size_t(i)]));
    // Both calls come last, when the labels and choices already hold the new question.
    screenreader::ReadEquation(*this);
    voice_->SayQuestion();
}

void TFrmmath::showPick(const practice::PickOutcome& outcome)
{
    setAnswerText(Text(outcome.shown));
    // Picture, verdict and sound are separate fields of the outcome. A picture other than Yes is
    // drawn as No, just as a sound other than Right plays the wrong-answer one.
    const bool yes = outcome.picture == practice::Picture::Yes;
    Image1->Draw(yes ? pictures_.yes : pictures_.no,
                 yes ? resources::Picture::Yes : resources::Picture::No);
    screenreader::ReadEquation(*this);
    screenreader::ReadFeedback(*this, outcome.right);
    voice_->SayOutcome(outcome.right);
    if (outcome.sound == practice::Sound::Right)
        soundOutput_(RightSound, RightSoundSize);
    else
        soundOutput_(WrongSound, WrongSoundSize);
}

void TFrmmath::N1Click()
{
    // The action has already flipped its check mark; the window follows it. Telling the
    // native window directly keeps it in place: a widget given new flags would be
    // hidden and created anew.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, N1->isChecked());
    overrideWindowFlags(flags);
    // Before the native window exists there is no handle; the flags recorded above then apply when
    // it is created.
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
}

// The core wants a file name as the file system spells it, not as text.
static std::filesystem::path LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void TFrmmath::N3Click()
{
    const auto notice = desktop::CreateDesktopShortcut(
        desktop::ShortcutName, LocalPath(QCoreApplication::applicationFilePath()),
        LocalPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    // Without a notice there is nothing to tell the user, and no box opens.
    if (notice)
        ShowNotice(*notice);
}
