#include "Untmath.h"

#include "AnswerChoices.h"
#include "JpegDecoder.h"
#include "Operands.h"
#include "ResourceLookup.h"
#include "SoundPlayer.h"
#include "Untfun.h"
#include "controls/TBackground.h"
#include "controls/TBevel.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
#include "controls/TPanel.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

QImage YesBitmap;
QImage NoBitmap;
QImage LightBitmap;
const unsigned char* RightSound = nullptr;
const unsigned char* WrongSound = nullptr;
qsizetype RightSoundSize = 0;
qsizetype WrongSoundSize = 0;

namespace {

constexpr int EquationFontHeight = 67;
const QColor EquationColour = Qt::black;

QFont SongFont(int pixelHeight)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelHeight);
    // The Song face has every character the window shows: asking fontconfig for fallback
    // fonts as well cost the start-up several milliseconds.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

template <class Widget, class... Args>
Widget* Place(QWidget* parent, const char* name, const QRect& bounds, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(bounds);
    return widget;
}

} // namespace

TFrmmath::TFrmmath(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmmath"));
    setWindowTitle(QStringLiteral("少儿数学软件-Mavrin软件工作室"));
    setFixedSize(546, 362);
    setFont(SongFont(15));

    createTopBar();
    createQuestionArea();
    createAnswerPanel();
    createPopupMenu();

    player_ = new SoundPlayer(this);
    soundOutput_ = [this](const unsigned char* wave, qsizetype size) {
        player_->Play(wave, std::size_t(size));
    };
    picturesLoaded_ = FormCreate();
}

void TFrmmath::createTopBar()
{
    pnl1 = Place<TPanel>(this, "pnl1", {0, 0, 546, 41});
    GroupBox1 = Place<QGroupBox>(pnl1, "GroupBox1", {1, 1, 544, 39});
    Label1 = Place<QLabel>(GroupBox1, "Label1", {14, 15, 68, 15}, QStringLiteral("运算范围:"));
    Label2 = Place<QLabel>(GroupBox1, "Label2", {180, 15, 68, 15}, QStringLiteral("运算方式:"));
    Bevel1 = Place<TBevel>(GroupBox1, "Bevel1", {171, 9, 9, 27});
    RadioButton1 = createOperationButton(QStringLiteral("加(+)"), 0, {255, 14, 65, 17});
    RadioButton2 = createOperationButton(QStringLiteral("减(-)"), 1, {322, 14, 57, 17});
    RadioButton3 = createOperationButton(QStringLiteral("乘(×)"), 2, {388, 14, 73, 17});
    RadioButton4 = createOperationButton(QStringLiteral("除(÷)"), 3, {463, 14, 73, 17});
    RadioButton1->setChecked(true);

    SpinEdit1 = Place<TSpinEdit>(GroupBox1, "SpinEdit1", {89, 10, 57, 26});
    SpinEdit1->setRange(engine::MinRange, engine::MaxRange);
    SpinEdit1->setValue(5);
    SpinEdit1->findChild<QLineEdit*>()->setMaxLength(4);
    QFont spinFont(QStringLiteral("MS Sans Serif"));
    spinFont.setPixelSize(15);
    spinFont.setStyleStrategy(QFont::NoFontMerging); // digits only
    SpinEdit1->setFont(spinFont);

    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton4);
    setTabOrder(RadioButton4, RadioButton3);
    setTabOrder(RadioButton3, SpinEdit1);
}

QRadioButton* TFrmmath::createOperationButton(const QString& caption, int tag, const QRect& bounds)
{
    const QByteArray name = "RadioButton" + QByteArray::number(tag + 1);
    auto* button = Place<QRadioButton>(GroupBox1, name.constData(), bounds, caption);
    button->setProperty("Tag", tag);
    connect(button, &QRadioButton::clicked, this, &TFrmmath::RadioButton1Click);
    return button;
}

void TFrmmath::createQuestionArea()
{
    pnl2 = Place<TPanel>(this, "pnl2", {0, 41, 441, 321});
    img1 = Place<TBackground>(pnl2, "img1", {1, 1, 439, 319});
    lbl1 = createEquationLabel("lbl1", "5", {32, 96, 73, 67}, Qt::AlignHCenter, EquationColour);
    lbl2 = createEquationLabel("lbl2", "+", {104, 96, 57, 65}, Qt::AlignHCenter, Qt::red);
    pb1 = Place<TMarkStrip>(pnl2, "pb1", {1, 1, 405, 65});
    lbl3 = createEquationLabel("lbl3", "6", {160, 96, 73, 67}, Qt::AlignHCenter, EquationColour);
    lbl4 = createEquationLabel("lbl4", "=", {240, 96, 41, 67}, Qt::AlignLeft, Qt::blue);
    lbl5 = createEquationLabel("lbl5", "11", {280, 96, 68, 67}, Qt::AlignLeft, EquationColour);
    setAnswerText(QStringLiteral("11"));
    pb2 = Place<TMarkStrip>(pnl2, "pb2", {9, 251, 405, 65});
    Image1 = Place<TFeedbackBox>(pnl2, "Image1", {344, 160, 89, 81});

    img1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(img1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopupMenu(img1, pos); });
}

QLabel* TFrmmath::createEquationLabel(const QString& name, const QString& text, const QRect& bounds,
                                      Qt::Alignment alignment, const QColor& colour)
{
    auto* label = Place<QLabel>(pnl2, name.toLatin1().constData(), bounds, text);
    label->setFont(SongFont(EquationFontHeight));
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void TFrmmath::createAnswerPanel()
{
    pnl3 = Place<TPanel>(this, "pnl3", {441, 41, 105, 321});
    rg3 = Place<TRadioGroup>(pnl3, "rg3", {1, 1, 103, 270}, QStringLiteral("得数"),
                             QStringList{"1", "2", "3", "4", "5", "6"});
    rg3->setFont(SongFont(16));
    connect(rg3, &TRadioGroup::Click, this, &TFrmmath::rg3Click);
    rg3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rg3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopupMenu(rg3, pos); });

    pnl4 = Place<TPanel>(pnl3, "pnl4", {1, 271, 103, 49});
    btn2 = Place<QToolButton>(pnl4, "btn2", {10, 3, 85, 41});
    btn2->setText(QStringLiteral("出题"));
    btn2->setFont(SongFont(14));
    btn2->setAutoRaise(true);
    btn2->setFocusPolicy(Qt::NoFocus);
    btn2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn2->setIconSize(QSize(24, 24));
    btn2->setIcon(QIcon(QPixmap::fromImage(resources::ButtonGlyph())));
    connect(btn2, &QToolButton::clicked, this, &TFrmmath::btn2Click);
}

void TFrmmath::createPopupMenu()
{
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = pm1->addAction(QStringLiteral("永在最前&"), this, &TFrmmath::N1Click);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setCheckable(true);
    N2 = pm1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = pm1->addAction(QStringLiteral("桌面快捷&"), this, &TFrmmath::N3Click);
    N3->setObjectName(QStringLiteral("N3"));
}

void TFrmmath::showPopupMenu(QWidget* owner, const QPoint& pos)
{
    pm1->popup(owner->mapToGlobal(pos));
}

bool TFrmmath::FormCreate()
{
    YesBitmap = resources::LoadStandardBitmap(u"yes");
    NoBitmap = resources::LoadStandardBitmap(u"no");
    LightBitmap = resources::LoadBitmapFile(u"light", u"bmp");
    RightSound = resources::FindSound(u"right", u"WAVE");
    RightSoundSize = resources::SoundSize(u"right", u"WAVE");
    WrongSound = resources::FindSound(u"wrong", u"WAVE");
    WrongSoundSize = resources::SoundSize(u"wrong", u"WAVE");

    const resources::JpegImage background = resources::DecodeJpeg(resources::BackgroundJpeg());
    img1->SetPicture(background.image);
    return !YesBitmap.isNull() && !NoBitmap.isNull() && !LightBitmap.isNull() && background.ok();
}

void TFrmmath::FormCloseQuery(bool&)
{
    YesBitmap = QImage();
    NoBitmap = QImage();
    LightBitmap = QImage();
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
    lbl5->setText(text);
    lbl5->resize(lbl5->sizeHint());
}

void TFrmmath::RadioButton1Click()
{
    const auto* button = qobject_cast<QRadioButton*>(sender());
    if (!button)
        return;
    const int tag = button->property("Tag").toInt();
    if (tag < 0 || tag > 3)
        return;
    lbl2->setText(QString::fromUtf8(engine::Sign(engine::Operation(tag))));
}

void TFrmmath::btn2Click()
{
    Image1->Clear();
    const int n = SpinEdit1->Value();

    int a = 0;
    int b = 0;
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        if (!button->isChecked())
            continue;
        const auto op = engine::Operation(button->property("Tag").toInt());
        engine::MakeOperands(op, n, a, b);
        engine::CurrentAnswer = engine::Answer(op, a, b);
    }

    pb1->SetMarks(a, LightBitmap);
    pb2->SetMarks(b, LightBitmap);
    lbl1->setText(QString::number(a));
    lbl3->setText(QString::number(b));
    setAnswerText(QStringLiteral("?"));
    rg3->SetItemIndex(-1);

    engine::ChoiceList choices;
    engine::FillAnswerChoices(choices);
    for (int i = 0; i < rg3->Count(); ++i)
        rg3->SetItem(i, QString::fromStdString(choices[std::size_t(i)]));
}

void TFrmmath::rg3Click()
{
    const QString text = rg3->Item(rg3->ItemIndex());
    setAnswerText(text);
    if (engine::IsRightChoice(text.toStdString())) {
        Image1->Draw(YesBitmap);
        soundOutput_(RightSound, RightSoundSize);
    } else {
        Image1->Draw(NoBitmap);
        soundOutput_(WrongSound, WrongSoundSize);
    }
}

void TFrmmath::N1Click()
{
    // The action has already flipped its check mark; the window follows it. Telling the
    // native window directly keeps it in place: a widget given new flags would be
    // hidden and created anew.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, N1->isChecked());
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
}

void TFrmmath::N3Click()
{
    desktop::CreateDesktopShortcut(QStringLiteral("少儿数学软件-Mavrin工作室"));
}
