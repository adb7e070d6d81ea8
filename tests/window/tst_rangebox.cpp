/*
 * Drives the window's range box with keys, an input method and direct text changes, then checks
 * what the box shows and what question comes of it. Each test row gets its own window from init(),
 * which cleanup() destroys again. The tests reach the text field inside the spin box through
 * edit() and replace its text as a user would through retype(). Where a test must know whether a
 * question was made, it sets up a ScriptedClock first and looks at its count of calls.
 */
#include "Fonts.h"
#include "Ink.h"
#include "Operands.h"
#include "ScriptedClock.h"
#include "TypeInto.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

} // namespace

class TestRangeBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void init();
    // Runs after every data row, failed ones too, so no text, focus or chosen operation carries
    // over to the next.
    void cleanup() { w.reset(); }

    void enterAsksWhereverTheFocusIs_data();
    void enterAsksWhereverTheFocusIs();
    void holdingEnterAsksOnce();
    void oneThousandShowsWhole_data();
    void oneThousandShowsWhole();
    void fullWidthDigitsAreTheSameDigits_data();
    void fullWidthDigitsAreTheSameDigits();
    void boxShowsTheRangeTheQuestionWasMadeIn_data();
    void boxShowsTheRangeTheQuestionWasMadeIn();
    void wholeTextIsCheckedAfterEveryChange_data();
    void wholeTextIsCheckedAfterEveryChange();

private:
    // Searched for on each call, so the pointer cannot outlast the window of its row.
    QLineEdit* edit() const { return w->SpinEdit1->findChild<QLineEdit*>(); }
    void retype(const QString& text);

    std::unique_ptr<TFrmmath> w;
};

void TestRangeBox::init()
{
    w = std::make_unique<TFrmmath>();
    w->SetSoundOutput([](const unsigned char*, qsizetype) {});
    w->show();
    // A failed check in init() makes Qt Test skip the test function for that row.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    // Focus set on a widget takes effect only in the active window, and the tests below depend on
    // it.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

// Backspace over the full selection empties the box before typing starts. With an empty text only
// this clearing is left, which is how the "emptied" row gets its empty box.
void TestRangeBox::retype(const QString& text)
{
    w->SpinEdit1->setFocus();
    edit()->selectAll();
    QTest::keyClick(w->SpinEdit1, Qt::Key_Backspace);
    TypeInto(w->SpinEdit1, text);
}

void TestRangeBox::enterAsksWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("range box, Return") << "SpinEdit1" << int(Qt::Key_Return);
    // Return and the keypad's Enter are different keys to Qt, so each has a row.
    QTest::newRow("range box, keypad Enter") << "SpinEdit1" << int(Qt::Key_Enter);
    QTest::newRow("operation button") << "RadioButton3" << int(Qt::Key_Return);
    QTest::newRow("answer choice") << "rg3" << int(Qt::Key_Return);
    QTest::newRow("the window itself") << "Frmmath" << int(Qt::Key_Enter);
}

void TestRangeBox::enterAsksWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    retype(QStringLiteral("22"));
    // findChild() searches only below the window, so the window's own name has to be compared
    // separately.
    QWidget* target = focus == w->objectName() ? w.get() : w->findChild<QWidget*>(focus);
    QVERIFY(target);
    // For a group, the key goes to its first button, where a user's focus would be.
    if (auto* group = qobject_cast<TRadioGroup*>(target))
        target = group->Button(0);
    target->setFocus();

    ScriptedClock clock({31}); // a = 22 at range 22
    QTest::keyClick(target, Qt::Key(key));
    // The clock was set up after retype(), so these calls come from the key press and not from the
    // typing.
    QVERIFY(clock.calls() > 0);
    QCOMPARE(w->lbl1->text(), QStringLiteral("22"));
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
    QCOMPARE(w->rg3->ItemIndex(), -1);
}

void TestRangeBox::holdingEnterAsksOnce()
{
    ScriptedClock clock;
    QTest::keyPress(w.get(), Qt::Key_Return);
    // The number of calls one question takes is not assumed. The count after the first press is
    // the measure, and the repeats and the release must add nothing to it.
    const int calls = clock.calls();
    QVERIFY(calls > 0);
    // What a held key sends: the same key again, marked as repeated.
    for (int i = 0; i < 5; ++i)
        qt_sendShortcutOverrideEvent(w.get(), 0, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QTest::keyRelease(w.get(), Qt::Key_Return);
    QCOMPARE(clock.calls(), calls);
}

void TestRangeBox::oneThousandShowsWhole_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("typed") << "typed";
    QTest::newRow("stepped up from 999") << "stepped";
    QTest::newRow("after a question asked at 5000") << "asked";
}

void TestRangeBox::oneThousandShowsWhole()
{
    QFETCH(QString, how);

    if (how == "typed") {
        retype(QStringLiteral("1000"));
    } else if (how == "stepped") {
        // 999 to 1000 is the step at which the number grows from three digits to four.
        w->SpinEdit1->setValue(999);
        w->SpinEdit1->stepUp();
    } else {
        edit()->setText(QStringLiteral("5000"));
        w->btn2->click();
    }
    w->RadioButton1->setFocus(); // no cursor in the box
    // A selection would be painted behind the digits and be taken for ink below.
    edit()->deselect();
    QCOMPARE(edit()->text(), QStringLiteral("1000"));

    // The field for the text stands left of the arrows.
    QStyleOptionSpinBox option;
    // initFrom() fills in only what all widgets share, such as size, palette and state, so the
    // spin box's own parts and frame are set by hand.
    option.initFrom(w->SpinEdit1);
    option.subControls = QStyle::SC_All;
    option.frame = true;
    const QRect arrows =
        w->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, w->SpinEdit1);
    // right() is the last column inside the field, so a field ending at column 39 passes with
    // arrows starting at 40.
    QVERIFY(edit()->geometry().right() < arrows.left());

    // Grabbed before the text is cleared: what differs between the two pictures is the ink of the
    // digits.
    const QImage shown = edit()->grab().toImage();
    const QFont font = edit()->font();
    QSignalBlocker quiet(edit()); // keep the font the number is shown in
    edit()->setText(QString());
    const QRect ink = Difference(shown, edit()->grab().toImage());
    // A digit cut by the field's side leaves ink in its outermost column.
    QVERIFY(ink.left() > 0 && ink.right() < edit()->width() - 1);
    // A digit cut off inside the field would make the ink narrower than the same text measured in
    // the same font.
    QCOMPARE(ink.width(), UnclippedInkWidth(font, QStringLiteral("1000")));
    QCOMPARE(QFontInfo(font).family(), QFontInfo(w->SpinEdit1->font()).family());
}

void TestRangeBox::fullWidthDigitsAreTheSameDigits_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("typed key by key") << "keys";
    QTest::newRow("committed by an input method") << "input method";
    QTest::newRow("pasted") << "pasted";
}

void TestRangeBox::fullWidthDigitsAreTheSameDigits()
{
    QFETCH(QString, how);

    // The full-width forms of 5 and 0.
    const QString fifty = QStringLiteral("\uff15\uff10");
    if (how == "keys") {
        retype(fifty);
    } else if (how == "input method") {
        // A commit string goes in at the cursor, so the 5 the box starts with has to be gone
        // first.
        retype(QString());
        QInputMethodEvent commit;
        commit.setCommitString(fifty);
        QApplication::sendEvent(edit(), &commit);
    } else {
        edit()->setText(fifty);
    }
    QCOMPARE(edit()->text(), QStringLiteral("50"));
    QCOMPARE(w->SpinEdit1->Value(), 50);

    ScriptedClock clock({}, 7u);
    w->btn2->click();
    QCOMPARE(edit()->text(), QStringLiteral("50"));
    QVERIFY(w->lbl1->text().toInt() <= 50 && w->lbl3->text().toInt() <= 50);
}

void TestRangeBox::boxShowsTheRangeTheQuestionWasMadeIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<engine::Operation>("op");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("shown");

    // Each text asked for with the button, and with Enter in the box.
    const auto rows = [](const char* name, const QString& text, bool typed, engine::Operation op,
                         const char* shown) {
        // Each call adds two rows that differ only in how the question is asked, such as "zero,
        // button" and "zero, Enter".
        QTest::addRow("%s, button", name) << text << typed << op << false << QString(shown);
        QTest::addRow("%s, Enter", name) << text << typed << op << true << QString(shown);
    };
    using engine::Operation;
    rows("default range", "5", true, Operation::Add, "5");
    rows("emptied", "", true, Operation::Add, "1");
    rows("zero", "0", true, Operation::Mul, "1");
    rows("leading zeros", "007", true, Operation::Sub, "7");
    rows("letters pasted", "abc", false, Operation::Add, "1");
    rows("over the top pasted", "5000", false, Operation::Mul, "1000");
    // Division questions have a quotient of at least 2, which numbers up to 1 cannot give. At 2
    // there is one: 2 / 1.
    rows("division at 1 is made at 2", "1", true, Operation::Div, "2");
}

void TestRangeBox::boxShowsTheRangeTheQuestionWasMadeIn()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(engine::Operation, op);
    QFETCH(bool, enter);
    QFETCH(QString, shown);

    // Indexed by the operation's number, so the order must follow engine::Operation.
    QRadioButton* buttons[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4};
    buttons[int(op)]->click();
    if (typed)
        retype(text);
    else
        edit()->setText(text);
    // Moves the focus without choosing addition, and keeps the blinking cursor out of the picture
    // taken next.
    w->RadioButton1->setFocus();
    const QImage before = w->SpinEdit1->grab().toImage();

    ScriptedClock clock({}, 11u);
    if (enter)
        QTest::keyClick(w->SpinEdit1, Qt::Key_Return);
    else
        w->btn2->click();
    QVERIFY(clock.calls() > 0);
    QCOMPARE(edit()->text(), shown);
    const int range = shown.toInt();
    QVERIFY(w->lbl1->text().toInt() <= range && w->lbl3->text().toInt() <= range);
    if (text == shown && !enter) // nothing to put right: the box looks as it did
        QCOMPARE(w->SpinEdit1->grab().toImage(), before);
}

void TestRangeBox::wholeTextIsCheckedAfterEveryChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");
    // Typed, each key is judged alone: 1 is taken, + refused, 2 taken, which leaves 12. Pasted,
    // the text is judged as a whole and refused, so the 5 stays.
    QTest::newRow("a sign inside, typed") << "1+2" << false << "12";
    QTest::newRow("a sign inside, pasted") << "1+2" << true << "5";
    QTest::newRow("letters pasted") << "abc" << true << "5";
    QTest::newRow("spaces around pasted") << " 42 " << true << "42";
    // Too long a number is cut to four digits rather than refused.
    QTest::newRow("five digits pasted") << "99999" << true << "9999";
}

// The box starts at 5; a refused change leaves it as it was.
void TestRangeBox::wholeTextIsCheckedAfterEveryChange()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    w->SpinEdit1->setFocus();
    // With everything selected, the first accepted key or the insertion replaces the 5 instead of
    // joining it.
    edit()->selectAll();
    if (pasted)
        edit()->insert(text); // as a paste or a drop inserts
    else
        TypeInto(w->SpinEdit1, text);
    QCOMPARE(edit()->text(), shown);
}

QTEST_MAIN(TestRangeBox)
#include "tst_rangebox.moc"
