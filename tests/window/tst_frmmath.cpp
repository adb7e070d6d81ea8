/*
 * Runs a real TFrmmath window through scripted questions, clicks, pastes and keystrokes, then
 * reads the outcome back from its labels, choices, mark strips, screen pixels and recorded sounds.
 * Before each data row init() builds a fresh window and hooks its sound output to the played list,
 * and cleanup() destroys that window afterwards. Most tests call Ask with chosen readings so that
 * the operands are known in advance, then click a choice and compare. A slot whose name ends in
 * _data fills the table that its partner slot reads with QFETCH.
 */
#include "AnswerChoices.h"
#include "AskAndPick.h"
#include "Fonts.h"
#include "Operands.h"
#include "ScriptedClock.h"
#include "TypeInto.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Holds the pointer handed to the sound output, not a copy of the bytes, so tests tell the sounds
// apart by comparing addresses with RightSound and WrongSound.
struct PlayedSound
{
    const unsigned char* wave;
    qsizetype size;
};

} // namespace

class TestFrmmath : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), so the substitutes are in place before a window asks
    // for its fonts.
    void initTestCase() { InstallFontSubstitutes(); }
    void init();
    void cleanup();

    void controlsStandAtTheirBounds_data();
    void controlsStandAtTheirBounds();
    void windowIsFixedAndTitled();
    void initialScreen();
    void questionForEachOperation_data();
    void questionForEachOperation();
    void marksStandAtTheirPlacesAndSurviveRepaints_data();
    void marksStandAtTheirPlacesAndSurviveRepaints();
    void rightPickShowsTickAndPlaysRightSound();
    void wrongThenRightPick();
    void pickingTheSelectedChoiceAgainDoesNothing();
    void newQuestionClearsPickWithoutAClick();
    void pickBeforeAnyQuestionIsWrong();
    void switchingOperationChangesOnlyTheSign();
    void withNoOperationCheckedTheQuestionHasNoOperands();
    void badRangeInputNeverLeavesOneToThousand_data();
    void badRangeInputNeverLeavesOneToThousand();

private:
    QRgb pixelIn(QWidget* widget, QPoint at);

    std::unique_ptr<TFrmmath> w;
    // Sounds asked for since init(), oldest first. The window's sound callback appends here, so
    // the list has to outlive the window.
    QList<PlayedSound> played;
};

void TestFrmmath::init()
{
    w = std::make_unique<TFrmmath>();
    // Later tests compare screen pixels with these pictures, so a failed load stops here instead
    // of showing up as a puzzling colour mismatch.
    QVERIFY(w->PicturesLoaded());
    // The test object is shared by all the slots, so sounds from the previous test would otherwise
    // be counted in this one.
    played.clear();
    w->SetSoundOutput([this](const unsigned char* wave, qsizetype size) {
        played.append({wave, size});
    });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestFrmmath::cleanup()
{
    // Members are destroyed in reverse order, so without this reset the last window would outlive
    // the list its sound callback writes to.
    w.reset();
}

// A pixel of the window as it shows, at a place relative to one of its controls.
QRgb TestFrmmath::pixelIn(QWidget* widget, QPoint at)
{
    const QImage shot = w->grab().toImage();
    return shot.pixel(widget->mapTo(w.get(), at));
}

void TestFrmmath::controlsStandAtTheirBounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontHeight");

    // The control's name doubles as the row's tag, so a failure report names the control that is
    // off.
    const auto row = [](const char* name, const char* parent, QRect bounds, const char* text,
                        int font) {
        QTest::newRow(name) << name << parent << bounds << QString::fromUtf8(text) << font;
    };
    // Bounds are x, y, width and height inside the named parent. They add up to the window: pnl2
    // starts at y 41, right below the 41 pixels of pnl1, and 41 + 321 gives the height of 362;
    // pnl2 and pnl3 side by side give 441 + 105 = 546.
    row("pnl1", "Frmmath", {0, 0, 546, 41}, "", 15);
    row("GroupBox1", "pnl1", {1, 1, 544, 39}, "", 15);
    row("Label1", "GroupBox1", {14, 15, 68, 15}, "运算范围:", 15);
    row("Label2", "GroupBox1", {180, 15, 68, 15}, "运算方式:", 15);
    row("Bevel1", "GroupBox1", {171, 9, 9, 27}, "", 15);
    // This box spans the four buttons exactly: it starts at 255 with the first, and the last ends
    // at 463 + 73 = 536, which makes it 281 wide. The rows of the buttons are still measured from
    // GroupBox1.
    row("OperationBox", "GroupBox1", {255, 14, 281, 17}, "", 15);
    row("RadioButton1", "GroupBox1", {255, 14, 65, 17}, "加(+)", 15);
    row("RadioButton2", "GroupBox1", {322, 14, 57, 17}, "减(-)", 15);
    row("RadioButton3", "GroupBox1", {388, 14, 73, 17}, "乘(×)", 15);
    row("RadioButton4", "GroupBox1", {463, 14, 73, 17}, "除(÷)", 15);
    row("SpinEdit1", "GroupBox1", {89, 10, 57, 26}, "5", 15);
    row("pnl2", "Frmmath", {0, 41, 441, 321}, "", 15);
    row("img1", "pnl2", {1, 1, 439, 319}, "", 15);
    row("lbl1", "pnl2", {32, 96, 73, 67}, "5", 67);
    row("lbl2", "pnl2", {104, 96, 57, 65}, "+", 67);
    row("pb1", "pnl2", {1, 1, 405, 65}, "", 15);
    row("lbl3", "pnl2", {160, 96, 73, 67}, "6", 67);
    row("lbl4", "pnl2", {240, 96, 41, 67}, "=", 67);
    row("pb2", "pnl2", {9, 251, 405, 65}, "", 15);
    row("Image1", "pnl2", {344, 160, 89, 81}, "", 15);
    row("pnl3", "Frmmath", {441, 41, 105, 321}, "", 15);
    row("rg3", "pnl3", {1, 1, 103, 270}, "得数", 16);
    row("pnl4", "pnl3", {1, 271, 103, 49}, "", 15);
    row("btn2", "pnl4", {10, 3, 85, 41}, "出题", 14);
}

void TestFrmmath::controlsStandAtTheirBounds()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    QFETCH(int, fontHeight);

    // findChild searches all levels below the window but does not return the window itself, so the
    // owner lookup below treats the window's own name separately.
    auto* control = w->findChild<QWidget*>(name);
    QVERIFY(control);
    // The operation buttons stand in a box of their own, at their places in the group box.
    QWidget* owner = parent == w->objectName() ? w.get() : w->findChild<QWidget*>(parent);
    QVERIFY(owner && owner->isAncestorOf(control));
    // mapTo adds up the offsets of any widgets in between, so the position is right for direct
    // children and for deeper ones alike.
    QCOMPARE(QRect(control->mapTo(owner, QPoint(0, 0)), control->size()), bounds);
    QCOMPARE(control->font().pixelSize(), fontHeight);
    // A control without a text property gives an invalid QVariant, which turns into the empty
    // string that its row expects.
    QVariant shown = control->property("text");
    if (auto* box = qobject_cast<QGroupBox*>(control))
        shown = box->title();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        shown = spin->text();
    QCOMPARE(shown.toString(), text);
}

void TestFrmmath::windowIsFixedAndTitled()
{
    QCOMPARE(w->windowTitle(), QStringLiteral("少儿数学软件-Mavrin软件工作室"));
    QCOMPARE(w->size(), QSize(546, 362));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(w->lbl2->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(w->lbl4->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // QFontInfo reports the font really used after substitution, while font().family() would only
    // repeat the name that was asked for.
    QVERIFY(QFontInfo(w->lbl1->font()).family().contains(QLatin1String("UMing")));
    QVERIFY(!w->lbl1->autoFillBackground());
}

// The screen before any question already shows a full equation with its answer, 11, which is not
// among the six choices. An ItemIndex of -1 means that nothing is picked.
void TestFrmmath::initialScreen()
{
    QCOMPARE(w->SpinEdit1->Value(), 5);
    QVERIFY(w->RadioButton1->isChecked());
    const QStringList equation{w->lbl1->text(), w->lbl2->text(), w->lbl3->text(), w->lbl4->text(),
                               w->lbl5->text()};
    QCOMPARE(equation, (QStringList{"5", "+", "6", "=", "11"}));
    QCOMPARE(ChoiceTexts(w->rg3), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QCOMPARE(w->pb1->MarkCount(), 0);
    QCOMPARE(w->pb2->MarkCount(), 0);
    QVERIFY(w->Image1->IsEmpty());
    QVERIFY(!w->N1->isChecked());
}

void TestFrmmath::questionForEachOperation_data()
{
    QTest::addColumn<engine::Operation>("op");
    QTest::addColumn<std::deque<quint32>>("readings");
    QTest::addColumn<QStringList>("equation");
    QTest::addColumn<int>("answer");

    // At range 10 the readings give 7 -> (3, 9), 8 -> (3, 7), 11 -> (4, 2).
    QTest::newRow("add") << engine::Operation::Add << std::deque<quint32>{8}
                         << QStringList{"3", "+", "7", "=", "?"} << 10;
    // Two readings are needed: the first draws (3, 9), whose difference would be negative, so the
    // question has to come from the second, (4, 2).
    QTest::newRow("sub") << engine::Operation::Sub << std::deque<quint32>{7, 11}
                         << QStringList{"4", "-", "2", "=", "?"} << 2;
    QTest::newRow("mul") << engine::Operation::Mul << std::deque<quint32>{8}
                         << QStringList{"3", "×", "7", "=", "?"} << 21;
    // Here (3, 9) is passed over because 3 does not divide by 9 without a remainder, and (4, 2)
    // gives 2.
    QTest::newRow("div") << engine::Operation::Div << std::deque<quint32>{7, 11}
                         << QStringList{"4", "÷", "2", "=", "?"} << 2;
}

void TestFrmmath::questionForEachOperation()
{
    QFETCH(engine::Operation, op);
    QFETCH(std::deque<quint32>, readings);
    QFETCH(QStringList, equation);
    QFETCH(int, answer);

    Ask(*w, op, 10, readings);
    const QStringList shown{w->lbl1->text(), w->lbl2->text(), w->lbl3->text(), w->lbl4->text(),
                            w->lbl5->text()};
    QCOMPARE(shown, equation);
    QCOMPARE(w->Practice().Answer(), answer);
    // Each strip shows as many marks as its operand: for 3 + 7 that is 3 in pb1 and 7 in pb2.
    QCOMPARE(w->pb1->MarkCount(), equation[0].toInt());
    QCOMPARE(w->pb2->MarkCount(), equation[2].toInt());
    const QStringList choices = ChoiceTexts(w->rg3);
    // The right answer must be offered exactly once. The set in the next check drops duplicates,
    // so a size of 6 proves that the choices all differ.
    QCOMPARE(choices.count(QString::number(answer)), 1);
    QCOMPARE(QSet<QString>(choices.begin(), choices.end()).size(), 6);
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QVERIFY(w->Image1->IsEmpty());
    // Asking a question fills and clears the choices, and none of that may sound like a pick.
    QVERIFY(played.isEmpty());
}

void TestFrmmath::marksStandAtTheirPlacesAndSurviveRepaints_data()
{
    QTest::addColumn<quint32>("reading");
    QTest::addColumn<int>("a");
    // At range 22 the first operand of each reading is a.
    QTest::newRow("3") << 3u << 3;
    QTest::newRow("10 fills the first row") << 14u << 10;
    QTest::newRow("11 starts the second row") << 15u << 11;
    QTest::newRow("21 is the last one seen") << 29u << 21;
    QTest::newRow("22 falls outside the strip") << 31u << 22;
}

void TestFrmmath::marksStandAtTheirPlacesAndSurviveRepaints()
{
    QFETCH(quint32, reading);
    QFETCH(int, a);

    // Taken while the strip is still empty, so it shows what lies behind each mark's place.
    const QImage before = w->grab().toImage();
    Ask(*w, engine::Operation::Add, 22, {reading});
    QCOMPARE(w->lbl1->text(), QString::number(a));
    // Paints the window once more before the grab, so marks that were drawn only once, outside the
    // paint event, would be missing from it.
    w->repaint();

    const QImage after = w->grab().toImage();
    const QPoint inside(13, 16); // a point inside the bulb
    // Marks are numbered from 1. The same offset is read in the window and in the light picture,
    // which works because a mark is drawn unscaled from its place.
    const auto shown = [&](int k) {
        return after.pixel(w->pb1->mapTo(w.get(), TMarkStrip::MarkPlace(k) + inside));
    };
    const auto background = [&](int k) {
        return before.pixel(w->pb1->mapTo(w.get(), TMarkStrip::MarkPlace(k) + inside));
    };
    // With a = 3, places 1 to 3 must be lit and place 4 must still be background. With a = 22 only
    // the first 21 are checked, as the last one has no visible place.
    const int seen = std::min(a, 21);
    for (int k = 1; k <= seen; ++k)
        QCOMPARE(shown(k), w->Pictures().light.pixel(inside));
    // From 21 on there is no further place inside the strip to look at.
    if (a < 21)
        QCOMPARE(shown(a + 1), background(a + 1));
    // The strip starts 34 pixels in; the leftmost column stays background.
    const QPoint left = w->pb1->mapTo(w.get(), QPoint(13, 16));
    QCOMPARE(after.pixel(left), before.pixel(left));
}

void TestFrmmath::rightPickShowsTickAndPlaysRightSound()
{
    Ask(*w, engine::Operation::Add, 10, {8});
    // The choice is found by its text, so the test does not depend on which button holds the
    // answer.
    const int right = ChoiceIndex(w->rg3, QStringLiteral("10"));
    QVERIFY(right >= 0);
    w->rg3->Button(right)->click();

    QCOMPARE(w->lbl5->text(), QStringLiteral("10"));
    QVERIFY(!w->Image1->IsEmpty());
    QCOMPARE(played.size(), 1);
    // Compares addresses, so it checks that this very sound was handed over, not merely one with
    // equal bytes.
    QCOMPARE(played[0].wave, RightSound);
    QCOMPARE(played[0].size, RightSoundSize);

    // The tick's red shows; the picture's white and the rest of the box are see-through.
    const QImage shot = w->grab().toImage();
    const auto at = [&](QPoint p) { return shot.pixel(w->Image1->mapTo(w.get(), p)); };
    // Both counters look only at pixels that are pure red or pure white in the picture, and add
    // one when the window shows that same colour there.
    int red = 0;
    int white = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb picture = w->Pictures().yes.pixel(x, y);
            if (picture == qRgb(255, 0, 0))
                red += at({x, y}) == qRgb(255, 0, 0);
            else if (picture == qRgb(255, 255, 255))
                white += at({x, y}) == qRgb(255, 255, 255);
        }
    QVERIFY(red > 200);
    // A see-through pixel still counts as white where the background behind it is white, so a few
    // are allowed.
    QVERIFY2(white < 40, qPrintable(QString::number(white)));
    // This point lies past the 80 scanned pixels but inside the 89 by 81 box, so it catches a box
    // that fills its margin with white.
    QVERIFY(at({85, 78}) != qRgb(255, 255, 255));
}

void TestFrmmath::wrongThenRightPick()
{
    Ask(*w, engine::Operation::Mul, 10, {8});
    const int right = ChoiceIndex(w->rg3, QStringLiteral("21"));
    // Wraps round at the end: if the right answer is choice 5, the wrong one is choice 0, so the
    // index is valid and differs from the right one.
    const int wrong = (right + 1) % 6;

    w->rg3->Button(wrong)->click();
    QCOMPARE(w->lbl5->text(), w->rg3->Item(wrong));
    QCOMPARE(played.size(), 1);
    QCOMPARE(played.last().wave, WrongSound);
    const QPoint crossCentre = w->Image1->mapTo(w.get(), QPoint(40, 40));
    // The picture sits unscaled at the box's top left corner, so the same coordinates fit both.
    QCOMPARE(w->grab().toImage().pixel(crossCentre), w->Pictures().no.pixel(40, 40));

    // A wrong pick does not end the question: a second pick replaces the shown answer and plays
    // its own sound.
    w->rg3->Button(right)->click();
    QCOMPARE(w->lbl5->text(), QStringLiteral("21"));
    QCOMPARE(played.size(), 2);
    QCOMPARE(played.last().wave, RightSound);
}

// Which sound choice 2 plays does not matter here, only that the second click on it adds none.
void TestFrmmath::pickingTheSelectedChoiceAgainDoesNothing()
{
    Ask(*w, engine::Operation::Add, 10, {8});
    w->rg3->Button(2)->click();
    w->rg3->Button(2)->click();
    QCOMPARE(played.size(), 1);
}

void TestFrmmath::newQuestionClearsPickWithoutAClick()
{
    Ask(*w, engine::Operation::Add, 10, {8});
    w->rg3->Button(0)->click();
    QCOMPARE(played.size(), 1);

    // Reading 11 draws (4, 2), so this is a different question. The count of sounds must stay at
    // 1, since clearing the old pick is not itself a pick.
    Ask(*w, engine::Operation::Add, 10, {11});
    QCOMPARE(played.size(), 1);
    QCOMPARE(w->rg3->ItemIndex(), -1);
    // The index alone would not reveal a button that is still drawn as checked.
    for (int i = 0; i < w->rg3->Count(); ++i)
        QVERIFY(!w->rg3->Button(i)->isChecked());
    QVERIFY(w->Image1->IsEmpty());
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
}

// Goes through all six choices, each a change of selection and so a pick of its own. With no
// question asked, none of them may count as right.
void TestFrmmath::pickBeforeAnyQuestionIsWrong()
{
    for (int i = 0; i < 6; ++i) {
        w->rg3->Button(i)->click();
        QCOMPARE(played.last().wave, WrongSound);
    }
}

void TestFrmmath::switchingOperationChangesOnlyTheSign()
{
    Ask(*w, engine::Operation::Add, 10, {8}); // 3 + 7
    const QStringList choices = ChoiceTexts(w->rg3);
    w->RadioButton3->click();

    QCOMPARE(w->lbl2->text(), QStringLiteral("×"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("3"));
    QCOMPARE(w->lbl3->text(), QStringLiteral("7"));
    QCOMPARE(ChoiceTexts(w->rg3), choices);
    // The stored answer still belongs to 3 + 7, so picking 10 is right although the screen now
    // reads 3 × 7. Only the next question uses the new operation.
    QCOMPARE(w->Practice().Answer(), 10);

    w->rg3->Button(ChoiceIndex(w->rg3, QStringLiteral("10")))->click();
    QCOMPARE(played.last().wave, RightSound);
}

// As the practice rule says: both operands show as 0, the answer stays that of the last
// question, and the choices are filled afresh.
void TestFrmmath::withNoOperationCheckedTheQuestionHasNoOperands()
{
    Ask(*w, engine::Operation::Add, 10, {8}); // 3 + 7
    // Makes a pick first, so that the checks for an empty selection and an empty picture box below
    // have something to clear.
    w->rg3->Button(0)->click();
    for (QRadioButton* button :
         {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4}) {
        // An exclusive radio button ignores setChecked(false) while it is the checked one, so
        // exclusiveness has to go first.
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    w->SpinEdit1->setValue(30);
    // Clicks the question button directly, because Ask takes an operation and this test must have
    // none.
    w->btn2->click();

    QCOMPARE(w->lbl1->text(), QStringLiteral("0"));
    QCOMPARE(w->lbl3->text(), QStringLiteral("0"));
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
    QCOMPARE(w->Practice().Answer(), 10);
    QCOMPARE(ChoiceIndex(w->rg3, QStringLiteral("10")) >= 0, true);
    QCOMPARE(w->pb1->MarkCount(), 0);
    QCOMPARE(w->pb2->MarkCount(), 0);
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QVERIFY(w->Image1->IsEmpty());
    QCOMPARE(w->SpinEdit1->Value(), 30);
}

void TestFrmmath::badRangeInputNeverLeavesOneToThousand_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("range");

    // Each input pasted into the box as it is, and typed key by key, which goes through
    // the box's own check and its four-character limit.
    const auto rows = [](const char* name, const QString& input, int pasted, int typed) {
        QTest::addRow("%s, pasted", name) << input << false << pasted;
        QTest::addRow("%s, typed", name) << input << true << typed;
    };
    rows("empty", "", 1, 1);
    rows("zero", "0", 1, 1);
    // Pasted, -5 is below the range and becomes 1. Typed, the minus sign is refused and the 5
    // remains.
    rows("negative", "-5", 1, 5);
    rows("letters", "abc", 1, 1);
    // Typed, the fifth 9 is dropped by the length limit, and the remaining 9999 is still brought
    // down to 1000.
    rows("over 1000", "99999", 1000, 1000);
    // Far too large for an int, yet it must end at the top of the range instead of wrapping round
    // or dropping to 1.
    rows("too long for a number", "99999999999999999999", 1000, 1000);
    // Pasted, this does not count as 1000. Typed, the letter is refused and leaves 13.
    rows("exponent", "1e3", 1, 13);
    rows("full-width digits", "１２", 12, 12);
    rows("spaces around", " 7 ", 7, 7);
    rows("space inside", "1 2", 1, 12);
    rows("10,000 characters", QString(10000, u'8'), 1000, 1000);
}

void TestFrmmath::badRangeInputNeverLeavesOneToThousand()
{
    QFETCH(QString, input);
    QFETCH(bool, typed);
    QFETCH(int, range);

    // The spin box's inner editor. Setting its text directly is not held back by the validator,
    // which is how the pasted rows get bad text in.
    QLineEdit* edit = w->SpinEdit1->findChild<QLineEdit*>();
    if (typed) {
        // Empties the box first, or the typed characters would join the 5 it starts with.
        edit->selectAll();
        QTest::keyClick(w->SpinEdit1, Qt::Key_Backspace);
        TypeInto(w->SpinEdit1, input);
    } else {
        edit->setText(input);
    }
    QCOMPARE(w->SpinEdit1->Value(), range);
    for (QRadioButton* button :
         {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4}) {
        // Changing the operation alters only the sign, so the question button has to be clicked as
        // well to get operands for it.
        button->click();
        w->btn2->click();
        const int a = w->lbl1->text().toInt();
        const int b = w->lbl3->text().toInt();
        // Division draws from at least 1 to 2. With an input of 0 the range is 1, so n is 1 for
        // the first three operations and 2 for division.
        const int n = std::max(range, button == w->RadioButton4 ? 2 : 1);
        // toInt() gives 0 for text that is not a number, so these bounds also catch a label
        // without a proper operand.
        QVERIFY(a >= 1 && a <= n);
        QVERIFY(b >= 1 && b <= n);
        const QStringList choices = ChoiceTexts(w->rg3);
        QCOMPARE(choices.count(QString::number(w->Practice().Answer())), 1);
        QCOMPARE(QSet<QString>(choices.begin(), choices.end()).size(), 6);
    }
}

// The test class is declared in a .cpp file, so its moc output is included right after this line.
QTEST_MAIN(TestFrmmath)
#include "tst_frmmath.moc"
